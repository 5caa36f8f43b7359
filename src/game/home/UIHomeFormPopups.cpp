// The home form's return-home pop-up chain: purchases completed outside a buy are granted first,
// then at a cold start the start-of-day steps, then one offer or new-feature announcement chosen by
// the common save's selection; the queued pop-ups show one at a time, each close opening the next.
// Nothing pops up while a guide step or another pop-up shows; a wake-up then waits in
// `m_waitingPopUpDialog` and the per-frame poll retries it. A pop-up that takes the player out of
// home (its Play into a level or onto the merge board) holds the steps behind it until the next
// arrival home: they neither open over the new scene nor go with the form.
#include "game/services/rate/ScoreGuideDialog.h"
#include "game/home/UIHomeForm.h"

#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ScenePlayProcedures.h"
#include "game/home/UnlockFlowManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/DepthADUserActivity.h"
#include "game/competitions/MatchActivity.h"
#include "game/liveops/LaterActivities.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/liveops/ActivityClaimDialogs.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/liveops/UserLayerActivity.h"
#include "game/ui/UIFormType.h"
#include "game/ui/GuiParams.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/ServerEventManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/story/stage/ProcedureLegend.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/GuiForm.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "framework/GameFramework.h"

namespace brindle {

namespace {

AbstractActivity* Activity(ActivityType type) {
    return ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivity(type) : nullptr;
}

template <class T> T* TypedActivity(ActivityType type) { return dynamic_cast<T*>(Activity(type)); }

void Check(ActivityType type) {
    if (AbstractActivity* activity = Activity(type)) activity->CheckActivity();
}

bool PopUpShowing() {
    return UIComponentExtend::CurrentPopUpCount(GameFramework::Instance().UI()) > 0 || !GuiForm::willOpenForms.empty();
}

} // namespace

void UIHomeForm::RunOpenChain() {
    const ProcedureBase* last = ProcedureBase::LastProcedure;
    const ActivityProxy* activities = ProxyManager::activity();
    const bool nothingUnlocked = !activities || activities->Model().unlockedAcQue.empty();
    auto* match = TypedActivity<MatchActivity>(ActivityType::Match);
    if (dynamic_cast<const ProcedurePreload*>(last)) {
        if (!nothingUnlocked) {
            UnlockFlowManager::Instance().OnLegendEndUnlockFunction();
            return;
        }
        if (match) match->CheckTussleDialog();
        if (auto* pass = TypedActivity<GamePassActivity>(ActivityType::GamePass)) pass->CheckForGuide();
        BackHomePopUp(BackHomeType::ColdBoot);
        return;
    }
    if (dynamic_cast<const ProcedureLegend*>(last)) {
        // The gift event's story opening runs the checks even with an unlocked feature queued.
        NPCGiftActivity* npcGift = ActivityManager::NPCGift();
        const bool giftStory = npcGift && npcGift->isProcessingLeagend;
        if (npcGift) npcGift->isProcessingLeagend = false;
        if (!nothingUnlocked && !giftStory) {
            UnlockFlowManager::Instance().OnLegendEndUnlockFunction();
            return;
        }
        for (ActivityType type : {ActivityType::Task, ActivityType::Newbie, ActivityType::PiggyBank, ActivityType::NPCGift, ActivityType::BundlePack})
            Check(type);
        if (match) {
            match->CheckTussleDialog();
            match->CheckActivity();
        }
        if (AbstractActivity* gift = Activity(ActivityType::NPCGift)) gift->CheckPreviewActivity();
        const bool coldBoot = ProcedureLegend::ColdBoot;
        ProcedureLegend::ColdBoot = false;
        BackHomePopUp(coldBoot ? BackHomeType::ColdBoot : BackHomeType::Legend);
        return;
    }
    if (dynamic_cast<const ProcedureMerge*>(last)) {
        if (match) {
            match->CheckActivity();
            match->CheckTussleDialog();
        }
        if (UIComponentExtend::CurrentPopUpCount(GameFramework::Instance().UI()) == 0) BackHomePopUp(BackHomeType::Puzzle);
    }
    // Back from match-3 levels or endless mode: the chain waits for event 429 or a move to the Home tab.
    // A won level that asks for a rating runs it as soon as nothing else shows.
    if (ScoreGuideDialog::AskPending()) m_waitingPopUpDialog = true;
}

void UIHomeForm::BackHomePopUp(BackHomeType backType) {
    LumoIAPManager& iap = LumoIAPManager::Instance();
    if (!iap.PurchasedProducts.empty() && iap.IsInitialized()) {
        ProcessResumePurchase(backType);
        return;
    }
    TutorialManager& guide = TutorialManager::Instance();
    if (!dynamic_cast<ProcedureHome*>(ProcedureBase::Current()) || guide.IsUsingTutorial() || guide.Int_GamePassStep() >= 0) return;
    CommonProxy* common = ProxyManager::common();
    if (!common) return;
    if (PopUpShowing() && !common->HasAnyNewFunction()) return;
    m_waitingPopUpDialog = false;

    // A rating asked for by the level just won comes before the other pop-ups, which follow it.
    if (ScoreGuideDialog::TakeAsk()) {
        Ref<UIHomeForm> self(*this);
        ScoreGuideDialog::Show([self, backType] {
            if (UIHomeForm* form = self.TryGet()) form->BackHomePopUp(backType);
        });
        return;
    }

    if (backType == BackHomeType::ColdBoot) {
        if (int kind = 0; common->CanShowWelcomeBack(kind)) QueueWelcomeBack(kind);
        // A bought newbie gift with a day to claim, and the subscriber's daily reward, open by themselves.
        auto coldRoute = [](std::string route) {
            QueuePopUp(route, [route] { RouterManger::Instance().Goto(route, [] { NextPopUp(); }); });
        };
        if (const NewbieGiftActivity* gift = ActivityManager::NewbieGift(); gift && gift->HasPurchase() && gift->HasReward() && gift->ActivityInfo)
            coldRoute(RouterManger::GetHomeEntryURL(*gift->ActivityInfo));
        if (const VIPActivity* vip = ActivityManager::VIP(); vip && vip->IsVIP() && vip->CanClaim())
            coldRoute(RouterManger::GetVipURL("auto_open"));
    }
    const int type = common->GetCurrentPopUpDialogType();
    if (type != static_cast<int>(PopUpDialogType::None)) CheckPopupDialog(type);
    CheckNextColdBootAction();
    if (backType == BackHomeType::Puzzle || backType == BackHomeType::Legend || backType == BackHomeType::TabBack) {
        if (OpR21Activity* inbox = ActivityManager::OpR21()) inbox->UpdateMessages();
    }
    ServerEventManager::Instance().CheckEvent();
}

void UIHomeForm::QueueWelcomeBack(int kind) {
    QueuePopUp("form/" + std::to_string(WelcomeBackDialog::FormId), [kind] {
        auto bag = GuiParams::Create([] {
            // A new pass starts its guide here and the chain rests: the steps behind the welcome
            // back wait for the next arrival home rather than open over the guide.
            if (auto* pass = TypedActivity<GamePassActivity>(ActivityType::GamePass); pass && pass->IsNewPass())
                pass->CheckForGuide();
            else
                NextPopUp();
        });
        bag->AddValue("Type", kind);
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), WelcomeBackDialog::FormId, GuiParams::AsUserData(bag), true, false);
    });
}

bool UIHomeForm::PopUpChainHeld() const {
    if (Current() != this || UIManager::SceneChangeAhead()) return true;
    // Without a running procedure (a form alone, as in the unit tests) the form is home.
    const ProcedureBase* procedure = ProcedureBase::Current();
    return procedure && !dynamic_cast<const ProcedureHome*>(procedure);
}

void UIHomeForm::CheckNextColdBootAction() {
    if (m_PopupFormAction.empty()) return;
    if (PopUpChainHeld()) {
        Log::Info("[Home] {} pop-up step(s) wait for the next arrival home", m_PopupFormAction.size());
        return;
    }
    PopUpStep step = std::move(m_PopupFormAction.front());
    m_PopupFormAction.pop_front();
    if (step.open) step.open();
}

void UIHomeForm::NextPopUp() {
    if (UIHomeForm* home = Current()) home->CheckNextColdBootAction();
}

void UIHomeForm::QueuePopUp(std::string key, std::function<void()> open) {
    ++m_popUpsOffered;
    for (const PopUpStep& queued : m_PopupFormAction)
        if (queued.key == key) return;
    m_PopupFormAction.push_back({std::move(key), std::move(open)});
}

void UIHomeForm::QueueRoute(std::string route, int type) {
    QueuePopUp(route, [route, type] {
        RouterManger::Instance().Goto(route, [type] {
            NextPopUp();
            if (CommonProxy* common = ProxyManager::common()) common->AddPopupedDialog(static_cast<PopUpDialogType>(type));
        });
    });
}

void UIHomeForm::CheckPopupDialog(int type) {
    CommonProxy* common = ProxyManager::common();
    const unsigned offeredBefore = m_popUpsOffered;
    switch (static_cast<PopUpDialogType>(type)) {
    case PopUpDialogType::Op1: {
        // The newbie gift on offer comes first, then the heavy-advert pack, then the ladder's offer.
        if (const NewbieGiftActivity* gift = ActivityManager::NewbieGift();
            gift && gift->IsEnabled() && !gift->HasPurchase() && gift->ActivityInfo) {
            QueueRoute(RouterManger::GetHomeEntryURL(*gift->ActivityInfo), type);
            break;
        }
        const DepthADUserActivity* pack = ActivityManager::DepthADUser();
        if (pack && pack->IsEnabled() && pack->ActivityInfo) {
            // The heavy-advert pack is not queued: its entrance opens at once.
            RouterManger::Instance().Goto(RouterManger::GetHomeEntryURL(*pack->ActivityInfo), [type] {
                NextPopUp();
                if (CommonProxy* c = ProxyManager::common()) c->AddPopupedDialog(static_cast<PopUpDialogType>(type));
            });
            return;
        }
        if (const UserLayerActivity* ladder = ActivityManager::UserLayer(); ladder && ladder->IsEnabled()) {
            if (const auto row = ladder->Activated()) QueueRoute(RouterManger::GetHomeEntryURL(*row), type);
        }
        break;
    }
    case PopUpDialogType::Vip:
        if (common && common->HasNewFunction(PopUpDialogType::Vip)) {
            // The introduction once, when the feature has just been unlocked.
            QueuePopUp("form/" + std::to_string(static_cast<int>(UIFormType::VipGuideDialog)), [type] {
                auto bag = GuiParams::Create([type] {
                    if (CommonProxy* c = ProxyManager::common()) {
                        c->FinishNewFunction(PopUpDialogType::Vip);
                        c->AddPopupedDialog(static_cast<PopUpDialogType>(type));
                    }
                    NextPopUp();
                });
                UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), static_cast<int>(UIFormType::VipGuideDialog),
                                              GuiParams::AsUserData(bag), true, false);
            });
        } else if (const VIPActivity* vip = ActivityManager::VIP(); vip && vip->Unlocked() && !vip->IsVIP()) {
            QueueRoute(RouterManger::GetVipURL("auto_open"), type);
        }
        break;
    case PopUpDialogType::PiggyBank: {
        const bool queued = common && common->HasNewFunction(PopUpDialogType::PiggyBank);
        if (common) common->FinishNewFunction(PopUpDialogType::PiggyBank);
        const PiggyBankActivity* bank = ActivityManager::PiggyBank();
        if (bank && bank->IsEnabled() && (bank->Full() || queued) && bank->ActivityInfo)
            QueueRoute(RouterManger::GetHomeEntryURL(*bank->ActivityInfo), type);
        break;
    }
    case PopUpDialogType::Op5_2: {
        const OperatingGiftActivity* gifts = ActivityManager::OperatingGift();
        if (const BundlePack* pack = gifts ? gifts->GetAnyEnableActivity() : nullptr; pack && pack->ActivityInfo)
            QueueRoute(RouterManger::GetHomeEntryURL(*pack->ActivityInfo), type);
        break;
    }
    case PopUpDialogType::Op5_1:
        if (const BundlePackActivity* bundle = ActivityManager::BundlePack(); bundle && bundle->IsEnabled()) {
            if (common) common->FinishNewFunction(PopUpDialogType::Op5_1);
            if (const auto row = bundle->Activated()) QueueRoute(RouterManger::GetHomeEntryURL(*row), type);
        }
        break;
    case PopUpDialogType::IAPPack:
        if (const RecommendPackActivity* pack = ActivityManager::IAPPack(); pack && pack->IsEnabled())
            QueueRoute(RouterManger::GetHomeEntryURL(RecommendPackActivity::kActivityRow), type);
        break;
    case PopUpDialogType::WeWantU:
        // The inbox has no entrance: queued, it is taken off the queue.
        if (common) common->FinishNewFunction(PopUpDialogType::WeWantU);
        break;
    case PopUpDialogType::GamePass: {
        GamePassActivity* pass = ActivityManager::GamePass();
        const auto& row = pass && pass->PreviewEnable() ? pass->PreviewActivity : (pass ? pass->ActivityInfo : nullptr);
        if (!row) {
            if (common) common->FinishNewFunction(PopUpDialogType::GamePass);
            break;
        }
        if (pass->PreviewEnable()) pass->ShowedForeshowPopup();
        const std::string route = RouterManger::GetHomeEntryURL(*row);
        QueuePopUp(route, [route] {
            RouterManger::Instance().Goto(route, [] {
                if (CommonProxy* c = ProxyManager::common()) c->FinishNewFunction(PopUpDialogType::GamePass);
                NextPopUp();
            });
        });
        break;
    }
    case PopUpDialogType::GamePassGuide:
        if (auto* pass = TypedActivity<GamePassActivity>(ActivityType::GamePass); !pass || !pass->_CheckForGuide())
            EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
        if (common) common->FinishNewFunction(PopUpDialogType::GamePassGuide);
        return;
    case PopUpDialogType::NpcGift: {
        const NPCGiftActivity* gift = ActivityManager::NPCGift();
        const auto& row = gift && gift->PreviewEnable() ? gift->PreviewActivity : (gift ? gift->ActivityInfo : nullptr);
        if (!row) {
            if (common) common->FinishNewFunction(PopUpDialogType::NpcGift);
            break;
        }
        QueueRoute(RouterManger::GetHomeEntryURL(*row), type);
        if (common) common->FinishNewFunction(PopUpDialogType::NpcGift);
        break;
    }
    case PopUpDialogType::Match:
        // The event's entrance route shows what MatchStatus asks for (start, close, coming soon).
        if (common) common->FinishNewFunction(PopUpDialogType::Match);
        QueueRoute(std::string(RouterManger::ACT_MATCH_SPORTS), type);
        break;
    default: break;
    }
    // A queued feature whose step queues nothing stays at the head of the queue until it can show.
    if (common && m_popUpsOffered == offeredBefore && common->HasNewFunction(static_cast<PopUpDialogType>(type)))
        Log::Warning("[Home] the new feature {} has nothing to show yet; it stays queued", type);
}

void UIHomeForm::ProcessResumePurchase(BackHomeType backType) {
    Ref<UIHomeForm> self(*this);
    LumoIAPManager::Instance().ResumePurchasedProducts([self, backType] {
        if (UIHomeForm* form = self.TryGet()) form->BackHomePopUp(backType);
    });
}

} // namespace brindle
