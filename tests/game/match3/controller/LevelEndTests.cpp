// The end of a normal level on a board stepped with drawing off: bonus time turns the moves left
// into specials at a pace set by how many are left, a tap skips it, the win comes once the board
// is quiet (a cascade in the middle of it included), an emptied book box's throw lands first, and
// a board out of moves waits until it has rested before the offer.
#include "../BoardFixture.h"

#include "game/match3/controller/PuzzleMatchData.h"

namespace brindle::test {

class LevelEnd : public BoardTest {
protected:
    std::shared_ptr<PuzzleMatchData> data = std::make_shared<PuzzleMatchData>();
    std::vector<float> scales;
    int wins = 0, offers = 0;

    // A board of three colours on diagonals with a rocket at (2, 2): no goals, so the first
    // settled move completes them.
    void OpenLevel(int limit, const std::function<void(PuzzleLevel&)>& edit = {}) {
        PuzzleLevel level = BoardText::Level(Diagonals(6, 6, 2, 2, '-'));
        level.limit = limit;
        if (edit) edit(level);
        PuzzleRunSetup setup;
        setup.level = std::make_shared<const PuzzleLevel>(level);
        setup.matchData = data;
        game.ResetLevelData(setup);
        game.endHooks.onTimeScale = [this](float s) { scales.push_back(s); };
        game.endHooks.onWin = [this] { ++wins; };
        game.endHooks.onOutOfMoves = [this] { ++offers; };
    }
    // Steps until the last move has settled and the level is over.
    void StepToEnd() {
        for (int frame = 0; frame < 600 && !game.gameFinished; ++frame) Frame();
        ASSERT_TRUE(game.gameFinished);
    }
    int Specials() const { return Count('-') + Count('|') + Count('*') + Count('+') + Count('@'); }
};

TEST_F(LevelEnd, BonusTimeRunsFasterWithMoreMovesLeftAndEndsInOneWin) {
    const struct {
        int limit;
        float scale;
    } kCases[] = {{13, 1.2f}, {10, 1.1f}, {5, 1.f}};
    for (const auto& c : kCases) {
        scales.clear();
        wins = 0;
        OpenLevel(c.limit);
        Tap(2, 2);   // the rocket: one move
        Step(4.f);
        ASSERT_TRUE(game.gameFinished) << c.limit;
        EXPECT_EQ(game.realLeftLimit, c.limit - 1);
        ASSERT_FALSE(scales.empty());
        EXPECT_FLOAT_EQ(scales.front(), c.scale) << c.limit;
        Step(60.f);
        EXPECT_EQ(game.currentLimit, 0);
        EXPECT_EQ(wins, 1) << c.limit;
        EXPECT_FLOAT_EQ(scales.back(), 1.f);
        EXPECT_EQ(game.GetMoveCount(), c.limit - 1);
        EXPECT_FALSE(game.HasSpecialPuzzle()) << Board();
    }
}

TEST_F(LevelEnd, ATapSkipsTheConversionsAndCountsTheRestWithoutSpecials) {
    OpenLevel(13);
    Tap(2, 2);
    StepToEnd();
    Step(1.f + 0.8f + 0.5f + 0.7f);   // into the conversions
    const int converted = 12 - game.currentLimit;
    ASSERT_GT(converted, 0);
    ASSERT_GT(game.currentLimit, 0);
    const int before = Specials();
    const int score = game.gameState.Score;
    Tap(0, 0);
    EXPECT_EQ(game.currentLimit, 0);
    Step(0.5f);
    EXPECT_GT(game.gameState.Score, score);
    // The conversion in flight still lands; no other is made, and none goes off.
    const int specials = Specials();
    EXPECT_LE(specials, before + 1);
    Step(10.f);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Specials(), specials);
}

TEST_F(LevelEnd, ABonusLevelPlacesItsAwardTypeWithoutTheGemBase) {
    OpenLevel(8, [](PuzzleLevel& level) {
        level.levelType = LevelType::Bonus;
        level.extInfos.awardPuzzleType = AwardedSpecialPuzzleType::Bomb;
    });
    Tap(2, 2);
    StepToEnd();
    Step(1.f + 0.8f + 0.05f);   // no gem goal, no half-second wait: the first conversion is placed at once
    EXPECT_EQ(game.currentLimit, 6);
    EXPECT_EQ(Count('*'), 1) << Board();
    Step(0.15f);
    EXPECT_EQ(Count('*'), 2) << Board();
    Step(60.f);
    EXPECT_EQ(wins, 1);
}

TEST_F(LevelEnd, ACellFilledWhileItsSparkFliesDoesNotStopBonusTime) {
    OpenLevel(5);
    Tap(2, 2);
    StepToEnd();
    Step(1.f + 0.8f + 0.4f);
    const std::vector<Tile*> before = game.Tiles();
    Step(0.2f);   // the first spark is on its way to the candy it took
    ASSERT_EQ(game.currentLimit, 3);
    size_t taken = 0;
    while (taken < before.size() && !(before[taken] && !game.Tiles()[taken])) ++taken;
    ASSERT_LT(taken, before.size()) << Board();
    // A late cascade (thrown candies that matched, say) fills the cell before the spark lands.
    game.ApplyGravity(0.f);
    Frame();
    ASSERT_NE(game.Tiles()[taken], nullptr) << Board();
    Step(60.f);
    EXPECT_EQ(game.currentLimit, 0);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(game.HasSpecialPuzzle()) << Board();
}

TEST_F(LevelEnd, TheEndWaitsForTheThrowOfABookBoxTheLastMoveEmptied) {
    // Its candies land on the board; or, every candy already blue, it has nothing to throw at.
    for (const bool allBlue : {false, true}) {
        wins = 0;
        OpenLevel(5, [](PuzzleLevel& level) {
            PuzzleLevelTile& box = *level.tiles[size_t(4 + 2 * 6)];
            box.recordClass = LevelTileClass::SpecialBlock;
            box.type = int(SpecialBlockType::BookBox);
        });
        Tile* box = game.GetTile(4, 2);
        ASSERT_NE(box, nullptr);
        box->layer = 1;   // one hit from empty: the rocket's
        Tap(2, 2);
        for (int frame = 0; frame < 600 && !box->spawning; ++frame) Frame();
        ASSERT_TRUE(box->spawning) << allBlue;
        if (allBlue)
            for (Tile* t : game.Tiles())
                if (t && t->IsPuzzle()) t->color = PuzzleColor::Blue;
        while (game.BookBoxThrowing()) {
            ASSERT_FALSE(game.gameFinished) << "the end is tested once its candies have landed";
            Frame();
        }
        Step(2.f);
        EXPECT_TRUE(game.gameFinished) << allBlue;
        EXPECT_EQ(game.realLeftLimit, 4) << allBlue;
        Step(60.f);
        EXPECT_EQ(game.currentLimit, 0) << allBlue;
        EXPECT_EQ(wins, 1) << allBlue;
    }
}

TEST_F(LevelEnd, OutOfMovesWaitsForTheRestingBoardAndAContinuePlaysOn) {
    OpenLevel(1, [](PuzzleLevel& level) { level.goals.push_back(PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 50}); });
    Tap(2, 2);
    Step(1.5f);
    EXPECT_TRUE(game.gameFinished);
    EXPECT_EQ(offers, 0);   // rested under 1 s plus the 0.75 s pause
    Step(2.f);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(wins, 0);
    game.Continue(5, true, "");
    EXPECT_FALSE(game.gameFinished);
    EXPECT_EQ(game.currentLimit, 5);
    EXPECT_EQ(game.gameRecorder.add_steps, 5);
    Step(5.f);
    EXPECT_EQ(offers, 1);
}

TEST_F(LevelEnd, TheEndWaitsForFlyingPiecesAndRunsWhenTheyLand) {
    OpenLevel(13);
    game.SetTargetActionFlying(true);
    Tap(2, 2);
    Step(3.f);
    EXPECT_FALSE(game.gameFinished);
    game.SetTargetActionFlying(false);
    Step(1.f);
    EXPECT_TRUE(game.gameFinished);
    EXPECT_EQ(game.realLeftLimit, 12);
}

TEST_F(LevelEnd, TheMinimumScoreOfAFirstTryFollowsTheLevelBandAndTheMovesLeft) {
    const struct {
        int level, moves, minimum;
    } kCases[] = {{50, 12, 300}, {50, 9, 0}, {150, 7, 200}, {150, 10, 300}, {150, 4, 0}, {250, 5, 300}, {250, 4, 0}, {350, 3, 300}, {350, 2, 0}};
    for (const auto& c : kCases) EXPECT_EQ(PuzzleGame::MinimumScore(c.level, c.moves, 200, 300), c.minimum) << c.level << " " << c.moves;
    for (auto [moves, stars] : {std::pair{11, 3}, {10, 2}, {6, 2}, {5, 1}}) EXPECT_EQ(PuzzleGame::GetLevelStarByStepCount(moves), stars);
}

} // namespace brindle::test
