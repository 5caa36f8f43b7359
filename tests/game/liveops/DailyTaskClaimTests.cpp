/*
 * Checks that claiming a task or a milestone marks it on its list at once, while what it pays is
 * only owed and reaches the player when its grant is settled. A task claim yields up to two
 * grants, one for the reward and one for the points item, and settling one leaves the other owed.
 * Milestones are measured against the points of the claimed tasks of their own list, daily or
 * weekly, so they open without any grant being settled.
 */
#include "LiveopsFixture.h"

#include "game/liveops/DailyTaskClaims.h"

#include "engine/io/KeyValueStore.h"

namespace brindle::test {

class LiveopsTaskClaims : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        registry().Initial();
        m_coins = user().ItemCount(ItemType::coin);
    }
    int Points() const { return user().ItemCount(TaskActivity::kPointsItem); }
    int m_coins = 0;
};

// Killed in mid-flight: the claim is kept and the next start pays the reward and the points once.
TEST_F(LiveopsTaskClaims, AKilledClaimIsKeptAndPaidOnceAtTheNextStart) {
    KillAfter([] { DailyTaskClaims::ClaimTask(1, true); });
    EXPECT_TRUE(tasks().Daily()->FindTask(1)->Claimed);
    // Two grants came back from the store, 50 coins and 20 points; the claim ran in a forked copy,
    // so this process's memory could not have supplied them.
    EXPECT_EQ(Grants::Owed().size(), 2u);
    EXPECT_EQ(Grants::SettleAll(), 2);
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 50);
    EXPECT_EQ(Points(), 20);
    EXPECT_FALSE(DailyTaskClaims::ClaimTask(1, true).claimed);   // claimed already
}

TEST_F(LiveopsTaskClaims, EachFlightSettlesItsOwnOweAndUnfinishedTasksPayNothing) {
    EXPECT_FALSE(DailyTaskClaims::ClaimTask(2, true).claimed);   // 0 of 3 merges
    EXPECT_FALSE(DailyTaskClaims::ClaimTask(99, true).claimed);
    const auto claim = DailyTaskClaims::ClaimTask(1, true);
    ASSERT_TRUE(claim.claimed);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins);   // nothing before the flights land
    EXPECT_TRUE(Grants::Settle(claim.points));
    EXPECT_EQ(Points(), 20);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins);
    EXPECT_TRUE(Grants::Settle(claim.reward));
    // A second settle of the same grant returns false and credits nothing, so the balance below is
    // up by 50 and not 100.
    EXPECT_FALSE(Grants::Settle(claim.reward));
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 50);
    EXPECT_EQ(tasks().GetTotalPoints(true), 20);   // the row's points count toward its list
}

// A row without a reward item still records its claim and pays its points.
TEST_F(LiveopsTaskClaims, ATaskWithoutARewardItemRecordsTheClaimAndPaysItsPoints) {
    DataTables::Main().DestroyDataTable("GameTask");
    LoadRows("GameTask", "r|1|1|1|1|Log in|0||20\nr|11|2|1|7|Log in seven days|0|2,20|40\n");
    const auto claim = DailyTaskClaims::ClaimTask(1, true);
    ASSERT_TRUE(claim.claimed);
    EXPECT_EQ(claim.reward, Grants::kNone);
    EXPECT_TRUE(tasks().Daily()->FindTask(1)->Claimed);
    EXPECT_EQ(Grants::SettleAll(), 1);
    EXPECT_EQ(Points(), 20);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins);
}

TEST_F(LiveopsTaskClaims, AMilestoneIsMarkedOnTheListOfTheTapAndOwedBeforeItsDialog) {
    tasks().DoTask(TaskActivity::TaskType::MergeAction, 3);
    DailyTaskClaims::ClaimTask(1, true);
    DailyTaskClaims::ClaimTask(2, true);
    // Settled before the balances are read, so the 50 coins and 5 gems of the two tasks stay out
    // of the milestone sums, and the count of 2 further down is the milestones' alone.
    Grants::SettleAll();
    const int coins = user().ItemCount(ItemType::coin);
    const int gems = user().ItemCount(ItemType::diamond);
    EXPECT_FALSE(DailyTaskClaims::ClaimMilestone(true, 3).claimed);    // 40 of 60 points
    EXPECT_FALSE(DailyTaskClaims::ClaimMilestone(false, 1).claimed);   // the weekly list has none
    const auto claim = DailyTaskClaims::ClaimMilestone(true, 2);
    ASSERT_TRUE(claim.claimed);
    // Marked at once on the daily list, whichever tab shows when its flight ends.
    EXPECT_TRUE(tasks().Daily()->IsMilestoneClaimed(2));
    EXPECT_FALSE(tasks().Weekly()->IsMilestoneClaimed(2));
    EXPECT_FALSE(DailyTaskClaims::ClaimMilestone(true, 2).claimed);
    // Milestones need no order: the first is still open after the second was taken.
    EXPECT_TRUE(DailyTaskClaims::ClaimMilestone(true, 1).claimed);
    EXPECT_EQ(Grants::SettleAll(), 2);
    EXPECT_EQ(user().ItemCount(ItemType::coin), coins + 100);                  // "3,100" of milestone 1
    EXPECT_EQ(user().ItemCount(ItemType::diamond), gems + 10);                 // "2,10" of milestone 2
}

TEST_F(LiveopsTaskClaims, MilestonesOpenAtTwentyPointStepsUpToTheHundred) {
    tasks().DoTask(TaskActivity::TaskType::Login, 5);
    tasks().DoTask(TaskActivity::TaskType::Online, 2);
    const struct {
        int taskId;   // claimed before the row is checked
        std::vector<bool> open;
    } steps[] = {{0, {false, false, false, false, false}},
                 {11, {true, true, false, false, false}},   // 40 points
                 {12, {true, true, true, true, true}}};     // 100 points
    // Claims add up from row to row: 40 points, then 40 + 60 = 100. Milestone k opens at 20 * k
    // points, so 40 opens the first two and 100 opens all five.
    for (const auto& step : steps) {
        if (step.taskId) ASSERT_TRUE(DailyTaskClaims::ClaimTask(step.taskId, false).claimed);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(DailyTaskClaims::CanClaimMilestone(false, k), step.open[k - 1]) << step.taskId << " " << k;
    }
    // The last milestone can be taken with the four before it unclaimed, and its two items share
    // one grant.
    const auto last = DailyTaskClaims::ClaimMilestone(false, DailyTaskClaims::kLastMilestone);
    ASSERT_TRUE(last.claimed);
    EXPECT_EQ(last.rewards.size(), 2u);   // "3,1000;2,100"
    EXPECT_TRUE(Grants::IsOwed(last.grant));
    EXPECT_TRUE(tasks().Weekly()->IsMilestoneClaimed(5));
}

} // namespace brindle::test
