#include "LiveopsFixture.h"

#include "game/liveops/DailyTaskClaims.h"

#include "engine/io/KeyValueStore.h"

#include <sys/wait.h>
#include <unistd.h>

namespace brindle::test {

class LiveopsTaskClaims : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        registry().Initial();
        m_coins = user().ItemCount(ItemType::coin);
    }
    // Ends this run without a quit or a flush, as a kill does, after `work` ran in a copy of it.
    void KillAfter(const std::function<void()>& work) {
        RunFor(0.5);
        const pid_t pid = ::fork();
        if (pid == 0) {
            work();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        KeyValueStore::Instance().Close();
        ProxyManager::Instance().ClearForTests();
        ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
        ProxyManager::Instance().InitProxy();
        registry().Initial();
    }
    int Points() const { return user().ItemCount(TaskActivity::kPointsItem); }
    int m_coins = 0;
};

// Killed in mid-flight: the claim is kept and the next start pays the reward and the points once.
TEST_F(LiveopsTaskClaims, AKilledClaimIsKeptAndPaidOnceAtTheNextStart) {
    KillAfter([] { DailyTaskClaims::ClaimTask(1, true); });
    EXPECT_TRUE(tasks().Daily()->FindTask(1)->Claimed);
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
    EXPECT_FALSE(Grants::Settle(claim.reward));
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 50);
    EXPECT_EQ(tasks().GetTotalPoints(true), 20);   // the row's points count toward its list
}

TEST_F(LiveopsTaskClaims, AMilestoneIsMarkedOnTheListOfTheTapAndOwedBeforeItsDialog) {
    tasks().DoTask(TaskActivity::TaskType::MergeAction, 3);
    DailyTaskClaims::ClaimTask(1, true);
    DailyTaskClaims::ClaimTask(2, true);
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
    EXPECT_TRUE(DailyTaskClaims::ClaimMilestone(true, 1).claimed);
    EXPECT_EQ(Grants::SettleAll(), 2);
    EXPECT_EQ(user().ItemCount(ItemType::coin), coins + 100);                  // "3,100" of milestone 1
    EXPECT_EQ(user().ItemCount(ItemType::diamond), gems + 10);                 // "2,10" of milestone 2
}

} // namespace brindle::test
