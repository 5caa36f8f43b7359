#include "LiveopsFixture.h"

#include "game/makeover/TaskManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/io/DataTables.h"

namespace brindle::test {

class LiveopsTasks : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        registry().Initial();
    }
    static void Claim(bool daily, int id) { tasks().ClaimTask(id, daily); }
    static std::vector<int> Ids(const std::vector<TaskData>& list) {
        std::vector<int> ids;
        for (const TaskData& t : list) ids.push_back(t.TaskId);
        return ids;
    }
};

TEST_F(LiveopsTasks, ActivationBuildsBothListsWithoutEnergyTasksAndCountsTheLoginTwice) {
    ASSERT_TRUE(tasks().IsEnabled());
    EXPECT_EQ(Ids(tasks().Daily()->Tasks), (std::vector<int>{1, 2, 4, 5}));   // the energy task left out
    EXPECT_EQ(Ids(tasks().Weekly()->Tasks), (std::vector<int>{11, 12}));
    // Once by the activation, once more because the activity is enabled after it; capped at 1.
    EXPECT_EQ(Progress(true, 1), 1);
    EXPECT_EQ(Progress(false, 11), 2);
    EXPECT_EQ(tasks().Weekly()->ActiveTime, LocalSeconds(2027, 3, 22));   // this week's Monday
    EXPECT_EQ(tasks().dailyProgressRewards[4], "3,500;2,50");
}

// While the story waits at its last chapter, story tasks leave the day's list and energy tasks stay.
TEST_F(LiveopsTasks, AStoryWaitingAtItsLastChapterSwapsTheExcludedKind) {
    LoadRows("LegendTaskInfo", "r|6|p|Tasks/six.json||||||||0||0|0|0|0|0\n");
    m_config["MaxChapter"] = "6";
    ChangeJsonConfigModel waiting;
    waiting.isToBeContinue = true;
    TaskManager::Instance().curJsonModel = std::make_shared<const ChangeJsonConfigModel>(waiting);
    LegendManager::Instance().CurPartInfo = LegendManager::_GetLegendPart(6);
    SetNow(LocalSeconds(2027, 3, 25, 0, 0, 5));
    tasks().OnNewDay();
    EXPECT_EQ(Ids(tasks().Daily()->Tasks), (std::vector<int>{1, 2, 3, 4}));
    TaskManager::Instance().curJsonModel = nullptr;
    LegendManager::Instance().CurPartInfo = nullptr;
    SetNow(LocalSeconds(2027, 3, 26, 0, 0, 5));
    tasks().OnNewDay();
    EXPECT_EQ(Ids(tasks().Daily()->Tasks), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(LiveopsTasks, CountsStayBetweenZeroAndTheTargetAndItemsCreditedCountToo) {
    const struct {
        int num;
        int expected;
    } steps[] = {{2, 2}, {5, 3}, {-1, 2}, {-10, 0}};
    for (const auto& s : steps) {
        tasks().DoTask(TaskActivity::TaskType::MergeAction, s.num);
        EXPECT_EQ(Progress(true, 2), s.expected) << s.num;
    }
    // Gems credited anywhere count through the save's task link.
    user().AddItem(static_cast<int>(ItemType::diamond), 5);
    EXPECT_EQ(Progress(true, 4), 5);
}

TEST_F(LiveopsTasks, SixtyOneSecondsOfPlayCountOneOnlineMinuteAndALongFrameOnlyOne) {
    RunFor(59.0);
    EXPECT_EQ(Progress(false, 12), 0);
    RunFor(2.0);
    EXPECT_EQ(Progress(false, 12), 1);
    Frame(200.f);   // one long frame: one minute, the rest dropped
    EXPECT_EQ(Progress(false, 12), 2);
}

TEST_F(LiveopsTasks, PointsComeFromClaimedTasksAndOpenMilestones) {
    tasks().DoTask(TaskActivity::TaskType::MergeAction, 3);
    EXPECT_EQ(tasks().GetTotalPoints(true), 0);   // finished, not claimed
    EXPECT_EQ(tasks().GetRedPointNum(), 2);
    EXPECT_TRUE(tasks().HasClaim(true));
    EXPECT_FALSE(tasks().HasProcessPoint(true));
    Claim(true, 1);
    Claim(true, 2);
    EXPECT_EQ(tasks().GetTotalPoints(true), 40);
    EXPECT_EQ(tasks().GetRedPointNum(), 0);
    EXPECT_TRUE(tasks().HasProcessPoint(true));
    tasks().ClaimRewardProcess(true, 1);
    EXPECT_TRUE(tasks().HasProcessPoint(true));   // milestone 2 still open
    tasks().ClaimRewardProcess(true, 2);
    EXPECT_FALSE(tasks().HasProcessPoint(true));
    EXPECT_FALSE(tasks().HasClaim(true));
    EXPECT_EQ(tasks().Daily()->ClaimStatus, (1 << 1) | (1 << 2));
}

TEST_F(LiveopsTasks, TheListShowsClaimableFirstThenByFillThenClaimedWithTiesById) {
    DataTables::Main().DestroyDataTable("GameTask");
    LoadRows("GameTask",
             "r|1|1|21|4|a|0|3,1|10\nr|2|1|21|2|b|0|3,1|10\nr|3|1|22|10|c|0|3,1|10\nr|4|1|1|1|d|0|3,1|10\nr|5|1|5|1|e|0|3,1|10\n");
    GameTaskModel list;
    // 1: 2/4 half; 2: 2/2 claimable; 3: 5/10 half; 4: claimed; 5: 0/1.
    list.Tasks = {{1, 2, false}, {2, 2, false}, {3, 5, false}, {4, 1, true}, {5, 0, false}};
    EXPECT_EQ(Ids(TaskActivity::Sorted(list)), (std::vector<int>{2, 1, 3, 5, 4}));
}

TEST_F(LiveopsTasks, MidnightRenewsTheDailyListAndMondayTheWeeklyOneAlsoAcrossTheSpringChange) {
    tasks().DoTask(TaskActivity::TaskType::MergeAction, 2);
    // Thursday: a new daily list, the same week.
    SetNow(LocalSeconds(2027, 3, 25, 0, 0, 5));
    tasks().OnNewDay();
    EXPECT_EQ(Progress(true, 2), 0);
    EXPECT_EQ(Progress(false, 11), 3);
    // Sunday 28 March the clocks go forward, so this week is an hour short of seven days: the
    // weekly list still turns over at Monday's midnight.
    SetNow(LocalSeconds(2027, 3, 29, 0, 0, 5));
    ASSERT_LT(LocalSeconds(2027, 3, 29) - LocalSeconds(2027, 3, 22), 7 * 86400);
    tasks().OnNewDay();
    EXPECT_EQ(tasks().Weekly()->ActiveTime, LocalSeconds(2027, 3, 29));
    EXPECT_EQ(Progress(false, 11), 1);   // a fresh list, with this day's login
}

TEST_F(LiveopsTasks, ListsSurviveARestartAndTasksWithoutARowAreDropped) {
    tasks().DoTask(TaskActivity::TaskType::MergeAction, 2);
    RunFor(0.5);
    Restart();
    ProxyManager::Instance().InitProxy();
    DataTables::Main().DestroyDataTable("GameTask");
    LoadRows("GameTask", "r|1|1|1|1|Log in|0|3,50|20\nr|11|2|1|7|Log in seven days|0|2,20|40\nr|12|2|11|2|Online|0|3,30|60\n");
    registry().Initial();
    EXPECT_EQ(Ids(tasks().Daily()->Tasks), (std::vector<int>{1}));
    EXPECT_EQ(Progress(false, 11), 3);   // two logins before, one at this start
}

} // namespace brindle::test
