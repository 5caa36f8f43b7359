/*
 * Runs the dialogs of a character event, from its preview and start to its end. The classes built
 * on NpcDressDialog take the event id from the bag, find its row, set the figure playing and write
 * the text chosen by DescKey; their own OnOpen then adds what differs. Buttons are bound once in
 * the constructors, while per-event state is set again on each open. The event itself is held by
 * NPCGiftActivity, which is fetched anew at each use and may be missing. The finish dialog stands
 * apart on BaseDialog and dresses its figure before playing it.
 */
#include "game/liveops/NpcDressDialogs.h"

#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/NpcGiftViews.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DROp9Info.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NpcDressJoinDialog, "NpcDressJoinDialog", [](FieldList<NpcDressJoinDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcDressPreviewDialog, "NpcDressPreviewDialog", [](FieldList<NpcDressPreviewDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcDressCloseDialog, "NpcDressCloseDialog", [](FieldList<NpcDressCloseDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcDressCompleteDialog, "NpcDressCompleteDialog", [](FieldList<NpcDressCompleteDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcDressLastChanceDialog, "NpcDressLastChanceDialog", [](FieldList<NpcDressLastChanceDialog>&) {});
BRINDLE_REGISTER_COMPONENT(NpcDressFinishDialog, "NpcDressFinishDialog", [](FieldList<NpcDressFinishDialog>&) {});

namespace {

// The manager is tested first, so a dialog opened without one gets null instead of reaching into
// it. Each caller checks the result.
NPCGiftActivity* Gift() { return ActivityManager::HasInstance() ? ActivityManager::NPCGift() : nullptr; }

// Matches on the row's ActivityId field with a predicate, not on the row's own key. The result is
// null when the table is not there or no row names the event.
std::shared_ptr<const DROp9Info> RowOf(int activityId) {
    const auto* table = DataTables::Main().GetDataTable<DROp9Info>();
    return table ? table->GetDataRow([activityId](const DROp9Info& row) { return row.ActivityId() == activityId; }) : nullptr;
}

// A layout without the tag is simply passed over, so one class can serve layouts that carry
// different labels.
void SetLabel(GuiForm& form, const std::string& tag, const std::string& text) {
    if (Label* label = form.GetRef<Label>(tag)) label->SetText(text);
}

// A key of 0 or below skips the lookup and gives an empty string. SetLabel still writes that, so
// the label is blanked and does not keep the layout's own text.
std::string Text(int key) { return key > 0 ? LocalizationUtils::GetString(key, "") : std::string(); }

// Her figure: her start once, then idling, on the rig the layout gives her.
void PlayFigure(GuiForm& form, std::string_view start) {
    Node* skel = form.GetRef("Skel");
    if (!skel) return;
    // The helper takes precedence because it handles start and idle by itself. The return keeps
    // the rig below from being driven a second time.
    if (NpcHeroHelper* figure = skel->GetComponent<NpcHeroHelper>()) {
        figure->PlayThenIdle(start);
        return;
    }
    // Without a helper the same sequence is put together on the rig: the start first, then the
    // idle queued behind it.
    if (RigRenderer* rig = skel->GetComponentInChildren<RigRenderer>(true)) {
        rig->Play(start, false);
        rig->Queue(NpcDressDialog::kIdle, true);
    }
}

} // namespace

// ---- Shared -----------------------------------------------------------------------------------------

void NpcDressDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Derived dialogs call this OnOpen first and then log or compare m_activityId, so it is set
    // even when no row is found. Without a bag it is 0.
    m_activityId = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    m_op9 = RowOf(m_activityId);
    // DescKey is asked only when there is a row. Without one the label stays as it is, and the
    // figure still plays.
    if (m_op9) SetLabel(*this, "Desc", Text(DescKey(*m_op9)));
    PlayFigure(*this, kStart);
}

// The order matters: the activity lets the event go before the next preview is checked, so that
// check does not meet the old event. Nothing after Close touches the dialog's own members, so the
// rest does not depend on the dialog still being there.
void NpcDressDialog::EndEvent() {
    Close(true);
    if (NPCGiftActivity* gift = Gift()) gift->LostIt();
    // Finished only if such a popup is pending; the event can also end with none waiting.
    if (CommonProxy* common = ProxyManager::common(); common && common->HasNewFunction(PopUpDialogType::NpcGift))
        common->FinishNewFunction(PopUpDialogType::NpcGift);
    if (ActivityManager::HasInstance()) ActivityManager::Instance().CheckPreviewFunction(ActivityType::NPCGift);
}

// ---- Join -------------------------------------------------------------------------------------------

NpcDressJoinDialog::NpcDressJoinDialog() {
    // Both buttons join: nobody declines an event.
    HandleClick("JoinBtn", [this](Node*) { OnJoin(); });
    HandleClick("CloseBtn", [this](Node*) { OnJoin(); });
}

int NpcDressJoinDialog::DescKey(const DROp9Info& row) const { return row.NpcDescLocalId(); }

void NpcDressJoinDialog::OnOpen(const UserData& userData) {
    // The dialog can be opened again, so the mark left by an earlier join is cleared here.
    // Otherwise both buttons would stay dead.
    m_joining = false;
    NpcDressDialog::OnOpen(userData);
    GLog::activity_popup("start", m_activityId);
}

// The first tap on either button wins, and later ones are ignored until the next open. The
// activity is handed the closing step to call when the join is through; with no activity it runs
// at once, so the player is not left stuck in the dialog.
void NpcDressJoinDialog::OnJoin() {
    if (m_joining) return;
    m_joining = true;
    // Join may call back later, when the dialog may be gone. The Ref then yields null, where a
    // captured this would dangle.
    Ref<NpcDressJoinDialog> self(*this);
    auto close = [self] {
        if (NpcDressJoinDialog* dialog = self.TryGet()) dialog->Close(true);
    };
    if (NPCGiftActivity* gift = Gift()) gift->Join(close);
    else close();
}

// ---- Preview ----------------------------------------------------------------------------------------

NpcDressPreviewDialog::NpcDressPreviewDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
    HandleClick("GreateBtn", [this](Node*) { Close(true); });
}

int NpcDressPreviewDialog::DescKey(const DROp9Info& row) const { return row.PreviewLocalId(); }

void NpcDressPreviewDialog::OnOpen(const UserData& userData) {
    NpcDressDialog::OnOpen(userData);
    const NPCGiftActivity* gift = Gift();
    // An event that waits for the story, not for a clock, shows no countdown.
    const int wait = gift ? gift->GetForeshowRemainTime() : AbstractActivity::kNoEnd;
    if (Node* time = GetRef("PreviewTime")) time->SetActive(wait != AbstractActivity::kNoEnd);
    // The label is written even while the countdown is hidden. The clamp keeps negative values out
    // of the format: -5 is shown as 0.
    SetLabel(*this, "SubTitle", TimeUtils::TimeFormat(std::max(0, wait), TimeFormatType::DD_HH, "{0}d {1}h", false, true));
    GLog::activity_popup("foreshow", m_activityId);
}

// ---- Close and completion -------------------------------------------------------------------------

NpcDressCloseDialog::NpcDressCloseDialog() {
    // The tap ends the event as well as closing the dialog. Opening it only shows the text and
    // logs.
    HandleClick("CloseBtn", [this](Node*) { EndEvent(); });
}

int NpcDressCloseDialog::DescKey(const DROp9Info& row) const { return row.ClosedLocalId(); }

void NpcDressCloseDialog::OnOpen(const UserData& userData) {
    NpcDressDialog::OnOpen(userData);
    GLog::activity_popup("closed", m_activityId);
}

NpcDressCompleteDialog::NpcDressCompleteDialog() {
    HandleClick("CloseBtn", [this](Node*) { EndEvent(); });
}

int NpcDressCompleteDialog::DescKey(const DROp9Info& row) const { return row.CompletedLocalId(); }

void NpcDressCompleteDialog::OnOpen(const UserData& userData) {
    NpcDressDialog::OnOpen(userData);
    GLog::activity_popup("completed", m_activityId);
    const NPCGiftActivity* gift = Gift();
    const auto record = gift ? gift->NpcGiftModel() : nullptr;
    // Both times are in seconds, so an event active since 1000 and completed at 4600 logs 3600.
    // This is read on opening, before EndEvent gives the event up, while the record and the token
    // balance are still there. Without a record the time is 0.
    GLog::activity_completed(record ? TimeUtils::GetTimeStampOfSeconds() - record->ActiveTime : 0, gift ? gift->CurrencyNum() : 0);
}

// ---- Last chance --------------------------------------------------------------------------------------

NpcDressLastChanceDialog::NpcDressLastChanceDialog() {
    HandleClick("DelayBtn", [this](Node*) { OnClick_DelayBtn(); });
    HandleClick("LoseItBtn", [this](Node*) { OnClick_LoseItBtn(); });
}

void NpcDressLastChanceDialog::OnOpen(const UserData& userData) {
    NpcDressDialog::OnOpen(userData);
    const NPCGiftActivity* gift = Gift();
    m_Info = gift ? gift->ActivityInfo : nullptr;
    // Opened for another event than the running one: nothing to offer.
    if (!m_Info || m_Info->Id() != m_activityId) {
        // Clearing the row makes OnClick_DelayBtn return early, should a tap still arrive while
        // the dialog closes.
        m_Info = nullptr;
        Close(true);
        return;
    }
    // Only the first product listed in the row is offered. With none, m_Iap is null and the delay
    // button starts no purchase.
    const auto products = DRExcelExtend::GetIAPProductID(*m_Info);
    m_Iap = products.empty() ? nullptr : StoreUtils::GetItemIAP(products.front());
    GLog::activity_popup("last_chance", m_Info->Id());
}

void NpcDressLastChanceDialog::OnClick_DelayBtn() {
    if (!m_Iap || !m_Info) return;
    const PiggyBankActivity* piggy = ActivityManager::PiggyBank();
    // The piggy bank's row id goes along with the purchase, or 0 when no such event is there.
    const int piggyRow = piggy && piggy->ActivityInfo ? piggy->ActivityInfo->Id() : 0;
    Ref<NpcDressLastChanceDialog> self(*this);
    const int id = m_Info->Id();
    // The callback gets its own copies of the id and the product, since the purchase can finish
    // after the dialog has closed or been opened for another event. Only the last step, closing,
    // needs the dialog itself.
    const auto iap = m_Iap;
    LumoIAPManager::Instance().BuyProductID(
        m_Iap, IAPSourceType::dialog,
        [self, id, iap](const std::string&) {
            // The extension and its rewards' owe are recorded in the purchase's own commit, as a
            // resumed purchase of it pays them; the claim waits behind the dress screen.
            if (NPCGiftActivity* gift = Gift()) gift->OnNotifyPurchase(iap->ProductId());
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(iap->Rewards(), ClaimRewardType::Purchase, true,
                                                                              SceneType::OTHER, false, 0, "npc_gift_more", 0));
            RouterManger::Instance().Goto(RouterManger::GetNpcGiftURL(id));
            if (NpcDressLastChanceDialog* dialog = self.TryGet()) dialog->Close(true);
        },
        nullptr, piggyRow, true);
}

void NpcDressLastChanceDialog::OnClick_LoseItBtn() {
    const NPCGiftActivity* gift = Gift();
    // The form and event ids are copied out before Close, so what follows does not depend on the
    // activity's state after it. The id falls back to the one this dialog was opened with.
    const int closeForm = gift && gift->Op9Info ? gift->Op9Info->CloseFormId() : 0;
    const int id = gift && gift->ActivityInfo ? gift->ActivityInfo->Id() : m_activityId;
    Close(true);
    // The event is not given up here. That is left to the close dialog's own tap, which runs
    // EndEvent.
    if (closeForm <= 0) return;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("ActivityId", id);
    bag->AddValue("EventType", static_cast<int>(NpcGiftEventType::Close));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), closeForm, GuiParams::AsUserData(std::move(bag)));
}

// ---- Finish -----------------------------------------------------------------------------------------

void NpcDressFinishDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    activityId = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    op9Info = RowOf(activityId);
    const NPCGiftActivity* gift = Gift();
    jsonModel = gift ? gift->curJsonModel : nullptr;
    // She stands in the look this part's makeover gave her: her saved look of the step's hero.
    Node* skel = GetRef("Skel");
    if (NpcHeroHelper* figure = skel ? skel->GetComponent<NpcHeroHelper>() : nullptr; figure && jsonModel) {
        // The step's default skins serve only when no saved hero is found. A saved look replaces
        // them whole and is not merged with them; of each saved pair only the skin id is passed
        // on.
        std::vector<int> look = jsonModel->defaultSkin;
        const UserProxy* user = ProxyManager::userProxy();
        if (const HeroModel* saved = user ? user->GetHeroData(jsonModel->heroAssetId) : nullptr) {
            look.clear();
            for (const auto& [bodyType, skinId] : saved->Models) look.push_back(skinId);
        }
        // A saved look holds no body: her pose of the step stands under it.
        figure->SetPose(fmt::format("Vodide_BodyPose{}", jsonModel->heroPoseId));
        figure->Init(jsonModel->heroAssetId, std::move(look), {}, nullptr);
    }
    // Played after Init, so that the animation starts on the dressed figure. It also runs when
    // there is no makeover data, and then shows her as the layout has her.
    PlayFigure(*this, kShow);
    if (op9Info) SetLabel(*this, "Desc", Text(op9Info->NpcDescLocalId3()));
}

void NpcDressFinishDialog::OnClickMask(Node&) {
    // The opener's delegate alone decides how the dialog leaves, when it gave one.
    if (m_Params && m_Params->HasKey("CloseDelay")) {
        // Close is not called on this path, so the delegate has to see to it, for instance after
        // an animation of its own.
        if (GuiParamsDelegate closeDelay = m_Params->GetDelegage("CloseDelay")) closeDelay({});
        return;
    }
    Close(true);
}

} // namespace brindle
