/*
 * Covers what the board does without a player's move: hints, reshuffles, falling, refills and a
 * clean restart. Each test opens a small text board, then either moves the clock on with Step or
 * Frame, or calls ApplyGravity and lets Settle run the board to rest. Results are mostly compared
 * as drawn text, where a dot is an empty cell.
 */
#include "../BoardFixture.h"

#include <map>

namespace brindle::test {

TEST_F(BoardTest, AHintShowsAfterThreeAndAHalfSecondsAtRest) {
    Open("RRGY / BYRB");
    Step(3.4f);
    EXPECT_TRUE(game.SuggestedMatch().empty());
    Step(0.15f);
    // The match is the two reds at the top left plus the red at (2, 1), which would join them at
    // (2, 0). The piece to move comes first in the list.
    ASSERT_EQ(game.SuggestedMatch().size(), 3u);
    const Tile* mover = game.SuggestedMatch().front().Get();
    EXPECT_EQ(BoardText::CellChar(mover), 'R');
    EXPECT_EQ(mover->hintDirection, 3) << "the red candy below moves up";
    game.PointerDown(Vec2{3.5f, 0.5f});   // any press clears the hint
    game.PointerUp();
    EXPECT_TRUE(game.SuggestedMatch().empty());
}

// Six different colours leave no swap that could match. The waits add up to 1.1 s, just past the
// check.
TEST_F(BoardTest, ABoardWithoutAMoveReshufflesAndGainsOneFirework) {
    Open("BGO / PRY");
    Step(0.9f);
    EXPECT_FALSE(game.regenerating);
    Step(0.2f);
    EXPECT_TRUE(game.regenerating) << "the check runs from 1 s of rest";
    Step(1.f + 0.9f + 0.2f);
    EXPECT_FALSE(game.regenerating);
    EXPECT_EQ(Count('+'), 1);
    EXPECT_EQ(Empty(), 0);
    Step(5.f);
    EXPECT_EQ(Count('+'), 1) << "a tappable firework is a move: no second reshuffle";
}

TEST_F(BoardTest, AGeneratorsPiecesEnterAnEighthOfASecondApart) {
    Open("v / . / . / . / .");   // the first row marks the generator above a column of four
    std::map<const Tile*, float> shown;
    game.ApplyGravity(0.f);

    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        for (const Tile* t : game.Tiles())
            if (t && t->visible && !shown.count(t)) shown[t] = game.Now();
    }
    std::vector<float> times;
    for (auto [tile, at] : shown) times.push_back(at);
    // The map is ordered by address and not by time, so the times are sorted before the gaps are
    // measured. The tolerance is one frame because visibility is sampled once a frame.
    std::sort(times.begin(), times.end());
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.128f, PuzzleRunner::kFrame + 1e-4f);
    EXPECT_EQ(Empty(), 0);
}

TEST_F(BoardTest, APieceSlidesDownLeftBeforeDownRightAndNeverAcrossAWall) {
    // The candy above the blocker cannot fall straight: it slides into the lower left cell.
    Open("...  / .R. / .X. / ...");
    game.ApplyGravity(0.f);
    ASSERT_TRUE(PuzzleRunner::Settle(game));
    EXPECT_EQ(Board(), "... / ... / .X. / R..");

    // The wall is on the right side of (0, 2), between that cell and the blocker. It bars the
    // slide from (1, 1) to the lower left, so the candy goes to (2, 2) and on down to (2, 3).
    Open("...  / .R. / .X. / ...", 1, [](PuzzleLevel& level) { level.tiles[2 * 3 + 0]->borderMask = BorderMask::Right; });
    game.ApplyGravity(0.f);
    ASSERT_TRUE(PuzzleRunner::Settle(game));
    EXPECT_EQ(Board(), "... / ... / .X. / ..R");
}

TEST_F(BoardTest, APortalEntranceFeedsItsExit) {
    Open("R. / .. / .. / ..", 1, [](PuzzleLevel& level) {
        level.tiles[0]->portalType = PortalType::PortalFrom;
        level.tiles[0]->portalIdx = 1 + 2 * 2;
        // The wall closes the straight way down from (0, 0). The candy comes out at index 5, which
        // is (1, 2), and falls on to (1, 3).
        level.tiles[0]->borderMask = BorderMask::Bottom;
        level.tiles[1 + 2 * 2]->portalType = PortalType::PortalTo;
        level.tiles[1 + 2 * 2]->portalIdx = 0;
    });
    game.ApplyGravity(0.f);
    ASSERT_TRUE(PuzzleRunner::Settle(game));
    EXPECT_EQ(Board(), ".. / .. / .. / .R");
}

TEST_F(BoardTest, AChainedCandyNeverFalls) {
    // The red above is free, but the chained green holds it up, and a board one cell wide offers
    // no way to slide.
    Open("R / G / . / .", 1, [](PuzzleLevel& level) { level.tiles[1]->coverType = CoverType::Chain; });
    game.ApplyGravity(0.f);
    ASSERT_TRUE(PuzzleRunner::Settle(game));
    EXPECT_EQ(Board(), "R / G / . / .");
}

TEST_F(BoardTest, GravityRequestsDuringARunEndInOneMoreRun) {
    Open("v / . / . / .");
    game.ApplyGravity(0.f);
    game.ApplyGravity(0.f);
    game.ApplyGravity(0.f);
    ASSERT_TRUE(PuzzleRunner::Settle(game));
    EXPECT_FALSE(game.isApplyGravity);
    EXPECT_EQ(Empty(), 0);
}

TEST_F(BoardTest, SettingUpAgainDropsWhatTheLastRunLeftPending) {
    const std::string board = Diagonals(7, 7, 3, 3, '*');
    Open(board, 7);
    Tap(3, 3);   // a blast, its gravity and refills are pending
    Step(0.1f);
    Open(board, 7);
    const std::string fresh = Board();
    Step(2.f);
    // A callback left over from the blast would empty or refill cells during these two seconds,
    // and the drawing would differ.
    EXPECT_EQ(Board(), fresh);
    EXPECT_EQ(game.currentLimit, 30);
    // A game that has never been played, given the same level and seed, must draw the same board.
    // This shows that the reused game carried nothing over.
    PuzzleGame other;
    PuzzleRunSetup setup;
    setup.level = std::make_shared<const PuzzleLevel>(BoardText::Level(board));
    setup.seed = 7;
    other.ResetLevelData(setup);
    EXPECT_EQ(BoardText::Draw(other), fresh);
}

} // namespace brindle::test
