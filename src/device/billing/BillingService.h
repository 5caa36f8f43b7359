// The in-app purchase service as the game sees it: initialised once with the products it sells,
// each consumable or subscription, it answers initialised (and from then lists the products with
// their store metadata) or failed; it starts a purchase, reports every completed one to its
// listener, which answers complete or pending, and keeps a pending purchase open until it is
// confirmed. Every answer comes on the main thread, on a later frame than the call that caused
// it. A phone port puts the platform's store behind this; the desktop has SandboxBilling.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

enum class BillingProductType { Consumable, Subscription };

struct BillingProductDefinition {
    std::string id;
    BillingProductType type = BillingProductType::Consumable;
};

// What the store says about a product, in the player's currency and language.
struct BillingMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;
};

struct BillingProduct {
    std::string id;                 // the definition id the game registered
    std::string storeSpecificId;
    BillingProductType type = BillingProductType::Consumable;
    BillingMetadata metadata;
    bool availableToPurchase = false;
    // The open purchase of a consumable, or the running subscription; empty when there is none.
    std::string transactionId;
};

struct BillingPurchase {
    std::string productId;
    std::string storeSpecificId;
    std::string transactionId;
};

enum class BillingInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class BillingFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Deferred,
    Unknown,
};
std::string_view BillingInitFailureName(BillingInitFailure reason);
std::string_view BillingFailureName(BillingFailure reason);

enum class PurchaseAnswer { Complete, Pending };

class BillingListener {
public:
    virtual ~BillingListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(BillingInitFailure reason, std::string_view message) = 0;
    virtual PurchaseAnswer ProcessPurchase(const BillingPurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const BillingProduct& product, BillingFailure reason) = 0;
};

class BillingService {
public:
    virtual ~BillingService() = default;

    // The service in use; null before the program installs one (then nothing can be bought).
    static BillingService* Current();
    static void Install(std::unique_ptr<BillingService> service);

    // Once a run; the listener must outlive the service's answers.
    virtual void Initialize(std::vector<BillingProductDefinition> products, BillingListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The product of a definition id; null before initialisation or for an unknown id.
    virtual const BillingProduct* FindProduct(std::string_view productId) const = 0;
    virtual std::vector<BillingProduct> Products() const = 0;
    virtual void InitiatePurchase(std::string_view productId) = 0;
    // Closes the product's open purchase in the store.
    virtual void ConfirmPendingPurchase(std::string_view productId) = 0;
    // Whether the platform can restore earlier transactions (the desktop cannot).
    virtual bool SupportsRestore() const { return false; }
    virtual void RestoreTransactions(std::function<void(bool)> done) {}
};

} // namespace brindle
