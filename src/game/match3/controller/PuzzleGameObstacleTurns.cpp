// What obstacles do between moves: clouds spread to a neighbouring candy once a move, balloons
// drift to a neighbouring candy, and rugs grow under the pieces a match on a rug takes.
#include "game/match3/controller/PuzzleGame.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr float kCloudSpread = 0.3f;   // the spread animation, after which the new cloud stands
constexpr float kBalloonDrift = 0.128f;
} // namespace

// Accepts null, so callers can pass a board slot without testing it first.
bool PuzzleGame::CloudMaker(const Tile* tile) {
    return tile && tile->IsSpecialBlock() && tile->blockType == int(SpecialBlockType::CloudCreater);
}

// A cloud needs a piece to settle on and a cell with no cover of either sort. A cell without a
// level record counts as free, since CreateCloud makes the record.
bool PuzzleGame::CanTakeCloud(int x, int y) const {
    const Tile* piece = GetTile(x, y);
    if (!piece || CloudMaker(piece)) return false;
    const PuzzleLevelTile* cell = LevelTile(x, y);
    if (!cell) return true;
    if (cell->coverType != CoverType::None || cell->topCoverType != TopCoverType::None) return false;
    return !(cell->recordClass == LevelTileClass::SpecialBlock && cell->type == int(SpecialBlockType::UnbreakableHole));
}

void PuzzleGame::ExpandCloud() {
    // BIT_CanExpendCloud is the permission for one spread. It is used up only when ExpandCloudFrom
    // finds a target, so a call that finds no room leaves it set.
    if (IsFlag(PuzzleConst::BIT_ExplodedCloud) || !IsFlag(PuzzleConst::BIT_CanExpendCloud) || IsFlag(PuzzleConst::BIT_ExpandingCloud)) return;
    // Cloud makers first; plain clouds only when no maker spread.
    std::vector<int> makers, clouds;
    for (int i = 0; i < m_width * m_height; ++i) {
        if (CloudMaker(tiles[size_t(i)])) makers.push_back(i);
        const auto& cell = m_level.tiles[size_t(i)];
        // A cloud that is already breaking does not spread.
        if (cell && cell->coverType == CoverType::Cloud && !cell->coverBreaking) clouds.push_back(i);
    }
    if (!ExpandCloudFrom(makers, true)) ExpandCloudFrom(clouds, false);
}

// Tries the sources in random order and stops at the first free neighbour, so one call starts at
// most one cloud. The result tells ExpandCloud whether the plain clouds still get a turn. The list
// is taken by value because it is shuffled.
bool PuzzleGame::ExpandCloudFrom(std::vector<int> sources, bool makers) {
    m_random.Shuffle(sources);
    for (int source : sources) {
        const int x = source % m_width, y = source / m_width;
        std::vector<Offset> around;
        if (makers) {
            const PuzzleLevelTile* cell = LevelTile(x, y);
            // The mask names the sides a maker may use: 1 up, 2 down, 4 left, 8 right, and 0 for
            // all four. A mask of 12 leaves only left and right.
            const int mask = cell && cell->recordClass == LevelTileClass::SpecialBlock ? cell->cloudDirection : 0;
            if (mask == 0 || (mask & 1)) around.push_back({0, -1});
            if (mask == 0 || (mask & 2)) around.push_back({0, 1});
            if (mask == 0 || (mask & 4)) around.push_back({-1, 0});
            if (mask == 0 || (mask & 8)) around.push_back({1, 0});
            m_random.Shuffle(around);
        } else {
            // For a plain cloud only the source is random; the sides are tried in the fixed order
            // left, right, up, down.
            around = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        }
        for (const Offset& o : around) {
            const int tx = x + o.dx, ty = y + o.dy;
            if (!InBoard(tx, ty) || !CanTakeCloud(tx, ty)) continue;
            // Both flags change as soon as the target is chosen, not when the cloud appears, so
            // another ExpandCloud during the 0.3 seconds does nothing.
            SetFlag(PuzzleConst::BIT_ExpandingCloud, true);
            SetFlag(PuzzleConst::BIT_CanExpendCloud, false);
            // A maker puffs a cloud sideways with a press of its own; up or down it just appears.
            const Tile* from = makers ? tiles[size_t(source)] : nullptr;
            // The press is recorded on the object that owns the maker's cell; a maker without a
            // valid owner still spreads, just without the press.
            if (from && o.dx != 0 && from->owner >= 0 && size_t(from->owner) < multiTiles.size()) {
                MultiTile& maker = multiTiles[size_t(from->owner)];
                ++maker.presses;
                maker.pressedRight = o.dx > 0;
            }
            DoActionDelay(kCloudSpread, [this, tx, ty, makers] {
                CreateCloud(tx, ty);
                PlaySound(makers ? "Cloud_creater" : "Cloud_expand");
                if (onGoalsChanged) onGoalsChanged();
            });
            return true;
        }
    }
    return false;
}

void PuzzleGame::CreateCloud(int x, int y) {
    // Cleared ahead of the early returns. If it stayed set after one of them, ExpandCloud would
    // refuse every later spread.
    SetFlag(PuzzleConst::BIT_ExpandingCloud, false);
    if (!InBoard(x, y)) return;
    auto& cell = m_level.tiles[size_t(Index(x, y))];
    if (!cell) cell = PuzzleLevelTile{LevelTileClass::Empty};
    if (cell->coverType == CoverType::Cloud) return;
    cell->coverType = CoverType::Cloud;
    cell->coverBreaking = false;
}

// Moves each balloon by at most one cell. Only the cover passes from cell to cell; the pieces stay
// where they are.
void PuzzleGame::MoveBalloons() {
    bool moved = false;
    for (int i = 0; i < m_width * m_height; ++i) {
        const auto& cell = m_level.tiles[size_t(i)];
        if (!cell || cell->coverType != CoverType::Balloon || cell->coverBreaking) continue;
        // The scan runs upwards through the indices, so a balloon moved right or down would be met
        // again. On a board nine wide, one drifting from 10 to 11 is found at 11 straight
        // afterwards and skipped because 11 is in the list.
        if (std::find(movedBalloons.begin(), movedBalloons.end(), i) != movedBalloons.end()) continue;
        const int x = i % m_width, y = i / m_width;
        std::vector<int> candidates;
        for (const Offset& o : {Offset{-1, 0}, Offset{0, -1}, Offset{0, 1}, Offset{1, 0}}) {
            const int nx = x + o.dx, ny = y + o.dy;
            if (!InBoard(nx, ny)) continue;
            const PuzzleLevelTile* target = LevelTile(nx, ny);
            const Tile* piece = GetTile(nx, ny);
            // A balloon settles only on a candy or a rainbow piece whose cell has no cover, which
            // also keeps two balloons from sharing a cell.
            if ((target && target->coverType != CoverType::None) || !piece || !(piece->IsPuzzle() || piece->kind == TileKind::Rainbow)) continue;
            candidates.push_back(Index(nx, ny));
        }
        // A balloon with no free neighbour stays and is not added to the list.
        if (candidates.empty()) continue;
        const int to = candidates[size_t(m_random.Range(0, int(candidates.size())))];
        m_level.tiles[size_t(i)]->coverType = CoverType::None;
        auto& next = m_level.tiles[size_t(to)];
        if (!next) next = PuzzleLevelTile{LevelTileClass::Empty};
        next->coverType = CoverType::Balloon;
        movedBalloons.push_back(to);
        moved = true;
        (void)kBalloonDrift;
    }
    // Matches are looked for once, after the whole scan, so the board does not change while
    // balloons are still being moved.
    if (moved) HandleMatches(false, false, true);
}

void PuzzleGame::ExtendRug(int index) {
    if (index < 0 || index >= m_width * m_height) return;
    auto& cell = m_level.tiles[size_t(index)];
    if (!cell) cell = PuzzleLevelTile{LevelTileClass::Empty};
    // A cell that is already rug changes nothing, so repeated calls for it neither notify nor
    // check the game state again.
    if (cell->elementType == ElementType::Rug) return;
    // Replaces whatever floor was there. It must come before the count below, which is taken
    // afresh from the level: with 6 rug cells at the start and 9 now, the tally is 3.
    cell->elementType = ElementType::Rug;
    // The rug goal counts the cells gained since the level began.
    gameState.collectedElements[size_t(ElementType::Rug)] = m_level.GetElementNum(ElementType::Rug) - m_level.InitRugNum;
    if (onGoalsChanged) onGoalsChanged();
    // The hook may be unset, so it is tested before it is called; the game state is checked only
    // when a rug goal exists.
    if (gameState.hasGoalFor && gameState.hasGoalFor(int(GoalClass::Element), int(ElementType::Rug))) CheckGameState();
}

} // namespace brindle
