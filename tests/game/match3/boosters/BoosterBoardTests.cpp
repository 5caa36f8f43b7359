// In-level boosters on a text board: what each one takes and when, which touches it refuses, and
// when it spends one of its stock.
#include "../BoardFixture.h"

#include "game/match3/boosters/BoosterHelper.h"

namespace brindle::test {
namespace {

// A bottom button as the controller sees it: its type and the counts it was told to show.
class FakeButton final : public IBuyBoosterButton {
public:
    explicit FakeButton(PuzzleBoosterType type) : m_type(type) {}
    PuzzleBoosterType GetCandyBoosterType() const override { return m_type; }
    // Each call adds one entry, so the size of shown tells how often the stock was spent, and an
    // empty list means it was not touched.
    void UpdateAmount(int amount) override { shown.push_back(amount); }
    // Hands out the button's own token by reference, so the reference is good for as long as the
    // button exists.
    const std::shared_ptr<LifeToken>& Life() const override { return m_life; }
    std::vector<int> shown;

private:
    PuzzleBoosterType m_type;
    std::shared_ptr<LifeToken> m_life = std::make_shared<LifeToken>();
};

// Arm goes through a button and its stock. Tests that need no stock call EnableBoosterMode with a
// booster type and a replace flag instead.
class Boosters : public BoardTest {
protected:
    bool Armed() const { return game.IsFlag(PuzzleConst::BIT_UsingBooster); }
    void Arm(FakeButton& button) { game.EnableBoosterMode(button); }
};

// The blow comes 0.6 + 0.24 = 0.84 s after the tap, so the board is read at 0.80 s and 0.86 s.
// Gravity follows at 1.44 s, so it is read again at 1.41 s and 1.51 s.
TEST_F(Boosters, TheHammerStrikesTheTouchedPieceAfterItsFlightAndSpendsOne) {
    Open("BGOBG / GOBGO / OBGOB");
    FakeButton hammer(PuzzleBoosterType::Hammer);
    Arm(hammer);
    Tap(2, 2);
    EXPECT_FALSE(Armed());
    ASSERT_EQ(hammer.shown.size(), 1u) << "one spent as it is fired";
    EXPECT_EQ(game.currentLimit, 30) << "a booster costs no move";
    Step(0.8f);
    EXPECT_EQ(Board(), "BGOBG / GOBGO / OBGOB") << "0.6 s flight, then 0.24 s to the blow";
    Step(0.06f);
    EXPECT_EQ(Board(), "BGOBG / GOBGO / OB.OB");
    Step(0.55f);
    EXPECT_EQ(Board(), "BGOBG / GOBGO / OB.OB") << "gravity waits 0.6 s after the blow";
    Step(0.1f);
    // The board has no generator, so the hole is not refilled: the two candies above drop and the
    // gap ends up in the top row.
    EXPECT_EQ(Board().substr(0, 5), "BG.BG");
}

TEST_F(Boosters, TheHammerOnACoveredCandyBreaksTheCoverOnly) {
    Open("BGOBG / GOBGO / OBGOB", 1, [](PuzzleLevel& level) { level.tiles[2 + 2 * 5]->coverType = CoverType::Chain; });
    FakeButton hammer(PuzzleBoosterType::Hammer);
    Arm(hammer);
    Tap(2, 2);
    Step(1.f);
    EXPECT_EQ(Board(), "BGOBG / GOBGO / OBGOB");
    // The cover may still be playing its breaking animation at this moment, so either state is
    // accepted.
    EXPECT_EQ(game.LevelTile(2, 2)->coverType == CoverType::None || game.LevelTile(2, 2)->coverBreaking, true);
}

TEST_F(Boosters, RefusedTouchesSpendNothing) {
    struct Case {
        const char* name;
        std::function<void(PuzzleLevel&)> edit;
        int x, y;
        // In these three cases a refused touch puts the hammer away, although nothing is spent.
        bool stillArmed;
    };
    const Case cases[] = {
        {"off the board", {}, 9, 9, false},
        {"an unbreakable blocker", [](PuzzleLevel& l) { l.tiles[1]->recordClass = LevelTileClass::SpecialBlock, l.tiles[1]->type = int(SpecialBlockType::Unbreakable); }, 1, 0, false},
        {"a curtained cell", [](PuzzleLevel& l) {
             l.extInfos.drapes.push_back(DrapeData{PuzzleColor::Red, 2, 0, {1}});
             l.tiles[1]->topCoverType = TopCoverType::Drape;
         }, 1, 0, false},
    };
    for (const Case& c : cases) {
        Open("BGOBG / GOBGO / OBGOB", 1, c.edit);
        FakeButton hammer(PuzzleBoosterType::Hammer);
        Arm(hammer);
        Tap(c.x, c.y);
        // This is longer than the 0.84 s a blow takes, so a strike that was wrongly started would
        // have emptied a cell by now.
        Step(1.5f);
        EXPECT_EQ(Armed(), c.stillArmed) << c.name;
        EXPECT_TRUE(hammer.shown.empty()) << c.name;
        EXPECT_EQ(Empty(), 0) << c.name;
    }
}

// Each board holds a rocket of the other direction where the lines cross. The row and column both
// go, so the two cases end in the same picture.
TEST_F(Boosters, RocketBoostersClearTheirLineProtectedSpecialsIncludedAndGravityASecondLater) {
    // The line takes a rocket a match has just made, which fires across it in turn.
    struct Case {
        PuzzleBoosterType type;
        const char* board;
    };
    const Case cases[] = {
        {PuzzleBoosterType::HorRocket, "BGOBG / GOBGO / OB|OB"},
        {PuzzleBoosterType::VerRocket, "BGOBG / GOBGO / OB-OB"},
    };
    for (const Case& c : cases) {
        Open(c.board);
        // The rocket is marked as protected, as if just made; the booster must set it off all the
        // same.
        game.Tiles()[2 + 2 * 5]->newCandyProtected = true;
        FakeButton rocket(c.type);
        Arm(rocket);
        Tap(2, 2);
        EXPECT_EQ(rocket.shown.size(), 1u);
        // There is no flight to wait for: the line is cleared within the tap itself.
        EXPECT_EQ(Board(), "BG.BG / GO.GO / .....") << int(c.type);
        Step(0.9f);
        EXPECT_EQ(Board(), "BG.BG / GO.GO / .....") << int(c.type);
        Step(0.15f);
        // Each column has lost at least its bottom cell, so once the rest has fallen the top row
        // is empty.
        EXPECT_EQ(Board().substr(0, 5), ".....") << int(c.type);
    }
}

TEST_F(Boosters, BoardBoostersArmedWithoutStockSpendNothing) {
    // The 21-cell bomb area on a 7 x 7 board.
    Open(Diagonals(7, 7));
    // The second argument chooses the effect: false sets the booster off at the touched cell, true
    // turns the candy there into the special piece.
    game.EnableBoosterMode(PuzzleBoosterType::BoardRoundBomb, false);
    Tap(3, 3);
    EXPECT_EQ(Empty(), 21);
    EXPECT_FALSE(Armed());

    // With replace, a plain candy becomes the special and nothing else changes.
    Open(Diagonals(5, 5));
    game.EnableBoosterMode(PuzzleBoosterType::BoardRoundBomb, true);
    Tap(2, 2);
    EXPECT_EQ(BoardText::CellChar(game.GetTile(2, 2)), '*');
    EXPECT_EQ(Empty(), 0);
}

TEST_F(Boosters, ReplaceRefusesAnythingButAPlainUncoveredCandyAndStaysArmed) {
    const char* board = "BGOBG / G-XGO / OBGOB";
    // Index 3 + 5 = 8 is (3, 1), the green candy in the middle row.
    Open(board, 1, [](PuzzleLevel& l) { l.tiles[3 + 5]->coverType = CoverType::IceCube; });
    game.EnableBoosterMode(PuzzleBoosterType::BoardFirework, true);
    for (int x : {1, 2, 3}) {   // a rocket, a blocker, a candy under ice
        Tap(x, 1);
        // The booster is armed once for the three taps, so each refusal must leave it ready for
        // the next.
        EXPECT_TRUE(Armed()) << x;
    }
    EXPECT_EQ(Board(), board);
}

TEST_F(Boosters, TheRainbowBoosterCombinesWithTheTouchedPiece) {
    Open("BGOBG / GOBGO / OBGOB / BGOBG");
    game.EnableBoosterMode(PuzzleBoosterType::BoardRainbow, false);
    Tap(0, 0);   // blue
    Step(2.5f);
    EXPECT_EQ(Count('B'), 0);
    // The board starts with 7 greens. The same number at the end shows that the combination took
    // the blue ones and left the other colour alone.
    EXPECT_EQ(Count('G'), 7);
}

// The effect is due 0.5 + 0.2 = 0.7 s after the tap, so the board is read at 0.65 s and 0.75 s. A
// row and a column of 5 share one cell: 5 + 5 - 1 = 9.
TEST_F(Boosters, TheCrossBombTakesTheRowAndColumnOfItsLanding) {
    Open(Diagonals(5, 5));
    FakeButton cross(PuzzleBoosterType::BigCrossBomb);
    Arm(cross);
    Tap(2, 2);
    Step(0.65f);
    EXPECT_EQ(Empty(), 0) << "0.5 s flight and 0.2 s landing first";
    Step(0.1f);
    EXPECT_EQ(Empty(), 9);
    EXPECT_TRUE(Played("mutiplerocket"));
}

TEST_F(Boosters, TheSwapBoosterSwapsNeighboursWithoutAMatchAndSpendsOne) {
    Open(Diagonals(5, 5));
    FakeButton glove(PuzzleBoosterType::Swap);
    Arm(glove);
    const std::string before = Board();
    Swap(1, 1, 2, 2);   // diagonal: refused, the selection stays while dragging
    Step(1.f);
    EXPECT_EQ(Board(), before);
    EXPECT_TRUE(glove.shown.empty());
    EXPECT_TRUE(Armed());

    // The glove is not armed again, so this swap also proves that the refused one left it usable.
    Swap(1, 1, 2, 1);
    EXPECT_NE(Board(), before) << "the grid changes at once";
    EXPECT_TRUE(glove.shown.empty()) << "spent when the pieces have moved";
    Step(0.8f);
    EXPECT_EQ(glove.shown.size(), 1u);
    EXPECT_FALSE(Armed());
    EXPECT_EQ(game.currentLimit, 30);
}

// Unlike the other boosters here, a touch on the board does not fire it; HandleRefreshBooster
// does, and the spending happens in that call.
TEST_F(Boosters, RefreshReshufflesWithoutAFireworkAndSpendsOne) {
    Open(Diagonals(6, 6));
    FakeButton refresh(PuzzleBoosterType::Refresh);
    Arm(refresh);
    Tap(2, 2);
    EXPECT_TRUE(Armed()) << "refresh waits for the overlay's button";
    game.HandleRefreshBooster(PuzzleBoosterType::Refresh);
    EXPECT_FALSE(Armed());
    EXPECT_EQ(refresh.shown.size(), 1u);
    Step(4.f);
    EXPECT_EQ(Count('+'), 0) << "the booster's reshuffle makes no firework";
    EXPECT_NE(Board(), Diagonals(6, 6));
}

TEST_F(Boosters, TypeTables) {
    using T = PuzzleBoosterType;
    for (T t : {T::Hammer, T::Refresh, T::HorRocket, T::VerRocket}) EXPECT_TRUE(BoosterTypeUtils::IsBottomProp(t)) << int(t);
    for (T t : {T::BigCrossBomb, T::Swap, T::BoardRainbow}) EXPECT_FALSE(BoosterTypeUtils::IsBottomProp(t)) << int(t);
    EXPECT_TRUE(BoosterTypeUtils::IsStepProp(T::Step3));
    // The timed form has no three-firework version, so both three-firework types map to the single
    // timed firework. A type that is already timed, such as BoardRainbow_time, maps to itself.
    const std::pair<T, T> timed[] = {{T::BoardRainbow, T::BoardRainbow_time}, {T::BoardFirework, T::BoardFirework_time},
                                     {T::BoardRoundAndColumnBomb, T::BoardRoundAndColumnBomb_time}, {T::BoardThreeFirework, T::BoardFirework_time},
                                     {T::BoardThreeFirework_time, T::BoardFirework_time}, {T::BoardRainbow_time, T::BoardRainbow_time}};
    for (auto [from, to] : timed) EXPECT_EQ(BoosterHelper::ChangeBooster2BoosterTime(from), to) << int(from);
}

} // namespace
} // namespace brindle::test
