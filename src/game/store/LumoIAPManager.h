// The one purchase manager of the game. It registers the product catalogue with the purchase
// service, runs every buy a buy button starts, grants a completed purchase to the buy waiting for
// it, queues purchases that arrive with no buy waiting and grants them on return home by the
// product's resume type, reports every grant to the game server, and records granted transaction
// ids so that nothing is granted twice. A purchase is confirmed to the store only after its grant
// has been committed: a kill between the two leaves an open purchase whose id is already
// recorded, which is confirmed, not granted, when it comes again.
#pragma once

#include "device/billing/BillingService.h"
#include "game/tables/DRExcelExtend.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRItemIAP;

// Where a buy started; its name goes into the analytics events.
enum class IAPSourceType : int { none = 0, shop = 1, dialog = 2 };
std::string_view IAPSourceName(IAPSourceType source);

struct IapReceipt {
    IapReceipt(std::string product, std::string transaction)
        : transactionId(std::move(transaction)), productId(std::move(product)) {}
    std::string transactionId;
    std::string productId;
};

struct IAPConditionEvent {
    std::function<void()> action;
    std::function<bool()> condition;
    int id = 0;   // names the waiting action of one not-ready buy, so its veil can remove it
};

class LumoIAPManager : public BillingListener {
public:
    using SuccessAction = std::function<void(const std::string& productId)>;
    using FailAction = std::function<void(const std::string& productId, const std::string& reason)>;
    using ItemRow = std::shared_ptr<const DRItemIAP>;

    static constexpr float kNotReadySeconds = 5.f;
    // The purchase time-out in seconds, shown and set by the developer panel.
    static inline int TIME_OUT_BUY = 60;
    static constexpr int kUploadRetries = 5;
    static constexpr int kTaskPurchase = 14;
    // The merge bag places a membership brings and its lapse takes back.
    static constexpr int kVipBagPlaces = 5;
    static constexpr std::string_view kFirstPayKey = "is_first_pay";
    static constexpr std::string_view kBuyUrl = "/shop/buy";
    static constexpr int kFailedToastKey = 11001;
    static constexpr int kRestoreVipToastKey = 11002;
    static constexpr std::string_view kFailedToast = "Purchase failed, please try again.";
    static constexpr std::string_view kRestoreVipToast = "Restore VIP!";
    static constexpr std::string_view kNotInitialized = "Not initialized.";
    static constexpr std::string_view kNotPurchasing =
        "Not purchasing product, either is not found or is not available for purchase";

    static LumoIAPManager& Instance();

    // ---- Start ------------------------------------------------------------------------------
    // Starts the purchase service once (the launch calls it). The catalogue is the "ItemIAP"
    // table; while it is not loaded yet the registration waits for it in Update.
    void Initilize();
    void InitializePurchasing();
    bool IsInitialized() const { return m_initialized; }

    // ---- Buying -----------------------------------------------------------------------------
    void BuyProductID(ItemRow item, IAPSourceType sourceType, SuccessAction onSuccess, FailAction onFail, int activityId,
                      bool toast);
    void EnqueueAction(std::function<void()> action, std::function<bool()> condition);
    // Runs at most one ready waiting action, the newest first; the game manager calls it each frame.
    void Update();

    // ---- Purchases that found no buy ----------------------------------------------------------
    static std::string GetPurchasedProductStr(const IapReceipt& receipt);
    static std::string GetProductIdFromPStr(std::string_view entry);
    static std::string GetTransactionIdFromPStr(std::string_view entry);
    void EnqueuePurchasedProducts(const IapReceipt& receipt);
    // Kept in memory only: the store offers an unconfirmed purchase again at the next start.
    std::deque<std::string> PurchasedProducts;
    // The grant of a queued entry, or none when it is to be skipped.
    std::function<void()> GetPurchasedProduct(const std::string& entry, bool needBuy, std::function<void()> next);
    // Grants the queued purchases one at a time, then calls `done` (the return home's replay).
    void ResumePurchasedProducts(std::function<void()> done);
    // Reports, records, commits and confirms a granted purchase.
    void HandlePendingPurchase(const std::string& productId, const std::string& transactionId, const DRItemIAP& row,
                               int activityId);

    // ---- Server, restore, VIP -----------------------------------------------------------------
    void UploadBuyData(int itemId, int activityId, const std::string& transactionId, std::function<void()> success,
                       std::function<void()> fail);
    static bool isFirstPay();
    void RestorePurchases(std::function<void()> onSuccess);
    void RestoreVip();
    // Makes the player a member: the flag and, only for a player who was not one, the bag places
    // `ClearVip` takes back, so a bought, resumed or restored membership brings them once.
    static void SetVipMember();
    void ClearVip();
    void OnRevPurchasing(const std::string& productId) {}
    void OnRevPurchasedProduct(const std::string& productId) {}
    void OnRevRestoredProduct(const std::string& productId);

    // The store's metadata of a product; null before initialisation or for an unknown product.
    const BillingMetadata* GetProductMetadata(std::string_view productId) const;
    // The price part, as the price texts read it.
    const ProductMetadata* GetPriceMetadata(std::string_view productId) const;

    // ---- The service's answers ----------------------------------------------------------------
    void OnInitialized() override;
    void OnInitializeFailed(BillingInitFailure reason, std::string_view message) override;
    PurchaseAnswer ProcessPurchase(const BillingPurchase& purchase) override;
    void OnPurchaseFailed(const BillingProduct& product, BillingFailure reason) override;

    // The buy in progress, as tests and the restore read it.
    bool BuyWaiting() const { return static_cast<bool>(IapSuccessAction); }
    int RestoreSyncFlag() const { return mRestoreSyncFlag; }
    void RestoreVipDone() { mRestoreSyncFlag = 0; }

private:
    LumoIAPManager() = default;

    bool RegisterCatalogue();
    void ClearCallbacks();
    void FailBuy(const std::string& productId, std::string_view reason);
    void NotReadyTimeout(int id, bool toast, const std::string& productId);
    PurchaseAnswer GrantToWaitingBuy(const BillingPurchase& purchase);
    static void CommitNow();
    // Holds the store's commits while a purchase is granted: whatever the grant step writes (its
    // owes and the flags it sets) and the recorded transaction id commit once, when it ends, so a
    // kill leaves all of it or none of it and a purchase is never paid twice or half. Pending
    // purchases are confirmed to the store only after that commit.
    class OnePurchaseCommit {
    public:
        explicit OnePurchaseCommit(LumoIAPManager& manager);
        ~OnePurchaseCommit();
        OnePurchaseCommit(const OnePurchaseCommit&) = delete;
        OnePurchaseCommit& operator=(const OnePurchaseCommit&) = delete;

    private:
        LumoIAPManager& m_manager;
    };
    void ConfirmAfterCommit(const std::string& productId);
    void ClearLapsedVip();
    void ResumeNext(std::shared_ptr<std::function<void()>> done);

    BillingService* Service() const { return BillingService::Current(); }

    int m_purchaseCommits = 0;                     // open OnePurchaseCommit scopes
    std::vector<std::string> m_confirmAfterCommit; // pending purchases to confirm once they commit

    std::vector<IAPConditionEvent> WaitingAction;
    SuccessAction IapSuccessAction;
    FailAction IapFailAction;
    IAPSourceType IapSourceType = IAPSourceType::none;
    ItemRow IapItem;
    int ActivityId = 0;
    std::map<std::string, BillingMetadata, std::less<>> m_LocalPrizes;
    std::map<std::string, ProductMetadata, std::less<>> m_LocalPriceViews;
    int mRestoreSyncFlag = 0;
    bool m_initialized = false;
    bool m_registered = false;
    bool m_waitForCatalogue = false;
    int m_nextNotReadyBuy = 0;
};

} // namespace brindle
