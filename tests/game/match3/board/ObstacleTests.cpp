/*
 * Hits blockers, floors, covers and curtains and reads back what wears off, what is counted and
 * when. A test opens a small board from text, changes cells of the level record in the callback
 * given to Open, then sets off single candies by hand or plays a real swap. Settling the board
 * between hits matters: it drops candies into the emptied cells, lets a blocker be hit again and
 * runs what happens at the end of a turn. Later groups build on the same fixture and add whole
 * moves, collected perfume and hairdryers.
 */
#include "../BoardFixture.h"

namespace brindle::test {

namespace {
// Works on the level record, with index as x + y * width. The colour matters for a kind that
// answers to one, such as MixedCarton; the other callers leave it at the default.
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
    // Settles the board, which also closes the current step: a blocker that took its hit can be
    // hit again, and a full hairdryer goes off.
    void Fall() {
        game.ApplyGravity(0.f);
        ASSERT_TRUE(PuzzleRunner::Settle(game));
    }
};

// The box stands at index 10, cell (1, 3), under three candies. Each hit at (1, 2) uses one of
// them, so three belts can be worn off without any refill.
TEST_F(ObstacleTest, ABoxLosesOneBeltEachStepAndCountsItsGoalOnce) {
    Open("BRY / GPO / BRY / GXO", 1, [](PuzzleLevel& level) {
        Block(level, 1 + 3 * 3, SpecialBlockType::Carton3);
        level.goals.push_back(PuzzleGoal{GoalClass::SpecialPuzzle, int(SpecialBlockType::Carton), 1});
    });
    // The tile stays the same while its blockType steps down, so the pointer can be kept. After
    // the last hit the cell is asked instead, since the tile is gone.
    const Tile* box = game.GetTile(1, 3);
    Hit(1, 2);
    Hit(0, 3);   // a second hit in the same step does nothing
    EXPECT_EQ(box->blockType, int(SpecialBlockType::Carton2));
    Fall();
    Hit(1, 2);
    EXPECT_EQ(box->blockType, int(SpecialBlockType::Carton));
    Fall();
    // Two belts are off and nothing is counted yet; the goal's counter moves only when the box
    // itself goes.
    EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(SpecialBlockType::Carton)], 0);
    Hit(1, 2);
    EXPECT_EQ(game.GetTile(1, 3), nullptr);
    EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(SpecialBlockType::Carton)], 1);
}

// Unlike the box with belts, each layer adds one to the counter of its own kind, and it does so
// without any goal asking for it.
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
    // Opens the same board afresh, so the blast half starts with the coloured box back in place.
    auto open = [&] { Open("BRY / GXO", 1, [](PuzzleLevel& level) { Block(level, 1 + 3, SpecialBlockType::MixedCarton, PuzzleColor::Red); }); };
    open();
    Hit(0, 1);   // green beside it
    EXPECT_NE(game.GetTile(1, 1), nullptr);
    // No settling is needed before this hit, because the green one beside the box wore nothing
    // off.
    Hit(1, 0);   // red beside it
    EXPECT_EQ(game.GetTile(1, 1), nullptr);
    open();
    Hit(0, 1, ExplosionType::Bomb);
    EXPECT_NE(game.GetTile(1, 1), nullptr) << "a blast beside it is a neighbour of another colour";
    // Here the box itself is the tile that explodes, and its colour no longer matters.
    game.ExplodeTiles(PuzzleGame::ExplosionData{{game.GetTile(1, 1)}, ExplosionType::Bomb});
    EXPECT_EQ(game.GetTile(1, 1), nullptr) << "a blast on it opens it";
}

TEST_F(ObstacleTest, AThreeLayerFloorCountsEachLayer) {
    Open("BRY / GPO", 1, [](PuzzleLevel& level) { level.tiles[1]->elementType = ElementType::Board3; });
    Hit(1, 0);
    EXPECT_EQ(game.LevelTile(1, 0)->elementType, ElementType::Board2);
    // One hit takes off one layer, and all three counters stand at 1 after it.
    for (auto kind : {ElementType::Board3, ElementType::Board2, ElementType::Board}) EXPECT_EQ(game.gameState.collectedElements[int(kind)], 1);
}

TEST_F(ObstacleTest, ThickGrassThinsThenGoesAndEachHitTossesItsOwnTufts) {
    Open("BRY / GRO / BPR", 1, [](PuzzleLevel& level) { level.tiles[1 + 2 * 3]->elementType = ElementType::Grass2; });
    Hit(1, 2);
    EXPECT_EQ(game.LevelTile(1, 2)->elementType, ElementType::Grass);
    EXPECT_EQ(game.gameState.collectedElements[int(ElementType::Grass)], 0) << "thick grass counts only when it goes";
    // Brings the candy above down onto the grass; without one at (1, 2) the next hit would have
    // nothing to set off.
    Fall();
    Hit(1, 2);
    EXPECT_EQ(game.LevelTile(1, 2)->elementType, ElementType::None);
    EXPECT_EQ(game.gameState.collectedElements[int(ElementType::Grass)], 1);
    // The whole log is compared, so the order counts and any further effect would fail the test.
    EXPECT_EQ(game.flyEffectLog, (std::vector<int>{PuzzleGame::kFlyGrassThin, PuzzleGame::kFlyGrassGone}));
}

// One candy explodes between a chain on its left and ice on its right, so both covers see the very
// same neighbouring hit and differ only in how they take it.
TEST_F(ObstacleTest, ChainsBreakOnlyByADirectHitAndIceAlsoBesideAMatch) {
    Open("BRY / GPO", 1, [](PuzzleLevel& level) {
        level.tiles[0]->coverType = CoverType::Chain2;
        level.tiles[2]->coverType = CoverType::IceCube;
    });
    Hit(1, 0);   // between the chain and the ice
    EXPECT_EQ(game.LevelTile(0, 0)->coverType, CoverType::Chain2);
    // The ice is marked as breaking while its cover is still being cleared; its count is there
    // without any time passing.
    EXPECT_TRUE(game.LevelTile(2, 0)->coverBreaking);
    Hit(0, 0);   // on the chain: one link goes, the candy stays
    EXPECT_EQ(game.LevelTile(0, 0)->coverType, CoverType::Chain);
    // The chain takes the hit in the candy's place.
    EXPECT_NE(game.GetTile(0, 0), nullptr);
    EXPECT_EQ(game.gameState.collectedCovers[int(CoverType::IceCube)], 1);
}

} // namespace brindle::test

namespace brindle::test {

TEST_F(ObstacleTest, ACurtainFreesItsCellsBeforeItsRopeBreaksAndRollsUp) {
    // A curtain over the right column wants two red candies; the two reds on the left go to it.
    Open("RGBY / RBGG / BYOP", 1, [](PuzzleLevel& level) {
        // The curtain wants 2 reds and hangs over cells 3, 7 and 11, which are rows 0 to 2 of
        // column 3 on a board 4 wide. The cells are marked as covered too, one by one, in the next
        // line.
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
    // The checks fall at 0.75 s, 0.85 s and 1.35 s after the last red, on both sides of the 0.8 s
    // wait. The goal is still uncounted when the rope breaks and counted by the last check.
    Step(0.75f);
    EXPECT_FALSE(game.Drapes()[0].ropeBroken);
    Step(0.1f);
    EXPECT_TRUE(game.Drapes()[0].ropeBroken) << "the rope breaks 0.8 s later";
    EXPECT_EQ(game.gameState.collectedTopCovers[int(TopCoverType::Drape)], 0);
    Step(0.5f);
    EXPECT_EQ(game.gameState.collectedTopCovers[int(TopCoverType::Drape)], 1);
}

// The green and blue candies are hit while the reds stay untouched, so the curtain must still want
// its one red.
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

namespace brindle::test {

// Adds whole moves to the single hits, for obstacles that act once at the end of the player's
// move.
class TurnTest : public ObstacleTest {
protected:
    // A cover that is breaking can still hold its type, so it is left out of the count. A cell
    // without a record is passed over.
    int Covers(CoverType type) const {
        int n = 0;
        for (int y = 0; y < game.Height(); ++y)
            for (int x = 0; x < game.Width(); ++x)
                if (const PuzzleLevelTile* cell = game.LevelTile(x, y); cell && cell->coverType == type && !cell->coverBreaking) ++n;
        return n;
    }
    // A move that makes a match far from the obstacles, played to its end.
    void MoveElsewhere() {
        // Swaps the red at (2, 3) with the yellow above it, which completes R R R on row 2. It
        // fits kTurnBoard only, and only while those cells are as opened.
        Swap(2, 3, 2, 2);
        ASSERT_TRUE(PuzzleRunner::Settle(game));
    }
};

// Rows 2 and 3 hold the swap that matches three reds on row 2; the rest never matches.
constexpr const char* kTurnBoard = "vvvvvv / BGOBGO / OBGOBG / RRYBGB / GOROBG / BGOBGO";

TEST_F(TurnTest, OneCloudSpreadsAMoveAndNoneAfterAMoveThatBrokeOne) {
    Open(kTurnBoard, 3, [](PuzzleLevel& level) { level.tiles[0]->coverType = CoverType::Cloud; });
    EXPECT_EQ(Covers(CoverType::Cloud), 1);
    MoveElsewhere();
    EXPECT_EQ(Covers(CoverType::Cloud), 2);
    // A move that breaks a cloud: no spreading after it.
    const int clouds = Covers(CoverType::Cloud);
    for (int y = 0; y < game.Height(); ++y)
        for (int x = 0; x < game.Width(); ++x)
            if (const PuzzleLevelTile* cell = game.LevelTile(x, y); cell && cell->coverType == CoverType::Cloud && y == 0 && x == 0)
                game.ExplodeTiles(PuzzleGame::ExplosionData{{game.GetTile(x, y)}, ExplosionType::Match});
    // One of the two clouds was broken, which leaves 1. If the cloud also spread after this move
    // there would be 2 again, and the check below would fail.
    PuzzleRunner::PlayOnHints(game, 1);
    EXPECT_LT(Covers(CoverType::Cloud), clouds);
}

TEST_F(TurnTest, ABalloonDriftsOncePerMove) {
    Open(kTurnBoard, 3, [](PuzzleLevel& level) { level.tiles[5 + 4 * 6]->coverType = CoverType::Balloon; });
    const int before = game.Index(5, 4);
    MoveElsewhere();
    // The balloon moves and leaves no copy behind.
    ASSERT_EQ(Covers(CoverType::Balloon), 1);
    int at = -1;
    for (int i = 0; i < 36; ++i)
        if (const PuzzleLevelTile* cell = game.LevelTile(i % 6, i / 6); cell && cell->coverType == CoverType::Balloon) at = i;
    EXPECT_NE(at, before);
    // The steps across and down must add up to 1, which rules out a diagonal move as well as a
    // longer one.
    EXPECT_EQ(std::abs(at % 6 - before % 6) + std::abs(at / 6 - before / 6), 1) << "to a neighbouring cell";
}

TEST_F(TurnTest, AMatchOnARugSpreadsItAndTheGoalCountsTheNewCells) {
    Open(kTurnBoard, 3, [](PuzzleLevel& level) {
        level.tiles[0 + 2 * 6]->elementType = ElementType::Rug;
        level.goals.push_back(PuzzleGoal{GoalClass::Element, int(ElementType::Rug), 4});
    });
    Swap(2, 3, 2, 2);   // reds at (0..2, 2), one of them on the rug
    // Long enough for the swap to land and match, but too short for gravity to start, so only this
    // one match is counted.
    Step(0.1f);
    EXPECT_EQ(game.gameState.collectedElements[int(ElementType::Rug)], 2);
    // One rug cell spread to the other two cells of the match: 1 + 2 = 3 on the board, of which
    // the 2 new ones count for the goal.
    EXPECT_EQ(game.Level().GetElementNum(ElementType::Rug), 3);
}

} // namespace brindle::test

namespace brindle::test {

namespace {
// Each call places one bottle and adds a goal for two, so a board set up this way still owes one
// more.
void Perfume(PuzzleLevel& level, int index) {
    level.tiles[size_t(index)]->recordClass = LevelTileClass::Gatherer;
    level.tiles[size_t(index)]->type = int(GathererType::Perfume);
    level.goals.push_back(PuzzleGoal{GoalClass::Gatherer, int(GathererType::Perfume), 2});
}
} // namespace

// The perfume starts in the top cell. Clearing the two candies under it lets it fall to (0, 2),
// the lowest cell of the column, where it is collected.
TEST_F(ObstacleTest, APerfumeIsCollectedAtItsColumnsBottomAndTheNextIsAskedFor) {
    Open("v / R / G / B", 4, [](PuzzleLevel& level) { Perfume(level, 0); });
    Hit(0, 1);
    Hit(0, 2);
    Fall();
    EXPECT_EQ(game.gameState.collectedGatherers[int(GathererType::Perfume)], 1);
    EXPECT_TRUE(game.NeedCreateCollectable()) << "one more is owed and none is on the board";
}

TEST_F(ObstacleTest, APerfumeAboveAGathererCellIsCollectedOnlyThere) {
    Open("R / G / B / O", 4, [](PuzzleLevel& level) {
        Perfume(level, 0);
        level.tiles[2]->puzzleTypeMask = PuzzleTypeMask::Gatherer;   // the third row
    });
    // Clears one cell, so the perfume comes down to the second row, directly above the gatherer
    // cell.
    Hit(0, 1);
    Fall();
    EXPECT_EQ(game.gameState.collectedGatherers[int(GathererType::Perfume)], 0) << "it stands above the gatherer cell";
    Hit(0, 2);
    Fall();
    EXPECT_EQ(game.gameState.collectedGatherers[int(GathererType::Perfume)], 1);
    EXPECT_NE(game.GetTile(0, 3), nullptr) << "the candy below the gatherer cell stays";
}

} // namespace brindle::test

namespace brindle::test {

namespace {
constexpr const char* kDryerBoard = "RGRGRG / GRGRGR / XBOYPO / RGRGRG / GRBOYB";
// The colour set here is the one the hairdryer collects, and the facing is stored in the cell's
// cloudDirection field.
void Hairdryer(PuzzleLevel& level, int index, int facing) {
    level.tiles[size_t(index)]->recordClass = LevelTileClass::SpecialBlock;
    level.tiles[size_t(index)]->type = int(SpecialBlockType::Hairdryer);
    level.tiles[size_t(index)]->color = PuzzleColor::Red;
    level.tiles[size_t(index)]->cloudDirection = facing;
}
} // namespace

TEST_F(ObstacleTest, AFullHairdryerBlowsItsLineAtTheNextTurnEnd) {
    Open(kDryerBoard, 2, [](PuzzleLevel& level) { Hairdryer(level, 2 * 6, 1); });
    const Tile* dryer = game.GetTile(0, 2);
    // The reds are gathered before any of them explodes, so the loop does not walk the board's
    // tiles while explosions change them.
    std::vector<Tile*> reds;
    for (Tile* t : game.Tiles())
        if (t && t->IsPuzzle() && t->color == PuzzleColor::Red) reds.push_back(t);
    // Rows 0, 1 and 3 hold three reds each and row 4 holds one, which makes the ten that fill the
    // hairdryer.
    ASSERT_EQ(reds.size(), 10u);
    for (Tile* red : reds) game.ExplodeTiles(PuzzleGame::ExplosionData{{red}, ExplosionType::Bomb});
    EXPECT_EQ(dryer->collectNum, 10);
    EXPECT_FALSE(Played("hairdryer")) << "it waits for the turn end";
    Fall();
    EXPECT_TRUE(Played("hairdryer"));
    // Blowing empties it, so it can collect again from zero.
    EXPECT_EQ(dryer->collectNum, 0);
    EXPECT_EQ(game.GetTile(0, 2), dryer) << "a hairdryer is never removed";
}

TEST_F(ObstacleTest, ACandyGoesToAWaitingCurtainBeforeAHairdryerOfItsColour) {
    Open(kDryerBoard, 2, [](PuzzleLevel& level) {
        Hairdryer(level, 2 * 6, 1);
        // The curtain wants two reds and three are hit: 2 go to it and 1 is left for the
        // hairdryer.
        level.extInfos.drapes.push_back(DrapeData{PuzzleColor::Red, 2, 0, {5 + 4 * 6}});
        level.tiles[5 + 4 * 6]->topCoverType = TopCoverType::Drape;
    });
    Hit(0, 0);
    Hit(2, 0);
    Hit(4, 0);
    EXPECT_EQ(game.Drapes()[0].remainCount, 0);
    EXPECT_EQ(game.GetTile(0, 2)->collectNum, 1) << "the third red, once the curtain had its two";
}

} // namespace brindle::test

namespace brindle::test {

// The goal asks for one bottle and one is already placed in the bottom cell, so none is owed when
// the generator has to fill the top.
TEST_F(ObstacleTest, AGeneratorAskedForPerfumeWhenNoneIsOwedDropsACandy) {
    // The goal entry names the perfume goal, which the board already holds its one bottle for.
    Open("v / R / G / B", 4, [](PuzzleLevel& level) {
        level.tiles[2]->recordClass = LevelTileClass::Gatherer;
        level.tiles[2]->type = int(GathererType::Perfume);
        level.goals.push_back(PuzzleGoal{GoalClass::Gatherer, int(GathererType::Perfume), 1});
        // Red has weight 0, so a draw by weight names the perfume entry, and the candy has to come
        // from what the generator does when that entry cannot be served.
        level.tiles[0]->genInfos = {{GeneratorType::Perfume, 1.f, true}, {GeneratorType::Red, 0.f, false}};
    });
    Hit(0, 0);
    Fall();
    ASSERT_NE(game.GetTile(0, 0), nullptr);
    EXPECT_TRUE(game.GetTile(0, 0)->IsPuzzle());
}

} // namespace brindle::test
