// Collectables (perfume bottles): they cannot be blown up; one is collected when it reaches the
// bottom of its column, or a gatherer cell below it, and the next is asked for once none is left.
// Coins and diamonds on the board are picked up by any blast beside them.
#include "game/match3/controller/PuzzleGame.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/CollectActivity.h"
#include "game/match3/controller/PuzzleMatchData.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr float kGravityAfterCollect = 0.6f;
const Vec2 kRiseOffset{0.3f, -0.3f};
} // namespace

void PuzzleGame::SetUpCollectables() {
    remainGatherers.clear();
    needCreateCollectable = false;
    waitToCreateCollectable = 0;
    for (const PuzzleGoal& goal : m_level.goals)
        if (goal.goalClass == GoalClass::Gatherer)
            for (int i = 0; i < goal.amount; ++i) remainGatherers.push_back(GathererType(goal.kind));
    // Those the level file already places are owed no more.
    for (const Tile* t : tiles)
        if (t && t->kind == TileKind::Gatherer)
            if (auto it = std::find(remainGatherers.begin(), remainGatherers.end(), GathererType(t->blockType)); it != remainGatherers.end())
                remainGatherers.erase(it);
}

Tile* PuzzleGame::SpawnCollectable() {
    if (remainGatherers.empty()) return nullptr;
    const size_t pick = size_t(m_random.Range(0, int(remainGatherers.size())));
    Tile* tile = m_pool.GetObject(TileKind::Gatherer);
    tile->blockType = int(remainGatherers[pick]);
    remainGatherers.erase(remainGatherers.begin() + std::ptrdiff_t(pick));
    needCreateCollectable = false;
    waitToCreateCollectable = 0;
    return tile;
}

bool PuzzleGame::CollectableDue(const std::vector<PuzzleGenInfo>& genInfos) {
    if (remainGatherers.empty() || !(m_level.extInfos.collectableGen || PuzzleGenInfoUtils::ContainType(genInfos, GeneratorType::Perfume)))
        return false;
    const int g = m_random.Range(0, 100);
    return (needCreateCollectable && waitToCreateCollectable > 0) || m_level.extInfos.collectablePR >= g;
}

void PuzzleGame::CheckCollectables() {
    for (int x = 0; x < m_width; ++x)
        for (int y = m_height - 1; y >= 0; --y) CheckCollectable(GetTile(x, y));
}

void PuzzleGame::CheckCollectable(Tile* tile) {
    if (!tile || tile->kind != TileKind::Gatherer) return;
    const int index = Index(tile->x, tile->y);
    if (tiles[size_t(index)] != tile) return;
    bool collect = false;
    if (const PuzzleLevelTile* cell = LevelTile(tile->x, tile->y); cell && cell->isGatherer()) {
        collect = true;
    } else {
        // Up the column from the bottom: only empty cells and posts may lie below it, and no
        // gatherer cell that it has still to reach.
        bool gathererBelow = false;
        for (int y = m_height - 1; y >= 0; --y) {
            const PuzzleLevelTile* cell = LevelTile(tile->x, y);
            gathererBelow = gathererBelow || (cell && cell->isGatherer());
            const Tile* piece = GetTile(tile->x, y);
            if (!piece) continue;
            if (cell && !cell->isGatherer() && (cell->portalType == PortalType::PortalFrom || cell->portalType == PortalType::PortalFromAndTo)) break;
            if (piece->IsSpecialBlock() && piece->blockType == int(SpecialBlockType::Unbreakable)) continue;
            collect = piece == tile && !gathererBelow;
            break;
        }
    }
    if (!collect) return;
    const GathererType kind = GathererType(tile->blockType);
    tiles[size_t(index)] = nullptr;
    gameState.AddGatherer(kind);
    TargetPieceAction(*tile);
    ReturnObject(tile);
    PlaySound("Perfume");
    ++applyGravityCounter;
    ApplyGravity(kGravityAfterCollect);
}

void PuzzleGame::CheckCreateCollectables() {
    if (remainGatherers.empty() || needCreateCollectable) return;
    if (std::none_of(tiles.begin(), tiles.end(), [](const Tile* t) { return t && t->kind == TileKind::Gatherer; })) {
        needCreateCollectable = true;
        waitToCreateCollectable = 0;
    }
}

void PuzzleGame::DestroyNeighbourDroppableBlocks(const Tile* tile) {
    if (tile->kind == TileKind::Droppable) return;
    const Offset around[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const Offset& o : around) {
        Tile* n = GetTile(tile->x + o.dx, tile->y + o.dy);
        if (n && n->kind == TileKind::Droppable && !IsTileCoverCurtain(n->x, n->y)) CollectPiece(n);
    }
}

// ---- The collect event --------------------------------------------------------------------------

int PuzzleGame::CollectTypeCounted() const {
    // Only a first try at a normal level, never a test run, never in bonus time.
    if (!m_matchData || m_matchData->Test || m_matchData->CandyMode != PuzzleMode::Normal) return 0;
    if (IsFlag(PuzzleConst::BIT_AwardingBooster) || m_matchData->match3SuccessTime != 0) return 0;
    const CollectActivity* collect = ActivityManager::CollectActivity();
    return collect && collect->IsEnabled() ? collect->CurrentCollectType() : 0;
}

void PuzzleGame::CheckCollectItemActivity(const std::vector<Tile*>& list) {
    if (CollectTypeCounted() != int(CollectType::Puzzle)) return;
    const PuzzleColor wanted = PuzzleColor(ActivityManager::CollectActivity()->CurrentColor());
    int counted = 0;
    for (const Tile* tile : list) {
        // A candy under a closed curtain is not counted.
        if (!tile || !tile->IsPuzzle() || tile->color != wanted || !CanHorizontalOrVerticalMatch(*tile)) continue;
        ++counted;
        if (onCollectRise) onCollectRise(tile->position + kRiseOffset, CollectRise::Candy);
    }
    m_matchData->CollectItemNum += counted;
}

void PuzzleGame::CheckCollectItemGenerateBooster(const Tile* tile, int x, int y) {
    if (!tile || CollectTypeCounted() != int(CollectType::Booster)) return;
    const PuzzleBoosterType kind = tile->GetPuzzleBoosterType();
    if (kind == PuzzleBoosterType::None || int(kind) != ActivityManager::CollectActivity()->CurrentBooster()) return;
    ++m_matchData->CollectItemNum;
    const bool onBoard = InBoard(x, y) && size_t(Index(x, y)) < tilePositions.size();
    if (onCollectRise) onCollectRise((onBoard ? tilePositions[size_t(Index(x, y))] : Vec2{0.f}) + kRiseOffset, CollectRise::Booster);
}

} // namespace brindle
