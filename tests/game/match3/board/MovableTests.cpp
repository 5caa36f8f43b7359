// Movable blockers: the stages each hit wears off, what each stage counts, and the mussels and
// ring boxes that open and close with the player's moves.
#include "../BoardFixture.h"

#include "game/match3/board/LevelSource.h"

namespace brindle::test {

namespace {
// Turns one cell of the level record into a blocker; index is x + y * width. The type field is a
// plain int that puzzle cells use as well, so recordClass has to change with it or the number
// would be read as another kind.
void Movable(PuzzleLevel& level, int index, MovableBlockType type) {
    level.tiles[size_t(index)]->recordClass = LevelTileClass::MovableBlock;
    level.tiles[size_t(index)]->type = int(type);
}
// Each stage has a counter of its own: what is counted for Coffee2 does not show under Coffee.
int Counted(const PuzzleGame& game, MovableBlockType type) { return game.gameState.collectedMovableBlocks[size_t(type)]; }
// Four colours on diagonals: no line forms however the two right columns drop.
constexpr const char* kTall = "BGOP / GOPB / OPBG / PBGO / BGOP";
// Index 19 on a board 4 wide, which is cell (3, 4).
constexpr int kCorner = 3 + 4 * 4;   // bottom right
} // namespace

// Drives blockers without real swaps: HitBeside sets off one candy, then EndTurn settles the board
// under a chosen kind of move. A second hit on the same blocker wears off another stage only after
// the board has settled in between.
class MovableTest : public BoardTest {
protected:
    // A hit beside the blocker: the candy at (x, y) explodes as a matched candy would.
    void HitBeside(int x, int y) {
        Tile* candy = game.GetTile(x, y);
        // On failure this leaves only the helper; the test that called it carries on.
        ASSERT_NE(candy, nullptr) << x << "," << y;
        game.ExplodeTiles(PuzzleGame::ExplosionData{{candy}, ExplosionType::Match});
    }
    // The board settles after a move of that kind.
    void EndTurn(OperationType operation) {
        // The kind of move has to be set before the board settles, since the settling reads it to
        // decide whether mussels and ring boxes change.
        game.operaType = operation;
        game.ApplyGravity(0.f);
        ASSERT_TRUE(PuzzleRunner::Settle(game));
    }
};

// Each row: the blocker placed at the bottom-right corner, how many hits (one per cascade step)
// take it off the board, and what it has counted by then.
struct StageCase {
    const char* name;
    MovableBlockType placed;
    int hits;
    std::vector<std::pair<MovableBlockType, int>> counts;
};

// Runs each blocker through its stages, one stage per settled step. Three steps take at most three
// of the five candies in column 2 and of the four above the corner, so there is a candy to hit
// even if nothing new drops in.
TEST_F(MovableTest, EachHitWearsOneStageOffAndCountsIt) {
    using M = MovableBlockType;
    const StageCase kCases[] = {
        {"coffee fills, foams and goes", M::Coffee, 3, {{M::Coffee, 1}, {M::Coffee2, 1}, {M::Coffee3, 1}}},
        {"a flower loses its dome, then blooms away", M::Flower, 2, {{M::Flower, 1}, {M::Flower2, 1}}},
        {"a cushion counts its torn stage twice", M::Cushion, 2, {{M::Cushion, 0}, {M::Cushion2, 2}}},
        {"a mirror goes at once", M::Mirror, 1, {{M::Mirror, 1}}},
    };
    for (const StageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Open(kTall, 1, [&](PuzzleLevel& level) { Movable(level, kCorner, c.placed); });
        for (int hit = 0; hit < c.hits; ++hit) {
            ASSERT_NE(game.GetTile(3, 4), nullptr) << "gone after " << hit << " hits";
            ASSERT_EQ(game.GetTile(3, 4)->kind, TileKind::MovableBlock);
            // The cells left of and above the corner are the two neighbours the blocker has on the
            // board.
            HitBeside(2, 4);
            HitBeside(3, 3);   // a second hit in the same step wears nothing more
            EndTurn(OperationType::None);
        }
        // Leaves time for a removal that is still playing out before the cell is looked at.
        Step(1.f);
        const Tile* left = game.GetTile(3, 4);
        // The cell may be empty or hold a candy that dropped in; only a blocker still standing
        // there is a failure.
        EXPECT_TRUE(!left || left->kind != TileKind::MovableBlock) << "still there after " << c.hits << " hits";
        for (auto [kind, n] : c.counts) EXPECT_EQ(Counted(game, kind), n) << int(kind);
    }
}

// The flower's goal names the stage that was placed, yet it is met only when the second stage
// goes. The cushion's goal names Cushion2 and asks for 2, which a single cushion supplies.
TEST_F(MovableTest, AFlowerOrCushionGoalIsMetByTheStageTheBoardCounts) {
    using M = MovableBlockType;
    for (auto [placed, goal, amount] : {std::tuple{M::Flower, M::Flower, 1}, std::tuple{M::Cushion, M::Cushion2, 2}}) {
        Open(kTall, 1, [&](PuzzleLevel& level) {
            Movable(level, kCorner, placed);
            level.goals.push_back(PuzzleGoal{GoalClass::MovablePuzzle, int(goal), amount});
        });
        HitBeside(2, 4);
        EndTurn(OperationType::None);
        // By now the flower has added one to its first stage's counter, the very number the goal
        // asks for, and the goal must still be open.
        EXPECT_FALSE(game.Level().GoalComplete(game.gameState)) << "one stage is left";
        HitBeside(3, 3);
        EndTurn(OperationType::None);
        Step(1.f);
        EXPECT_TRUE(game.Level().GoalComplete(game.gameState)) << int(placed);
    }
}

TEST_F(MovableTest, ABurstCushionLaysCottonAroundItCutAtTheBoardsEdge) {
    Open(kTall, 1, [](PuzzleLevel& level) {
        // Starting from the torn stage, a single hit is enough to burst it.
        Movable(level, kCorner, MovableBlockType::Cushion2);
        level.goals.push_back(PuzzleGoal{GoalClass::Element, int(ElementType::Cotton), 1});
    });
    HitBeside(2, 4);
    Step(1.5f);
    int cotton = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            if (game.LevelTile(x, y)->elementType == ElementType::Cotton) {
                ++cotton;
                // Round the corner (3, 4) the block spans x 2 to 4 and y 3 to 5; the board ends at
                // x 3 and y 4.
                EXPECT_TRUE(x >= 2 && y >= 3) << x << "," << y << " is outside the 3 x 3 block";
            }
    EXPECT_EQ(cotton, 4) << "a corner cuts the block to 2 x 2";
    // The goal began at 1 and four cells were added, which makes 5.
    EXPECT_EQ(game.Level().goals.back().amount, 5) << "each new cotton cell raises the cotton goal";
}

TEST_F(MovableTest, AClosedMusselTakesNoHitAndOpensAfterTheNextSwap) {
    // Swapping the green onto the bottom row's end makes three reds well away from the mussel.
    Open("vvvv / BOP? / OPYB / PYBO / RRGR", 1, [](PuzzleLevel& level) {
        Movable(level, 3, MovableBlockType::PearlMussel1);
        level.goals.push_back(PuzzleGoal{GoalClass::Obstacle, int(ObstacleType::Pearl), 1});
    });
    // Opening changes blockType on the same tile, so this pointer stays good for the comparisons
    // until the mussel is taken off the board.
    const Tile* mussel = game.GetTile(3, 0);
    HitBeside(2, 0);
    EXPECT_EQ(game.GetTile(3, 0), mussel) << "a closed mussel is not damaged";
    game.ApplyGravity(0.f);
    ASSERT_TRUE(PuzzleRunner::Settle(game));
    // The settling after the hit must leave it shut, or the swap below would prove nothing.
    ASSERT_EQ(mussel->blockType, int(MovableBlockType::PearlMussel1)) << "a fall is no move of the player's";
    Swap(2, 3, 3, 3);
    ASSERT_TRUE(PuzzleRunner::Settle(game));
    Step(0.5f);
    ASSERT_EQ(game.GetTile(3, 0), mussel);
    EXPECT_EQ(mussel->blockType, int(MovableBlockType::PearlMussel2)) << "the player's move opens it";
    HitBeside(3, 1);
    // An open mussel goes at the first hit, and its pearl is counted because the level has a goal
    // for pearls.
    EXPECT_EQ(game.GetTile(3, 0), nullptr);
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::Pearl)], 1);
}

// A mussel flips at the end of each of the player's moves, so two swaps open and close it. A ring
// box opens by a hit and skips the end of that same move: hit before the second swap, it closes
// only with the click.
TEST_F(MovableTest, MusselsAndRingBoxesChangeOnlyAtTheEndOfThePlayersMoves) {
    Open("BGOP / GOPB / OPBG", 1, [](PuzzleLevel& level) {
        Movable(level, 0, MovableBlockType::PearlMussel1);
        Movable(level, 3, MovableBlockType::PearlMussel1);
        level.tiles[3]->coverType = CoverType::IceCube;   // under ice it stays shut
        Movable(level, 11, MovableBlockType::RingBox1);
    });
    const Tile* mussel = game.GetTile(0, 0);
    const Tile* iced = game.GetTile(3, 0);
    const Tile* box = game.GetTile(3, 2);
    EndTurn(OperationType::Booster);
    EXPECT_EQ(mussel->blockType, int(MovableBlockType::PearlMussel1)) << "a booster is no move of the player's";
    EndTurn(OperationType::Swap);
    EXPECT_EQ(mussel->blockType, int(MovableBlockType::PearlMussel2));
    EXPECT_EQ(iced->blockType, int(MovableBlockType::PearlMussel1));
    HitBeside(2, 2);
    EXPECT_EQ(box->blockType, int(MovableBlockType::RingBox2)) << "a hit opens the box";
    EndTurn(OperationType::Swap);
    EXPECT_EQ(box->blockType, int(MovableBlockType::RingBox2)) << "open to the end of the move that opened it";
    EXPECT_EQ(mussel->blockType, int(MovableBlockType::PearlMussel1));
    EndTurn(OperationType::Click);
    EXPECT_EQ(box->blockType, int(MovableBlockType::RingBox1)) << "closed at the end of the next move";
}

TEST_F(MovableTest, APearlOrRingNoGoalWantsVanishesUncounted) {
    // The box is placed already open, so the one hit takes the ring itself instead of opening the
    // lid.
    Open("BGOP / GOPB / OPBG", 1, [](PuzzleLevel& level) { Movable(level, 11, MovableBlockType::RingBox2); });
    HitBeside(2, 2);
    EXPECT_EQ(game.GetTile(3, 2), nullptr);
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::Ring)], 0);
    EXPECT_TRUE(Played("ring"));
}

// The map holds two cells marked a, which sets the most a goal can ask for. Two cushions at 2 each
// give 4, so a goal of 4 passes and 5 is refused. A blocker placed as Coffee2 has its first stage
// behind it, so a goal for Coffee could not be met.
TEST(MovableGoals, TheContentCheckRefusesAGoalTheBoardNeverCounts) {
    const struct {
        const char* legend;
        const char* goal;
        bool accepted;
    } kCases[] = {
        {"movable Flower", "goal Movable Flower 2", true},
        {"movable Cushion", "goal Movable Cushion2 4", true},
        {"movable Cushion", "goal Movable Cushion 2", false},
        {"movable Cushion", "goal Movable Cushion2 5", false},
        {"movable Coffee2", "goal Movable Coffee 1", false},
        {"movable PearlMussel1", "goal Movable PearlMussel2 1", false},
        {"movable PearlMussel1", "goal Red 5", false},
        {"movable RingBox1", "goal Obstacle Ring 2", true},
    };
    for (const auto& c : kCases) {
        const std::string source = std::string("level 4\nmoves 12\ncolors Red Blue Green\n") + c.goal +
                                   "\nboard\n  ???\n  ?a?\n  ?a?\nlegend\n  a ? " + c.legend + "\n";
        PuzzleLevel level;
        std::vector<std::string> errors;
        // Every row has to compile, refused ones too, because the verdict under test comes from
        // CheckShipped alone. The message is built only on failure, so front() is not called on an
        // empty list after a success.
        ASSERT_TRUE(LevelSource::Compile(source, "4.level", level, errors)) << errors.front();
        EXPECT_EQ(LevelSource::CheckShipped(level, "4.level", errors), c.accepted) << c.legend << " / " << c.goal;
    }
}

TEST(LevelLegend, ALetterGivenTwiceIsRefused) {
    const std::string source = "level 4\nmoves 12\ncolors Red Blue Green\ngoal Red 5\nboard\n  ?a?\nlegend\n  a ? cover Chain\n  a ? movable Flower\n";
    PuzzleLevel level;
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelSource::Compile(source, "4.level", level, errors));
    // This has to stop the test when the list is empty, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("given twice"), std::string::npos) << errors.front();
}

} // namespace brindle::test
