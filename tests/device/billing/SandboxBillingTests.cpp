/*
 * Runs the sandbox store against a recording listener and checks what it reports, when, and what
 * its ledger keeps. Open stands for a new start of the game: it builds a fresh store and listener
 * on the same ledger folder, so whatever is known afterwards was read from disk. Purchases go from
 * InitiatePurchase to the sheet's Choose and reach the listener on a later frame, so tests step
 * frames before they look. The clock is pinned to a fixed date and moved by hand, which makes slow
 * answers and subscription ends exact.
 */
#include "device/billing/SandboxBilling.h"

#include "../../engine/data/TempFolder.h"
#include "device/drive/DeviceSwitches.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brindle {
namespace {

constexpr const char* kCoins = "brindle.coins.1";
constexpr const char* kVip = "brindle.vip.week";

// Records what the store says and answers each purchase as told.
struct Listener : BillingListener {
    // Complete closes a purchase at once. Pending leaves it unconfirmed in the ledger until
    // ConfirmPendingPurchase or a later delivery answered Complete.
    PurchaseAnswer answer = PurchaseAnswer::Complete;
    bool initialized = false;
    std::vector<std::string> events;
    std::vector<BillingPurchase> purchases;

    void OnInitialized() override { initialized = true, events.push_back("initialized"); }
    void OnInitializeFailed(BillingInitFailure reason, std::string_view) override {
        events.push_back("init failed " + std::string(BillingInitFailureName(reason)));
    }
    PurchaseAnswer ProcessPurchase(const BillingPurchase& purchase) override {
        // Kept before the answer is given, so a purchase answered Pending is recorded too.
        purchases.push_back(purchase);
        events.push_back("purchase " + purchase.productId);
        return answer;
    }
    void OnPurchaseFailed(const BillingProduct& product, BillingFailure reason) override {
        events.push_back("failed " + product.id + " " + std::string(BillingFailureName(reason)));
    }
};

class SandboxBillingTest : public ::testing::Test {
protected:
    // Switches are shared between tests, so they are cleared before Open, whose store would
    // otherwise start under a switch left on.
    void SetUp() override {
        Clock::Instance().ResetForTests();
        Clock::Instance().SetUtcMilliseconds(1767603600000);   // 2026-01-05 09:00 UTC
        DeviceSwitches::Instance().Reset();
        // The data folder is "data" and the ledger goes under "billing" beside it, which lets a
        // test tell the two places apart.
        DataFolder::SetPath(m_folder.File("data"));
        Open();
    }
    void TearDown() override { m_store.reset(); }

    // A new run of the store on the same ledger, initialised and answered.
    void Open() {
        // The old store goes first, because it reports into m_listener, which is replaced on the
        // next line.
        m_store.reset();
        // This also puts the answer back to Complete. A test that wants Pending has to set it
        // again after each Open.
        m_listener = Listener{};
        m_store = std::make_unique<SandboxBilling>(m_folder.File("billing"));
        // A product without a price is still listed but cannot be bought, which is how
        // "brindle.unpriced" is used.
        m_store->SetPriceSource([](std::string_view id) -> std::optional<SandboxBilling::Price> {
            if (id == kCoins) return SandboxBilling::Price{2.99, "USD", "Sack of Coins"};
            if (id == kVip) return SandboxBilling::Price{6.99, "USD", "VIP"};
            return std::nullopt;
        });
        m_store->Initialize({{kCoins, BillingProductType::Consumable},
                             {kVip, BillingProductType::Subscription},
                             {"brindle.unpriced", BillingProductType::Consumable}},
                            m_listener);
        // Enough frames for the store to report that it is initialised and to deliver again what
        // was left unconfirmed.
        Frames(2);
    }
    static void Frames(int n, float step = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) {
            Clock::Instance().Advance(step);
            World::Instance().UpdatePhase();
            World::Instance().LateUpdatePhase();
            World::Instance().EndFrame();
        }
    }
    // Pass false for choose when the store is expected to refuse before a sheet appears.
    void Buy(const char* id, bool choose = true) {
        m_store->InitiatePurchase(id);
        if (choose) m_store->Choose(true);
        Frames(2);
    }
    // Counts the ledger rows of one product in one state; each comparison adds 0 or 1.
    int Count(const char* id, bool confirmed) const {
        int n = 0;
        for (const auto& r : m_store->Ledger()) n += r.productId == id && r.confirmed == confirmed;
        return n;
    }

    test::TempFolder m_folder;
    Listener m_listener;
    std::unique_ptr<SandboxBilling> m_store;
};

TEST_F(SandboxBillingTest, APurchaseArrivesOnALaterFrameAndIsKeptInTheLedgerBesideTheDataFolder) {
    ASSERT_TRUE(m_listener.initialized);
    EXPECT_TRUE(m_store->FindProduct(kCoins)->availableToPurchase);
    EXPECT_FALSE(m_store->FindProduct("brindle.unpriced")->availableToPurchase);
    EXPECT_EQ(m_store->FindProduct(kCoins)->metadata.localizedPriceString, "USD 2.99");

    m_store->InitiatePurchase(kCoins);
    ASSERT_TRUE(m_store->SheetWaiting());
    m_store->Choose(true);
    EXPECT_TRUE(m_listener.purchases.empty());   // never inside the call
    Frames(2);
    ASSERT_EQ(m_listener.purchases.size(), 1u);
    // rfind from position 0 equal to 0 means "starts with". The prefix has four characters and 36
    // more follow.
    EXPECT_EQ(m_listener.purchases[0].transactionId.rfind("SBX-", 0), 0u);
    EXPECT_EQ(m_listener.purchases[0].transactionId.size(), 4u + 36u);
    EXPECT_EQ(Count(kCoins, true), 1);

    // The ledger is its own file outside the data folder, so a data reset leaves it.
    EXPECT_EQ(m_store->LedgerPath().rfind(DataFolder::Path(), 0), std::string::npos);
    Open();
    EXPECT_EQ(Count(kCoins, true), 1);
    EXPECT_TRUE(m_listener.purchases.empty());   // a confirmed purchase does not come again
}

TEST_F(SandboxBillingTest, AnUnconfirmedPurchaseBlocksItsProductAndComesAgainAtTheNextStartUntilConfirmed) {
    m_listener.answer = PurchaseAnswer::Pending;
    Buy(kCoins);
    ASSERT_EQ(m_listener.purchases.size(), 1u);
    const std::string id = m_listener.purchases[0].transactionId;
    // While a purchase is open, the product itself carries the transaction's id, and the id
    // empties once it is closed.
    EXPECT_EQ(m_store->FindProduct(kCoins)->transactionId, id);

    // Refused as a duplicate without a sheet, so there is nothing to choose.
    Buy(kCoins, false);
    EXPECT_EQ(m_listener.events.back(), std::string("failed ") + kCoins + " DuplicateTransaction");

    Open();
    // The new listener starts empty, so this one entry is the old purchase delivered again, under
    // the same id.
    ASSERT_EQ(m_listener.purchases.size(), 1u);
    EXPECT_EQ(m_listener.purchases[0].transactionId, id);
    EXPECT_EQ(Count(kCoins, false), 0);   // answered complete this time
    EXPECT_TRUE(m_store->FindProduct(kCoins)->transactionId.empty());
    Open();
    EXPECT_TRUE(m_listener.purchases.empty());

    // A pending purchase confirmed by the game is closed as well.
    m_listener.answer = PurchaseAnswer::Pending;
    Buy(kCoins);
    m_store->ConfirmPendingPurchase(kCoins);
    EXPECT_EQ(Count(kCoins, false), 0);
    // One row is the first purchase, confirmed when it was delivered again, and the other is the
    // one confirmed just now.
    EXPECT_EQ(Count(kCoins, true), 2);
}

TEST_F(SandboxBillingTest, ASubscriptionRunsSevenDaysOfTheCalendar) {
    Buy(kVip);
    ASSERT_EQ(m_listener.purchases.size(), 1u);
    const std::string id = m_listener.purchases[0].transactionId;
    Buy(kVip, false);
    EXPECT_EQ(m_listener.events.back(), std::string("failed ") + kVip + " DuplicateTransaction");

    // Stops a minute before the subscription ends, where it is still owned. The 120 seconds below
    // carry it a minute past the end.
    Clock::Instance().JumpCalendar(SandboxBilling::kSubscriptionSeconds - 60);
    Open();
    EXPECT_EQ(m_store->FindProduct(kVip)->transactionId, id);
    Clock::Instance().JumpCalendar(120);
    Open();
    EXPECT_TRUE(m_store->FindProduct(kVip)->transactionId.empty());
    Buy(kVip);
    // Open cleared the listener, so the single entry is the new purchase and not the lapsed one.
    EXPECT_EQ(m_listener.purchases.size(), 1u);   // bought again once it lapsed
}

TEST_F(SandboxBillingTest, SwitchesAndTheSheetChangeTheAnswers) {
    // A purchase that ends in a failure report: the switch to set, if any, the button pressed on
    // the sheet, and the last event expected.
    struct Case {
        const char* name;
        const char* switchName;
        bool buy;
        const char* last;
    };
    const Case kCases[] = {
        {"cancel", nullptr, false, "failed brindle.coins.1 UserCancelled"},
        {"deferred", SandboxBilling::kSwitchDeferred.data(), true, "failed brindle.coins.1 Deferred"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Open();
        // Set after Open, since Open does not touch the switches and the store is to start
        // normally.
        if (c.switchName) DeviceSwitches::Instance().Set(c.switchName, true);
        m_store->InitiatePurchase(kCoins);
        m_store->Choose(c.buy);
        Frames(2);
        EXPECT_EQ(m_listener.events.back(), c.last);
        EXPECT_TRUE(m_listener.purchases.empty());
    }
    // The deferred purchase reaches the game at the next start, once.
    EXPECT_FALSE(DeviceSwitches::Instance().IsOn(SandboxBilling::kSwitchDeferred));
    Open();
    EXPECT_EQ(m_listener.purchases.size(), 1u);
    Open();
    EXPECT_TRUE(m_listener.purchases.empty());

    // Set before Open, because this switch decides how initialising itself is answered.
    DeviceSwitches::Instance().Set(SandboxBilling::kSwitchDown, true);
    Open();
    EXPECT_FALSE(m_listener.initialized);
    EXPECT_EQ(m_listener.events.back(), "init failed PurchasingUnavailable");
    EXPECT_FALSE(m_store->Choose(true));   // nothing can be bought
    DeviceSwitches::Instance().Set(SandboxBilling::kSwitchDown, false);

    DeviceSwitches::Instance().Set(SandboxBilling::kSwitchSlow, true);
    Open();
    EXPECT_TRUE(m_listener.events.empty());   // two frames are not two seconds
    // With the two frames from Open this makes 122 sixtieths, just over two seconds.
    Frames(120);
    EXPECT_TRUE(m_listener.initialized);
    m_store->InitiatePurchase(kCoins);
    m_store->Choose(true);
    // The delay holds for purchases too: 110 frames are about 1.83 s and bring nothing, and 20
    // more make about 2.17 s.
    Frames(110);
    EXPECT_TRUE(m_listener.purchases.empty());
    Frames(20);
    EXPECT_EQ(m_listener.purchases.size(), 1u);
}

TEST_F(SandboxBillingTest, ADamagedLedgerIsReplacedWholeByTheNextPurchase) {
    // The running store is closed first, so the damaged text is what the next one finds on disk.
    m_store.reset();
    ASSERT_TRUE(FileIo::WriteAtomic(m_folder.File("billing/billing-sandbox.json"), "{not json"));
    Open();
    EXPECT_TRUE(m_store->Ledger().empty());
    // An unreadable ledger counts as empty and does not stop the store. This purchase writes the
    // file anew, with none of the damaged text left in it.
    Buy(kCoins);
    const auto text = FileIo::Read(m_store->LedgerPath());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(kCoins), std::string::npos);
    EXPECT_EQ(text->find("{not json"), std::string::npos);
}

} // namespace
} // namespace brindle
