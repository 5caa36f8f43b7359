/*
 * Takes the player into the card game and pays them out after it. The banner charges the ticket
 * and opens the game form with a callback that closes the banner again. The finish dialog works
 * through a queue of steps whose front is the one on screen: the gem multiplier if gems were won,
 * then the claim. A watched advert rewrites both the shown rewards and the grant behind them, and
 * the grant is settled either after the claim's effects or, without a claim, when the dialog
 * closes.
 */
#include "game/minigames/flip/FlipDialogs.h"

#include "game/home/CasualCurrencyGroup.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/rewards/RewardListPanel.h"
#include "game/minigames/common/MiniGameEntry.h"
#include "game/minigames/flip/CasualGameManager.h"
#include "game/minigames/flip/UIFlipGame.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoAdManager.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIExtension.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <string>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIFlipGameBanner, "UIFlipGameBanner", [](FieldList<UIFlipGameBanner>&) {});
BRINDLE_REGISTER_COMPONENT(FlipFinishDialog, "FlipFinishDialog", [](FieldList<FlipFinishDialog>&) {});
BRINDLE_REGISTER_COMPONENT(BuyFlipBoosterDialog, "BuyFlipBoosterDialog", [](FieldList<BuyFlipBoosterDialog>&) {});

namespace {
constexpr int kEpicChest = 401;
constexpr float kAfterDoubleSeconds = 1.f, kAfterGetSeconds = 0.2f;

// Decides both the cost sign and the price taken, so the two agree. A missing activity proxy
// counts as the guide not being done.
bool FlipGuideDone() {
    const ActivityProxy* activity = ProxyManager::activity();
    return activity && activity->Model().FlipGuide;
}
} // namespace

// ---- Banner -------------------------------------------------------------------------------------

UIFlipGameBanner::UIFlipGameBanner() {
    HandleClick("PlayBtn", [this](Node*) { OnClickPlay(); });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void UIFlipGameBanner::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    MiniGameEntry::HideCoverBar(true);
    // The free ticket is granted before the bar is spawned, so a count taken at spawn includes it.
    MiniGameEntry::GrantFirstTicket(kFreeTicketMask, kTicket, kFreeTicketTag);
    m_CasualCurrency = MiniGameEntry::SpawnBar(GetRef("Panel"), {CasualGameManager::kGems, CasualGameManager::kCoins, kTicket}, true);
    // The first game is free: no cost sign until the card guide is done.
    if (Node* cost = GetRef("Cost")) cost->SetActive(FlipGuideDone());
    if (Image* ticket = GetRef<Image>("GemsIcon")) UIExtension::SetItemSprite(*ticket, kTicket);
    // The fixed text matches the cost of 1 that OnClickPlay takes once the guide is done.
    if (Label* price = GetRef<Label>("GemsNum")) price->SetText("1");
    // The prize to play for: the NPC gift event's token while that event runs.
    const int token = NPCGiftActivity::RunningCurrency();
    if (Image* box = GetRef<Image>("BoxIcon")) UIExtension::SetItemSprite(*box, token > 0 ? token : kEpicChest);
    GLog::match_card_play();
}

void UIFlipGameBanner::OnClose(bool isShutdown, const UserData& userData) {
    MiniGameEntry::HideCoverBar(false);
    MiniGameEntry::ReturnBar(m_CasualCurrency);
    GuiForm::OnClose(isShutdown, userData);
}

void UIFlipGameBanner::OnClickPlay() {
    const int cost = FlipGuideDone() ? 1 : 0;
    UserProxy* user = ProxyManager::userProxy();
    // Before the guide is done the cost is 0, so a player with no tickets passes this check.
    // Without a user record the player is turned away to the ticket shop as well.
    if (!user || user->ItemCount(kTicket) < cost) {
        GLog::match_card_enter(1);
        MiniGameEntry::OpenTicketShop(kTicket, [] {});
        return;
    }
    if (cost > 0) user->CostItem(kTicket, cost);
    // The callback outlives this call, so it holds a reference that it checks instead of a bare
    // pointer to the banner.
    Ref<UIFlipGameBanner> self(*this);
    GuiParamsRef bag = GuiParams::Create(nullptr, [self](GuiForm&) {
        if (UIFlipGameBanner* banner = self.TryGet()) banner->Close(true);
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFlipGame::kFormId, GuiParams::AsUserData(bag));
    GLog::match_card_enter(0);
}

// ---- Finish -------------------------------------------------------------------------------------

FlipFinishDialog::FlipFinishDialog() {
    HandleClick("DoubleAdBtn", [this](Node*) { OnClickAd(); });
    HandleClick("DoubleCancelBtn", [this](Node*) { NextState(); });
    HandleClick("GetBtn", [this](Node*) { OnClickGet(); });
}

// Resets every step of the flow, since an earlier showing may have left the arrow, the claim flag
// or the advert flag set. Without params the reward list is empty and there is no grant to settle.
void FlipFinishDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    StopArrow();
    m_Rewards = m_Params ? m_Params->GetAnyParams<std::vector<ItemData>>("Rewards") : std::vector<ItemData>{};
    m_grant = m_Params ? m_Params->GetAnyParams<GrantId>("Grant") : Grants::kNone;
    rewardDiamondIndex.reset();
    for (size_t i = 0; i < m_Rewards.size(); ++i)
        if (m_Rewards[i].id == CasualGameManager::kGems) rewardDiamondIndex = i;
    // Without a gems entry there is nothing to multiply, so the queue starts at the claim.
    m_LevelFlow.clear();
    if (rewardDiamondIndex) m_LevelFlow.push_back(LevelFinishState::SpinDiamond);
    m_LevelFlow.push_back(LevelFinishState::Tap2Get);
    if (RewardListPanel* list = GetRef<RewardListPanel>("RewardList")) m_RewardGos = list->UpdateRewardInfo(m_Rewards);
    isClaimed = false;
    m_watching = false;
    if (Node* top = GetRef("TopBar")) top->SetActive(false);
    ShowGems(rewardDiamondIndex ? m_Rewards[*rewardDiamondIndex].num : 0);
    ShowState();
}

// Once the claim is made, settling belongs to the callback in OnClickGet, so this pays only an
// unclaimed grant.
void FlipFinishDialog::OnClose(bool isShutdown, const UserData& userData) {
    StopArrow();
    // Closed before the claim (the game quit): what was owed is still paid.
    if (!isClaimed && m_grant != Grants::kNone) Grants::Settle(m_grant);
    BaseDialog::OnClose(isShutdown, userData);
}

void FlipFinishDialog::ShowGems(int count) {
    if (Label* text = GetRef<Label>("DoubleDiamondTxt")) text->SetText(std::to_string(count));
}

void FlipFinishDialog::ShowState() {
    // Everything is hidden first, so a step shows only its own parts and an empty queue shows none
    // of them.
    for (const char* part : {"GetBtn", "DoubleBar", "DoubleAdBtn", "DoubleCancelBtn"})
        if (Node* node = GetRef(part)) node->SetActive(false);
    if (m_LevelFlow.empty()) return;
    if (m_LevelFlow.front() == LevelFinishState::SpinDiamond) {
        for (const char* part : {"DoubleBar", "DoubleAdBtn"})
            if (Node* node = GetRef(part)) node->SetActive(true);
        // An advert tapped in the half second before the arrow moves uses this offset: 236 lies
        // beyond 150, so the multiplier is 1.2.
        spinOffsetX = -kArrowSpan;
        if (Node* arrow = GetRef("DoubleArrow")) arrow->SetAnchoredPosition({spinOffsetX, arrow->AnchoredPosition().y});
        Ref<FlipFinishDialog> self(*this);
        // The way past the advert appears after 3 seconds. The front of the queue is checked again
        // because the dialog may have moved on to the claim by then.
        StartRoutine(GuiForm::DelayAction(kCancelDelay, [self] {
            if (FlipFinishDialog* dialog = self.TryGet(); dialog && !dialog->m_LevelFlow.empty() &&
                                                           dialog->m_LevelFlow.front() == LevelFinishState::SpinDiamond)
                if (Node* cancel = dialog->GetRef("DoubleCancelBtn")) cancel->SetActive(true);
        }), "cancel");
        StartRoutine(GuiForm::DelayAction(kArrowDelay, [self] {
            if (FlipFinishDialog* dialog = self.TryGet()) dialog->StartArrow();
        }), "arrow");
    } else if (Node* get = GetRef("GetBtn")) {
        get->SetActive(true);
    }
}

void FlipFinishDialog::NextState() {
    StopArrow();
    if (!m_LevelFlow.empty()) m_LevelFlow.pop_front();
    ShowState();
}

void FlipFinishDialog::StartArrow() {
    Node* arrow = GetRef("DoubleArrow");
    if (!arrow || !rewardDiamondIndex) return;
    // The sweep only previews: m_Rewards stays as it is until the advert pays. With 10 gems the
    // text reads 12 at the edges, 15 from 150 inwards and 20 within 50 of the middle.
    const int gems = m_Rewards[*rewardDiamondIndex].num;
    Ref<FlipFinishDialog> self(*this);
    auto follow = [self, gems](float x) {
        FlipFinishDialog* dialog = self.TryGet();
        if (!dialog) return;
        dialog->spinOffsetX = x;
        if (Node* a = dialog->GetRef("DoubleArrow")) a->SetAnchoredPosition({x, a->AnchoredPosition().y});
        dialog->ShowGems(CasualGameManager::Multiply(gems, CasualGameManager::MultiplierAt(x)));
    };
    m_arrow = Tween::Sequence();
    // The easing starts fast and slows toward the far edge, so the arrow crosses the middle about
    // 0.23 seconds into each 1.1 second sweep. The two sweeps end where they began, which lets the
    // loop repeat without a jump.
    m_arrow.Append(Tween::Count(-kArrowSpan, kArrowSpan, kSweepSeconds, follow).SetEase(Ease::OutCubic))
        .Append(Tween::Count(kArrowSpan, -kArrowSpan, kSweepSeconds, follow).SetEase(Ease::OutCubic));
    m_arrow.SetLoops(-1).SetOwner(*this);
}

// Also drops the delayed start, which could otherwise set the arrow moving after the player has
// chosen, and the delayed cancel button. spinOffsetX keeps its last value for OnClickAd to read.
void FlipFinishDialog::StopArrow() {
    m_arrow.Kill();
    StopRoutines("arrow");
    StopRoutines("cancel");
}

void FlipFinishDialog::OnClickAd() {
    if (m_watching || !rewardDiamondIndex) return;
    // Cleared only by a failed advert or a new opening, so the gems are multiplied at most once
    // per showing.
    m_watching = true;
    StopArrow();
    // Fixed at the tap and carried into the callback, so the reward matches where the arrow
    // stopped.
    const float multiplier = CasualGameManager::MultiplierAt(spinOffsetX);
    Ref<FlipFinishDialog> self(*this);
    LumoAdManager::Instance().showRewardedAD(
        kAdPlacement, {}, {}, {},
        [self, multiplier](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            FlipFinishDialog* dialog = self.TryGet();
            if (!dialog || !dialog->rewardDiamondIndex) return;
            for (const char* part : {"DoubleBar", "DoubleAdBtn", "DoubleCancelBtn"})
                if (Node* node = dialog->GetRef(part)) node->SetActive(false);
            ItemData& gems = dialog->m_Rewards[*dialog->rewardDiamondIndex];
            // 7 gems at 1.5 make 10.5 and are stored as 10. The grant is amended straight after,
            // so closing the dialog before the claim still settles the multiplied count.
            gems.num = CasualGameManager::Multiply(gems.num, multiplier);
            // The owe is rewritten, never the game's own list.
            Grants::Amend(dialog->m_grant, dialog->m_Rewards);
            dialog->ShowGems(gems.num);
            // The fly objects carry their own count, which OnClickGet hands to the reward effects,
            // so it has to follow the new number along with the label.
            for (FlyObject& fly : dialog->m_RewardGos)
                if (fly.itemId == gems.id) {
                    fly.count = gems.num;
                    if (Node* cell = fly.obj.TryGet())
                        if (Node* num = cell->FindChild("Num"))
                            if (Label* label = num->GetComponent<Label>()) label->SetText("x" + std::to_string(gems.num));
                }
            // The multiplied count stays on view for a second before the claim button replaces the
            // offer.
            dialog->StartRoutine(GuiForm::DelayAction(kAfterDoubleSeconds, [self] {
                if (FlipFinishDialog* d = self.TryGet()) d->NextState();
            }));
        },
        [self](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) {
            // A failed advert leaves the offer, and the way on without it.
            if (FlipFinishDialog* dialog = self.TryGet()) {
                // Allows another try. The arrow is not restarted, so that try gets the same
                // multiplier.
                dialog->m_watching = false;
                // OnClickAd stopped the delayed reveal of this button, so it has to be shown here.
                if (Node* cancel = dialog->GetRef("DoubleCancelBtn")) cancel->SetActive(true);
            }
        });
}

void FlipFinishDialog::OnClickGet() {
    if (isClaimed) return;
    // Set before the effects start: it blocks a second tap and tells OnClose to leave the grant to
    // the callback below.
    isClaimed = true;
    if (Node* get = GetRef("GetBtn")) get->SetActive(false);
    // Grant and delegate are copied out so that the callback can settle and report back even if
    // the dialog is gone by then.
    const GrantId grant = m_grant;
    const GuiParamsDelegate back = m_Params ? m_Params->GetDelegage("BackCallBack") : GuiParamsDelegate{};
    Ref<FlipFinishDialog> self(*this);
    EffectManager::Instance().ShowRewardEffects(m_RewardGos, [self, grant, back] {
        Grants::Settle(grant);
        if (FlipFinishDialog* dialog = self.TryGet())
            dialog->StartRoutine(GuiForm::DelayAction(kAfterGetSeconds, [self, back] {
                // The opener is told before the dialog closes. If the dialog has already gone when
                // the effects end, the opener is told at once, without the 0.2 second pause.
                if (back) back({});
                if (FlipFinishDialog* d = self.TryGet()) d->Close();
            }));
        else if (back) back({});
    });
}

} // namespace brindle
