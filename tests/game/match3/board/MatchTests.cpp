#include "../BoardFixture.h"

namespace brindle::test {

struct SwapCase {
    const char* name;
    const char* board;
    int x, y, tx, ty;        // the piece moved and the cell it moves into
    const char* after;       // the board once the swap's match pass has run, before gravity
};

// Each shape makes its special where the moved piece went: four across a vertical rocket, four
// down a horizontal one, a square a firework, T or L a bomb, five a rainbow; a run of six and a
// separate five of one colour make two rainbows.
const SwapCase kSwapCases[] = {
    {"four across", "RRGR / GBRB", 2, 1, 2, 0, "..|. / GBGB"},
    {"four down", "RB / RY / GR / RB", 1, 2, 0, 2, ".B / .Y / -G / .B"},
    {"square", "RRB / RGR", 2, 1, 1, 1, "..B / .+G"},
    {"L shape", "RBY / RYB / GRR / RGB", 0, 3, 0, 2, ".BY / .YB / *.. / GGB"},
    {"five", "RRGRR / BYRYB", 2, 1, 2, 0, "..@.. / BYGYB"},
    {"six and a separate five", "RRGRRR / BYRYBG / GBYGYB / RRRRRB", 2, 1, 2, 0, "..@... / BYGYBG / GBYGYB / ..@..B"},
    {"three", "RRGY / BYRB", 2, 1, 2, 0, "...Y / BYGB"},
};

class SwapMatches : public BoardTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapMatches, MakeTheirSpecialOnTheMovedCell) {
    const SwapCase& c = GetParam();
    Open(c.board);
    Swap(c.x, c.y, c.tx, c.ty);
    Step(0.1f);   // the swap lands after 0.06 s; gravity waits 0.6 s more
    EXPECT_EQ(Board(), c.after);
    EXPECT_EQ(game.currentLimit, 29);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SwapMatches, ::testing::ValuesIn(kSwapCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(BoardTest, ASwapThatMakesNothingGoesOutAndBackAndCostsNoMove) {
    Open("RGB / GBR");
    const Vec2 home = game.GetTile(0, 0)->position;
    Swap(0, 0, 1, 0);   // the drag's two frames are part of the swap's time
    EXPECT_TRUE(Played("move_error"));
    EXPECT_TRUE(game.IsFlag(PuzzleConst::BIT_Swapping));
    Step(0.1f - 2 * PuzzleRunner::kFrame);
    EXPECT_TRUE(game.IsFlag(PuzzleConst::BIT_Swapping)) << "still on its way back";
    Step(0.05f);
    EXPECT_FALSE(game.IsFlag(PuzzleConst::BIT_Swapping));
    EXPECT_EQ(Board(), "RGB / GBR");
    EXPECT_EQ(game.GetTile(0, 0)->position, home);
    EXPECT_EQ(game.currentLimit, 30);
    EXPECT_EQ(game.usePerform, 0);
}

TEST_F(BoardTest, SameColoursAndNonNeighboursNeverSwap) {
    Open("RRG / BGB");
    Swap(0, 0, 1, 0);   // same colour
    Swap(0, 0, 1, 1);   // diagonal
    Step(0.2f);
    EXPECT_EQ(Board(), "RRG / BGB");
    EXPECT_TRUE(game.soundLog.empty());
    EXPECT_EQ(game.currentLimit, 30);
}

TEST_F(BoardTest, AWallBetweenTwoCellsRefusesTheSwap) {
    Open("RRGR / GBRB", 1, [](PuzzleLevel& level) { level.tiles[2]->borderMask = BorderMask::Bottom; });
    Swap(2, 1, 2, 0);
    Step(0.2f);
    EXPECT_EQ(Board(), "RRGR / GBRB");
}

TEST_F(BoardTest, ACascadeLineOfFourPutsItsRocketOnTheAnchor) {
    // Nothing was swapped: the pass of a settled board uses the detector's anchor.
    Open("GRRRR / BYBYB");
    game.HandleMatches(false, true, false);
    EXPECT_EQ(Board(), "G.|.. / BYBYB");
}

TEST_F(BoardTest, ARunOfSixYieldsOneMatchAfterFiltering) {
    Open("RRRRRR / BYBYBY");
    game.HandleMatches(false, true, false);
    EXPECT_EQ(Board(), "..@... / BYBYBY");
}

TEST_F(BoardTest, AnLOfAFiveAndAThreeMakesOneRainbow) {
    Open("RRRRR / RBYBY / RYBYB");
    game.HandleMatches(false, true, false);
    EXPECT_EQ(Board(), "..@.. / .BYBY / .YBYB");
}

TEST_F(BoardTest, AMatchWithAFallingCandyWaitsForTheBoardToSettle) {
    Open("v_ / R. / .G / R. / RG");
    // A candy still walking its path does not match until it lands.
    game.ApplyGravity(0.f);
    Frame();
    Frame();
    EXPECT_FALSE(game.HandleMatches(false, true, false));
}

} // namespace brindle::test
