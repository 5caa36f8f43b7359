// The endless board's stage payout on a bare board controller (no scene, no screen): a stage is
// paid once however many scorings see it due before its payment starts, and the next stage is
// paid only when the score reaches it.
#include "../liveops/rewards/RewardsFixture.h"

#include "game/minigames/endless/EndlessManager.h"
#include "game/playerdata/Grants.h"

#include "engine/scene/World.h"

namespace brindle::test {

namespace {

class EndlessStages : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        ASSERT_TRUE(GameFramework::Instance().Config().ParseData(ReadWhole(SourceFile("content/minigames/GlobalConfig.txt"))));
        LoadRows("EndlessConfig", ReadWhole(SourceFile("content/tables/minigames/EndlessConfig.txt")));
        m_root = &World::Instance().Launcher().CreateRoot("EndlessBoard");
        m_board = &m_root->AddComponent<EndlessManager>();
    }
    void TearDown() override {
        m_root->Destroy();
        Frame();
        RewardsTest::TearDown();
    }
    static size_t StagesOwed() { return Grants::OwedWithTag(EndlessManager::kStageGrantTag).size(); }

    Node* m_root = nullptr;
    EndlessManager* m_board = nullptr;
};

} // namespace

TEST_F(EndlessStages, ScoringsCloseTogetherPayTheDueStageOnceAndTheNextOnlyWhenReached) {
    ASSERT_EQ(m_board->SCORE_STAGE, 100);
    m_board->currentScore = 95;
    // A hammer's strike and a clearing drop score before the first stage's payment starts.
    m_board->AddScore(10, {});
    m_board->AddScore(10, {});
    RunFor(2.0);
    EXPECT_EQ(m_board->rewardedTime, 1);
    EXPECT_EQ(StagesOwed(), 1u);

    // Short of the second stage nothing more is paid; reaching it pays it.
    m_board->AddScore(80, {});
    RunFor(2.0);
    EXPECT_EQ(m_board->currentScore, 195);
    EXPECT_EQ(m_board->rewardedTime, 1);
    EXPECT_EQ(StagesOwed(), 1u);
    m_board->AddScore(10, {});
    RunFor(2.0);
    EXPECT_EQ(m_board->rewardedTime, 2);
    EXPECT_EQ(StagesOwed(), 2u);
}

} // namespace brindle::test
