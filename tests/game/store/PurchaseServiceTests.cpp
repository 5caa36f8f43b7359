// The purchase manager against the sandbox store on a temporary ledger: buys paid to the waiting
// buy once and confirmed only after the owe and the recorded id are committed, failures that
// forget the buy, purchases that found no buy granted on return home, and the VIP subscription.
#include "../liveops/LiveopsFixture.h"
#include "BagFixture.h"

#include "device/billing/SandboxBilling.h"
#include "device/drive/DeviceSwitches.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/RouterManger.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace brindle::test {

namespace {

constexpr const char* kCoins = "brindle.coins.1";
constexpr const char* kGems = "brindle.gems.1";
constexpr const char* kVip = "brindle.vip.week";
constexpr int kCoinPack = 1500;

std::optional<SandboxBilling::Price> Prices(std::string_view id) {
    if (id == "brindle.unsold") return std::nullopt;
    return SandboxBilling::Price{1.99, "USD", std::string(id)};
}

// A store run before this one, answered by nobody: what it sells stays open in the ledger.
struct Nobody : BillingListener {
    void OnInitialized() override {}
    void OnInitializeFailed(BillingInitFailure, std::string_view) override {}
    PurchaseAnswer ProcessPurchase(const BillingPurchase&) override { return PurchaseAnswer::Pending; }
    void OnPurchaseFailed(const BillingProduct&, BillingFailure) override {}
};

} // namespace

class PurchaseService : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        Grants::Attach();
        DeviceSwitches::Instance().Reset();
        for (auto name : {SandboxBilling::kSwitchDown, SandboxBilling::kSwitchSlow, SandboxBilling::kSwitchDeferred})
            DeviceSwitches::Instance().DeclareSwitch(std::string(name));
        LoadRows("ItemIAP", ReadWhole(SourceFile("content/tables/store/ItemIAP.txt")) +
                                ReadWhole(SourceFile("content/tables/store-packs/ItemIAP.txt")) +
                                "|1099|brindle.unsold|0|0|Unsold|0|$1|1|3,1|-1|-1|0|0|1\n"
                                "|1098|brindle.resume9|0|0|Odd|0|$1|1|3,1|-1|-1|0|0|9\n");
        StaticDataManager::Instance().AllItemIAP = DataTables::Main().GetDataTable<DRItemIAP>()->GetAllDataRows();
        ProxyManager::Instance().InitProxy();
        m_coins = user().ItemCount(ItemType::coin);
    }
    void TearDown() override {
        BillingService::Install(nullptr);
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }

    std::string LedgerFolder() const { return m_folder.File(m_ledger); }
    // Frames with the game manager's pump of the purchase manager.
    static void Play(double seconds) {
        const double end = Clock::Instance().RealTime() + seconds - 1e-6;
        while (Clock::Instance().RealTime() < end) {
            Frame();
            LumoIAPManager::Instance().Update();
        }
    }
    SandboxBilling& Store() { return *static_cast<SandboxBilling*>(BillingService::Current()); }
    // The store of this run, and the manager's registration with it.
    void StartStore(bool waitForIt = true) {
        auto store = std::make_unique<SandboxBilling>(LedgerFolder());
        store->SetPriceSource(&Prices);
        BillingService::Install(std::move(store));
        LumoIAPManager::Instance().Initilize();
        if (waitForIt) RunUntil([] { return LumoIAPManager::Instance().IsInitialized(); }, 10);
    }
    // Leaves an unconfirmed purchase of `product` in the ledger, as a run killed before it could answer.
    void LeaveOpenPurchase(const char* product, BillingProductType type = BillingProductType::Consumable) {
        Nobody nobody;
        SandboxBilling earlier(LedgerFolder());
        earlier.SetPriceSource(&Prices);
        earlier.Initialize({{product, type}}, nobody);
        RunFor(0.05);
        earlier.InitiatePurchase(product);
        earlier.Choose(true);
        RunFor(0.05);
    }
    int Open(const char* product, bool confirmed) {
        int n = 0;
        for (const auto& r : Store().Ledger()) n += r.productId == product && r.confirmed == confirmed;
        return n;
    }

    struct Buy {
        int successes = 0;
        std::vector<std::string> failures;
    };
    // A buy as a store cell makes it: its success opens the purchase claim of the row's rewards.
    void StartBuy(int goods, Buy& buy, bool toast = true) {
        auto row = StoreUtils::GetItemIAP(goods);
        ASSERT_TRUE(row);
        LumoIAPManager::Instance().BuyProductID(
            row, IAPSourceType::shop,
            [&buy, row](const std::string&) {
                ++buy.successes;
                RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(row->Rewards(), ClaimRewardType::Purchase, true,
                                                                                  SceneType::OTHER, true, 0, "shop", 0));
            },
            [&buy](const std::string& product, const std::string& reason) { buy.failures.push_back(product + " " + reason); }, 0,
            toast);
    }

    static UserProxy& user() { return *ProxyManager::userProxy(); }
    // Runs `work` in a child that ends without a quit or a flush, as a kill does; true when the
    // child got through its work.
    static bool InKilledRun(const std::function<bool()>& work) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(work() ? 0 : 1);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // The next start: the player data read afresh from the store file.
    void Restart() {
        KeyValueStore::Instance().Close();
        ProxyManager::Instance().ClearForTests();
        ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
        ProxyManager::Instance().InitProxy();
    }
    int m_coins = 0;
    std::string m_ledger = "billing";
};

TEST_F(PurchaseService, ABuyIsPaidOnceToItsCallbackAndConfirmedAfterTheOweAndTheIdAreCommitted) {
    StartStore();
    ASSERT_TRUE(LumoIAPManager::Instance().IsInitialized());
    ASSERT_TRUE(LumoIAPManager::Instance().GetProductMetadata(kCoins));
    Buy buy;
    StartBuy(14, buy);
    ASSERT_TRUE(Store().SheetWaiting());
    Store().Choose(true);
    RunFor(0.05);
    EXPECT_EQ(buy.successes, 1);
    EXPECT_TRUE(buy.failures.empty());
    EXPECT_FALSE(LumoIAPManager::Instance().BuyWaiting());
    EXPECT_EQ(Open(kCoins, true), 1);
    ASSERT_EQ(Store().Ledger().size(), 1u);
    const std::string id = Store().Ledger()[0].transactionId;
    EXPECT_TRUE(CommonProxy::HasTransactionID(id));
    EXPECT_TRUE(LumoIAPManager::Instance().PurchasedProducts.empty());

    // Owed, not credited, until the claim settles; committed, as a fresh read of the file shows.
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins);
    const auto owed = Grants::Owed();
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_TRUE(Grants::Find(owed[0])->purchase);
    Restart();
    EXPECT_TRUE(CommonProxy::HasTransactionID(id));
    EXPECT_EQ(Grants::SettleAll(), 1);
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + kCoinPack);
}

// Killed after the purchase was granted and before anything more: the next start pays it once
// and the store's ledger holds it once, confirmed.
TEST_F(PurchaseService, AKillAfterTheGrantPaysOnceAtTheNextStart) {
    RunFor(0.1);
    ASSERT_TRUE(InKilledRun([&] {
        StartStore();
        Buy buy;
        StartBuy(14, buy);
        Store().Choose(true);
        RunUntil([&] { return buy.successes == 1; }, 10);
        return buy.successes == 1;
    }));
    Restart();
    EXPECT_EQ(Grants::SettleAll(), 1);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + kCoinPack);

    StartStore();
    EXPECT_EQ(Open(kCoins, true), 1);
    EXPECT_EQ(Open(kCoins, false), 0);
    EXPECT_TRUE(LumoIAPManager::Instance().PurchasedProducts.empty());
    EXPECT_EQ(Grants::SettleAll(), 0);
}

// An id recorded before the store heard it was granted (a kill between the commit and the
// confirmation) is confirmed when it comes again, and paid nothing.
TEST_F(PurchaseService, ARecordedPurchaseComingAgainIsConfirmedNotGranted) {
    LeaveOpenPurchase(kCoins);
    SandboxBilling peek(LedgerFolder());
    ASSERT_EQ(peek.Ledger().size(), 1u);
    CommonProxy::AddTransactionID(peek.Ledger()[0].transactionId, kCoins);
    StartStore();
    RunFor(0.05);
    EXPECT_EQ(Open(kCoins, true), 1);
    EXPECT_TRUE(LumoIAPManager::Instance().PurchasedProducts.empty());
    EXPECT_TRUE(Grants::Owed().empty());
}

TEST_F(PurchaseService, AFailedBuyForgetsBothCallbacksAndAnotherProductIsQueued) {
    StartStore();
    Buy cancelled;
    StartBuy(14, cancelled);
    Store().Choose(false);
    RunFor(0.05);
    EXPECT_EQ(cancelled.failures, std::vector<std::string>{"brindle.coins.1 UserCancelled"});
    EXPECT_FALSE(LumoIAPManager::Instance().BuyWaiting());

    Buy unsold;
    StartBuy(99, unsold);
    EXPECT_EQ(unsold.failures,
              std::vector<std::string>{std::string("brindle.unsold ") + std::string(LumoIAPManager::kNotPurchasing)});
    EXPECT_FALSE(LumoIAPManager::Instance().BuyWaiting());

    // A purchase of another product arriving while the coins wait is not paid to that buy.
    Buy waiting;
    StartBuy(14, waiting);
    const PurchaseAnswer answer = LumoIAPManager::Instance().ProcessPurchase({kGems, kGems, "SBX-other"});
    EXPECT_EQ(answer, PurchaseAnswer::Pending);
    EXPECT_EQ(waiting.successes, 0);
    EXPECT_TRUE(LumoIAPManager::Instance().BuyWaiting());
    // Delivered twice before return home, it is queued once.
    LumoIAPManager::Instance().ProcessPurchase({kGems, kGems, "SBX-other"});
    EXPECT_EQ(LumoIAPManager::Instance().PurchasedProducts, std::deque<std::string>{"SBX-other|brindle.gems.1"});
    // The cancelled buy's callbacks stay forgotten when its product later completes.
    Store().Choose(true);
    RunFor(0.05);
    EXPECT_EQ(waiting.successes, 1);
    EXPECT_EQ(cancelled.successes, 0);
    EXPECT_EQ(cancelled.failures.size(), 1u);
}

TEST_F(PurchaseService, ABuyBeforeTheStoreIsReadyWaitsFiveSecondsForIt) {
    struct Case {
        const char* name;
        const char* switchName;
        int successes;
        size_t failures;
    };
    const Case kCases[] = {
        {"ready after 2 s", SandboxBilling::kSwitchSlow.data(), 1, 0},
        {"never ready", SandboxBilling::kSwitchDown.data(), 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (::fork() == 0) {
            DeviceSwitches::Instance().Set(c.switchName, true);
            StartStore(false);
            Buy buy;
            StartBuy(14, buy);
            Play(LumoIAPManager::kNotReadySeconds + 0.5);
            if (Store().SheetWaiting()) Store().Choose(true);
            Play(2.5);
            const bool ok = buy.successes == c.successes && buy.failures.size() == c.failures &&
                            (c.failures == 0 || buy.failures[0] == "brindle.coins.1 Not initialized.");
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::wait(&status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST_F(PurchaseService, APurchaseThatFoundNoBuyIsGrantedOnceOnReturnHome) {
    LeaveOpenPurchase(kCoins);
    StartStore();
    RunFor(0.05);
    LumoIAPManager& manager = LumoIAPManager::Instance();
    ASSERT_EQ(manager.PurchasedProducts.size(), 1u);
    EXPECT_EQ(Open(kCoins, false), 1);   // answered pending: open until granted

    // Entries that grant nothing are dropped on the way.
    manager.PurchasedProducts.push_front("no-bar-in-it");
    manager.PurchasedProducts.push_front("SBX-x|brindle.resume9");
    manager.PurchasedProducts.push_front("SBX-y|brindle.nosuchrow");
    bool done = false;
    manager.ResumePurchasedProducts([&] { done = true; });
    EXPECT_TRUE(manager.PurchasedProducts.empty());
    // The resume dialog's owe, the recorded id and the confirmation, all before any tap.
    EXPECT_EQ(Open(kCoins, true), 1);
    EXPECT_TRUE(CommonProxy::HasTransactionID(Store().Ledger()[0].transactionId));
    ASSERT_EQ(Grants::Owed().size(), 1u);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins);
    EXPECT_EQ(Grants::SettleAll(), 1);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + kCoinPack);

    // The same purchase delivered again is confirmed, never queued.
    manager.EnqueuePurchasedProducts(IapReceipt(kCoins, Store().Ledger()[0].transactionId));
    EXPECT_TRUE(manager.PurchasedProducts.empty());
    EXPECT_FALSE(manager.GetPurchasedProduct(Store().Ledger()[0].transactionId + "|" + kCoins, false, {}));
}

// Every purchase paid, to a waiting buy or on return home, counts one for the daily purchase task;
// a cancelled buy counts nothing.
TEST_F(PurchaseService, EachPaidPurchaseCountsOnceForThePurchaseTask) {
    LoadRows("ActivityInfo", ActivityRow(32, 11, -1, 0, "act/daily_task"));
    LoadRows("GameTask", "r|1|1|14|5|Buy a pack|0|3,50|20\n");
    ActivityManager::Instance().Initial();
    ASSERT_TRUE(ActivityManager::Task() && ActivityManager::Task()->Daily());
    auto progress = [] {
        const TaskData* task = ActivityManager::Task()->Daily()->FindTask(1);
        return task ? task->Progress : -1;
    };
    ASSERT_EQ(progress(), 0);

    LeaveOpenPurchase(kGems);
    StartStore();
    RunFor(0.05);
    Buy cancelled, paid;
    StartBuy(14, cancelled);
    Store().Choose(false);
    RunFor(0.05);
    EXPECT_EQ(progress(), 0);
    StartBuy(14, paid);
    Store().Choose(true);
    RunFor(0.05);
    EXPECT_EQ(paid.successes, 1);
    EXPECT_EQ(progress(), 1);
    LumoIAPManager::Instance().ResumePurchasedProducts({});
    EXPECT_EQ(progress(), 2);
    ActivityManager::DestoryInstance();
}

TEST_F(PurchaseService, AVipIsClearedOnlyWhenTheStoreSaysTheSubscriptionLapsed) {
    struct Case {
        const char* name;
        double daysAgo;     // when the subscription was bought; below 0: never
        bool storeDown;
        bool vipAfter;
    };
    const Case kCases[] = {
        {"lapsed 8 days ago", 8, false, false},
        {"running for 3 days", 3, false, true},
        {"never bought", -1, false, false},
        {"store down", 8, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_ledger = std::string("billing-") + c.name;
        if (::fork() == 0) {
            if (c.daysAgo >= 0) {
                Nobody nobody;
                SandboxBilling earlier(LedgerFolder());
                earlier.SetPriceSource(&Prices);
                earlier.Initialize({{kVip, BillingProductType::Subscription}}, nobody);
                RunFor(0.05);
                earlier.InitiatePurchase(kVip);
                earlier.Choose(true);
                RunFor(0.05);
                earlier.ConfirmPendingPurchase(kVip);
                Clock::Instance().JumpCalendar(c.daysAgo * 86400.0);
            }
            user().SetVip(true);
            user().UpdateVipRewardClaimTime();
            DeviceSwitches::Instance().Set(SandboxBilling::kSwitchDown, c.storeDown);
            StartStore(false);
            RunFor(0.1);
            const bool ok = user().Model().isVip == c.vipAfter && (c.vipAfter || user().Model().claimVipTS == 0);
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::wait(&status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

// A membership resumed on return home or restored brings the five bag places its lapse takes
// back, once: committed with the resumed purchase, so a kill and a restart neither lose nor
// repeat them, and a restore for a member adds none. Places bought with gems outlive the lapse.
TEST_F(PurchaseService, AResumedOrRestoredMembershipBringsTheBagPlacesItsLapseTakesBack) {
    BoardTemplate board(m_folder.File("content"));
    LoadRows("BagPlace", BoardTemplate::Places());
    ProxyManager::Instance().ClearForTests();
    ProxyManager::Instance().InitProxy();
    constexpr size_t kBought = 7;   // the five a bag starts with and two bought with gems
    auto bag = &BoardTemplate::Bag;
    ProxyManager::Merge()->Model().Bags.assign(kBought, nullptr);
    LeaveOpenPurchase(kVip, BillingProductType::Subscription);
    RunFor(0.1);
    ASSERT_TRUE(InKilledRun([&] {
        StartStore();
        RunFor(0.05);
        LumoIAPManager::Instance().ResumePurchasedProducts({});
        return user().Model().isVip && bag() == kBought + 5;
    }));
    Restart();
    EXPECT_TRUE(user().Model().isVip);
    EXPECT_EQ(bag(), kBought + 5);
    StartStore();
    RunFor(0.05);
    LumoIAPManager& manager = LumoIAPManager::Instance();
    EXPECT_TRUE(manager.PurchasedProducts.empty()) << "granted before the kill";
    EXPECT_EQ(bag(), kBought + 5);
    manager.ClearVip();
    EXPECT_EQ(bag(), kBought);

    manager.OnRevRestoredProduct(kVip);
    Frame();
    EXPECT_TRUE(user().Model().isVip);
    EXPECT_EQ(bag(), kBought + 5);
    manager.OnRevRestoredProduct(kVip);
    Frame();
    EXPECT_EQ(bag(), kBought + 5) << "a member restored again";
    manager.ClearVip();
    EXPECT_EQ(bag(), kBought);
}

// A membership begun with a bag at or near its largest size adds fewer than five places; the count
// is saved with the flag, so a lapse after a kill and a restart takes back exactly those. A save
// from before the count was kept had five given, and lapses five.
TEST_F(PurchaseService, ALapseTakesBackTheBagPlacesTheMembershipReallyAdded) {
    BoardTemplate board(m_folder.File("content"));
    LoadRows("BagPlace", BoardTemplate::Places());   // twenty places at most
    ProxyManager::Instance().ClearForTests();
    ProxyManager::Instance().InitProxy();
    auto bag = &BoardTemplate::Bag;
    struct Case { const char* name; size_t before; size_t added; };
    for (const Case c : {Case{"small bag", 5, 5}, Case{"three below the largest", 17, 3}, Case{"at the largest", 20, 0}}) {
        SCOPED_TRACE(c.name);
        user().SetVip(false);
        ProxyManager::Merge()->Model().Bags.assign(c.before, nullptr);
        ProxyManager::Merge()->Save();
        ProxyManager::Instance().FlushAll();
        Restart();
        ASSERT_TRUE(InKilledRun([&] {
            LumoIAPManager::SetVipMember();
            return bag() == c.before + c.added;
        }));
        Restart();
        ASSERT_TRUE(user().Model().isVip);
        EXPECT_EQ(bag(), c.before + c.added);
        EXPECT_EQ(user().Model().vipBagPlaces, std::optional<int>(static_cast<int>(c.added)));
        LumoIAPManager::Instance().ClearVip();
        EXPECT_EQ(bag(), c.before);
        EXPECT_FALSE(user().Model().vipBagPlaces.has_value());
    }
    // An older save's member: no count, five given.
    user().SetVip(true);
    ProxyManager::Merge()->Model().Bags.assign(12, nullptr);
    LumoIAPManager::Instance().ClearVip();
    EXPECT_EQ(bag(), 7u);
}

TEST_F(PurchaseService, TheFirstPayIsFirstOnceAndRestoredVipIsSetOncePerFrame) {
    EXPECT_TRUE(LumoIAPManager::isFirstPay());
    EXPECT_FALSE(LumoIAPManager::isFirstPay());
    EXPECT_FALSE(LumoIAPManager::isFirstPay());

    LumoIAPManager& manager = LumoIAPManager::Instance();
    manager.OnRevRestoredProduct(kCoins);   // not a subscription: ignored
    EXPECT_EQ(manager.RestoreSyncFlag(), 0);
    manager.OnRevRestoredProduct(kVip);
    manager.OnRevRestoredProduct(kVip);
    EXPECT_EQ(manager.RestoreSyncFlag(), 2);
    Frame();
    EXPECT_EQ(manager.RestoreSyncFlag(), 0);
    EXPECT_TRUE(user().Model().isVip);
}

} // namespace brindle::test

#include "../playerdata/GameServer.h"
#include "game/playerdata/BaseURL.h"

namespace brindle::test {

class PurchaseReport : public PurchaseService {
protected:
    void SetUp() override {
        PurchaseService::SetUp();
        Http::SetOffline(false);
        BaseURL::SetAddresses(server.Url(), server.Url());
        bool ended = false;
        RequestManager::Active(BaseURL::URL(), "device-A", "ta-A", "English", "GooglePlay", "", "", "",
                               [&](const ReqActive&) { ended = true; }, [&](int, int64_t) { ended = true; });
        ASSERT_TRUE(RunUntil([&] { return ended; }));
    }
    GameServer server;
};

// Every grant is reported; the ledger books a transaction once however often it is reported, and
// its answer sets the spending tier.
TEST_F(PurchaseReport, AGrantIsReportedAndTheServerBooksItOnce) {
    StartStore();
    Buy buy;
    StartBuy(14, buy);
    Store().Choose(true);
    ASSERT_TRUE(RunUntil([&] { return buy.successes == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.CountRequests("POST /shop/buy"), 1);
    EXPECT_EQ(UserProxy::UserRLevel(), 1);
    EXPECT_FALSE(UserProxy::IsCorePlayer());

    const std::string id = Store().Ledger()[0].transactionId;
    bool answered = false;
    LumoIAPManager::Instance().UploadBuyData(1014, 0, id, [&] { answered = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    std::string purchases;
    RequestManager::Get("/user/purchases?itemIds=1014,1008", [&](const std::string& data) { purchases = data; }, {});
    ASSERT_TRUE(RunUntil([&] { return !purchases.empty(); }));
    EXPECT_NE(purchases.find("\"itemId\":1014,\"purchasedNum\":1"), std::string::npos) << purchases;
}

} // namespace brindle::test
