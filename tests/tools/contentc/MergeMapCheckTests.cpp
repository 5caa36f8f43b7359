// The merge board template's checks: a board the merge save could not build full is rejected
// with what is wrong, cell by cell.
#include "MergeMapStep.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <functional>

namespace brindle {
namespace {

// Sound as it stands: 7 by 9 gives 63 cells, each with item 600001, no fog and no picture. Each
// case starts from a new one and changes only what it is about.
struct Board {
    int width = 7, height = 9;
    std::vector<int> element = std::vector<int>(63, 600001), layer = std::vector<int>(63, 0), icon = std::vector<int>(63, 0);
    std::string Json() const {
        // Doubled braces are fmt's escape for a literal brace. The arrays are joined at their
        // current size, so a shortened vector really gives a short JSON array.
        return fmt::format(R"({{"Width":{},"height":{},"Element":[{}],"Layer":[{}],"LayerIcon":[{}]}})", width, height,
                           fmt::join(element, ","), fmt::join(layer, ","), fmt::join(icon, ","));
    }
};

TEST(MergeMapCheck, RejectsABoardTheSaveCannotBuildFull) {
    // The items taken to have a MergeCell row. 600777 in the cases below is left out of the set,
    // which is what makes it an error.
    const std::set<int> cells = {600001, 610004};
    const struct {
        const char* name;
        std::function<void(Board&)> breakIt;
        const char* expected; // empty: sound
    } cases[] = {
        {"sound", [](Board& b) { b.element[0] = 610004; b.layer[62] = 2; b.icon[62] = 3; }, ""},
        {"short array", [](Board& b) { b.layer.pop_back(); }, "\"Layer\" must be an array of 63 whole numbers"},
        {"narrow", [](Board& b) { b.width = 6; }, "\"Width\" must be 7"},
        {"item without a row", [](Board& b) { b.element[5] = 600777; }, "cell 5: item 600777 has no MergeCell row"},
        {"empty cell", [](Board& b) { b.element[4] = 0; }, "cell 4: \"Element\" names no item"},
        {"fog layer 3", [](Board& b) { b.layer[9] = 3; }, "cell 9: \"Layer\" 3 is not 0 to 2"},
        {"full fog without a picture", [](Board& b) { b.layer[10] = 2; }, "cell 10: full fog without a picture 1 to 4"},
    };
    for (const auto& c : cases) {
        Board board;
        c.breakIt(board);
        const auto problems = MergeMapStep::Check(board.Json(), &cells);
        // The string_view makes this a test of the text; comparing two const char* would compare
        // addresses.
        if (std::string_view(c.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems[0]);
            continue;
        }
        // Exactly one problem: a single fault must not set off complaints about other cells or
        // rules. The assertion also guards the index on the next line.
        ASSERT_EQ(problems.size(), 1u) << c.name << ": " << fmt::format("{}", fmt::join(problems, " | "));
        // Only the start is compared, so a message may go on after the expected words.
        EXPECT_TRUE(problems[0].starts_with(c.expected)) << c.name << ": " << problems[0];
    }
}

} // namespace
} // namespace brindle
