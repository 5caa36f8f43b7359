#include "LiveopsFixture.h"

#include "game/liveops/CollectActivity.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/tables/rows/DRCollectionTask.h"

#include "engine/core/Log.h"

namespace brindle::test {

// Row 9 from level 10, three days a run; colour tasks of 10, 20, 30, 40 and booster tasks.
class CollectTest : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", "r|9|1|Collect|Collect|0|Collect|0|||0||0|0|10|0|0|False|False|False|259200||True||||0|0|||False\n");
        LoadRows("CollectionTask", "r|1|1|10|3,100\nr|2|1|20|2,10\nr|3|1|30|3,300\nr|4|1|40|2,30\n"
                                   "r|11|2|10|3,100\nr|12|2|20|2,10\nr|13|2|30|3,300\nr|14|2|40|2,30\n");
    }
    static CollectActivity& collect() { return *ActivityManager::CollectActivity(); }
    static MatchProxy& match() { return *ProxyManager::matchProxy(); }
    static MatchProxy::CollectionData& run() { return *match().Model().Collection; }
    void AtLevel(int level) {
        match().SetCurrentLevel(level, true);
        registry().Initial();
    }
};

TEST_F(CollectTest, TheFirstRunIsAColourFromItsLevelAndTheNextWaitsThreeLevels) {
    AtLevel(9);
    EXPECT_FALSE(collect().IsEnabled());
    AtLevel(10);
    ASSERT_TRUE(collect().IsEnabled());
    EXPECT_EQ(collect().CurrentCollectType(), static_cast<int>(CollectType::Puzzle));
    match().SetCurrentLevel(20, true);
    collect().Close();
    for (const auto& [level, open] : {std::pair{23, false}, std::pair{24, true}}) {
        match().SetCurrentLevel(level, true);
        collect().CheckActivity();
        EXPECT_EQ(collect().IsEnabled(), open) << level;
    }
}

// 5 carried and 40 collected complete the tasks of 10 and 20 and carry 15 into the third.
TEST_F(CollectTest, ALevelCompletesAsManyTasksAsItsCountCovers) {
    AtLevel(10);
    run().CollectedNum = 5;
    const auto done = collect().GetRewardTasks(40);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0]->TargetNum(), 10);
    EXPECT_EQ(done[1]->TargetNum(), 20);
    EXPECT_EQ(run().CollectedNum, 15);
    EXPECT_EQ(run().TaskIndex, 2);
    EXPECT_EQ(collect().GetRewardTasks(15).size(), 1u) << "exactly a task's target completes it";
    EXPECT_EQ(run().CollectedNum, 0);
}

// The tasks' rewards join the level's owe in the commit that advances the run.
TEST_F(CollectTest, TheTasksRewardsJoinTheLevelsOwe) {
    AtLevel(10);
    const GrantId level = Grants::Owe({ItemData(3, 50)}, "level");
    collect().GetRewardTasks(30, level);
    const auto owed = Grants::Find(level);
    ASSERT_TRUE(owed);
    EXPECT_EQ(owed->items.size(), 3u);
    const int coins = user().ItemCount(ItemType::coin);
    Grants::Settle(level);
    EXPECT_EQ(user().ItemCount(ItemType::coin), coins + 150);
}

TEST_F(CollectTest, ARunOverItsTimeStaysOpenOnlyDuringALevel) {
    AtLevel(10);
    SetNow(Clock::Instance().UtcSeconds() + 259200);
    collect().Update();
    EXPECT_FALSE(collect().IsEnabled());
    EXPECT_EQ(run().LastCloseFloor, 10);
}

// The win's form closes a run whose last task is done; a game that died before it did closes the
// run outside a level instead of leaving it open with no task.
TEST_F(CollectTest, ARunWithEveryTaskDoneClosesOutsideALevel) {
    AtLevel(10);
    collect().GetRewardTasks(100);
    ASSERT_TRUE(collect().IsEnabled());
    collect().Update();
    EXPECT_FALSE(collect().IsEnabled());
}

TEST_F(CollectTest, ATaskOfNoTargetTurnsTheEventOff) {
    DataTables::Main().DestroyDataTable("CollectionTask");
    LoadRows("CollectionTask", "r|1|1|0|3,100\nr|11|2|10|3,100\n");
    Log::ExpectErrors(1);
    AtLevel(10);
    EXPECT_FALSE(collect().IsEnabled());
}

} // namespace brindle::test
