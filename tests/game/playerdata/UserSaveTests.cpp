/*
 * Drives the player's save through first run, delayed write, restart, damage and migration. A test
 * puts text in the key-value store or leaves it empty, lets InitProxy build the user proxy from
 * it, changes the proxy, then reads either its memory or the stored JSON. A change reaches the
 * store only after a wait, so tests that look there first run the clock, pause, lose focus or
 * restart. Clock, world and store are shared singletons, so a test that stops time or pauses the
 * world undoes it. The last two tests check counts, spend totals and event order in memory.
 */
#include "PlayerDataFixture.h"

#include "game/playerdata/BaseURL.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/UserProxy.h"

#include "engine/core/Log.h"
#include "engine/io/WriteHook.h"

#include <nlohmann/json.hpp>

namespace brindle::test {

class PlayerDataUserSave : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // No server in these tests: every call fails at once, and the saves stay local.
        Http::SetOffline(true);
    }
    void TearDown() override {
        // The offline switch is static and would outlast this suite, so it is turned back here.
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    // Dereferences the proxy without a check, so call it after InitProxy.
    static UserProxy& User() { return *ProxyManager::userProxy(); }
    static nlohmann::ordered_json Stored(std::string_view key) {
        // A missing key reads as JSON null, and the last argument turns parse exceptions off, so
        // bad text gives a discarded value. In both cases is_object() is false and the test fails
        // with an expectation. The ordered type keeps members in their stored order, which the
        // checks on order need.
        return nlohmann::ordered_json::parse(KeyValueStore::Instance().GetText(key, "null"), nullptr, false);
    }
};

TEST_F(PlayerDataUserSave, AFirstRunHoldsTheConfiguredAmountsAndStoresNoAbsentMember) {
    ProxyManager::Instance().InitProxy();
    EXPECT_EQ(User().ItemCount(ItemType::coin), 100);
    EXPECT_EQ(User().ItemCount(ItemType::diamond), 20);
    EXPECT_EQ(User().ItemCount(ItemType::energy), 50);
    EXPECT_EQ(User().ItemCount(ItemType::outfit_coin), 0);
    // Building the first-run proxy writes nothing yet; the record appears once the save wait has
    // passed.
    EXPECT_FALSE(KeyValueStore::Instance().Has("UserProxy"));

    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    const auto saved = Stored("UserProxy");
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["version"], 2);
    EXPECT_EQ(saved["sceneStatus"], 1);
    EXPECT_EQ(saved["Grade"], 1);
    // Compared as text, so the order of the ids counts as well as the amounts, and a count of zero
    // is written too.
    EXPECT_EQ(saved["Items"].dump(), R"({"3":100,"2":20,"1":50,"27":0})");
    // Members without a value are left out of the record altogether, not written as null.
    for (const char* absent : {"TaskData", "HeroDatas", "HasGuidedLvs", "PackModel", "loginType", "CoinCount"})
        EXPECT_FALSE(saved.contains(absent)) << absent;
    EXPECT_EQ(saved.begin().key(), "version");
}

TEST_F(PlayerDataUserSave, AGainSurvivesARestartEvenWhenTheGameQuitsRightAfterIt) {
    ProxyManager::Instance().InitProxy();
    // Lets the first-run save go out, so that the save waiting at the restart is the one for the
    // added coins.
    RunFor(0.5);
    ASSERT_TRUE(User().AddItem(3, 25));
    Restart();   // the quit writes the waiting save

    ProxyManager::Instance().InitProxy();
    EXPECT_EQ(User().ItemCount(3), 125);
    EXPECT_EQ(User().ItemCount(2), 20);
}

TEST_F(PlayerDataUserSave, ChangesATenthOfASecondApartWriteOnceAfterTheLastEvenWithTimeStopped) {
    ProxyManager::Instance().InitProxy();
    RunFor(0.5);
    int writes = 0;
    // The hook holds a reference to the local counter, so it has to be cleared before the test
    // returns. It adds 1 for a write of this record and 0 for other points or names.
    WriteHook::Set([&](WritePoint point, std::string_view name) { writes += point == WritePoint::Write && name == "UserProxy"; });
    // With the scale at zero, game time stands still; the save must still come, so its wait has to
    // run on unscaled time.
    Clock::Instance().SetTimeScale(0.f);

    for (int i = 0; i < 3; ++i) {
        User().AddItem(3, 1);
        RunFor(0.1);
    }
    // 0.3 s have passed since the first add but 0.1 s since the last. Each change starts the wait
    // again, so nothing is written yet.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(User().SaveSyncFlag(), 3);
    RunFor(0.15);   // 0.25 s after the last change
    EXPECT_EQ(writes, 0);
    // Now 0.35 s after the last change: the wait ends between 0.25 s and here, and the three adds
    // share one write.
    RunFor(0.1);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(User().SaveSyncFlag(), 0);
    EXPECT_EQ(Stored("UserProxy")["Items"]["3"], 103);
    // With no further change, a finished save must not repeat itself.
    RunFor(1.0);
    EXPECT_EQ(writes, 1);

    WriteHook::Set(nullptr);
    Clock::Instance().SetTimeScale(1.f);
}

TEST_F(PlayerDataUserSave, PauseAndFocusLossWriteAWaitingSaveAtOnce) {
    ProxyManager::Instance().InitProxy();
    RunFor(0.5);
    struct Case { const char* name; std::function<void()> event; };
    const Case kCases[] = {
        {"pause", [] { World::Instance().Pause(true); }},
        {"focus loss", [] { World::Instance().Focus(false); }},
    };
    // Both cases run on the same player, so the expected coins go from 100 to 101 to 102.
    int coins = 100;
    for (const Case& c : kCases) {
        User().AddItem(3, 1);
        ++coins;
        c.event();
        // Two stages can hold a save back: the proxy's own wait and the store's pending writes.
        // The event has to empty both, with no clock step in between.
        EXPECT_FALSE(User().HasPendingSave()) << c.name;
        EXPECT_FALSE(KeyValueStore::Instance().HasPending()) << c.name;
        EXPECT_EQ(Stored("UserProxy")["Items"]["3"], coins) << c.name;
    }
    World::Instance().Pause(false);
    World::Instance().Focus(true);
}

TEST_F(PlayerDataUserSave, ADamagedSaveIsKeptAsideAndNeverUploaded) {
    // The text is valid JSON, but a count is a word instead of a number. That one member is enough
    // to reject the whole record.
    KeyValueStore::Instance().SetText("UserProxy", R"({"version":2,"Items":{"3":"many"}})");
    // Has to come before InitProxy, because the load itself logs the error.
    Log::ExpectErrors(1);
    ProxyManager::Instance().InitProxy();
    EXPECT_TRUE(User().IsBuiltFromDamage());
    // The rejected text is kept unchanged under the suffixed key, while the player starts with the
    // configured 100 coins.
    EXPECT_EQ(KeyValueStore::Instance().GetText("UserProxy.damaged"), R"({"version":2,"Items":{"3":"many"}})");
    EXPECT_EQ(User().ItemCount(3), 100);
    RunFor(0.5);
    EXPECT_TRUE(Stored("UserProxy").is_object());
    EXPECT_FALSE(ProxyManager::IsUnsent("UserProxy"));
}

TEST_F(PlayerDataUserSave, ResetReloadsTheUserSaveFromTheStoreAndLeavesTheCommonOneInMemory) {
    EXPECT_EQ(ProxyManager::common(), nullptr);
    ProxyManager::Instance().InitProxy();
    // The record must be in the store before it is edited below. Without it the search finds
    // nothing and replace throws.
    RunFor(0.5);
    ProxyManager::common()->AddDuplicatedSkin(3);
    std::string restored = KeyValueStore::Instance().GetText("UserProxy", "");
    // The pattern is 7 characters long and matches the compact form without spaces in which the
    // record is stored.
    restored.replace(restored.find(R"("3":100)"), 7, R"("3":999)");
    KeyValueStore::Instance().SetText("UserProxy", restored);
    // An empty common record is planted so that a reload would show: the skin count would no
    // longer be the 3 held in memory.
    KeyValueStore::Instance().SetText("CommonProxy", "{}");

    ProxyManager::Instance().Reset();
    EXPECT_EQ(User().ItemCount(3), 999);
    EXPECT_EQ(ProxyManager::common()->DuplicatedSkinCnt(), 3);
    EXPECT_EQ(ProxyManager::Instance().RetrieveProxy("NoSuchProxy"), nullptr);
}

// An object without members parses well, so it counts as a new player with the configured amounts
// and not as damage.
TEST_F(PlayerDataUserSave, AStoredEmptyObjectIsAFirstRun) {
    KeyValueStore::Instance().SetText("UserProxy", "{}");
    ProxyManager::Instance().InitProxy();
    EXPECT_FALSE(User().IsBuiltFromDamage());
    EXPECT_EQ(User().ItemCount(3), 100);
}

TEST_F(PlayerDataUserSave, OlderRecordsAreMigrated) {
    struct Case { const char* name; const char* stored; int coins; int scene; bool resetsMerge; };
    // Step 1 starts over: 400 coins become 20, the scene goes back to 0 and the merge reset is
    // asked for. Step 3 keeps its 400 coins and scene 1, and only the version rises to 2.
    const Case kCases[] = {
        {"version 1 at story step 1 with tasks", R"({"version":1,"ActivateTimeStamp":5,"Items":{"3":400},"LegendData":{"PartID":1},"TaskData":{"TaskGroupID":4,"FinishTaskIDs":[1]}})", 20, 0, true},
        {"version 1 at story step 3", R"({"version":1,"ActivateTimeStamp":5,"sceneStatus":1,"Items":{"3":400},"LegendData":{"PartID":3}})", 400, 1, false},
    };
    for (const Case& c : kCases) {
        // A static flag, so one case's request would carry over into the next if it were not
        // cleared.
        UserProxy::NeedResetMergeData = false;
        KeyValueStore::Instance().SetText("UserProxy", c.stored);
        ProxyManager::Instance().InitProxy();
        const UserModel& m = User().Model();
        EXPECT_EQ(m.version, 2) << c.name;
        EXPECT_EQ(User().ItemCount(3), c.coins) << c.name;
        EXPECT_EQ(m.sceneStatus, c.scene) << c.name;
        EXPECT_EQ(UserProxy::NeedResetMergeData, c.resetsMerge) << c.name;
        // The second record carries no task data, so these checks are guarded by its presence.
        if (m.TaskData) {
            EXPECT_TRUE(m.TaskData->FinishTaskIDs.empty()) << c.name;
            EXPECT_EQ(m.TaskData->TaskGroupID, 0) << c.name;
            EXPECT_EQ(m.LegendData->LegendStatus, 1) << c.name;
        }
    }
    UserProxy::NeedResetMergeData = false;
}

TEST_F(PlayerDataUserSave, GrantsAndSpendsRaiseTheirEventsInOrderAndRefuseOrClamp) {
    ProxyManager::Instance().InitProxy();
    UserProxy& user = User();
    events.clear();
    EXPECT_TRUE(user.AddItem(3, 50, true, "order"));
    // A gain raises the event that ends in the item id first, 413003 for item 3, and then the
    // general 403. A spend turns the order round: 404, then 413002.
    EXPECT_EQ(events, (std::vector<int>{413003, 403}));
    EXPECT_EQ(user.ItemCount(3), 150);

    events.clear();
    EXPECT_FALSE(user.CostItem(2, 30));   // 20 held
    EXPECT_TRUE(events.empty());
    // With the third argument true the call answers whether the cost can be paid and takes
    // nothing: 20 stay, and the events below hold a single spend.
    EXPECT_TRUE(user.CostItem(2, 5, true));
    EXPECT_EQ(user.ItemCount(2), 20);
    EXPECT_TRUE(user.CostItem(2, 20));
    EXPECT_EQ(events, (std::vector<int>{404, 413002}));
    EXPECT_EQ(user.Model().totalCostGems, 20);

    // Nothing is held any more, so the count stays at 0, yet the total takes the full price: 20 +
    // 50 = 70.
    user.CostDiamond(50);
    EXPECT_EQ(user.ItemCount(2), 0);
    EXPECT_EQ(user.Model().totalCostGems, 70);
    events.clear();
    // With false, the coins go from 150 to 140 but neither the spend total nor an event follows.
    user.CostCoin(10, false);
    EXPECT_EQ(user.ItemCount(3), 140);
    EXPECT_EQ(user.Model().totalCostCoins, 0);
    EXPECT_TRUE(events.empty());

    EXPECT_FALSE(user.AddItem(999999, 1));
    EXPECT_FALSE(user.CostItem(55, 1));
    // An empty price list is always covered.
    EXPECT_TRUE(user.HasEnoughItems4Cost({}));

    // A time-limited item adds seconds to what is left and raises no currency event.
    events.clear();
    const int now = PlayerDataLinks::GameTimeSeconds();
    // The stored count of such an item is its end time in seconds. Adding 300 to an end at now +
    // 100 gives now + 400, so 400 are left; an end already past reads as 0, not as a negative
    // number.
    user.SetItemCount(101, now + 100);
    EXPECT_TRUE(user.AddItem(101, 300));
    EXPECT_EQ(user.GetTimelimitItem(101), 400);
    EXPECT_TRUE(events.empty());
    user.SetItemCount(101, now - 5);
    EXPECT_EQ(user.GetTimelimitItem(101), 0);

    // Sums saturate.
    user.SetItemCount(3, 2147483600);
    // Only 47 more fit below the largest int, so the count stops there instead of wrapping to a
    // negative value.
    user.AddItem(3, 1000);
    EXPECT_EQ(user.ItemCount(3), 2147483647);
}

TEST_F(PlayerDataUserSave, ProgressListsChangeOnceAndMasksWrapAtThirtyTwo) {
    ProxyManager::Instance().InitProxy();
    UserProxy& user = User();
    events.clear();
    user.AddPendingNpcHero(7);
    user.AddPendingNpcHero(7);
    EXPECT_EQ(events, (std::vector<int>{411}));
    // Bought with the id 1041 but asked for as 41: the two calls number the same skin 1000 apart.
    user.AddBuyNpcSkin(1041);
    EXPECT_TRUE(user.HasBuyNpcSkin(41));
    user.AddPendingExSkin(3183);
    // Marking a skin done also takes it off the pending list, and a second call adds no duplicate.
    user.AddDoneExSkin(3183);
    user.AddDoneExSkin(3183);
    EXPECT_TRUE(user.Model().PendingExSkins.empty());
    EXPECT_EQ(user.Model().DoneExSkins, (std::vector<int>{3183}));
    user.AddBuyExSkin(12);
    EXPECT_FALSE(user.HasHeroSkin(12));
    EXPECT_TRUE(user.HasHeroExSkin(12));
    // The bit index is taken modulo 32: 33 becomes 1, and 1 << 1 is 2. Indexes 1 and 33 therefore
    // share one flag.
    user.SetUnlockAnimationMask(33, true);
    EXPECT_EQ(user.Model().UnlockAnimationMask, 2);
    EXPECT_TRUE(user.IsUnlockAnimation(1));
    // The question answers false but also creates the list, which a first run does not have, so
    // this read changes the model.
    EXPECT_FALSE(user.CheckGuideNormalPuzzle(4));
    EXPECT_TRUE(user.Model().HasGuidedLvs.has_value());
    user.CompleteNormalPuzzleGuide(4);
    user.CompleteNormalPuzzleGuide(4);
    EXPECT_EQ(*user.Model().HasGuidedLvs, (std::vector<int>{4}));
}

} // namespace brindle::test
