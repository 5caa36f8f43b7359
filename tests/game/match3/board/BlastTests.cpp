#include "../BoardFixture.h"

namespace brindle::test {

TEST_F(BoardTest, ATappedBombTakesTwentyOneCells) {
    Open(Diagonals(7, 7, 3, 3, '*'));
    Tap(3, 3);
    EXPECT_EQ(game.currentLimit, 29);
    Step(0.25f);
    EXPECT_EQ(Empty(), 0) << "the blast waits 0.3 s";
    Step(0.1f);
    EXPECT_EQ(Empty(), 21);
    EXPECT_TRUE(Played("bomb"));
}

TEST_F(BoardTest, ABombSwappedWithACandyTakesThirteenCells) {
    Open(Diagonals(7, 7, 3, 3, '*'));
    Swap(3, 3, 3, 2);
    Step(0.1f);
    EXPECT_EQ(Empty(), 13);
    EXPECT_EQ(game.currentLimit, 29);
}

TEST_F(BoardTest, ATappedRocketFiresAfterAThirdOfASecondAndGravityASecondLater) {
    // Row 2 holds the rocket; the two rows above it fall once gravity runs.
    Open("BGOBG / GOBGO / BG-OB");
    Tap(2, 2);
    EXPECT_EQ(game.currentLimit, 29);
    Step(0.28f);
    EXPECT_EQ(Board(), "BGOBG / GOBGO / BG-OB");
    Step(0.05f);
    EXPECT_EQ(Board(), "BGOBG / GOBGO / .....");
    Step(0.95f);
    EXPECT_EQ(Board(), "BGOBG / GOBGO / .....") << "gravity waits 1.0 s after the blast";
    Step(0.05f);
    EXPECT_EQ(Board(), "..... / BGOBG / GOBGO");
}

TEST_F(BoardTest, ARainbowIsNotSetOffByATap) {
    Open(Diagonals(5, 5, 2, 2, '@'));
    Tap(2, 2);
    Step(1.f);
    EXPECT_EQ(Empty(), 0);
    EXPECT_EQ(game.currentLimit, 30);
}

TEST_F(BoardTest, TwoRainbowsClearTheBoardTwoAndAHalfSecondsAfterTheSwapLands) {
    Open(Diagonals(7, 7, 3, 3, '@'), 1, [](PuzzleLevel& level) {
        level.tiles[3 + 2 * 7]->recordClass = LevelTileClass::SpecialPuzzle;
        level.tiles[3 + 2 * 7]->type = int(SpecialPuzzleType::Rainbow);
    });
    Swap(3, 3, 3, 2);
    Step(0.06f);   // landed
    EXPECT_EQ(Empty(), 2) << "the two rainbows go at once";
    Step(2.45f);
    EXPECT_EQ(Empty(), 2);
    Step(0.05f);
    EXPECT_EQ(Empty(), 49);
}

TEST_F(BoardTest, ARainbowSwappedWithACandyClearsItsColour) {
    Open("BGOBG / GOBGO / OB@OB / BGOBG");
    Swap(2, 2, 2, 1);   // onto the blue candy above it
    Step(0.06f);
    Step(0.3f + 0.9f + 0.05f * 7 + 0.05f);
    EXPECT_EQ(Count('B'), 0);
    EXPECT_EQ(Count('G'), 6);
}

TEST_F(BoardTest, TwoRocketsBlastTheMovedCellsRowAndColumn) {
    Open("BGOBG / GOBGO / OB|OB / BG-BG / GOBGO");
    Swap(2, 2, 2, 3);
    Step(0.1f);
    EXPECT_EQ(Board(), "BG.BG / GO.GO / OB.OB / ..... / GO.GO");
}

TEST_F(BoardTest, AChainReactionTakesTheSpecialsABlastReaches) {
    // The rocket's row reaches the bomb, whose area goes too.
    Open(Diagonals(7, 7, 0, 3, '-'), 1, [](PuzzleLevel& level) {
        level.tiles[5 + 3 * 7]->recordClass = LevelTileClass::SpecialPuzzle;
        level.tiles[5 + 3 * 7]->type = int(SpecialPuzzleType::Bomb);
    });
    Tap(0, 3);
    // The bomb's area round (5, 3), clipped to the board, holds 18 cells, 4 of them on the row:
    // it goes with the row, and the bomb itself 0.4 s later.
    Step(0.35f);
    EXPECT_EQ(Empty(), 6 + 14);
    EXPECT_EQ(BoardText::CellChar(game.GetTile(5, 3)), '*');
    Step(0.4f);
    EXPECT_EQ(Empty(), 7 + 14);
}

} // namespace brindle::test
