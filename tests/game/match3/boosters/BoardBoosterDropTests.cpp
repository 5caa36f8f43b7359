// The props a level's start brings, on a text board: the chosen pre-level boosters drop onto plain
// candies 0.9 s apart once the board rests, each special placed 0.65 s into its drop; they wait
// while too few candies are free, and never come on a bonus level; a later drop that finds too
// few candies drops what fits.
#include "../BoardFixture.h"

#include "game/match3/controller/PuzzleMatchData.h"

namespace brindle::test {
namespace {

class BoardBoosterDrops : public BoardTest {
protected:
    std::shared_ptr<PuzzleMatchData> run = std::make_shared<PuzzleMatchData>();

    void OpenWith(std::string_view board, std::vector<PuzzleBoosterType> chosen, LevelType type = LevelType::Normal) {
        run->SpawnBoardBoosterList = chosen;
        run->SpawnBoardBoosterListSingle = chosen;
        PuzzleLevel level = BoardText::Level(board);
        level.levelType = type;
        run->puzzleLevel = std::make_shared<const PuzzleLevel>(level);
        PuzzleRunSetup setup;
        setup.level = run->puzzleLevel;
        setup.matchData = run;
        game.ResetLevelData(setup);
    }
    bool Dropping() const { return game.IsFlag(PuzzleConst::BIT_AddingBoardBoosterAni); }
};

TEST_F(BoardBoosterDrops, PreLevelBoostersDropOneAfterAnotherOnceTheBoardRests) {
    using T = PuzzleBoosterType;
    OpenWith(Diagonals(6, 6), {T::BoardRoundBomb, T::BoardVerticalBomb});
    Step(1.f);
    EXPECT_EQ(Count('*'), 0) << "nothing before the check (the goal banner's close)";
    game.CheeckAndShowExtra();
    Frame();
    EXPECT_TRUE(Dropping());
    Step(0.6f);
    EXPECT_EQ(Count('*'), 0);
    Step(0.1f);
    EXPECT_EQ(Count('*'), 1) << "placed 0.65 s into its drop";
    EXPECT_EQ(Count('|'), 0);
    Step(0.9f);
    EXPECT_EQ(Count('|'), 1) << "the second starts 0.9 s after the first";
    Step(0.5f);
    EXPECT_FALSE(Dropping());
    EXPECT_TRUE(run->SpawnBoardBoosterListSingle.empty()) << "spent once they are on the board";
    EXPECT_EQ(game.redCandiesBoosters.size(), 2u);

    // Once handed out they never come again in the run.
    game.CheeckAndShowExtra();
    Step(3.f);
    EXPECT_EQ(Count('*') + Count('|'), 2);
}

TEST_F(BoardBoosterDrops, TheyWaitForFreeCandiesAndNeverComeOnABonusLevel) {
    using T = PuzzleBoosterType;
    OpenWith("X-X / XBX", {T::BoardRoundBomb, T::BoardFirework});
    game.CheeckAndShowExtra();
    Step(3.f);
    EXPECT_EQ(Count('*') + Count('+'), 0);
    EXPECT_EQ(run->SpawnBoardBoosterListSingle.size(), 2u) << "nothing spent while they wait";

    OpenWith(Diagonals(5, 5), {T::BoardRoundBomb}, LevelType::Bonus);
    game.CheeckAndShowExtra();
    Step(3.f);
    EXPECT_EQ(Count('*'), 0);
    EXPECT_EQ(run->SpawnBoardBoosterListSingle.size(), 1u);
}

TEST_F(BoardBoosterDrops, ABoughtDropWithTooFewCandiesDropsWhatFits) {
    using T = PuzzleBoosterType;
    OpenWith("XBX / XGX", {});
    game.SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, true);
    game.AddBoardBooster({T::BoardRoundBomb, T::BoardRoundBomb, T::BoardRoundBomb});
    Step(3.f);
    EXPECT_EQ(Count('*'), 2);
    EXPECT_FALSE(Dropping());
    game.SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, true);
    game.AddBoardBooster({});
    EXPECT_FALSE(Dropping()) << "an empty list clears the flag at once";
}

TEST_F(BoardBoosterDrops, TheCandyADropReplacesGoesToItsCurtainUncounted) {
    using T = PuzzleBoosterType;
    // Both free candies are red; a curtain over the green wants two reds.
    run->SpawnBoardBoosterList.clear();
    PuzzleLevel level = BoardText::Level("RXR / XGX");
    level.extInfos.drapes.push_back(DrapeData{PuzzleColor::Red, 2, 0, {4}});
    level.tiles[4]->topCoverType = TopCoverType::Drape;
    run->puzzleLevel = std::make_shared<const PuzzleLevel>(level);
    PuzzleRunSetup setup;
    setup.level = run->puzzleLevel;
    setup.matchData = run;
    game.ResetLevelData(setup);
    const int score = game.gameState.Score;
    game.SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, true);
    game.AddBoardBooster({T::BoardRoundBomb});
    Step(0.55f);
    EXPECT_EQ(game.Drapes()[0].remainCount, 2);
    Step(0.1f);
    EXPECT_EQ(game.Drapes()[0].remainCount, 1) << "the curtain takes the candy as the booster lands";
    EXPECT_EQ(game.Drapes()[0].fakeRemainCount, 2) << "nothing set off towards it";
    Step(2.f);
    EXPECT_EQ(Count('*'), 1);
    EXPECT_EQ(game.gameState.collectedCandies[int(PuzzleColor::Red)], 0) << "a replaced candy counts for no goal";
    EXPECT_EQ(game.gameState.Score, score);
}

} // namespace
} // namespace brindle::test
