// The desktop stand-in for the in-app purchase service. It sells what the game registers at the
// prices its price source gives, shows a sheet marked "Sandbox" with the product's title and
// price and "Buy" and "Cancel", and keeps every purchase in a ledger, "billing-sandbox.json", in
// a folder of its own beside the data folder, so that clearing the game's data does not forget
// what was bought. A purchase the game has not confirmed is offered again after the next
// initialisation; a subscription runs seven days of the device calendar. Transaction ids are
// "SBX-" and a UUID. Switches: `billing-down` (initialisation fails), `billing-slow` (answers
// after 2 s), `billing-deferred` (the next purchase arrives only at the next start); the action
// `billing buy|cancel` answers the sheet without a tap, and `billing clear` forgets every purchase.
#pragma once

#include "device/billing/BillingService.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class Node;

class SandboxBilling : public BillingService {
public:
    static constexpr std::string_view kLedgerName = "billing-sandbox.json";
    static constexpr std::string_view kTransactionPrefix = "SBX-";
    static constexpr int64_t kSubscriptionSeconds = 7 * 24 * 3600;
    static constexpr double kSlowSeconds = 2.0;
    static constexpr std::string_view kSwitchDown = "billing-down";
    static constexpr std::string_view kSwitchSlow = "billing-slow";
    static constexpr std::string_view kSwitchDeferred = "billing-deferred";
    static constexpr std::string_view kSheetTemplate = "store/BillingSheet";

    // What the sandbox charges for a product.
    struct Price {
        double amount = 0.0;
        std::string currency = "USD";
        std::string title;
    };
    using PriceSource = std::function<std::optional<Price>(std::string_view productId)>;

    // One line of the ledger.
    struct Record {
        std::string transactionId;
        std::string productId;
        bool subscription = false;
        int64_t purchasedAt = 0;   // Unix seconds of the device calendar
        bool confirmed = false;
    };

    // `ledgerFolder` empty: the folder "billing" beside the data folder.
    explicit SandboxBilling(std::string ledgerFolder = {});
    ~SandboxBilling() override;

    // Where prices and titles come from; a product it does not price is not for sale.
    void SetPriceSource(PriceSource source) { m_prices = std::move(source); }
    // Shows the sheet on screen (the game's main canvas); off, the sheet only waits for Choose.
    void SetShowSheet(bool show) { m_showSheet = show; }

    void Initialize(std::vector<BillingProductDefinition> products, BillingListener& listener) override;
    bool IsInitialized() const override { return m_initialized; }
    const BillingProduct* FindProduct(std::string_view productId) const override;
    std::vector<BillingProduct> Products() const override { return m_products; }
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(std::string_view productId) override;

    // The sheet's two buttons; false when no sheet is waiting.
    bool Choose(bool buy);
    bool SheetWaiting() const { return !m_sheetProduct.empty(); }
    const std::vector<Record>& Ledger() const { return m_ledger; }
    const std::string& LedgerPath() const { return m_ledgerPath; }

    // Delivers the answers that are due (the world's frame calls it).
    void Pump();

private:
    struct Answer {
        uint64_t frame = 0;
        double readyAt = 0.0;
        std::function<void()> run;
    };

    void Later(std::function<void()> run);
    void LoadLedger();
    void SaveLedger() const;
    bool Running(const Record& record, int64_t now) const;
    bool HasOpenPurchase(std::string_view productId) const;
    void RefreshTransactionIds();
    void Deliver(Record record);
    void Fail(std::string productId, BillingFailure reason);
    void Buy(std::string productId);
    void ShowSheet(const BillingProduct& product);
    void HideSheet();
    BillingProduct* Product(std::string_view productId);

    std::string m_ledgerPath;
    std::vector<Record> m_ledger;
    std::vector<BillingProduct> m_products;
    BillingListener* m_listener = nullptr;
    PriceSource m_prices;
    bool m_initialized = false;
    bool m_initializing = false;
    bool m_showSheet = false;
    std::string m_sheetProduct;
    Ref<Node> m_sheet;
    std::vector<Answer> m_answers;
    struct Pumper;
    std::unique_ptr<Pumper> m_pumper;
};

} // namespace brindle
