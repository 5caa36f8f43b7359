#include "../BoardFixture.h"

namespace brindle::test {

namespace {
void Block(PuzzleLevel& level, int index, SpecialBlockType type, PuzzleColor color = PuzzleColor::Blue) {
    level.tiles[size_t(index)]->recordClass = LevelTileClass::SpecialBlock;
    level.tiles[size_t(index)]->type = int(type);
    level.tiles[size_t(index)]->color = color;
}
} // namespace

class ObstacleTest : public BoardTest {
protected:
    // A match-kind hit on the candy at (x, y), as a matched candy's explosion would be.
    void Hit(int x, int y, ExplosionType type = ExplosionType::Match) {
        Tile* candy = game.GetTile(x, y);
        ASSERT_NE(candy, nullptr) << x << "," << y;
        game.ExplodeTiles(PuzzleGame::ExplosionData{{candy}, type});
    }
    void Fall() {
        game.ApplyGravity(0.f);
        ASSERT_TRUE(PuzzleRunner::Settle(game));
    }
};

TEST_F(ObstacleTest, ABoxLosesOneBeltEachStepAndCountsItsGoalOnce) {
    Open("BRY / GPO / BRY / GXO", 1, [](PuzzleLevel& level) {
        Block(level, 1 + 3 * 3, SpecialBlockType::Carton3);
        level.goals.push_back(PuzzleGoal{GoalClass::SpecialPuzzle, int(SpecialBlockType::Carton), 1});
    });
    const Tile* box = game.GetTile(1, 3);
    Hit(1, 2);
    Hit(0, 3);   // a second hit in the same step does nothing
    EXPECT_EQ(box->blockType, int(SpecialBlockType::Carton2));
    Fall();
    Hit(1, 2);
    EXPECT_EQ(box->blockType, int(SpecialBlockType::Carton));
    Fall();
    EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(SpecialBlockType::Carton)], 0);
    Hit(1, 2);
    EXPECT_EQ(game.GetTile(1, 3), nullptr);
    EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(SpecialBlockType::Carton)], 1);
}

TEST_F(ObstacleTest, ACarvingCountsEveryLayer) {
    Open("BRY / GPO / BRY / GXO", 1, [](PuzzleLevel& level) { Block(level, 1 + 3 * 3, SpecialBlockType::Carving3); });
    for (int step = 0; step < 3; ++step) {
        Hit(1, 2);
        Fall();
    }
    for (auto kind : {SpecialBlockType::Carving3, SpecialBlockType::Carving2, SpecialBlockType::Carving})
        EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(kind)], 1) << int(kind);
}

TEST_F(ObstacleTest, AColouredBoxOpensToItsOwnColourOrABlast) {
    auto open = [&] { Open("BRY / GXO", 1, [](PuzzleLevel& level) { Block(level, 1 + 3, SpecialBlockType::MixedCarton, PuzzleColor::Red); }); };
    open();
    Hit(0, 1);   // green beside it
    EXPECT_NE(game.GetTile(1, 1), nullptr);
    Hit(1, 0);   // red beside it
    EXPECT_EQ(game.GetTile(1, 1), nullptr);
    open();
    Hit(0, 1, ExplosionType::Bomb);
    EXPECT_NE(game.GetTile(1, 1), nullptr) << "a blast beside it is a neighbour of another colour";
    game.ExplodeTiles(PuzzleGame::ExplosionData{{game.GetTile(1, 1)}, ExplosionType::Bomb});
    EXPECT_EQ(game.GetTile(1, 1), nullptr) << "a blast on it opens it";
}

TEST_F(ObstacleTest, AThreeLayerFloorCountsEachLayer) {
    Open("BRY / GPO", 1, [](PuzzleLevel& level) { level.tiles[1]->elementType = ElementType::Board3; });
    Hit(1, 0);
    EXPECT_EQ(game.LevelTile(1, 0)->elementType, ElementType::Board2);
    for (auto kind : {ElementType::Board3, ElementType::Board2, ElementType::Board}) EXPECT_EQ(game.gameState.collectedElements[int(kind)], 1);
}

TEST_F(ObstacleTest, ChainsBreakOnlyByADirectHitAndIceAlsoBesideAMatch) {
    Open("BRY / GPO", 1, [](PuzzleLevel& level) {
        level.tiles[0]->coverType = CoverType::Chain2;
        level.tiles[2]->coverType = CoverType::IceCube;
    });
    Hit(1, 0);   // between the chain and the ice
    EXPECT_EQ(game.LevelTile(0, 0)->coverType, CoverType::Chain2);
    EXPECT_TRUE(game.LevelTile(2, 0)->coverBreaking);
    Hit(0, 0);   // on the chain: one link goes, the candy stays
    EXPECT_EQ(game.LevelTile(0, 0)->coverType, CoverType::Chain);
    EXPECT_NE(game.GetTile(0, 0), nullptr);
    EXPECT_EQ(game.gameState.collectedCovers[int(CoverType::IceCube)], 1);
}

} // namespace brindle::test

namespace brindle::test {

TEST_F(ObstacleTest, ACurtainFreesItsCellsBeforeItsRopeBreaksAndRollsUp) {
    // A curtain over the right column wants two red candies; the two reds on the left go to it.
    Open("RGBY / RBGG / BYOP", 1, [](PuzzleLevel& level) {
        level.extInfos.drapes.push_back(DrapeData{PuzzleColor::Red, 2, 0, {3, 7, 11}});
        for (int cell : {3, 7, 11}) level.tiles[size_t(cell)]->topCoverType = TopCoverType::Drape;
        level.goals.push_back(PuzzleGoal{GoalClass::TopCover, int(TopCoverType::Drape), 1});
    });
    EXPECT_TRUE(game.IsTileCoverCurtain(3, 1));
    Hit(3, 0);   // under the curtain: nothing happens to it
    EXPECT_NE(game.GetTile(3, 0), nullptr);
    Hit(0, 0);
    EXPECT_EQ(game.Drapes()[0].remainCount, 1);
    Hit(0, 1);
    EXPECT_FALSE(game.IsTileCoverCurtain(3, 1)) << "the cells are free at once";
    Step(0.75f);
    EXPECT_FALSE(game.Drapes()[0].ropeBroken);
    Step(0.1f);
    EXPECT_TRUE(game.Drapes()[0].ropeBroken) << "the rope breaks 0.8 s later";
    EXPECT_EQ(game.gameState.collectedTopCovers[int(TopCoverType::Drape)], 0);
    Step(0.5f);
    EXPECT_EQ(game.gameState.collectedTopCovers[int(TopCoverType::Drape)], 1);
}

TEST_F(ObstacleTest, ACandyOfAnotherColourNeverGoesToTheCurtain) {
    Open("RGBY / BBGR", 1, [](PuzzleLevel& level) {
        level.extInfos.drapes.push_back(DrapeData{PuzzleColor::Red, 1, 0, {3}});
        level.tiles[3]->topCoverType = TopCoverType::Drape;
    });
    Hit(1, 0);
    Hit(2, 0);
    EXPECT_EQ(game.Drapes()[0].remainCount, 1);
    EXPECT_TRUE(game.IsTileCoverCurtain(3, 0));
}

} // namespace brindle::test
