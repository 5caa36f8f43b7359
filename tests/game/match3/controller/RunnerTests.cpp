/*
 * Plays randomly filled boards on their own hints, once to see that a run comes to a proper end
 * and once to see that it can be repeated exactly. Both tests build their level with one helper
 * and leave the swaps to PuzzleRunner, so level and seed are the only inputs.
 */
#include "../BoardFixture.h"

namespace brindle::test {

namespace {
PuzzleLevel RandomLevel(int width, int height, int limit) {
    std::string text(size_t(width), 'v');
    for (int y = 0; y < height; ++y) text += " / " + std::string(size_t(width), '?');
    PuzzleLevel level = BoardText::Level(text);
    level.colorInfos.resize(5);
    level.limit = limit;
    level.goals.push_back(PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 25});
    return level;
}
} // namespace

TEST_F(BoardTest, ALevelPlaysOnItsOwnHintsToItsEnd) {
    Open(RandomLevel(8, 9, 25), 3);
    const PuzzleRunResult result = PuzzleRunner::PlayOnHints(game);
    EXPECT_FALSE(result.stuck);
    EXPECT_TRUE(result.goalsDone || result.outOfMoves);
    EXPECT_GT(result.moves, 0);
    EXPECT_EQ(Empty(), 0) << "the settled board is full again";
    // Running out of moves is a valid end too, so the reds are checked only after a win.
    if (result.goalsDone) EXPECT_GE(game.gameState.collectedCandies[int(PuzzleColor::Red)], 25);
}

TEST_F(BoardTest, TheSameLevelSeedAndSwapsGiveTheSameBoard) {
    std::vector<std::string> boards;
    for (int run = 0; run < 2; ++run) {
        // A new game for each run keeps state of the first from reaching the second.
        PuzzleGame fresh;
        PuzzleRunSetup setup;
        setup.level = std::make_shared<const PuzzleLevel>(RandomLevel(7, 7, 12));
        setup.seed = 11;
        fresh.ResetLevelData(setup);
        PuzzleRunner::PlayOnHints(fresh);
        boards.push_back(BoardText::Draw(fresh) + " score " + std::to_string(fresh.gameState.Score) + " moves " +
                         std::to_string(fresh.currentLimit));
    }
    EXPECT_EQ(boards[0], boards[1]);
}

} // namespace brindle::test
