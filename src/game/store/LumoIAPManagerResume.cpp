// The purchase manager's second half: purchases that completed with no buy waiting, granted on
// return home by the product's resume type; the purchase report to the game server; restore and
// the VIP subscription's state.
#include "game/store/LumoIAPManager.h"

#include "game/playerdata/OneCommit.h"

#include "game/core/JsonNumbers.h"
#include "game/liveops/NPCGiftActivity.h"

#include "game/core/CoroutineHelper.h"
#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/OneCommit.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/merge/MergeProxy.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/BundlePackActivity.h"
#include "game/store/packs/NewbieGiftActivity.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/GameFramework.h"
#include "framework/Language.h"

#include <nlohmann/json.hpp>

namespace brindle {

namespace {

constexpr std::string_view kNpcGiftSource = "iap_pack";

// Gives the first gift row sold under this product, or null when the table is not there or no row
// matches.
std::shared_ptr<const DRChangeNpcGift> NpcGiftOf(const DRItemIAP& row) {
    const auto* table = DataTables::Main().GetDataTable<DRChangeNpcGift>();
    if (!table) return nullptr;
    for (const auto& gift : table->GetAllDataRows())
        if (StoreUtils::MatchesProduct(gift->ItemIapId(), row.Id())) return gift;
    return nullptr;
}

// Tells the activity that sells the product, when it runs.
void NotifyActivity(int activityType, const std::string& productId) {
    // An activity that is not running is skipped, and so is the whole step before the manager
    // exists.
    if (!ActivityManager::HasInstance()) return;
    if (AbstractActivity* activity = ActivityManager::Instance().GetActivity(static_cast<ActivityType>(activityType)))
        activity->OnNotifyPurchase(productId);
}

Routine RestoreVipAtEndOfFrame(int value) {
    // Waiting for the end of the frame folds several restores into one. Three RestoreVip calls in
    // a frame start routines with 1, 2 and 3 and leave the flag at 3, so the first two stop at the
    // comparison and the third does the work.
    co_await EndOfFrame();
    LumoIAPManager& manager = LumoIAPManager::Instance();
    if (manager.RestoreSyncFlag() != value) co_return;   // a later request restores instead
    Log::Info("IAP - restore vip opt : {}", value);
    // Reset before the membership check, so the request counts as done even when the player is a
    // member already.
    manager.RestoreVipDone();
    UserProxy* user = ProxyManager::userProxy();
    if (!user || user->Model().isVip) co_return;
    LumoIAPManager::SetVipMember();
    UIManager::Toast(LocalizationUtils::GetString(LumoIAPManager::kRestoreVipToastKey, LumoIAPManager::kRestoreVipToast));
}

} // namespace

// ---- Queued purchases ---------------------------------------------------------------------------

std::string LumoIAPManager::GetPurchasedProductStr(const IapReceipt& receipt) {
    // The transaction comes first, the reverse of the receipt's constructor: product "gems" with
    // transaction "T1" gives "T1|gems", and an empty transaction gives "|gems".
    return receipt.transactionId + "|" + receipt.productId;
}

// Returns the part between the first bar and the next one or the end: "T1|gems" and "T1|gems|x"
// both give "gems". An entry without a bar has no product and gives an empty string.
std::string LumoIAPManager::GetProductIdFromPStr(std::string_view entry) {
    const size_t bar = entry.find('|');
    if (bar == std::string_view::npos) return {};
    std::string_view rest = entry.substr(bar + 1);
    return std::string(rest.substr(0, rest.find('|')));
}

std::string LumoIAPManager::GetTransactionIdFromPStr(std::string_view entry) {
    // Without a bar, find returns npos and the whole entry is taken as the transaction id.
    return std::string(entry.substr(0, entry.find('|')));
}

void LumoIAPManager::EnqueuePurchasedProducts(const IapReceipt& receipt) {
    const std::string entry = GetPurchasedProductStr(receipt);
    // The same purchase may be delivered more than once while it is unconfirmed; one queued entry
    // is enough, and one whose id is recorded needs none.
    if (std::find(PurchasedProducts.begin(), PurchasedProducts.end(), entry) != PurchasedProducts.end()) return;
    if (CommonProxy::HasTransactionID(receipt.transactionId)) return;
    PurchasedProducts.push_back(entry);
    Log::Info("IAP - Enqueue product : {}, {}", receipt.productId, receipt.transactionId);
}

// Prepares a grant without carrying it out: nothing is owed or recorded until the returned
// function is called. An empty function tells ResumeNext to drop the entry and go on with the
// next.
std::function<void()> LumoIAPManager::GetPurchasedProduct(const std::string& entry, bool needBuy, std::function<void()> next) {
    const std::string productId = GetProductIdFromPStr(entry);
    std::string transactionId = GetTransactionIdFromPStr(entry);
    // An entry such as "|gems" carries no transaction, so the id the service now holds for the
    // product is used instead.
    if (transactionId.empty())
        if (const BillingProduct* product = Service() ? Service()->FindProduct(productId) : nullptr)
            transactionId = product->transactionId;
    // Asked again although the queue checked it, because the id may have been recorded while the
    // entry waited.
    if (CommonProxy::HasTransactionID(transactionId)) return {};
    const ItemRow row = StoreUtils::GetItemIAP(productId);
    if (!row) return {};
    const auto activity = StoreUtils::GetActivityInfoByIAPId(row->Id());
    const int activityType = activity ? activity->ActivityType() : 0;
    // An empty continuation becomes one that does nothing, so the grants below can call it or hand
    // it on unchecked.
    if (!next) next = [] {};

    // Each grant owes or saves the goods, then HandlePendingPurchase records the id; both commit
    // together and the store hears of it after that; `next` waits for the dialog, where there is one.
    SuccessAction grant;
    switch (DRExcelExtend::GetResumeType(*row)) {
    case PurchaseResumeType::Reward:
        // The captures are copies, and the row is shared, so the grant stays valid if it runs long
        // after this method has returned.
        grant = [this, row, transactionId, activityType, next](const std::string& id) {
            if (activityType > 0) NotifyActivity(activityType, row->ProductId());
            // The continuation goes to the router and is not called here, so the next queued
            // purchase does not open its dialog over this one.
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimPurchaseResumeURL(row->Rewards(), ClaimRewardType::Purchase,
                                                                                     true, SceneType::OTHER, true, 0, "", 0),
                                          next);
            // Comes after the route has been opened, so the goods are owed before the id that bars
            // a second grant is recorded.
            HandlePendingPurchase(id, transactionId, *row, activityType);
        };
        break;
    case PurchaseResumeType::NewbieGift:
        grant = [this, row, transactionId, activityType, next](const std::string& id) {
            // The activity hands out its own goods on this call. No dialog is opened here, so the
            // continuation is called directly, once the purchase has been recorded.
            if (NewbieGiftActivity* gift = ActivityManager::NewbieGift()) gift->OnNotifyPurchase(id);
            HandlePendingPurchase(id, transactionId, *row, activityType);
            next();
        };
        break;
    case PurchaseResumeType::Vip:
        grant = [this, row, transactionId, activityType, next](const std::string& id) {
            // No once-only gift on a replayed subscription, but the bag places its lapse takes back.
            SetVipMember();
            HandlePendingPurchase(id, transactionId, *row, activityType);
            next();
        };
        break;
    case PurchaseResumeType::GamePass:
        grant = [this, row, transactionId, activityType, next](const std::string& id) {
            if (GamePassActivity* pass = ActivityManager::GamePass()) pass->OnNotifyPurchase(id);
            HandlePendingPurchase(id, transactionId, *row, activityType);
            next();
        };
        break;
    case PurchaseResumeType::NpcGift:
        grant = [this, row, transactionId, activityType, next](const std::string& id) {
            const auto gift = NpcGiftOf(*row);
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(row->Rewards(), ClaimRewardType::Purchase, true,
                                                                              SceneType::OTHER, true, 0, kNpcGiftSource, 0),
                                          next);
            // The hero data and the bought skin come on top of the row's rewards; with no matching
            // gift row the rewards alone are claimed.
            if (gift) {
                NPCGiftActivity::AddHeroData(*gift);
                if (UserProxy* user = ProxyManager::userProxy()) user->AddBuyNpcSkin(gift->ItemIapId());
            }
            HandlePendingPurchase(id, transactionId, *row, activityType);
        };
        break;
    default: return {};
    }
    // With needBuy the grant becomes the success callback of a new buy and waits for the store;
    // otherwise the returned function grants at once under the row's product id.
    if (needBuy)
        return [this, row, grant, activityType] { BuyProductID(row, IAPSourceType::dialog, grant, nullptr, activityType, false); };
    return [row, grant] { grant(row->ProductId()); };
}

void LumoIAPManager::ResumePurchasedProducts(std::function<void()> done) {
    // The callback is shared because a copy of the pointer travels in the continuation of each
    // round, and the last round calls it.
    ResumeNext(std::make_shared<std::function<void()>>(std::move(done)));
}

void LumoIAPManager::ResumeNext(std::shared_ptr<std::function<void()>> done) {
    // Grants at most one entry itself and leaves the rest to the continuation. If the service is
    // not ready the queue is left as it is and done is called straight away.
    while (IsInitialized() && !PurchasedProducts.empty()) {
        const std::string entry = PurchasedProducts.front();
        // Removed before the grant runs, because the continuation may re-enter this method from
        // inside action() and must find the following entry at the front.
        PurchasedProducts.pop_front();
        auto action = GetPurchasedProduct(entry, false, [this, done] { ResumeNext(done); });
        Log::Info("IAP - ProcessResumePurchase {}", entry);
        if (!action) continue;   // granted before, or nothing to grant: dropped
        {
            // A replayed grant owes and records its transaction in one commit, as a live one does.
            OnePurchaseCommit commit(*this);
            // A grant without a dialog calls its continuation in here, so the next purchase is
            // granted in a nested scope. With a VIP entry and then a reward entry the scope count
            // reaches 2, and both purchases are confirmed when the outer scope ends.
            action();
        }
        return;
    }
    // Reached when nothing is left to grant, also when the queue was empty from the start, so the
    // return home goes on either way.
    if (*done) (*done)();
}

void LumoIAPManager::HandlePendingPurchase(const std::string& productId, const std::string& transactionId,
                                           const DRItemIAP& row, int activityId) {
    const BillingProduct* product = Service() ? Service()->FindProduct(productId) : nullptr;
    if (!product) return;
    UploadBuyData(row.Id(), activityId, transactionId, {}, {});
    CommonProxy::AddTransactionID(transactionId, productId);
    // Confirmed only when the service shows an open transaction for the product. Within
    // ResumeNext's scope this just queues the confirmation, while a call outside any scope commits
    // first.
    if (product->availableToPurchase && !product->transactionId.empty()) ConfirmAfterCommit(productId);
    else if (m_purchaseCommits == 0) CommitNow();
    GLog::payment_success(product->metadata.isoCurrencyCode, static_cast<float>(product->metadata.localizedPrice),
                          row.PrizeValue(), product->metadata.localizedTitle, product->id, isFirstPay(), 2, "none");
    PlayerDataLinks::DoTask(kTaskPurchase, 1);
}

// ---- The purchase report ----------------------------------------------------------------------

void LumoIAPManager::UploadBuyData(int itemId, int activityId, const std::string& transactionId,
                                   std::function<void()> success, std::function<void()> fail) {
    const nlohmann::json body = {
        {"itemId", itemId},
        {"lang", LanguageName(GameFramework::Instance().Localization().GetLanguage())},
        {"activityId", activityId},
        {"transactionId", transactionId},
    };
    RequestManager::Post(
        std::string(kBuyUrl), body.dump(),
        [success](const std::string& dataJson) {
            // Runs before the answer is read, so a body that does not parse still counts as a
            // delivered report.
            if (success) success();
            // The last argument turns exceptions off: bad JSON gives a discarded value, which is
            // not an object, and the lookup below then finds nothing.
            const auto data = nlohmann::json::parse(dataJson, nullptr, false);
            const auto tier = data.is_object() ? data.find("iapLevel") : data.end();
            // A missing level, or one that is not a whole number, becomes 0, and 0 leaves the
            // player's level and flags untouched. With {"iapLevel": 3} the level is set to 3 and
            // both flags to false.
            const int level = tier != data.end() ? WholeNumber<int>(*tier).value_or(0) : 0;
            if (level != 0) {
                UserProxy::SetUserRLevel(level);
                UserProxy::SetIsCorePlayer(data.value("isCorePlayer", false));
                const bool legend = data.value("isLegendPlayer", false);
                UserProxy::SetIsLegendPlayer(legend);
                if (UserProxy* user = ProxyManager::userProxy(); user && legend) user->CheckAndSetR11Task();
            }
            // Done for any answer, with or without a level, since the purchase may have changed
            // what the bundle offers.
            if (BundlePackActivity* bundle = ActivityManager::BundlePack()) bundle->UpdateActivityData();
            PlayerDataLinks::NotifyEvent(Constant::Event::AfterShopBuy);
        },
        [fail](const RequestError&) {
            if (fail) fail();
        },
        kUploadRetries);
}

// ---- Restore and VIP -------------------------------------------------------------------------

void LumoIAPManager::RestorePurchases(std::function<void()> onSuccess) {
    // Both early exits return without calling onSuccess, so a caller must not wait on it alone.
    if (!IsInitialized()) {
        Log::Info("IAP - RestorePurchases FAIL. Not initialized.");
        return;
    }
    if (!Service()->SupportsRestore()) {
        Log::Info("IAP - RestorePurchases FAIL. Not supported on this platform. Current = Linux");
        return;
    }
    UIManager::ShowLoading(true, std::numeric_limits<float>::max());
    Log::Info("IAP - RestorePurchases started ...");
    Service()->RestoreTransactions([onSuccess](bool result) {
        UIManager::CloseLoading();
        Log::Info("IAP - RestorePurchases continuing: {}. If no further messages, no purchases available to restore.", result);
        // Called once the store has answered, whatever the result; false is passed to the log and
        // does not hold it back.
        if (onSuccess) onSuccess();
    });
}

void LumoIAPManager::OnRevRestoredProduct(const std::string& productId) {
    const ItemRow row = StoreUtils::GetItemIAP(productId);
    // Products of other resume types are ignored here, as restoring brings back the membership
    // alone.
    if (row && DRExcelExtend::GetResumeType(*row) == PurchaseResumeType::Vip) RestoreVip();
}

void LumoIAPManager::RestoreVip() {
    // The new value names this request, and a routine started earlier in the frame sees that it
    // has been overtaken.
    ++mRestoreSyncFlag;
    Routines::Start(CoroutineHelper::Instance(), RestoreVipAtEndOfFrame(mRestoreSyncFlag));
}

void LumoIAPManager::SetVipMember() {
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return;
    const bool wasMember = user->Model().isVip;
    // A member keeps the places already given; adding five on each replayed subscription would
    // make the bag grow without end.
    if (wasMember) return user->SetVip(true);
    // A bag at or near its largest size gets fewer than five; the lapse takes back only what was
    // given, so the count is saved in the commit of the flag and the places.
    OneCommit commit("a VIP membership");
    int added = 0;
    if (MergeProxy* merge = ProxyManager::Merge()) {
        const size_t before = merge->Model().Bags.size();
        for (int i = 0; i < kVipBagPlaces; ++i) merge->AddBagPlace();
        // Counted from the bag's real size and not from the calls: if two of the five find room,
        // added is 2 and ClearVip later removes 2.
        added = static_cast<int>(merge->Model().Bags.size() - before);
    }
    user->Model().vipBagPlaces = added;
    user->SetVip(true);
}

void LumoIAPManager::ClearVip() {
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return;
    user->Model().claimVipTS = 0;
    // A membership saved before the count was kept was given five.
    const int given = user->Model().vipBagPlaces.value_or(kVipBagPlaces);
    user->Model().vipBagPlaces.reset();
    user->SetVip(false);
    if (MergeProxy* merge = ProxyManager::Merge(); merge && given > 0) merge->RemoveBagPlace(given);
    PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
}

// A VIP whose subscription products all lack a transaction id has let the subscription lapse.
// Only a store that answered can say so: after a failed initialisation nothing is cleared.
void LumoIAPManager::ClearLapsedVip() {
    UserProxy* user = ProxyManager::userProxy();
    if (!user || !user->Model().isVip) return;
    // Tells "no VIP product in the table" from "none is active": without it an empty table would
    // end the membership.
    bool anySubscription = false;
    for (const auto& row : StaticDataManager::Instance().AllItemIAP) {
        if (DRExcelExtend::GetResumeType(*row) != PurchaseResumeType::Vip) continue;
        anySubscription = true;
        const BillingProduct* product = Service()->FindProduct(row->ProductId());
        // One subscription with a transaction id is enough to keep the membership, so the search
        // stops there.
        if (product && !product->transactionId.empty()) return;
    }
    if (!anySubscription) return;
    Log::Info("IAP - the VIP subscription has lapsed");
    ClearVip();
}

} // namespace brindle
