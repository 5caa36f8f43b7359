// The endless game's rules: which groups a placement clears, when the next piece no longer
// fits, how pieces are dealt, and the band, stage and board-growth arithmetic.
#include "game/minigames/endless/EndlessRules.h"
#include "game/tables/rows/DREndlessConfig.h"

#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace brindle::test {

namespace {
using endless::Grid;

// Rows of letters, top row first, separated by " / ": B G O P R Y blue to yellow, $ gems,
// * star, . empty.
Grid Board(std::string_view text) {
    std::vector<std::string> rows{""};
    for (char c : text) {
        if (c == '/') rows.emplace_back();
        else if (c != ' ') rows.back() += c;
    }
    Grid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    const std::string letters = "BGOPRY$*";
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            const auto at = letters.find(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
            grid.cells[static_cast<size_t>(grid.Index(x, y))] = at == std::string::npos ? endless::kEmpty : static_cast<int>(at);
        }
    return grid;
}

endless::ConfigRow Row(int id, int tileNum, int repeatLimit, std::vector<int> colours, int gemsRate = 0, int starRate = 0, int w = 6, int h = 6) {
    DREndlessConfig::RMEndlessConfig r;
    r.Id = id;
    r.MinScore = (id - 1) * 100;
    r.MaxScore = id * 100 - 1;
    r.Width = w;
    r.Height = h;
    r.Colors = std::move(colours);
    r.TileNum = tileNum;
    r.RepeatLimit = repeatLimit;
    r.GemsRate = gemsRate;
    r.StarRate = starRate;
    return DREndlessConfig::ConvertTo(r);
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

TEST(EndlessRules, GroupsGrowOnlyFromTheFirstPlacedCellOfEachColour) {
    struct Case {
        const char* name;
        const char* board;
        std::vector<int> placed;
        std::vector<std::vector<int>> groups;   // sorted indexes, in colour order met
    };
    const Case cases[] = {
        {"three in a row", "BBB / ...", {1, 2}, {{0, 1, 2}}},
        {"two cells are no group", "BB. / ...", {0, 1}, {}},
        {"an L counts, corners do not join", "BB. / .B. / B..", {0}, {{0, 1, 4}}},
        {"a second placed cell of the colour is not grown", "BB.BB / ....B", {0, 3}, {}},
        {"cells that do not touch the placed ones stay", "GGG.B. / ....B.", {4}, {}},
        {"two colours both clear", "BBGGG / B....", {1, 2}, {{0, 1, 5}, {2, 3, 4}}},
        {"bonus cells group only with their own kind", "$$B / $BB", {0}, {{0, 1, 3}}},
    };
    for (const Case& c : cases) {
        const auto groups = endless::DetectMatches(Board(c.board), c.placed);
        ASSERT_EQ(groups.Size(), c.groups.size()) << c.name;
        size_t i = 0;
        for (const auto& [colour, group] : groups) EXPECT_EQ(Sorted(group), c.groups[i++]) << c.name;
    }
}

TEST(EndlessRules, TheGameEndsWhenThePreviewFitsNowhere) {
    struct Case {
        const char* name;
        const char* board;
        int piece;
        bool over;
    };
    const Case cases[] = {
        {"an empty board", ".. / ..", 3, false},
        {"only a domino's room: a corner piece is over", "BGBG / ..GB / BGBG", 3, true},
        {"only a domino's room: a domino still fits", "BGBG / ..GB / BGBG", 2, false},
        {"a corner fits in any of its turns", "BG. / G.. / BGB", 3, false},
        {"a full board", "BG / GB", 2, true},
        {"no piece of another size", ".. / ..", 4, true},
    };
    for (const Case& c : cases) EXPECT_EQ(endless::CheckGameOver(Board(c.board), c.piece), c.over) << c.name;
}

TEST(EndlessRules, PiecesPutStarThenGemsFirstAndHonourTheRepeatLimit) {
    RandomStream random(7);
    // Rates above 100 always draw the bonus; limit 1 over two colours forces them apart.
    const auto bonus = Row(1, 3, 1, {0, 1}, 101, 101);
    const std::vector<PuzzleColor> pool{PuzzleColor::Blue, PuzzleColor::Blue, PuzzleColor::Green};
    for (int i = 0; i < 50; ++i) {
        const auto piece = endless::RandomColors(random, pool, 3, *bonus);
        ASSERT_EQ(piece.size(), 3u);
        EXPECT_EQ(piece[0], PuzzleColor::NStar);
        EXPECT_EQ(piece[1], PuzzleColor::Gems);
    }
    const auto plain = Row(1, 3, 1, {0, 1, 2});
    const std::vector<PuzzleColor> three{PuzzleColor::Blue, PuzzleColor::Green, PuzzleColor::Orange};
    for (int i = 0; i < 50; ++i) {
        auto piece = endless::RandomColors(random, three, 3, *plain);
        std::sort(piece.begin(), piece.end());
        EXPECT_EQ(piece, three) << "each colour at most once";
    }
    // A pool that cannot fill the piece ends short instead of drawing for ever.
    const std::vector<PuzzleColor> one{PuzzleColor::Red};
    EXPECT_EQ(endless::RandomColors(random, one, 3, *plain).size(), 1u);
}

TEST(EndlessRules, RowsThatCannotDealTheirPiecesAreSkippedAndNamed) {
    const std::vector<endless::ConfigRow> rows{
        Row(1, 2, 2, {0, 1}), Row(2, 3, 1, {-1}), Row(3, 3, 0, {2}), Row(4, 3, 1, {2}), Row(5, 2, 1, {3}), Row(6, 2, 1, {4}),
        Row(7, 3, 1, {5}),
    };
    // Row 2 adds no colour (limit 1 over two colours for three cells), row 3 has no limit; the
    // stage rewards of both are then missing too.
    Log::ExpectErrors(4);
    const auto kept = endless::CheckedRows(rows, 6);
    std::vector<int> ids;
    for (const auto& r : kept) ids.push_back(r->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 5, 6, 7}));
    EXPECT_NE(Log::LastError().find("EndlessConfig row 3 is missing"), std::string::npos);
}

TEST(EndlessRules, StagesBandsAndPreviewSizes) {
    // Reward rows cycle for the first six stages, then row 7; a cycle of 0 does not divide.
    const std::pair<int, int> stages[] = {{0, 1}, {2, 3}, {5, 6}, {6, 7}, {9, 7}};
    for (auto [stage, id] : stages) EXPECT_EQ(endless::RewardRowId(stage, 6), id) << stage;
    EXPECT_EQ(endless::RewardRowId(1, 3), 2);
    EXPECT_EQ(endless::RewardRowId(4, 3), 2);
    EXPECT_EQ(endless::RewardRowId(3, 0), 4);

    int counter = 0;
    std::vector<int> sizes;
    for (int i = 0; i < 6; ++i) sizes.push_back(endless::NextPreviewSize(3, 2, counter));
    EXPECT_EQ(sizes, (std::vector<int>{2, 2, 3, 2, 2, 3}));
    EXPECT_EQ(endless::NextPreviewSize(2, 2, counter), 2);

    // A full stage fills 80 % of the bar, exactly at the next threshold.
    EXPECT_FLOAT_EQ(endless::StageFill(200, 1, 100), 0.8f);
    EXPECT_FLOAT_EQ(endless::StageFill(150, 1, 100), 0.4f);
    EXPECT_FLOAT_EQ(endless::StageFill(100, 1, 100), 0.f);

    const std::vector<endless::ConfigRow> rows{Row(1, 2, 2, {0, 1}), Row(2, 2, 2, {2})};
    EXPECT_EQ(endless::BandForScore(rows, 99)->Id(), 1);
    EXPECT_EQ(endless::BandForScore(rows, 100)->Id(), 2);
    EXPECT_EQ(endless::BandForScore(rows, 5000)->Id(), 2) << "past every band: the last";

    const endless::ScoreTable scores({10, 20, 40});
    EXPECT_EQ(scores.ScoreOf(2), 0);
    EXPECT_EQ(scores.ScoreOf(3), 10);
    EXPECT_EQ(scores.ScoreOf(7), 40);
}

TEST(EndlessRules, AGrowingBoardKeepsEachCellsColumnAndDistanceFromTheBottom) {
    // 6 x 6 to 7 x 7: the new row comes on top and the new column on the right.
    const std::pair<int, int> moves[] = {{0, 7}, {5, 12}, {35, 47}, {30, 42}};
    for (auto [from, to] : moves) EXPECT_EQ(endless::GrownIndex(from, 6, 6, 7, 7), to) << from;
}

} // namespace brindle::test
