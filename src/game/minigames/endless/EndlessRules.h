// The endless game's rules, apart from any scene: the board as colours by index, the groups a
// placement clears, whether the next piece still fits, the colours of a new piece, the band and
// stage-reward rows, the size of the next preview and where a cell goes when the board grows.
// The board controller keeps its pooled cells in step with these answers.
#pragma once

#include "game/match3/board/BoardTypes.h"

#include "engine/core/OrderedMap.h"

#include <array>
#include <memory>
#include <vector>

namespace brindle {

class DREndlessConfig;
class RandomStream;

namespace endless {

using ConfigRow = std::shared_ptr<const DREndlessConfig>;

struct Offset {
    int dx = 0;
    int dy = 0;
};

// Neighbours and placements, x to the right and y downwards, in cells.
inline constexpr std::array<Offset, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
inline constexpr std::array<std::array<Offset, 2>, 2> kDominoes{{{{{0, 0}, {0, 1}}}, {{{0, 0}, {1, 0}}}}};
inline constexpr std::array<std::array<Offset, 3>, 4> kCorners{{
    {{{0, 0}, {0, 1}, {1, 1}}},
    {{{0, 0}, {1, 0}, {0, 1}}},
    {{{0, 0}, {1, 0}, {1, 1}}},
    {{{1, 0}, {1, 1}, {0, 1}}},
}};

inline constexpr int kEmpty = -1;

// The board's colours by index (x + y x width, row 0 at the top); kEmpty for a free cell.
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<int> cells;

    Grid() = default;
    Grid(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w * h), kEmpty) {}
    int Index(int x, int y) const { return x + y * width; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int At(int x, int y) const { return Inside(x, y) ? cells[static_cast<size_t>(Index(x, y))] : kEmpty; }
    bool Free(int x, int y) const { return Inside(x, y) && At(x, y) == kEmpty; }
};

// Groups of more than two cells that the placed cells (board indexes, in piece order) belong to:
// each colour is grown once, from its first placed cell, so at most one group per colour clears.
// Keyed by colour in the order the colours were met.
OrderedMap<PuzzleColor, std::vector<int>> DetectMatches(const Grid& grid, const std::vector<int>& placed);

// True when a piece of `pieceSize` cells fits nowhere, in any turn. Sizes other than 2 and 3
// never fit.
bool CheckGameOver(const Grid& grid, int pieceSize);

// Points of a group: index = group size; beyond the list its last entry, 0 below three cells.
class ScoreTable {
public:
    // The configured scores of groups of 3, 4, 5 ...
    explicit ScoreTable(const std::vector<int>& scores);
    int ScoreOf(int groupSize) const;

private:
    std::vector<int> m_map;
};

// A new piece of `count` cells: an NStar cell when drawn (StarRate), then a Gems cell (GemsRate),
// then plain colours drawn from the pool, each colour at most RepeatLimit times in the piece.
// The pool must allow it (see IsPlayable); otherwise the piece is cut short rather than looping.
std::vector<PuzzleColor> RandomColors(RandomStream& random, const std::vector<PuzzleColor>& pool, int count,
                                      const DREndlessConfig& band);

// The colours a band adds to the pool; -1 (none) and unknown values are left out.
std::vector<PuzzleColor> ColoursOf(const DREndlessConfig& row);

// Whether a band row can deal its pieces from the pool its own colours give (with those of the
// bands before it): RepeatLimit of at least 1, RepeatLimit x distinct colours >= TileNum, a
// board of at least 2 x 2 and a piece of 2 or 3 cells.
bool IsPlayable(const DREndlessConfig& row, const std::vector<PuzzleColor>& poolBefore);

// The rows that can be played, in table order; every row refused is logged naming the table and
// the row. Stage rewards also need rows 1 to rewardCycle and 7: a missing one is logged too.
std::vector<ConfigRow> CheckedRows(const std::vector<ConfigRow>& rows, int rewardCycle);

// The first row whose score range holds the score; the last row when none does.
ConfigRow BandForScore(const std::vector<ConfigRow>& rows, int score);

// The id of the reward row of a stage (0 = the first): cycling through 1..rewardCycle for the
// first six stages, row 7 from the seventh on. A cycle of 0 counts the stages up instead.
int RewardRowId(int rewardedTime, int rewardCycle);

// The size of the next preview: two-cell bands always 2; in three-cell bands `gap` two-cell
// pieces come between two three-cell pieces (the counter carries that between calls).
int NextPreviewSize(int tileNum, int gap, int& twoCellCounter);

// Fill of the stage bar: a full stage fills 80 % of the picture.
float StageFill(int score, int rewardedTime, int scoreStage);

// Where a cell of the old board stands on a grown board: same column, same distance from the
// bottom row. -1 when it falls outside.
int GrownIndex(int index, int oldWidth, int oldHeight, int newWidth, int newHeight);

} // namespace endless
} // namespace brindle
