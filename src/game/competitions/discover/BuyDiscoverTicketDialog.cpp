/*
 * Builds the ticket shop from the rows of one ticket and carries a tap through to payment. OnOpen
 * gives each row a cell, and the cell hands its row back to OnBuyTicket, which plays an advert,
 * spends gems or starts a store purchase. While the shop is open all three ways meet in
 * GetRewards, which owes the tickets under a grant id and flies them; Landed settles that id.
 * flyingReward holds off other purchases and the close button from GetRewards until Landed's pause
 * is over. Callbacks hold Refs and resolve them again, as the dialog may be gone by then.
 */
#include "game/competitions/discover/BuyDiscoverTicketDialog.h"

#include "game/competitions/DialogFit.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRDiscoverTicket.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/EffectManager.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DiscoverTicketCell, "DiscoverTicketCell", [](FieldList<DiscoverTicketCell>& f) {
    f.Add("icon", &DiscoverTicketCell::icon).Add("num", &DiscoverTicketCell::num).Add("price", &DiscoverTicketCell::price)
        .Add("gems", &DiscoverTicketCell::gems).Add("btnPurchase", &DiscoverTicketCell::btnPurchase)
        .Add("btnGems", &DiscoverTicketCell::btnGems).Add("btnFree", &DiscoverTicketCell::btnFree);
});
BRINDLE_REGISTER_COMPONENT(BuyDiscoverTicketDialog, "BuyDiscoverTicketDialog", [](FieldList<BuyDiscoverTicketDialog>&) {});

namespace {

bool AdCountry() {
    const ADStrategyActivity* ads = ActivityManager::ADStrategy();
    return ads && ads->IsAdCountry();
}

void Show(const Ref<Button>& button, bool show) {
    if (Button* b = button.TryGet()) b->GetNode().SetActive(show);
}

void SetText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.TryGet()) l->SetText(std::move(text));
}

} // namespace

// ---- A bundle ---------------------------------------------------------------------------------

DiscoverTicketCell::Pay DiscoverTicketCell::PayOf(bool hasProduct, bool adCountry) {
    if (hasProduct) return Pay::Purchase;
    return adCountry ? Pay::Free : Pay::Gems;
}

void DiscoverTicketCell::SetData(std::shared_ptr<const DRDiscoverTicket> row, OnClickTicket action) {
    m_DrTicket = std::move(row);
    m_OnClickTicket = std::move(action);
    // A bundle counts as a product only when its id is above zero and the store lookup finds a
    // row. A null result falls through to gems or an advert, so the code below tests m_ItemIAP and
    // not the id.
    m_ItemIAP = m_DrTicket && m_DrTicket->IAPId() > 0 ? StoreUtils::GetItemIAP(m_DrTicket->IAPId()) : nullptr;
    // The buttons are hidden before the row is tested, so a cell given no row offers nothing to
    // buy, and one given a new row shows a single button.
    for (const Ref<Button>* button : {&btnPurchase, &btnGems, &btnFree}) Show(*button, false);
    if (!m_DrTicket) return;
    Image* picture = icon.TryGet();
    const Pay pay = PayOf(m_ItemIAP != nullptr, AdCountry());
    if (pay == Pay::Purchase) {
        Show(btnPurchase, true);
        SetText(price, DRExcelExtend::GetPrize(*m_ItemIAP));
        if (picture && Sprites::Exists("PurchasePack/" + m_DrTicket->IconName())) {
            picture->SetSprite(Sprites::Find("PurchasePack/" + m_DrTicket->IconName()));
            // Pack art keeps the sprite's own size, while the item icon in the other branch is set
            // to 114 by 114. Where the sprite does not exist the picture stays as it was.
            picture->SetNativeSize();
        }
    } else {
        Show(pay == Pay::Free ? btnFree : btnGems, true);
        SetText(gems, std::to_string(m_DrTicket->CostGems()));
        if (picture && Sprites::Exists("Item/" + m_DrTicket->IconName())) {
            picture->SetSprite(Sprites::Find("Item/" + m_DrTicket->IconName()));
            picture->GetNode().SetSizeDelta({kItemIconSize, kItemIconSize});
        }
    }
    SetText(num, fmt::format("x{}", m_DrTicket->Tickets()));
    for (const Ref<Button>* ref : {&btnPurchase, &btnGems, &btnFree})
        if (Button* button = ref->TryGet()) {
            // A cell filled again would otherwise keep its earlier handler and run one tap twice.
            // The three buttons share one handler, since OnBuyTicket works out the way of paying
            // itself.
            button->onClick.Clear();
            button->onClick.Add(*this, [this] {
                if (m_OnClickTicket && m_DrTicket) m_OnClickTicket(m_DrTicket, *this);
            });
        }
}

// ---- The shop ---------------------------------------------------------------------------------

void BuyDiscoverTicketDialog::Open(int ticketId, std::function<void()> onPurchase) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("ticketId", ticketId);
    // The bag's delegates take a list of values, so the plain callback is wrapped and the list
    // ignored. An empty callback adds no entry, which is why Landed tests the delegate before
    // calling it.
    if (onPurchase) bag->AddDelegage("OnPurchase", [onPurchase](const std::vector<std::any>&) { onPurchase(); });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), FormId, GuiParams::AsUserData(bag));
}

BuyDiscoverTicketDialog::BuyDiscoverTicketDialog() {
    HandleClick("CloseBtn", [this](Node*) {
        if (flyingReward) return;
        Close();
    });
}

void BuyDiscoverTicketDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    ticketId = m_Params ? m_Params->GetIntParams("ticketId") : 0;
    flyingReward = false;
    if (PoolManager* pools = PoolManager::Instance())
        if (auto* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyBar)) {
            bar->GetNode().SetName("CasualCurrency");
            bar->InitialCurrency(GetRef("Panel") ? GetRef("Panel") : &GetNode(), std::vector<int>{ticketId}, true);
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
        }
    DialogFit::BelowBar(GetNode());
    SetCountersBelowAside();
    std::vector<std::shared_ptr<const DRDiscoverTicket>> rows;
    if (const auto* table = DataTables::Main().GetDataTable<DRDiscoverTicket>())
        for (const auto& row : table->GetAllDataRows())
            if (row->ItemType() == ticketId) rows.push_back(row);
    m_Cells.Init(GetRef<DiscoverTicketCell>("TicketCell"), GetRef("Layout"));
    m_Cells.SetCount(static_cast<int>(rows.size()));
    Ref<BuyDiscoverTicketDialog> self(*this);
    for (size_t i = 0; i < rows.size(); ++i)
        if (DiscoverTicketCell* cell = m_Cells.GetSlot(static_cast<int>(i))) {
            cell->GetNode().SetName(fmt::format("Ticket{}", rows[i]->Id()));
            cell->SetData(rows[i], [self](std::shared_ptr<const DRDiscoverTicket> row, DiscoverTicketCell& from) {
                if (BuyDiscoverTicketDialog* dialog = self.TryGet()) dialog->OnBuyTicket(std::move(row), from);
            });
        }
    if (Label* title = GetRef<Label>("Title"); title && !rows.empty())
        title->SetText(LocalizationUtils::GetString(rows.front()->TitleLocalId(), ""));
}

void BuyDiscoverTicketDialog::OnBuyTicket(std::shared_ptr<const DRDiscoverTicket> row, DiscoverTicketCell& cell) {
    if (flyingReward || !row) return;
    const int item = row->ItemType();
    const int count = row->Tickets();
    // Item, count and starting node are taken now because the advert or the store may answer much
    // later, when the cell may be gone. The node is held as a Ref for that reason, and the fly
    // gets a null start if it no longer resolves.
    Ref<Node> from(cell.icon.TryGet() ? cell.icon.TryGet()->GetNode() : cell.GetNode());
    Ref<BuyDiscoverTicketDialog> self(*this);
    using Pay = DiscoverTicketCell::Pay;
    switch (DiscoverTicketCell::PayOf(cell.m_ItemIAP != nullptr, AdCountry())) {
    case Pay::Free:
        // The placement name ends in the item id, so item 31 asks for rv_discover_ticket_31.
        // Nothing is owed until the reward callback runs.
        LumoAdManager::Instance().showRewardedAD(
            fmt::format("{}{}", kAdPlacement, item), {}, {}, {},
            [self, item, count, from](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
                if (BuyDiscoverTicketDialog* dialog = self.TryGet()) return dialog->GetRewards(item, count, from.TryGet(), Pay::Free);
                // The shop closed while the advert played: the reward is paid all the same.
                Grants::Settle(OweTickets(item, count, Pay::Free));
            });
        return;
    case Pay::Gems: {
        UserProxy* user = ProxyManager::userProxy();
        // A price equal to the balance passes: with 30 gems a bundle of 30 is sold and one of 31
        // is refused with nothing spent. A missing user is treated as having too few.
        if (!user || user->ItemCount(kGems) < row->CostGems()) {
            UIManager::Toast(LocalizationUtils::GetString(kNotEnoughGemsText, "Not enough gems!"));
            UIManager::LackOfGems(true, kLackDelay);
            return;
        }
        // Spent here and owed in GetRewards' commit, before anything flies.
        user->CostDiamond(row->CostGems(), true);
        GetRewards(item, count, from.TryGet(), Pay::Gems);
        return;
    }
    case Pay::Purchase:
        LumoIAPManager::Instance().BuyProductID(
            cell.m_ItemIAP, IAPSourceType::dialog,
            [self, item, count, from](const std::string&) {
                // The grant is made in the store's callback and not at the tap. If the dialog is
                // gone there is no counter to fly to, so the tickets are owed and settled in one
                // go.
                if (BuyDiscoverTicketDialog* dialog = self.TryGet()) return dialog->GetRewards(item, count, from.TryGet(), Pay::Purchase);
                Grants::Settle(OweTickets(item, count, Pay::Purchase));
            },
            nullptr, 0, true);
        return;
    }
}

GrantId BuyDiscoverTicketDialog::OweTickets(int item, int count, DiscoverTicketCell::Pay pay) {
    return Grants::Owe({ItemData(item, count)}, "discover_ticket", pay == DiscoverTicketCell::Pay::Purchase, kOweTag);
}

void BuyDiscoverTicketDialog::GetRewards(int item, int count, Node* from, DiscoverTicketCell::Pay pay) {
    flyingReward = true;
    const GrantId grant = OweTickets(item, count, pay);
    CasualCurrencyGroup* bar = m_CasualCurrency.TryGet();
    Node* target = bar ? bar->GetItemTransform(item) : nullptr;
    Ref<BuyDiscoverTicketDialog> self(*this);
    // The landing captures the Ref and the grant id, not the dialog itself, because it must settle
    // even when the dialog has closed.
    EffectManager::Instance().FlySingleElement(item, from, target, 0, [self, grant] { Landed(self, grant); }, count);
}

void BuyDiscoverTicketDialog::Landed(Ref<BuyDiscoverTicketDialog> self, GrantId grant) {
    // Settled before the dialog is looked up: the payment must not hang on the shop still being
    // open.
    Grants::Settle(grant);
    BuyDiscoverTicketDialog* dialog = self.TryGet();
    if (!dialog) return;
    dialog->StartRoutine(DelayAction(kAfterLandSeconds, [self] {
        BuyDiscoverTicketDialog* shop = self.TryGet();
        if (!shop) return;
        // The bag is held before Close, since closing may let go of m_Params and the opener's
        // callback is read from it afterwards. The callback runs last, so an opener that reacts by
        // opening another screen does so with Close already called.
        const GuiParamsRef bag = shop->m_Params;
        shop->flyingReward = false;
        shop->Close();
        if (bag)
            if (GuiParamsDelegate purchased = bag->GetDelegage("OnPurchase")) purchased({});
    }));
}

void BuyDiscoverTicketDialog::ReturnBar() {
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    // Reset even when the pool is gone, so a second call finds no bar and cannot return the same
    // one twice.
    m_CasualCurrency.Reset();
}

void BuyDiscoverTicketDialog::SetCountersBelowAside() {
    // The screens the shop opens over (the co-op list, a lost board, a match's result) keep their
    // counters on the strip where the shop's own counter stands: theirs step aside until it closes.
    Node* group = GetNode().Parent();
    if (!group) return;
    for (const auto& form : group->Children()) {
        // The shop's own subtree is skipped, or its counter would be hidden with the rest.
        if (form.get() == &GetNode()) continue;
        std::vector<CasualCurrencyGroup*> bars;
        form->GetComponentsInChildren(bars);
        for (CasualCurrencyGroup* bar : bars) {
            bar->GetNode().SetActive(false);
            // Remembered as Refs because a screen below may go away before the shop closes;
            // BringCountersBack passes over those.
            m_countersAside.emplace_back(bar->GetNode());
        }
    }
}

void BuyDiscoverTicketDialog::BringCountersBack() {
    for (const Ref<Node>& counter : m_countersAside)
        if (Node* node = counter.TryGet()) node->SetActive(true);
    m_countersAside.clear();
}

void BuyDiscoverTicketDialog::OnClose(bool isShutdown, const UserData& userData) {
    BringCountersBack();
    ReturnBar();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
