/*
 * Checks which free cell of the merge board receives a new item, by giving
 * MergeGame::NearestEmptyCell a table of free cells and an origin for each case.
 */
#include "game/merge/board/MergeGame.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace brindle::test {

namespace {
// Nine rows of seven cells, numbered row by row, so one row down adds 7.
constexpr int kCells = 63;

// Starts from a full board and frees the listed cells, so their order in a case has no effect.
// Indexes must be 0 to 62, as the access is unchecked.
std::vector<bool> EmptyAt(std::initializer_list<int> cells) {
    std::vector<bool> empty(kCells, false);
    for (int cell : cells) empty[static_cast<size_t>(cell)] = true;
    return empty;
}

// The `empty` list does not own its numbers, so a case must not be kept beyond the table that
// defines it.
struct NearestCase {
    const char* what;
    int origin;
    std::initializer_list<int> empty;
    int expected;
};
} // namespace

// Made items land on the nearest free cell: the nearest ring first, then clockwise from up.
TEST(MergeBoard, MadeItemsLandOnTheNearestFreeCellClockwiseFromUp) {
    // Cell 31 is row 4, column 3: 24 above it, 38 below, 30 and 32 beside it.
    const NearestCase kCases[] = {
        {"up before down", 31, {38, 24}, 24},
        {"right before left", 31, {30, 32}, 32},
        {"up-right before right", 31, {32, 25}, 25},
        {"down-right before down", 31, {38, 39}, 39},
        {"left before up-left", 31, {23, 30}, 30},
        {"down-left before left", 31, {30, 37}, 37},
        {"the first ring before the second", 31, {17, 19, 30}, 30},
        {"in the second ring, straight up first", 31, {19, 18, 17}, 17},
        {"in the second ring, a steeper angle first", 31, {19, 18}, 18},
        {"from the top-left corner, right first", 0, {7, 8, 1}, 1},
        {"from the top-left corner, down-right before down", 0, {7, 8}, 8},
        {"the only free cell, however far", 31, {62}, 62},
        {"a full board has none", 31, {}, -1},
    };
    for (const NearestCase& c : kCases) EXPECT_EQ(MergeGame::NearestEmptyCell(EmptyAt(c.empty), c.origin), c.expected) << c.what;
}

} // namespace brindle::test
