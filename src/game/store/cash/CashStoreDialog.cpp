/*
 * Fills three exchange offers from the table, lends the dialog a pooled currency bar and trades
 * gems for outfit coins. A buy button leads through OnBuy to Exchange, which spends and owes at
 * once and then plays two flights in a row, gems to the offer and coins to the bar. Exchanged
 * settles the grant after the second. isExchanging holds off further buys and the close button
 * from the spending until that moment.
 */
#include "game/store/cash/CashStoreDialog.h"

#include "game/home/CasualCurrencyGroup.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRCashStore.h"
#include "game/ui/EffectManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(CashStoreDialog, "CashStoreDialog", [](FieldList<CashStoreDialog>&) {});

namespace {
void SetLabel(Label* label, int value) {
    if (label) label->SetText(std::to_string(value));
}
} // namespace

CashStoreDialog::CashStoreDialog() {
    HandleClick("CloseBtn", [this](Node*) {
        // Closing by the button is refused during an exchange, since ReturnBar would take away the
        // bar the icons fly to and from.
        if (isExchanging) return;
        ReturnBar();
        Close();
    });
    for (int offer = 1; offer <= kOffers; ++offer)
        HandleClick(fmt::format("BuyBtn{}", offer), [this, offer](Node*) { OnBuy(offer); });
}

void CashStoreDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Clears what an earlier opening may have left in the same object, so a stale flag cannot lock
    // the buttons.
    isExchanging = false;
    m_Datas.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRCashStore>()) {
        auto rows = table->GetAllDataRows();
        // All three offers or none: with fewer than three rows m_Datas stays empty, the labels
        // keep their text and OnBuy returns at once.
        if (rows.size() > 2) m_Datas.assign(rows.begin(), rows.end());
    }
    for (int offer = 1; offer <= kOffers && offer <= static_cast<int>(m_Datas.size()); ++offer) {
        SetLabel(GetRef<Label>(fmt::format("CostNum{}", offer)), m_Datas[offer - 1]->DiamondNum());
        SetLabel(GetRef<Label>(fmt::format("CashTxt{}", offer)), m_Datas[offer - 1]->OutfitNum());
    }
    if (PoolManager* pools = PoolManager::Instance())
        if (auto* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyBar)) {
            bar->GetNode().SetName("CasualCurrency");
            // A layout without a "Bar" node gets the bar under the dialog's own node.
            bar->InitialCurrency(GetRef("Bar") ? GetRef("Bar") : &GetNode(), std::vector<int>{kOutfitCoins, kGems}, true);
            m_CasualCurrency = bar;
            m_barRef = Ref<CasualCurrencyGroup>(*bar);
        }
}

void CashStoreDialog::OnBuy(int offer) {
    // Offers count from 1 and rows from 0, so offer 3 needs at least three rows and reads
    // m_Datas[2].
    if (isExchanging || offer > static_cast<int>(m_Datas.size())) return;
    const auto& row = m_Datas[offer - 1];
    Exchange(row->DiamondNum(), row->OutfitNum(), GetRef(fmt::format("GemsIcon{}", offer)), GetRef(fmt::format("CashIcon{}", offer)));
}

void CashStoreDialog::Exchange(int diamondNum, int outfitNum, Node* diamondTf, Node* cashTf) {
    UserProxy* user = ProxyManager::userProxy();
    // A missing user proxy is handled like a lack of gems. Having exactly the price is enough.
    if (!user || user->ItemCount(kGems) < diamondNum) {
        UIManager::Toast(StoreCellParts::NotEnoughGemsText());
        // Runs as a global routine, so the prompt does not depend on this dialog staying open
        // through the delay.
        Routines::StartGlobal(DelayAction(kLackDelay, [] { UIManager::LackOfGems(true, 0.f); }));
        return;
    }
    isExchanging = true;
    // Spent and owed in one commit: a kill mid-exchange leaves both before or both after.
    user->CostItem(kGems, diamondNum);
    const GrantId grant = Grants::Owe({ItemData(kOutfitCoins, outfitNum)}, "cash_store");
    Ref<CashStoreDialog> self(*this);
    CasualCurrencyGroup* bar = m_barRef.TryGet();
    Node* gemCell = bar ? bar->GetItemTransform(kGems) : nullptr;
    Node* cashCell = bar ? bar->GetItemTransform(kOutfitCoins) : nullptr;
    // The second flight starts after the first has ended, when these nodes may be gone. Refs let
    // the callback find that out, where raw pointers would dangle.
    Ref<Node> cashFrom = cashTf ? Ref<Node>(*cashTf) : Ref<Node>();
    Ref<Node> cashTo = cashCell ? Ref<Node>(*cashCell) : Ref<Node>();
    EffectManager::Instance().ShowItemConsume(kGems, gemCell, diamondTf, [self, grant, cashFrom, cashTo] {
        EffectManager::Instance().ShowItemConsume(kOutfitCoins, cashFrom.TryGet(), cashTo.TryGet(), [self, grant] { Exchanged(self, grant); });
    });
}

// Static and handed a Ref, so the grant is settled even when the dialog was destroyed during the
// flights. The dialog is needed just to clear its flag.
void CashStoreDialog::Exchanged(Ref<CashStoreDialog> self, GrantId grant) {
    Grants::Settle(grant);
    if (CashStoreDialog* dialog = self.TryGet()) dialog->isExchanging = false;
}

// Reached from both the close button and OnClose. Resetting the Ref makes a second call do
// nothing, so the bar is not despawned twice.
void CashStoreDialog::ReturnBar() {
    if (CasualCurrencyGroup* bar = m_barRef.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    m_barRef.Reset();
    m_CasualCurrency = nullptr;
}

void CashStoreDialog::OnClose(bool isShutdown, const UserData& userData) {
    ReturnBar();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
