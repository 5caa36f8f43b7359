#include "game/match3/board/JoinShape.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brindle::test {

namespace {
// The quarters of cells a piece covers, as (dx, dy, quarter) from the cell that draws it; a
// quarter is 0 top left, 1 top right, 2 bottom left, 3 bottom right. Rows grow downwards.
struct Quarter {
    int dx, dy, q;
};
const std::vector<Quarter> kCovers[JoinShape::kPieceCount] = {
    {{0, 0, 0}},
    {{0, 0, 1}},
    {{0, 0, 2}},
    {{0, 0, 3}},
    {{0, 0, 2}, {0, 1, 0}},                         // left edge, down to the cell below
    {{0, 0, 3}, {0, 1, 1}},                         // right edge
    {{0, 0, 1}, {1, 0, 0}},                         // top edge, across to the cell at the right
    {{0, 0, 3}, {1, 0, 2}},                         // bottom edge
    {{0, 0, 3}, {1, 0, 2}, {0, 1, 1}, {1, 1, 0}},   // the middle of four
    {{0, 0, 3}, {1, 0, 2}, {0, 1, 1}},              // inner corners: three quarters round a gap
    {{-1, 0, 3}, {0, 0, 2}, {0, 1, 0}},
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 3}},
    {{-1, 0, 1}, {0, 0, 0}, {0, -1, 2}},
};

// How many pieces cover each quarter of each cell when every cell of the shape draws its own.
std::map<std::pair<int, int>, std::vector<int>> Coverage(const std::vector<std::string>& rows) {
    auto has = [&](int x, int y) { return y >= 0 && y < int(rows.size()) && x >= 0 && x < int(rows[size_t(y)].size()) && rows[size_t(y)][size_t(x)] == '#'; };
    std::map<std::pair<int, int>, std::vector<int>> covered;
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
            if (!has(x, y)) continue;
            const JoinShape::Around around{has(x - 1, y), has(x + 1, y), has(x, y - 1), has(x, y + 1),
                                           has(x - 1, y - 1), has(x + 1, y - 1), has(x - 1, y + 1), has(x + 1, y + 1)};
            const int pieces = JoinShape::Pieces(around);
            for (int p = 0; p < JoinShape::kPieceCount; ++p) {
                if (!(pieces & (1 << p))) continue;
                for (const Quarter& q : kCovers[p]) {
                    auto& cell = covered[{x + q.dx, y + q.dy}];
                    cell.resize(4);
                    ++cell[size_t(q.q)];
                }
            }
        }
    return covered;
}
} // namespace

// Whatever the shape, each quarter of each of its cells is drawn by exactly one piece and
// nothing is drawn outside it, so a rug or a coat of polish shows no gap and no double edge.
TEST(JoinShapeTest, EveryQuarterOfAShapeIsDrawnExactlyOnce) {
    const std::vector<std::vector<std::string>> kShapes = {
        {"#"},
        {"##"},
        {"#", "#"},
        {"##", "##"},
        {"###", "#.#", "###"},          // a ring round a hole
        {"#.", ".#"},                   // touching only at a corner
        {".##", "##.", "#.."},
        {"####", "##..", "#.##", "####"},
    };
    for (const auto& shape : kShapes) {
        std::string name;
        for (const std::string& row : shape) name += row + "/";
        SCOPED_TRACE(name);
        const auto covered = Coverage(shape);
        for (int y = 0; y < int(shape.size()); ++y)
            for (int x = 0; x < int(shape[size_t(y)].size()); ++x) {
                const bool in = shape[size_t(y)][size_t(x)] == '#';
                auto found = covered.find({x, y});
                for (int q = 0; q < 4; ++q) {
                    const int count = found == covered.end() ? 0 : found->second[size_t(q)];
                    EXPECT_EQ(count, in ? 1 : 0) << "cell " << x << "," << y << " quarter " << q;
                }
            }
        for (const auto& [cell, quarters] : covered) {
            const auto [x, y] = cell;
            EXPECT_TRUE(y >= 0 && y < int(shape.size()) && x >= 0 && x < int(shape[size_t(y)].size())) << "drawn outside at " << x << "," << y;
        }
    }
}

} // namespace brindle::test
