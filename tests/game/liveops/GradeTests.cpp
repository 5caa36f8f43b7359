/*
 * Checks how experience turns into grades: a check spends the next grade's experience, raises the
 * grade by one and leaves that grade's rewards owed under a tag of its own. Coins move only when
 * the grant is settled, which lets the reward survive a kill between the two.
 */
#include "../playerdata/PlayerDataFixture.h"

#include "game/liveops/GradeManager.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/UserProxy.h"

#include <sys/wait.h>
#include <unistd.h>

namespace brindle::test {

class LiveopsGrade : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        Grants::Attach();
        // Id League Name NameLocalId Exp Desc DescLocalId Rewards
        LoadRows("GradeInfo", "|1|1|g1|0|0|d|0|-1\n|2|1|g2|0|100|d|0|3,50;2,5\n|3|1|g3|0|200|d|0|3,70\n");
        ProxyManager::Instance().InitProxy();
        user().SetGrade(1);
        m_coins = user().ItemCount(ItemType::coin);
    }
    void TearDown() override {
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    static UserProxy& user() { return *ProxyManager::userProxy(); }
    static GradeManager& grades() { return GradeManager::Instance(); }
    int m_coins = 0;
};

TEST_F(LiveopsGrade, OneCheckRaisesOneGradeAndOwesItsRewardsUntilTheLastGrade) {
    // Enough for grade 2 (100) and grade 3 (200) with 40 over, so the two checks leave 240 and
    // then 40.
    user().AddExp(100 + 200 + 40);
    EXPECT_TRUE(grades().WillUpgrade(0));
    EXPECT_TRUE(grades().CheckAndUpgrade({}));
    EXPECT_EQ(user().Model().Grade, 2);
    EXPECT_EQ(user().Model().Exp, 240);
    const auto owed = Grants::OwedWithTag(GradeManager::GrantTag(2));
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins);   // nothing credited before the claim

    bool completed = false;
    // No frame runs between the check and the assertion, so the callback has to fire inside the
    // call.
    EXPECT_TRUE(grades().CheckAndUpgrade([&] { completed = true; }));
    EXPECT_TRUE(completed);
    EXPECT_EQ(user().Model().Grade, 3);
    EXPECT_EQ(user().Model().Exp, 40);
    // The last grade is never passed, however much experience there is.
    user().AddExp(10000);
    EXPECT_FALSE(grades().WillUpgrade(0));
    EXPECT_FALSE(grades().CheckAndUpgrade({}));
    EXPECT_EQ(user().Model().Grade, 3);

    EXPECT_EQ(Grants::SettleAll(), 2);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 50 + 70);
    EXPECT_EQ(GradeManager::GetDlgUserUpgradeURL("Normal", 1, 2, 7), "dlg/user/upgrade?Type=Normal&From=1&To=2&Grant=7");
}

// Killed after the grade rose and before the claim: the next start pays once, the grade kept.
TEST_F(LiveopsGrade, AKillBeforeTheClaimPaysOnceAtTheNextStart) {
    RunFor(1.0);
    // The child works on a copy of this process's memory, so its new grade can reach the parent
    // only through the store file.
    const pid_t pid = ::fork();
    if (pid == 0) {
        user().AddExp(100);
        grades().CheckAndUpgrade({});
        ::_exit(0);   // no quit, no flush
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent still holds grade 1 in memory; the proxies are dropped and rebuilt from the
    // reopened file, or the checks below would read that stale value.
    KeyValueStore::Instance().Close();
    ProxyManager::Instance().ClearForTests();
    ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
    ProxyManager::Instance().InitProxy();
    EXPECT_EQ(user().Model().Grade, 2);
    EXPECT_EQ(Grants::SettleAll(), 1);
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 50);
}

} // namespace brindle::test
