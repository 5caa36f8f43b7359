/*
 * Shows a list of rewards and settles the grant behind them once, after the claim flight or on
 * close. OnOpen takes the rewards and the grant from the parameters, or has the grant owed there
 * and then. A tap on the claim button starts the flight, whose end runs FlyDone; OnClose settles
 * the same m_grant.
 */
#include "game/store/PurchaseResumeDialog.h"

#include "game/services/VibrateManager.h"
#include "game/core/EventManager.h"
#include "game/store/PurchaseRewardRow.h"
#include "game/tables/Constant.h"
#include "game/ui/EffectManager.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(PurchaseResumeDialog, "PurchaseResumeDialog", [](FieldList<PurchaseResumeDialog>&) {});

PurchaseResumeDialog::PurchaseResumeDialog() {
    HandleClick("ClaimBtn", [this](Node*) { OnClick_ClaimBtn(); });
}

void PurchaseResumeDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const GuiParams* bag = m_Params.get();
    m_Rewards = bag ? bag->GetAnyParams<std::vector<ItemData>>("Rewards") : std::vector<ItemData>{};
    // Runs before Owe and Fill, so the grant made here and the row shown both use the list as it
    // stands afterwards.
    if (bag && bag->GetBoolParams("attachOutline")) ItemData::AttachItemOutline(m_Rewards);
    m_grant = bag && bag->HasKey("Grant") ? bag->GetAnyParams<GrantId>("Grant") : Grants::kNone;
    // An opener that already owes the goods passes its grant; a second one is made only when none
    // came or it was kNone.
    if (m_grant == Grants::kNone) m_grant = Grants::Owe(m_Rewards, {}, bag && bag->GetBoolParams("Purchase"));

    if (Node* list = GetRef("RewardList")) {
        list->SetActive(true);
        m_RewardGos = PurchaseRewardRow::Fill(*list, m_Rewards);
    }
    if (Node* panel = GetRef("Panel")) panel->SetActive(true);
    isClaimed = false;
    showFinished = true;
    FitContent();
    // The cells were added just now, so the list's height may still be the old one; the second fit
    // reads it a frame later.
    Routines::Start(*this, FitContentNextFrame());
}

// The list's mask follows the list: its width is fixed, its height the list's and a margin.
void PurchaseResumeDialog::FitContent() {
    Node* content = GetRef("Content");
    Node* list = GetRef("RewardList");
    if (!content || !list) return;
    // A list 200 high gives a content 596 wide and 266 high.
    content->SetSizeDelta({kContentWidth, list->SizeDelta().y + kContentPadding});
}

Routine PurchaseResumeDialog::FitContentNextFrame() {
    co_await NextFrame();
    FitContent();
}

void PurchaseResumeDialog::OnClick_ClaimBtn() {
    if (!showFinished || isClaimed) return;
    // Set before the flight starts, so a second tap during it does nothing.
    isClaimed = true;
    // Hidden, not cleared: m_RewardGos still refers to the icons in these cells.
    if (Node* list = GetRef("RewardList")) list->SetActive(false);
    const bool purchase = m_Params && m_Params->GetBoolParams("Purchase");
    Ref<PurchaseResumeDialog> self(*this);
    const GrantId grant = m_grant;
    // The callback carries the grant by value, so paying does not depend on the dialog still being
    // there.
    EffectManager::Instance().ShowRewardEffects(m_RewardGos, [self, grant] { FlyDone(self, grant); }, nullptr, purchase, false);
    PlayUISound(UIClickSound);
    VibrateManager::Instance().PlayOnce();
    if (Node* panel = GetRef("Panel")) panel->SetActive(false);
}

// Settles first and looks for the dialog second: the goods are paid even if it is gone by the end
// of the flight.
void PurchaseResumeDialog::FlyDone(Ref<PurchaseResumeDialog> self, GrantId grant) {
    Grants::Settle(grant);
    if (PurchaseResumeDialog* dialog = self.TryGet()) dialog->Close(true);
}

void PurchaseResumeDialog::OnClose(bool isShutdown, const UserData& userData) {
    // Covers a close without a claim. After a claim the id may have passed through FlyDone
    // already, so this counts on Settle taking the same grant twice.
    if (!isShutdown) Grants::Settle(m_grant);
    BaseDialog::OnClose(isShutdown, userData);
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
}

} // namespace brindle
