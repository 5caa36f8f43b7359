/*
 * Computes the endless game's answers from a colour grid, config rows and plain numbers, without
 * keeping state of its own between calls. What must persist, such as the random stream and the
 * preview counter, belongs to the caller and is passed by reference. CheckedRows filters the table
 * first, and the rows it keeps are non-null, which BandForScore relies on. A band then steers
 * RandomColors, while DetectMatches and CheckGameOver read the grid without changing it.
 */
#include "game/minigames/endless/EndlessRules.h"

#include "game/tables/rows/DREndlessConfig.h"

#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include <algorithm>

namespace brindle::endless {

namespace {
// Sizes the per-colour counters in RandomColors, so every colour value used there must lie in
// 0..7. ColoursOf enforces this for values read from the table.
constexpr int kColourCount = 8;
constexpr int kPercent = 100;
constexpr int kLastStageRow = 7;
constexpr int kCycledStages = 6;   // stages 0..5 cycle the reward rows; the seventh on use row 7
// EndlessMatchForm::ShowScore uses the same 0.8 as a literal; the two have to change together.
constexpr float kFullStageFill = 0.8f;

// A cell can be on the stack more than once, because membership is tested when it is popped, not
// when it is pushed. On a 2 x 2 board of one colour, starting at 0, the group comes out as 0, 1,
// 3, 2 and the leftover duplicates are skipped.
void Grow(const Grid& grid, int index, int colour, std::vector<int>& group) {
    // Depth first from the placed cell, as the group is found; a cell already in it is skipped.
    std::vector<int> open{index};
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        if (std::find(group.begin(), group.end(), at) != group.end()) continue;
        group.push_back(at);
        const int x = at % grid.width, y = at / grid.width;
        // Pushed in reverse so the first neighbour is grown first.
        for (auto it = kNeighbours.rbegin(); it != kNeighbours.rend(); ++it) {
            const int nx = x + it->dx, ny = y + it->dy;
            if (grid.Inside(nx, ny) && grid.At(nx, ny) == colour) open.push_back(grid.Index(nx, ny));
        }
    }
}

// Every offset in the placement tables is 0 or 1, so trying each board cell as the origin covers
// all positions. The origin itself may be taken, as one corner does not use {0, 0}. Free is false
// outside the board, so the edges need no separate test.
template <size_t N, size_t M>
bool AnyFits(const Grid& grid, const std::array<std::array<Offset, M>, N>& placements) {
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            for (const auto& placement : placements) {
                bool fits = true;
                for (const Offset& o : placement)
                    if (!grid.Free(x + o.dx, y + o.dy)) {
                        fits = false;
                        break;
                    }
                if (fits) return true;
            }
    return false;
}

// Pools may repeat a colour, since bands add theirs without looking for duplicates, so the size of
// the pool would overstate the variety.
int Distinct(const std::vector<PuzzleColor>& pool) {
    std::vector<PuzzleColor> seen;
    for (PuzzleColor c : pool)
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    return static_cast<int>(seen.size());
}
} // namespace

OrderedMap<PuzzleColor, std::vector<int>> DetectMatches(const Grid& grid, const std::vector<int>& placed) {
    OrderedMap<PuzzleColor, std::vector<int>> groups;
    std::vector<int> met;
    for (int index : placed) {
        // Indexes outside the board are passed over, so a piece lying partly off it can still be
        // checked.
        if (index < 0 || index >= static_cast<int>(grid.cells.size())) continue;
        const int colour = grid.cells[static_cast<size_t>(index)];
        if (colour == kEmpty || std::find(met.begin(), met.end(), colour) != met.end()) continue;
        met.push_back(colour);
        std::vector<int> group;
        Grow(grid, index, colour, group);
        if (group.size() > 2) groups.Set(static_cast<PuzzleColor>(colour), std::move(group));
    }
    return groups;
}

bool CheckGameOver(const Grid& grid, int pieceSize) {
    // The tables list every turn of the piece, two for the domino and four for the corner, so no
    // rotation is needed here.
    if (pieceSize == 2) return !AnyFits(grid, kDominoes);
    if (pieceSize == 3) return !AnyFits(grid, kCorners);
    return true;
}

// The three leading zeros make the group size the index. Scores {10, 20, 40} give 10 for size 3,
// 40 for size 5 and 40 for size 9. They also keep the list non-empty, which ScoreOf's back()
// needs.
ScoreTable::ScoreTable(const std::vector<int>& scores) : m_map{0, 0, 0} {
    m_map.insert(m_map.end(), scores.begin(), scores.end());
}

int ScoreTable::ScoreOf(int groupSize) const {
    if (groupSize < 0) return 0;
    if (groupSize >= static_cast<int>(m_map.size())) return m_map.back();
    return m_map[static_cast<size_t>(groupSize)];
}

std::vector<PuzzleColor> RandomColors(RandomStream& random, const std::vector<PuzzleColor>& pool, int count,
                                      const DREndlessConfig& band) {
    std::array<int, kColourCount> counts{};
    std::vector<PuzzleColor> colours;
    auto add = [&](PuzzleColor c) {
        colours.push_back(c);
        ++counts[static_cast<size_t>(c)];
    };
    // A rate of 0 is tested before drawing, so it uses up no random number. Star and gem cells
    // take places in the piece and are counted towards the limit like other colours.
    if (band.StarRate() > 0 && random.Range(1, kPercent + 1) < band.StarRate()) add(PuzzleColor::NStar);
    if (static_cast<int>(colours.size()) < count && band.GemsRate() > 0 && random.Range(1, kPercent + 1) < band.GemsRate())
        add(PuzzleColor::Gems);
    // A colour is drawn again while it has reached the limit; only colours still below it can
    // come up, so the draw ends however the pool is made (a pool that cannot fill the piece
    // leaves it short, which the row check at load keeps from happening).
    const int limit = std::max(1, band.RepeatLimit());
    while (static_cast<int>(colours.size()) < count) {
        std::vector<PuzzleColor> open;
        for (PuzzleColor c : pool)
            if (counts[static_cast<size_t>(c)] < limit) open.push_back(c);
        // Guarantees that the redraw below can end: past this point at least one pool colour is
        // under the limit.
        if (open.empty()) break;
        // Drawn from the whole pool, not from `open`, so repeats act as weights. With pool {1, 1,
        // 2} and a limit of 1, colour 1 comes first two times in three, and the next cell is
        // redrawn until it is 2.
        PuzzleColor pick = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
        while (counts[static_cast<size_t>(pick)] >= limit) pick = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
        add(pick);
    }
    return colours;
}

std::vector<PuzzleColor> ColoursOf(const DREndlessConfig& row) {
    std::vector<PuzzleColor> colours;
    for (int c : row.Colors())
        if (c >= 0 && c < kColourCount) colours.push_back(static_cast<PuzzleColor>(c));
    return colours;
}

bool IsPlayable(const DREndlessConfig& row, const std::vector<PuzzleColor>& poolBefore) {
    std::vector<PuzzleColor> pool = poolBefore;
    for (PuzzleColor c : ColoursOf(row)) pool.push_back(c);
    if (row.TileNum() != 2 && row.TileNum() != 3) return false;
    if (row.Width() < 2 || row.Height() < 2) return false;
    if (row.RepeatLimit() < 1) return false;
    // With a limit of 1 and two distinct colours, a piece of 3 is refused (2 < 3); a limit of 2
    // allows it (4 >= 3).
    return row.RepeatLimit() * Distinct(pool) >= row.TileNum();
}

std::vector<ConfigRow> CheckedRows(const std::vector<ConfigRow>& rows, int rewardCycle) {
    std::vector<ConfigRow> kept;
    std::vector<PuzzleColor> pool;
    for (const ConfigRow& row : rows) {
        if (!row) continue;
        if (!IsPlayable(*row, pool)) {
            Log::Error("EndlessConfig row {} cannot deal its pieces (piece size, board, or RepeatLimit times its colours below the piece size); skipped", row->Id());
            continue;
        }
        // Only kept rows feed the pool, so a later row cannot pass on the colours of a refused
        // one.
        for (PuzzleColor c : ColoursOf(*row)) pool.push_back(c);
        kept.push_back(row);
    }
    // These checks run on the kept rows, so a reward row refused above is reported as missing as
    // well. They only log and leave the list as it is.
    auto has = [&](int id) { return std::any_of(kept.begin(), kept.end(), [id](const ConfigRow& r) { return r->Id() == id; }); };
    for (int id = 1; id <= std::max(rewardCycle, 1); ++id)
        if (!has(id)) Log::Error("EndlessConfig row {} is missing; its stage reward pays nothing", id);
    if (!has(kLastStageRow)) Log::Error("EndlessConfig row {} is missing; its stage reward pays nothing", kLastStageRow);
    return kept;
}

ConfigRow BandForScore(const std::vector<ConfigRow>& rows, int score) {
    // Both ends of the range are inclusive, and the earlier row wins where ranges overlap. An
    // empty table yields null, which the caller has to handle.
    for (const ConfigRow& row : rows)
        if (row->MinScore() <= score && score <= row->MaxScore()) return row;
    return rows.empty() ? nullptr : rows.back();
}

// With a cycle of 3, stages 0 to 5 give rows 1, 2, 3, 1, 2, 3 and stage 6 gives row 7. The cycle
// is tested before the modulo, which would otherwise divide by zero.
int RewardRowId(int rewardedTime, int rewardCycle) {
    if (rewardedTime >= kCycledStages) return kLastStageRow;
    if (rewardCycle <= 0) return rewardedTime + 1;
    return rewardedTime % rewardCycle + 1;
}

int NextPreviewSize(int tileNum, int gap, int& twoCellCounter) {
    if (tileNum != 3) return tileNum;
    ++twoCellCounter;
    // With a gap of 2 and the counter at 0, successive calls return 2, 2, 3 and then repeat. A gap
    // of 0 returns 3 each time.
    if (twoCellCounter > gap) {
        twoCellCounter = 0;
        return 3;
    }
    return 2;
}

float StageFill(int score, int rewardedTime, int scoreStage) {
    if (scoreStage <= 0) return 0.f;
    // A score of 1250 with one rewarded stage of 1000 gives 250 / 1000 * 0.8 = 0.2. Points beyond
    // the stage go on filling the bar until the clamp stops it at 1.
    const float fill = static_cast<float>(score - rewardedTime * scoreStage) / static_cast<float>(scoreStage) * kFullStageFill;
    return std::clamp(fill, 0.f, 1.f);
}

int GrownIndex(int index, int oldWidth, int oldHeight, int newWidth, int newHeight) {
    if (oldWidth <= 0 || index < 0) return -1;
    const int x = index % oldWidth;
    // Row 0 is the top, so added height shifts old rows down. Growing 4 x 4 to 5 x 6, index 5 is x
    // 1, y 1; y becomes 1 + 6 - 4 = 3 and the new index 1 + 3 * 5 = 16.
    const int y = index / oldWidth + newHeight - oldHeight;
    if (x >= newWidth || y < 0 || y >= newHeight) return -1;
    return x + y * newWidth;
}

} // namespace brindle::endless
