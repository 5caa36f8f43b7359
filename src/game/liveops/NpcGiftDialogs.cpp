/*
 * Runs the pop-ups around an exchange event, from joining it, through buying more time or giving
 * it up, to the preview of the next one. The dialogs keep little state: they read the running
 * event through Gift() on opening and again when a button or purchase calls back, as it may have
 * changed in between. What one dialog must tell the next travels in the opening bag, as when the
 * last chance is declined. Callbacks that can finish late hold a Ref to their dialog. The event is
 * given up in the event dialog's confirm, which then asks for the next preview.
 */
#include "game/liveops/NpcGiftDialogs.h"

#include "game/core/boot/GameEntry.h"
#include "game/core/TimeUtils.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/home/UnlockFlowManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/LaterActivities.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/NpcGiftViews.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/tables/rows/DROp9Info.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

namespace brindle {

// The registered names equal what the classes return from TypeName(). The field lists are empty
// because the dialogs find their nodes by tag when they open.
BRINDLE_REGISTER_COMPONENT(NpcGiftWelcomeDialog, "NpcGiftWelcomeDialog", [](FieldList<NpcGiftWelcomeDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcGiftLastChanceDialog, "NpcGiftLastChanceDialog", [](FieldList<NpcGiftLastChanceDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcGiftEventDialog, "NpcGiftEventDialog", [](FieldList<NpcGiftEventDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcGiftFinishDialog, "NpcGiftFinishDialog", [](FieldList<NpcGiftFinishDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcGiftExplain, "NpcGiftExplain", [](FieldList<NpcGiftExplain>&) {});
BRINDLE_REGISTER_COMPONENT(NotEnoughDialog4Npc, "NotEnoughDialog4Npc", [](FieldList<NotEnoughDialog4Npc>&) {});

namespace {

constexpr std::string_view kStart = "wink";
constexpr std::string_view kSadFace = "Face_Sad";
constexpr std::string_view kLaughFace = "Face_Laugh";
// The name of the event's token as an inline picture of the rules' text.
constexpr std::string_view kInlineToken = "token";

// Null when there is no such activity, so callers test it. Fetch it again inside a callback
// instead of capturing the pointer.
NPCGiftActivity* Gift() { return ActivityManager::NPCGift(); }

// A tag the layout lacks is skipped silently, which lets one class serve several layouts; a
// mistyped tag therefore shows up as an unchanged label, not as an error.
void SetLabel(GuiForm& form, const std::string& tag, const std::string& text) {
    if (Label* label = form.GetRef<Label>(tag)) label->SetText(text);
}
void ShowTag(GuiForm& form, const std::string& tag, bool on) {
    if (Node* node = form.GetRef(tag)) node->SetActive(on);
}
std::string Text(int key) { return LocalizationUtils::GetString(key, ""); }
// A time already past is clamped before formatting, so -5 seconds prints as zero time and not as a
// negative one.
std::string Days(int seconds) { return TimeUtils::TimeFormat(std::max(0, seconds), TimeFormatType::DD_HH, "{0}d {1}h", false, true); }

// The character of the dialog's event: the running one, or the previewed one.
std::shared_ptr<const DRChangeNpcGift> NpcOf(int activityId) {
    // Matches on the row's ActivityId, not on its row id, and does not need the event to be
    // running, which the preview depends on. Without the table or a matching row the result is
    // null, and ShowNpcFigure then draws nothing.
    const auto* table = DataTables::Main().GetDataTable<DRChangeNpcGift>();
    return table ? table->GetDataRow([activityId](const DRChangeNpcGift& row) { return row.ActivityId() == activityId; }) : nullptr;
}

void OpenForm(int formId, GuiParamsRef bag) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), formId, GuiParams::AsUserData(std::move(bag)), true, false);
}

} // namespace

void ShowNpcFigure(NpcHeroHelper* figure, const DRChangeNpcGift* npc, std::string_view look) {
    if (!figure || !npc) return;
    // Just "Completed" reads the full outfit's columns. Any other look, an unknown string
    // included, gets the Act columns with no pieces added; "Pack" also leaves the face name empty,
    // while "Chance" gives the sad face on that same body.
    const bool full = look == "Completed";
    figure->SetFace(look == "Chance" || look == "Closed" ? std::string(kSadFace) : full ? std::string(kLaughFace) : std::string());
    if (full) figure->Init(npc->HeroId(), npc->BaseSkin(), npc->SkinList(), {});
    else figure->Init(npc->ActHeroId(), npc->ActBaseSkin(), {}, {});
    figure->PlayThenIdle(kStart);
}

// ---- Welcome --------------------------------------------------------------------------------

NpcGiftWelcomeDialog::NpcGiftWelcomeDialog() {
    HandleClick("JoinBtn", [this](Node*) { OnJoin(); });
    // Its close joins too (it is hidden): nobody declines an event.
    HandleClick("CloseBtn", [this](Node*) { OnJoin(); });
}

void NpcGiftWelcomeDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Cleared on opening because OnJoin never clears it: if this instance were opened again with
    // the flag still up, both buttons would do nothing.
    m_joining = false;
    // Hidden before the early return below, so the close button stays out of sight even when there
    // is no event data.
    ShowTag(*this, "CloseBtn", false);
    const NPCGiftActivity* gift = Gift();
    const auto op9 = gift ? gift->Op9Info : nullptr;
    // Without the event's row the layout's own text stays and no popup is logged, but the dialog
    // can still be left, as OnJoin closes it when there is no activity.
    if (!op9) return;
    SetLabel(*this, "Desc", Text(op9->NpcDescLocalId()));
    ShowNpcFigure(GetRef<NpcHeroHelper>("Skel"), gift->NpcInfo.get(), "Pack");
    GLog::activity_popup("start", op9->ActivityId());
}

void NpcGiftWelcomeDialog::OnJoin() {
    NPCGiftActivity* gift = Gift();
    // Join calls back when it is done, and the dialog stays on screen until then; a second tap in
    // that time must not join twice.
    if (m_joining) return;
    m_joining = true;
    // Join may call back after the dialog is gone, so the closure holds a Ref and not this.
    Ref<NpcGiftWelcomeDialog> self(*this);
    auto close = [self] {
        if (NpcGiftWelcomeDialog* dialog = self.TryGet()) dialog->Close();
    };
    // The dialog closes through the callback it hands to Join. With no activity nobody would call
    // it, so it is run directly.
    if (gift) gift->Join(close);
    else close();
}

void NpcGiftWelcomeDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    // Runs on every close, shutdown included, and after the base class has done its own closing.
    UnlockFlowManager::Instance().OnLegendEndUnlockFunction();
}

// ---- Last chance ------------------------------------------------------------------------------

NpcGiftLastChanceDialog::NpcGiftLastChanceDialog() {
    HandleClick("LoseItBtn", [this](Node*) { OnClick_LoseItBtn(); });
    HandleClick("DelayBtn", [this](Node*) { OnClick_DelayBtn(); });
}

void NpcGiftLastChanceDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const NPCGiftActivity* gift = Gift();
    m_Info = gift ? gift->ActivityInfo : nullptr;
    // A bag without the id, or no bag, asks for 0, which fails the comparison below unless the
    // running event's id is 0.
    const int asked = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    // Opened for another event than the running one: nothing to offer.
    if (!m_Info || m_Info->Id() != asked) {
        Close(true);
        return;
    }
    // The first product is the one on sale here. If the event lists none, m_Iap is null, the
    // layout's price text stays and the delay button does nothing.
    const auto products = DRExcelExtend::GetIAPProductID(*m_Info);
    m_Iap = products.empty() ? nullptr : StoreUtils::GetItemIAP(products.front());
    if (m_Iap) SetLabel(*this, "Price", DRExcelExtend::GetPrize(*m_Iap));
    // gift needs no test here: m_Info came from it, and a null m_Info has already returned.
    ShowNpcFigure(GetRef<NpcHeroHelper>("Skel"), gift->NpcInfo.get(), "Chance");
    // The queued pop-up counts as handled once the offer is on screen, whichever button is tapped
    // later. The early return above leaves it in the queue.
    if (CommonProxy* common = ProxyManager::common()) common->FinishNewFunction(PopUpDialogType::NpcGift);
    GLog::activity_popup("last_chance", m_Info->Id());
}

void NpcGiftLastChanceDialog::OnClick_LoseItBtn() {
    const NPCGiftActivity* gift = Gift();
    // Both values are read before Close(), so that nothing after it depends on the dialog's own
    // fields.
    const int closeForm = gift && gift->Op9Info ? gift->Op9Info->CloseFormId() : 0;
    const int id = m_Info ? m_Info->Id() : 0;
    Close();
    if (closeForm <= 0) return;
    auto bag = GuiParams::Create();
    // These are the keys NpcGiftEventDialog::OnOpen reads. Declining gives nothing up yet: LostIt
    // runs when that dialog's confirm is tapped.
    bag->AddValue("ActivityId", id);
    bag->AddValue("EventType", static_cast<int>(NpcGiftEventType::Close));
    OpenForm(closeForm, bag);
}

void NpcGiftLastChanceDialog::OnClick_DelayBtn() {
    if (!m_Iap || !m_Info) return;
    const PiggyBankActivity* piggy = ActivityManager::PiggyBank();
    // Row 0 stands for having no piggy bank event.
    const int piggyRow = piggy && piggy->ActivityInfo ? piggy->ActivityInfo->Id() : 0;
    Ref<NpcGiftLastChanceDialog> self(*this);
    // The id and the product are copied into the callback because the purchase can finish when the
    // dialog no longer exists; the reward and the event's page must still open then.
    const int id = m_Info->Id();
    const auto iap = m_Iap;
    LumoIAPManager::Instance().BuyProductID(
        m_Iap, IAPSourceType::dialog,
        [self, id, iap](const std::string&) {
            // The extension is recorded in the purchase's own commit.
            if (NPCGiftActivity* gift = Gift()) gift->OnNotifyPurchase(iap->ProductId());
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(iap->Rewards(), ClaimRewardType::Purchase, true,
                                                                              SceneType::OTHER, false, 0, "npc_gift_more", 0));
            // Goes to the event's page after the claim route, with the extension already recorded
            // above, so the page reads the new deadline.
            RouterManger::Instance().Goto(RouterManger::GetNpcGiftURL(id));
            if (NpcGiftLastChanceDialog* dialog = self.TryGet()) dialog->Close();
        },
        nullptr, piggyRow, true);
}

// ---- Event: preview, closed, completed ----------------------------------------------------------

NpcGiftEventDialog::NpcGiftEventDialog() {
    // Both buttons share one handler, which decides by eventType and not by the button that was
    // tapped.
    HandleClick("ConfirmBtn", [this](Node*) { OnClick_ConfirmBtn(); });
    HandleClick("GreateBtn", [this](Node*) { OnClick_ConfirmBtn(); });
}

void NpcGiftEventDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    activityId = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    // A missing type reads as the end of the event.
    eventType = m_Params && m_Params->HasKey("EventType") ? m_Params->GetIntParams("EventType") : static_cast<int>(NpcGiftEventType::Close);
    const auto type = static_cast<NpcGiftEventType>(eventType);
    // At most one section is shown. A type outside these three hides them all, sets no text and
    // draws the "Pack" look. Tags are compared as exact strings, so they must match the layout
    // letter for letter.
    ShowTag(*this, "Finish", type == NpcGiftEventType::Completed);
    ShowTag(*this, "Close", type == NpcGiftEventType::Close);
    ShowTag(*this, "Preivew", type == NpcGiftEventType::Preview);
    const NPCGiftActivity* gift = Gift();
    const auto op9 = gift ? gift->Op9Info : nullptr;
    const auto npc = NpcOf(activityId);
    const char* look = "Pack";
    switch (type) {
    case NpcGiftEventType::Close:
        look = "Closed";
        if (op9) SetLabel(*this, "ClosedDesc", Text(op9->ClosedLocalId()));
        GLog::activity_popup("closed", activityId);
        break;
    case NpcGiftEventType::Completed: {
        look = "Completed";
        if (op9) SetLabel(*this, "CompletedDesc", Text(op9->CompletedLocalId()));
        GLog::activity_popup("completed", activityId);
        const auto record = gift ? gift->NpcGiftModel() : nullptr;
        const int now = TimeUtils::GetTimeStampOfSeconds();
        // Logs how many seconds the event took and how many tokens are left over: started at 1000
        // and finished at 4600 gives 3600. Without a record the time is 0.
        GLog::activity_completed(record ? now - record->ActiveTime : 0, gift ? gift->CurrencyNum() : 0);
        GLog::activity_plot(2, "end");
        break;
    }
    case NpcGiftEventType::Preview:
    {
        // The first event waits for the story, not for a clock: no countdown then.
        const int wait = gift ? gift->GetForeshowRemainTime() : AbstractActivity::kNoEnd;
        ShowTag(*this, "PreviewTime", wait != AbstractActivity::kNoEnd);
        SetLabel(*this, "SubTitle", Days(wait));
    }
        if (op9) SetLabel(*this, "PreviewDesc", Text(op9->PreviewLocalId()));
        GLog::activity_popup("foreshow", activityId);
        break;
    }
    // Comes after the switch because the switch picks the look; npc belongs to the dialog's own
    // activityId, which in a preview is not the running event.
    ShowNpcFigure(GetRef<NpcHeroHelper>("Skel"), npc.get(), look);
}

void NpcGiftEventDialog::OnClick_ConfirmBtn() {
    // Read before Close() so the branch below does not rely on the closed dialog.
    const auto type = static_cast<NpcGiftEventType>(eventType);
    Close();
    // A preview announces an event that has not started, so it must not reach LostIt below; it
    // just lets the next queued pop-up come.
    if (type == NpcGiftEventType::Preview) {
        EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
        return;
    }
    // The end and the completion both drop the event here. This has to come before the preview
    // check at the bottom, which looks for the next event.
    if (NPCGiftActivity* gift = Gift()) gift->LostIt();
    if (CommonProxy* common = ProxyManager::common(); common && common->HasNewFunction(PopUpDialogType::NpcGift))
        common->FinishNewFunction(PopUpDialogType::NpcGift);
    if (ActivityManager::HasInstance()) ActivityManager::Instance().CheckPreviewFunction(ActivityType::NPCGift);
}

// ---- Finish ---------------------------------------------------------------------------------------

void NpcGiftFinishDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const NPCGiftActivity* gift = Gift();
    const auto op9 = gift ? gift->Op9Info : nullptr;
    const auto npc = gift ? gift->NpcInfo : nullptr;
    // Makes the same calls as ShowNpcFigure does for "Completed", so a change to that look belongs
    // in both places.
    if (NpcHeroHelper* figure = GetRef<NpcHeroHelper>("Skel"); figure && npc) {
        figure->SetFace(std::string(kLaughFace));
        figure->Init(npc->HeroId(), npc->BaseSkin(), npc->SkinList(), {});
        figure->PlayThenIdle(kStart);
    }
    if (op9) SetLabel(*this, "Desc", Text(op9->NpcDescLocalId3()));
}

void NpcGiftFinishDialog::OnClickMask(Node&) {
    // With this key the closing belongs to the opener: NpcGiftMainForm's delegate plays the end
    // plot first and then closes this dialog together with the form, so closing here would cut in
    // ahead of the plot.
    if (m_Params && m_Params->HasKey("CloseDelay")) {
        if (auto closeDelay = m_Params->GetDelegage("CloseDelay")) closeDelay({});
        return;
    }
    Close();
}

// ---- Explanation ------------------------------------------------------------------------------------

NpcGiftExplain::NpcGiftExplain() {
    HandleClick("TapBtn", [this](Node*) { Close(); });
}

void NpcGiftExplain::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const NPCGiftActivity* gift = Gift();
    // Token id 0 stands in when there is no event; a picture that is not found leaves the layout's
    // own.
    const int token = gift ? gift->CurrencyId() : 0;
    for (int i = 1; i <= kCoinImages; ++i)
        if (Image* image = GetRef<Image>(fmt::format("Coin{}", i)))
            if (SpritePtr sprite = Sprites::Find(ItemIcons::SpriteName(token))) image->SetSprite(std::move(sprite));
    const std::string argument = gift && gift->Op9Info ? gift->Op9Info->DescIcon() : std::string();
    // The text's inline "token" picture is the event's own token; any other name is an emoji.
    if (Label* desc = GetRef<Label>("StepDesc"))
        desc->SetSpriteLookup([icon = ItemIcons::SpriteName(token)](const InlineSpriteRef& ref) {
            // The icon name is captured by value because the label can ask for pictures long after
            // OnOpen has returned. "token" gives that icon, while "smile" would look up
            // "emoji:smile".
            return Sprites::Find(ref.name == kInlineToken ? icon : "emoji:" + std::string(ref.name));
        });
    // The text is set after the lookup it relies on. The pattern comes from the tables, so fmt
    // cannot check it at compile time and needs fmt::runtime; its {0} receives DescIcon.
    SetLabel(*this, "StepDesc", fmt::format(fmt::runtime(LocalizationUtils::GetString(kTextKey, "{0}")), argument));
}

// ---- Not enough tokens ----------------------------------------------------------------------------

NotEnoughDialog4Npc::NotEnoughDialog4Npc() {
    HandleClick("CloseBtn", [this](Node*) { UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), *this); });
    HandleClick("PlayBtn", [this](Node*) { OnClick_PlayBtn(); });
    HandleClick("DiscoverBtn", [this](Node*) {
        // Copied out before Close() so the route does not read the dialog's field afterwards; with
        // no selected puzzle the button just closes.
        const auto info = CurrentInfo;
        Close();
        if (info) RouterManger::Instance().Goto(RouterManger::GetActPuzzle(info->Deeplink(), MatchSource::Home));
    });
}

void NotEnoughDialog4Npc::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Dropped first, so a callback from an earlier opening cannot run when this one was given
    // none.
    playCB = nullptr;
    if (m_Params && m_Params->HasKey("PlayCB"))
        if (auto cb = m_Params->GetDelegage("PlayCB")) playCB = [cb] { cb({}); };
    ShowTag(*this, "DiscoverBtn", false);
    // The puzzle picked in the settings, or the default one; kept for the discover button.
    CurrentInfo = DataTables::Main().GetDataRow<DRActivityInfo>(
        GameEntry::Setting().GetInt(Constant::Setting::PuzzleGamesSelected, Constant::Setting::PuzzleGamesSelectedDefault));
    SetLabel(*this, "NormalTxt", Text(kNormalTextKey));
    const NPCGiftActivity* gift = Gift();
    const std::string token = ItemIcons::SpriteName(gift ? gift->CurrencyId() : 0);
    for (int i = 1; i <= 4; ++i)
        if (Image* image = GetRef<Image>(fmt::format("Token{}", i)))
            if (SpritePtr sprite = Sprites::Find(token)) image->SetSprite(std::move(sprite));
    // The proxy is asked for once it is known to be registered; without it the fifth picture keeps
    // the layout's sprite.
    const MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr;
    if (gift && gift->Op9Info && merge)
        if (const auto cell = merge->GetDRMerge(gift->Op9Info->CurrentyMerge(), kTokenLevel))
            if (Image* image = GetRef<Image>("Token5"))
                if (SpritePtr sprite = Sprites::Find("MergeElement/" + cell->Icon())) image->SetSprite(std::move(sprite));
    GLog::popup_show("feature_show", "match3_stars");
}

void NotEnoughDialog4Npc::OnClick_PlayBtn() {
    const ProcedureBase* procedure = ProcedureBase::Current();
    const int merge = GameFramework::Instance().Config().GetInt(Constant::Config::SceneMerge, 0);
    // Copied because it runs after the dialog has closed or, on the slower path, may have been
    // destroyed.
    auto then = playCB;
    // Already on the merge board there is no scene to change, so the dialog closes and the
    // callback runs at once.
    if (procedure && procedure->CurrentSceneId == merge) {
        Close();
        if (then) then();
        return;
    }
    Ref<NotEnoughDialog4Npc> self(*this);
    ThreeMatchUtils::EnterMergeMatch(nullptr, true, [self, then] {
        // Elsewhere the dialog stays until the match flow calls back. The opener's callback runs
        // even if the dialog has gone by then.
        if (NotEnoughDialog4Npc* dialog = self.TryGet()) dialog->Close(true);
        if (then) then();
    });
}

} // namespace brindle
