// The ticket shop (form 10067): the bundles of one mode's entry ticket, each sold for money, for
// gems or, where adverts pay, for a watched advert. The tickets are owed in the same commit as
// the gems spent, the purchase or the advert's reward, then fly to the dialog's ticket counter;
// the fly's end pays them, and half a second later the opener's "OnPurchase" runs and the shop
// closes. While tickets fly nothing else can be bought and the shop does not close.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class Button;
class CasualCurrencyGroup;
class DRDiscoverTicket;
class DRItemIAP;
class Image;
class Label;

// One bundle of the shop.
class DiscoverTicketCell : public Component {
public:
    std::string_view TypeName() const override { return "DiscoverTicketCell"; }

    static constexpr float kItemIconSize = 114.f;

    // Which of the three buttons a bundle shows.
    enum class Pay { Purchase, Gems, Free };
    // A bundle with a product is bought; one without is free for an advert where adverts pay,
    // else sold for gems.
    static Pay PayOf(bool hasProduct, bool adCountry);

    // Set by the template.
    Ref<Image> icon;
    Ref<Label> num, price, gems;
    Ref<Button> btnPurchase, btnGems, btnFree;

    using OnClickTicket = std::function<void(std::shared_ptr<const DRDiscoverTicket>, DiscoverTicketCell&)>;
    void SetData(std::shared_ptr<const DRDiscoverTicket> row, OnClickTicket action);

    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    std::shared_ptr<const DRDiscoverTicket> m_DrTicket;
    OnClickTicket m_OnClickTicket;
};

class BuyDiscoverTicketDialog : public BaseDialog {
public:
    static constexpr int FormId = 10067;
    static constexpr int kCurrencyBar = 12004;
    static constexpr int kGems = 2;
    static constexpr int kFlySize = 100;
    static constexpr float kAfterLandSeconds = 0.5f;
    static constexpr float kLackDelay = 0.5f;
    static constexpr int kNotEnoughGemsText = 159;
    static constexpr const char* kAdPlacement = "rv_discover_ticket_";
    static constexpr const char* kOweTag = "ticket";

    // Opens the shop of one ticket; `onPurchase` runs after tickets were granted.
    static void Open(int ticketId, std::function<void()> onPurchase = {});
    // The owe of a bought bundle, whether the shop is still open or not: a product's tickets are
    // owed as a purchase, gem and advert tickets not.
    static GrantId OweTickets(int item, int count, DiscoverTicketCell::Pay pay);

    BuyDiscoverTicketDialog();
    std::string_view TypeName() const override { return "BuyDiscoverTicketDialog"; }
    bool FlyingReward() const { return flyingReward; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnBuyTicket(std::shared_ptr<const DRDiscoverTicket> row, DiscoverTicketCell& cell);
    // Owes the bundle's tickets (in the caller's commit), then flies them; the landing pays.
    void GetRewards(int item, int count, Node* from, DiscoverTicketCell::Pay pay);
    static void Landed(Ref<BuyDiscoverTicketDialog> self, GrantId grant);
    void ReturnBar();
    void SetCountersBelowAside();
    void BringCountersBack();

    int ticketId = 0;
    SlotList<DiscoverTicketCell> m_Cells;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
    std::vector<Ref<Node>> m_countersAside;   // the counters of the screens under the shop
    bool flyingReward = false;
};

} // namespace brindle
