/*
 * Shows a bought piggy bank breaking open and makes the last offer for a bank that would otherwise
 * be lost. The breaking dialog takes over a grant, or owes one itself, then waits for a tap; the
 * tap starts Break, which plays the cracking, flies gems to the top bar and settles the grant. The
 * last chance sells the current gear's last product and hands a successful purchase to
 * PiggyFigure::BreakAndClaim, or drops the bank through LostIt. The grant id is what ties opening,
 * flight and closing together, so a payout does not depend on the animation finishing.
 */
#include "game/store/piggy/ClaimPiggyBankDialog.h"

#include "game/core/EventManager.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UITopCoverForm.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/OfferFormParts.h"
#include "game/store/packs/PackDialogParts.h"
#include "game/store/StoreUtils.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/store/piggy/PiggyBankDialog.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/EffectManager.h"
#include "game/ui/FlyParams.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/rig/RigEventNames.h"
#include "engine/rig/RigRenderer.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ClaimPiggyBankDialog, "ClaimPiggyBankDialog", [](FieldList<ClaimPiggyBankDialog>&) {});
BRINDLE_REGISTER_COMPONENT(LastChangcePiggyDialog, "LastChangcePiggyDialog", [](FieldList<LastChangcePiggyDialog>&) {});

namespace {

const RigAwaits kGemsShow{"piggy", "chuxian"};
constexpr int kGems = 2;

PiggyBankActivity* Bank() { return ActivityManager::HasInstance() ? ActivityManager::PiggyBank() : nullptr; }

// Logs nothing without a running bank, since the row's id and name are part of the entry.
void LogPiggy(std::string_view popup) {
    const PiggyBankActivity* bank = Bank();
    if (bank && bank->ActivityInfo) GLog::activity_piggybank(bank->ActivityInfo->Id(), bank->ActivityInfo->Name(), popup);
}

} // namespace

// ---- Breaking ----------------------------------------------------------------------------------

void ClaimPiggyBankDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    auto* rig = GetRef<RigRenderer>("Rig2");
    RigState* state = rig ? rig->State() : nullptr;
    // Without a rig the listener index stays -1, and OnClose then has nothing to remove.
    if (!state) return;
    Ref<ClaimPiggyBankDialog> self(*this);
    // The gem count is hidden on opening and appears when the animation raises its "chuxian"
    // event, so the number keeps step with the picture whatever the animation's timing.
    m_rigListener = state->listeners.Add(*this, [self](const RigNotice& notice) {
        if (notice.kind != RigNoticeKind::Event || !notice.event || notice.event->name != "chuxian") return;
        if (ClaimPiggyBankDialog* dialog = self.TryGet()) OfferForm::Show(*dialog, "Gems", true);
    });
}

void ClaimPiggyBankDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_haseBreak = false;
    OfferForm::Show(*this, "Gems", false);
    OfferForm::Show(*this, "TapToClaim", true);
    const GuiParams* bag = m_Params.get();
    // A missing bag and a missing key both give null and close the dialog; past that check the bag
    // is known to exist, so the code below uses it without a test.
    m_ItemIAP = bag && bag->HasKey("IAP") ? bag->GetAnyParams<std::shared_ptr<const DRItemIAP>>("IAP") : nullptr;
    if (!m_ItemIAP) {
        Close(true);
        return;
    }
    m_Items = StoreUtils::GetItems(m_ItemIAP->Rewards());
    // The count shown is that of the product's first reward, so the gems have to come first in its
    // reward list.
    OfferForm::SetText(*this, "Gems", m_Items.empty() ? std::string() : std::to_string(m_Items.front().num));
    // The purchase already broke the bank and owes the rewards; opened without that owe (a
    // resumed purchase), the dialog breaks and owes now.
    m_grant = bag->HasKey("Grant") ? bag->GetAnyParams<GrantId>("Grant") : Grants::kNone;
    // An adopted grant skips this block, so a purchase that was already handled is neither
    // notified nor owed a second time.
    if (m_grant == Grants::kNone) {
        if (PiggyBankActivity* bank = Bank()) bank->OnNotifyPurchase(m_ItemIAP->ProductId());
        m_grant = Grants::Owe(GrantRecord{m_Items, true, "piggy_bank", 0, {}});
    }
    if (auto* rig = GetRef<RigRenderer>("Rig2")) {
        if (Rig* pig = rig->GetRig()) {
            // SetSkin replaces the skin and each AddSkin layers another on top. The setup pose
            // comes after all three, so the idle animation starts from their parts and not from an
            // earlier pose.
            pig->SetSkin("Pig_h");
            pig->AddSkin("Full/FullDiamonds");
            pig->AddSkin("Broken");
            pig->SetToSetupPose();
        }
        rig->Play("zazhu_Idle", true);
    }
    // The home entrance listens to this event and redraws its bank from the current content.
    EventManager::Instance().NotifyEvent(Constant::Event::UserDataDiamondChanged, {});
}

void ClaimPiggyBankDialog::OnClickMask(Node&) {
    // Only the first tap counts: the flag is set before the routine starts, so tapping during the
    // cracking cannot start a second flight.
    if (m_haseBreak) return;
    LogPiggy("completed");
    OfferForm::Show(*this, "TapToClaim", false);
    m_haseBreak = true;
    StartRoutine(Break());
}

Routine ClaimPiggyBankDialog::Break() {
    if (auto* rig = GetRef<RigRenderer>("Rig2")) rig->Play("zakai", false);
    co_await Wait(kBreakSeconds);
    // Both ends of the flight are looked up after the wait, since the top bar may have come or
    // gone in those two seconds.
    Node* from = GetRef("Rig2");
    UITopCoverForm* cover = UITopCoverForm::Current();
    Node* to = cover && cover->TopBar() ? cover->TopBar()->GetItemTransform(kGems) : nullptr;
    const GrantId grant = m_grant;
    Ref<ClaimPiggyBankDialog> self(*this);
    // Holds the grant id by value and the dialog by Ref, so the gems are paid even if the dialog
    // is gone when the flight lands. It pays first and closes second.
    auto settle = [self, grant] {
        Grants::Settle(grant);
        if (ClaimPiggyBankDialog* dialog = self.TryGet()) dialog->Close(true);
    };
    // With no start or no target there is nothing to fly between, so the grant is settled at once.
    if (!from || !to) {
        settle();
        co_return;
    }
    // Seven icons fly whatever the amount, be it 50 gems or 500; the sum paid comes from the
    // grant.
    auto fly = FlyParams::Create(kGems, EffectManager::UIWorldPosToUiLocalPos(from->WorldPosition()),
                                 EffectManager::UIWorldPosToUiLocalPos(to->WorldPosition()), kFlyIcons, kFlyIconSize);
    fly->PunchTrans = Ref<Node>(*to);
    fly->OnFinishCall = settle;
    EffectManager::Instance().ExecuteFlyElement(std::move(fly));
}

void ClaimPiggyBankDialog::OnClose(bool isShutdown, const UserData& userData) {
    if (auto* rig = GetRef<RigRenderer>("Rig2"))
        if (RigState* state = rig->State(); state && m_rigListener >= 0) state->listeners.Remove(m_rigListener);
    // -1 means no listener, so closing again does not remove one twice.
    m_rigListener = -1;
    // Closed before the flight ended (a scene change, the framework): what is owed is paid now.
    if (!isShutdown) Grants::Settle(m_grant);
    BaseDialog::OnClose(isShutdown, userData);
}

// ---- The last chance -------------------------------------------------------------------------

LastChangcePiggyDialog::LastChangcePiggyDialog() {
    HandleClick("PurchaseBtn", [this](Node*) { OnPurchase(); });
    HandleClick("CloseBtn", [this](Node*) { OnLose(); });
    // Closing the offer counts as giving up: both buttons lose the bank.
    HandleClick("LostBtn", [this](Node*) { OnLose(); });
    HandleClick("TipsBtn", [](Node*) {
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::PiggyBankExplain,
                                      GuiParams::AsUserData(GuiParams::Create()), true, false);
    });
}

void LastChangcePiggyDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // A timeout while the dialog is open runs the refresh again, which redraws the offer or closes
    // the dialog if no product is left.
    AddEventListener(Constant::Event::PiggyBankTimeout, &LastChangcePiggyDialog::OnRefreshUI, "piggy");
    OnRefreshUI();
    LogPiggy("last_chance");
}

void LastChangcePiggyDialog::OnRefreshUI(const std::vector<std::any>&) {
    const PiggyBankActivity* bank = Bank();
    const PiggyBankActivity::PiggyGear* gear = bank ? bank->CurrentGear() : nullptr;
    // The gear's last product is the one offered. No bank, no gear or an empty product list gives
    // null and closes the dialog.
    m_offered = gear && !gear->iaps.empty() ? gear->iaps.back() : nullptr;
    if (!m_offered) {
        Close(true);
        return;
    }
    // The gems of the offered product, not the bank's content.
    const auto items = StoreUtils::GetItems(m_offered->Rewards());
    OfferForm::SetText(*this, "Piggy", items.empty() ? std::string() : std::to_string(items.front().num));
    // `gear` is set here, since the offered product came from it. Reaching the limit counts as
    // full: with a limit of 500, 500 is full and 499 is not.
    const bool full = PiggyBankActivity::Content() >= gear->fullValue;
    OfferForm::SetSprite(*this, "PiggyBubble", full ? "PiggyBank/full-di" : "PiggyBank/unfull-di");
    OfferForm::SetColor(*this, "Piggy", PiggyFigure::CountColor(full));
    PiggyFigure::Show(GetRef<RigRenderer>("Rig"), full);
    OfferForm::SetText(*this, "Price", DRExcelExtend::GetPrize(*m_offered));
    OfferForm::SetText(*this, "OriginalPrice", PackDialogParts::OriginalPrice(*m_offered));
}

void LastChangcePiggyDialog::OnPurchase() {
    if (!m_offered) return;
    const PiggyBankActivity* bank = Bank();
    // Falls back to a fixed row so that the purchase still carries an activity id when the bank
    // has no row.
    const int row = bank && bank->ActivityInfo ? bank->ActivityInfo->Id() : PiggyBankActivity::kActivityRow;
    // The product is held apart from m_offered, which a timeout can replace or clear while the
    // purchase is under way.
    const auto iap = m_offered;
    Ref<LastChangcePiggyDialog> self(*this);
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            // Runs whether or not the dialog still exists, so a paid bank is broken and claimed
            // even after the dialog has closed.
            PiggyFigure::BreakAndClaim(iap);
            if (LastChangcePiggyDialog* dialog = self.TryGet()) dialog->Close(true);
        },
        nullptr, row, true);
}

void LastChangcePiggyDialog::OnLose() {
    // The bank is dropped and its popup marked finished before the preview check at the end, which
    // then looks at the state after the loss.
    if (PiggyBankActivity* bank = Bank()) bank->LostIt();
    Close(true);
    if (CommonProxy* common = ProxyManager::common(); common && common->HasNewFunction(PopUpDialogType::PiggyBank))
        common->FinishNewFunction(PopUpDialogType::PiggyBank);
    if (ActivityManager::HasInstance()) ActivityManager::Instance().CheckPreviewFunction(ActivityType::PiggyBank);
}

} // namespace brindle
