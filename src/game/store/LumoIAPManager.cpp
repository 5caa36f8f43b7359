/*
 * Carries a buy from its start to the store's answer. BuyProductID keeps the item, callbacks,
 * activity and source in members, and the billing service answers later through ProcessPurchase or
 * OnPurchaseFailed, which go by those members. There is one set of them, so a new buy replaces the
 * context of the one before. Until OnInitialized has run, a buy sits in WaitingAction and Update
 * starts it once the service is ready. A live grant runs inside an OnePurchaseCommit scope, which
 * joins its writes and the transaction id in one commit ahead of any confirmation.
 */
#include "game/store/LumoIAPManager.h"

#include "game/core/CoroutineHelper.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "framework/GameFramework.h"

#include <algorithm>
#include <limits>

namespace brindle {

std::string_view IAPSourceName(IAPSourceType source) {
    switch (source) {
    case IAPSourceType::shop: return "shop";
    case IAPSourceType::dialog: return "dialog";
    case IAPSourceType::none: break;
    }
    return "none";
}

LumoIAPManager& LumoIAPManager::Instance() {
    static LumoIAPManager manager;
    return manager;
}

// ---- Start ----------------------------------------------------------------------------------

void LumoIAPManager::Initilize() {
    if (m_initialized || m_registered) return;
    InitializePurchasing();
}

void LumoIAPManager::InitializePurchasing() {
    if (m_initialized || m_registered) return;
    // A failed registration is no error here: the flag makes Update try again until there is a
    // service and the table has rows.
    if (!RegisterCatalogue()) m_waitForCatalogue = true;
}

bool LumoIAPManager::RegisterCatalogue() {
    BillingService* service = Service();
    const auto& rows = StaticDataManager::Instance().AllItemIAP;
    if (!service || rows.empty()) return false;
    std::vector<BillingProductDefinition> products;
    for (const auto& row : rows) {
        // Rows with Platform 0 or 1 are offered; a row with 2, say, is not registered with the
        // service.
        if (row->Platform() != 0 && row->Platform() != 1) continue;
        products.push_back({row->ProductId(),
                            row->ProductType() != 0 ? BillingProductType::Subscription : BillingProductType::Consumable});
    }
    // Both flags change before Initialize, so a call to Initilize made from inside it, or later,
    // cannot register the catalogue twice.
    m_registered = true;
    m_waitForCatalogue = false;
    service->Initialize(std::move(products), *this);
    return true;
}

void LumoIAPManager::OnInitialized() {
    Log::Info("IAP - OnInitialized: PASS");
    // Emptied first so that products of an earlier answer do not linger. Pointers handed out by
    // the two metadata getters are no longer valid after this.
    m_LocalPrizes.clear();
    m_LocalPriceViews.clear();
    for (const BillingProduct& product : Service()->Products()) {
        m_LocalPrizes.insert_or_assign(product.id, product.metadata);
        m_LocalPriceViews.insert_or_assign(product.id, ProductMetadata{product.metadata.localizedPriceString,
                                                                       product.metadata.localizedPrice});
    }
    // Set before the event, because the metadata getters return null until it is true and a
    // listener may want prices at once.
    m_initialized = true;
    PlayerDataLinks::NotifyEvent(Constant::Event::OnIAPInitialSuccess);
    ClearLapsedVip();
}

void LumoIAPManager::OnInitializeFailed(BillingInitFailure reason, std::string_view message) {
    // Waiting buys are not failed here; NotReadyTimeout ends them when their time is up.
    Log::Info("IAP - OnInitializeFailed InitializationFailureReason: {} {}", BillingInitFailureName(reason), message);
}

const BillingMetadata* LumoIAPManager::GetProductMetadata(std::string_view productId) const {
    auto it = m_LocalPrizes.find(productId);
    return m_initialized && it != m_LocalPrizes.end() ? &it->second : nullptr;
}

const ProductMetadata* LumoIAPManager::GetPriceMetadata(std::string_view productId) const {
    auto it = m_LocalPriceViews.find(productId);
    return m_initialized && it != m_LocalPriceViews.end() ? &it->second : nullptr;
}

// ---- Buying ---------------------------------------------------------------------------------

void LumoIAPManager::ClearCallbacks() {
    IapSuccessAction = nullptr;
    IapFailAction = nullptr;
}

// A failed buy calls its failure callback once and forgets both callbacks, so a purchase that
// arrives later is not paid to a buy that already failed.
void LumoIAPManager::FailBuy(const std::string& productId, std::string_view reason) {
    // Taken into a local before the members are cleared: the callback may start a new buy, and
    // clearing after it would wipe that buy's callbacks.
    FailAction onFail = std::move(IapFailAction);
    ClearCallbacks();
    if (onFail) onFail(productId, std::string(reason));
}

void LumoIAPManager::BuyProductID(ItemRow item, IAPSourceType sourceType, SuccessAction onSuccess, FailAction onFail,
                                  int activityId, bool toast) {
    // Without an item neither callback is called, and a buy already in progress keeps its context.
    if (!item) return;
    IapItem = item;
    ActivityId = activityId;
    IapSuccessAction = std::move(onSuccess);
    IapFailAction = std::move(onFail);
    IapSourceType = sourceType;
    Log::Info("IAP - BuyProductID : {}", item->ProductId());

    if (!IsInitialized()) {
        // Carried out once the service is ready within the veil's time, with the context that
        // stands then; otherwise it fails when the veil closes.
        const int id = ++m_nextNotReadyBuy;
        EnqueueAction(
            [this] {
                UIManager::CloseLoading();
                // The callbacks are passed by value, so the call works on copies and can store
                // them back into the same members.
                BuyProductID(IapItem, IapSourceType, IapSuccessAction, IapFailAction, ActivityId, true);
            },
            [this] { return IsInitialized(); });
        // EnqueueAction appends, so back() is the entry just added. The id lets the timer remove
        // this entry and leave other waiting actions alone.
        WaitingAction.back().id = id;
        // The veil's own time limit is the same; the end of the wait is kept here so that it
        // does not hang on how the veil is drawn.
        UIManager::ShowLoading(true, kNotReadySeconds);
        // The product id is captured by value, since IapItem may belong to another buy by the time
        // the timer fires.
        CoroutineHelper::Instance().DoActionDelay(kNotReadySeconds, [id, toast, productId = item->ProductId()] {
            Instance().NotReadyTimeout(id, toast, productId);
        });
        return;
    }

    const BillingProduct* product = Service()->FindProduct(item->ProductId());
    // Reported for any product the service knows, even one that turns out not to be available
    // below.
    if (product)
        GLog::payment_init(product->metadata.isoCurrencyCode, static_cast<float>(product->metadata.localizedPrice),
                           item->PrizeValue(), product->metadata.localizedTitle, product->id, IAPSourceName(sourceType));
    if (product && product->availableToPurchase) {
        // Practically no time limit: the veil stays until ProcessPurchase or OnPurchaseFailed
        // closes it with the store's answer.
        UIManager::ShowLoading(true, std::numeric_limits<float>::max());
        Log::Info("IAP - BuyProductID - InitiatePurchase : {}, {}", product->id, product->transactionId);
        Service()->InitiatePurchase(product->id);
        return;
    }
    FailBuy(item->ProductId(), kNotPurchasing);
    Log::Info("IAP - BuyProductID : FAIL. {}", kNotPurchasing);
    UIManager::Toast(LocalizationUtils::GetString(kFailedToastKey, kFailedToast));
}

void LumoIAPManager::NotReadyTimeout(int id, bool toast, const std::string& productId) {
    // Once the service is ready the entry is left for Update to run. An entry that is already gone
    // needs no time-out either.
    if (IsInitialized()) return;
    const auto waiting = std::find_if(WaitingAction.begin(), WaitingAction.end(), [id](const IAPConditionEvent& e) { return e.id == id; });
    if (waiting == WaitingAction.end()) return;
    WaitingAction.erase(waiting);
    // The veil closes before FailBuy, so that a veil put up by a buy started in the failure
    // callback is not taken down.
    UIManager::CloseLoading();
    FailBuy(productId, kNotInitialized);
    Log::Info("IAP - BuyProductID : FAIL. Not initialized.");
    if (toast) UIManager::Toast(LocalizationUtils::GetString(kFailedToastKey, kFailedToast));
}

void LumoIAPManager::EnqueueAction(std::function<void()> action, std::function<bool()> condition) {
    WaitingAction.push_back({std::move(action), std::move(condition)});
}

void LumoIAPManager::Update() {
    if (m_waitForCatalogue) RegisterCatalogue();
    // The test comes before the decrement: two entries are visited as 1, then 0, and an empty list
    // ends at once without wrapping the unsigned index.
    for (size_t i = WaitingAction.size(); i-- > 0;) {
        if (!WaitingAction[i].condition || !WaitingAction[i].condition()) continue;
        // Moved out and erased before it runs, since the action may call EnqueueAction and
        // reallocate the vector. The return after it means the loop never goes on with a stale
        // index.
        IAPConditionEvent ready = std::move(WaitingAction[i]);
        WaitingAction.erase(WaitingAction.begin() + static_cast<std::ptrdiff_t>(i));
        if (ready.action) ready.action();
        return;
    }
}

// ---- Completed and failed purchases --------------------------------------------------------------

void LumoIAPManager::CommitNow() {
    // The proxies flush first, so that what they hold is in the key-value store when that is
    // flushed.
    ProxyManager::Instance().FlushAll();
    if (!KeyValueStore::Instance().Flush()) Log::Warning("IAP - the purchase's commit failed; it is retried with the next one");
}

LumoIAPManager::OnePurchaseCommit::OnePurchaseCommit(LumoIAPManager& manager) : m_manager(manager) {
    ++m_manager.m_purchaseCommits;
    KeyValueStore::Instance().HoldCommits();
}

LumoIAPManager::OnePurchaseCommit::~OnePurchaseCommit() {
    // Done while commits are still held, so the proxies' writes join the grant's own in the commit
    // that ReleaseCommits makes.
    ProxyManager::Instance().FlushAll();
    if (!KeyValueStore::Instance().ReleaseCommits()) Log::Warning("IAP - the purchase's commit failed; it is retried with the next one");
    // With nested scopes the inner one leaves the list alone: it takes the count from 2 to 1 and
    // returns, and the outer one, reaching 0, confirms the purchases of both.
    if (--m_manager.m_purchaseCommits > 0) return;
    std::vector<std::string> confirm = std::move(m_manager.m_confirmAfterCommit);
    m_manager.m_confirmAfterCommit.clear();
    for (const std::string& productId : confirm)
        if (BillingService* service = m_manager.Service()) service->ConfirmPendingPurchase(productId);
}

void LumoIAPManager::ConfirmAfterCommit(const std::string& productId) {
    // Inside a scope the id just joins the list for the destructor; outside one the commit is made
    // here, again ahead of the confirmation.
    if (m_purchaseCommits > 0) {
        m_confirmAfterCommit.push_back(productId);
        return;
    }
    CommitNow();
    if (BillingService* service = Service()) service->ConfirmPendingPurchase(productId);
}

PurchaseAnswer LumoIAPManager::ProcessPurchase(const BillingPurchase& purchase) {
    Log::Info("IAP - ProcessPurchase: PASS. Trigger: {}, {}", purchase.storeSpecificId, purchase.transactionId);
    const bool forWaitingBuy = IapSuccessAction && IapItem && IapItem->ProductId() == purchase.productId;
    // While a buy of another product waits, the veil belongs to that buy and stays up.
    if (forWaitingBuy || !IapSuccessAction) UIManager::CloseLoading();

    // Granted before and killed before the store heard of it: close it, pay nothing.
    if (CommonProxy::HasTransactionID(purchase.transactionId)) {
        Log::Info("IAP - ProcessPurchase: already granted, confirmed: {}, {}", purchase.storeSpecificId, purchase.transactionId);
        return PurchaseAnswer::Complete;
    }
    if (forWaitingBuy) return GrantToWaitingBuy(purchase);

    // The Pending answer leaves the purchase open at the store; HandlePendingPurchase has it
    // confirmed after the queued grant.
    EnqueuePurchasedProducts(IapReceipt(purchase.productId, purchase.transactionId));
    Log::Info("IAP - ProcessPurchase: PASS.1 Enqueue Product: {}, {}", purchase.storeSpecificId, purchase.transactionId);
    return PurchaseAnswer::Pending;
}

PurchaseAnswer LumoIAPManager::GrantToWaitingBuy(const BillingPurchase& purchase) {
    // The callback leaves the members before it runs, so BuyWaiting is false during the grant.
    // Item and activity are copied because the callback may start another buy, which overwrites
    // them.
    SuccessAction onSuccess = std::move(IapSuccessAction);
    ClearCallbacks();
    const ItemRow item = IapItem;
    const int activityId = ActivityId;
    if (const BillingProduct* product = Service()->FindProduct(purchase.productId))
        GLog::payment_success(product->metadata.isoCurrencyCode, static_cast<float>(product->metadata.localizedPrice),
                              item->PrizeValue(), product->metadata.localizedTitle, product->id, isFirstPay(), 1,
                              IAPSourceName(IapSourceType));

    // The grant step owes the goods (the claim route does that as it opens, a cell may owe a bonus
    // and set a flag); the id is recorded after it and all of it commits once, before the store is
    // told the purchase is complete.
    {
        OnePurchaseCommit commit(*this);
        onSuccess(purchase.productId);
        CommonProxy::AddTransactionID(purchase.transactionId, purchase.productId);
    }

    // Placed after the scope, so the report to the server is sent once the grant's commit has been
    // made.
    UploadBuyData(item->Id(), activityId, purchase.transactionId, {}, {});
    PlayerDataLinks::DoTask(kTaskPurchase, 1);
    Log::Info("IAP - ProcessPurchase: PASS.0 Product: {}, {}", purchase.storeSpecificId, purchase.transactionId);
    return PurchaseAnswer::Complete;
}

void LumoIAPManager::OnPurchaseFailed(const BillingProduct& product, BillingFailure reason) {
    UIManager::CloseLoading();
    // A duplicate transaction fails without a toast, but its failure callback still runs.
    if (reason != BillingFailure::DuplicateTransaction)
        UIManager::Toast(LocalizationUtils::GetString(kFailedToastKey, kFailedToast));
    const std::string reasonName(BillingFailureName(reason));
    FailBuy(product.id, reasonName);
    Log::Info("IAP - OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", product.storeSpecificId, reasonName);
    GLog::payment_fail(product.metadata.isoCurrencyCode, static_cast<float>(product.metadata.localizedPrice),
                       product.metadata.localizedTitle, product.id, "", IAPSourceName(IapSourceType), reasonName);
}

// Asking uses the answer up: a missing key counts as true, the first call stores false, and later
// calls return false. Call it only while reporting a successful payment.
bool LumoIAPManager::isFirstPay() {
    SettingComponent& settings = GameFramework::Instance().Setting();
    if (!settings.GetBool(kFirstPayKey, true)) return false;
    settings.SetBool(kFirstPayKey, false);
    return true;
}

} // namespace brindle
