// The blast pipeline: every piece that leaves the board because something hit it. A request
// gathers the chain reaction of the specials it reaches, then each piece goes: covers and
// neighbours take their hits, the piece counts for the goals and scores, and leaves its cell.
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/modes/HolidayGift.h"

#include "game/match3/board/Shape.h"
#include "game/services/VibrateManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRPuzzleScore.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr float kDeferredSpecialDelay = 0.4f;
// Each is the base of a block of rows: an enum value or a small offset is added to it, so a bomb's
// blast reads row 700 + 2 = 702.
constexpr int kCandyScoreRow = 0, kCoverScoreRow = 400, kBoomScoreRow = 700;

bool Has(const std::vector<Tile*>& list, const Tile* t) { return std::find(list.begin(), list.end(), t) != list.end(); }

// A row missing from the table scores 0, so the callers need no check of their own.
int ScoreRow(int row) {
    auto found = DataTables::Main().GetDataRow<DRPuzzleScore>(row);
    return found ? found->Score() : 0;
}
} // namespace

// Gives the cell as y * m_width + x, so callers get x back with % and y with /. The grid is
// searched before the parked pieces, and -1 means null or on neither. Only pointers are compared;
// the tile itself is not read.
int PuzzleGame::CellOf(const Tile* tile) const {
    if (!tile) return -1;
    auto it = std::find(tiles.begin(), tiles.end(), tile);
    if (it != tiles.end()) return int(it - tiles.begin());
    auto cached = std::find(cachedTiles.begin(), cachedTiles.end(), tile);
    return cached != cachedTiles.end() ? int(cached - cachedTiles.begin()) : -1;
}

// Asked for pieces a blast reaches, not for the piece that starts it. A booster still marked
// newCandyProtected is refused, so a special can outlast a blast that reaches it.
bool PuzzleGame::CanExplodeTile(const Tile* tile) const {
    if (!tile || tile->kind == TileKind::Gatherer || !tile->destructable) return false;
    return !(tile->IsBooster() && tile->newCandyProtected);
}

// The index is a y for a row and an x for a column. A cell can give two pieces, the one on the
// grid and the one parked there, and the blast has to take both.
std::vector<Tile*> PuzzleGame::RowOrColumn(bool row, int index) const {
    std::vector<Tile*> out;
    const int n = row ? m_width : m_height;
    for (int i = 0; i < n; ++i) {
        const int x = row ? i : index, y = row ? index : i;
        if (Tile* t = GetTile(x, y)) out.push_back(t);
        if (Tile* c = GetCachedTile(x, y)) out.push_back(c);
    }
    return out;
}

// What a piece's own blast takes with it (the piece first).
std::vector<Tile*> PuzzleGame::SpecialExplode(Tile* tile) {
    // With canShowExplosionFx off, a booster takes nothing but itself. ShowExplosionFx turns the
    // flag on again when the piece goes.
    if (!tile->IsBooster() || !tile->canShowExplosionFx) return {tile};
    switch (tile->kind) {
    case TileKind::Rocket:
        if (!tile->needCalcExplode) return {tile};
        // A horizontal rocket at x 3, y 5 takes row 5; a vertical one there takes column 3.
        return RowOrColumn(tile->direction == RocketDirection::Horizontal, tile->direction == RocketDirection::Horizontal ? tile->y : tile->x);
    case TileKind::Bomb:
    case TileKind::Firework: {
        std::vector<Tile*> out;
        for (const Offset& o : tile->kind == TileKind::Bomb ? Shape::BombShape : Shape::CrossShape) {
            if (Tile* t = GetTile(tile->x + o.dx, tile->y + o.dy)) out.push_back(t);
            if (Tile* c = GetCachedTile(tile->x + o.dx, tile->y + o.dy)) out.push_back(c);
        }
        return out;
    }
    default: return {tile};
    }
}

// The list is both the result and the record of what has been visited. A hit is added before its
// own blast is followed, so two rockets that reach each other do not recurse for ever.
void PuzzleGame::FindExplodeTileRecursive(Tile* tile, std::vector<Tile*>& exploded) {
    if (!tile) return;
    const std::vector<Tile*> hits = SpecialExplode(tile);
    // The starting piece goes in without the CanExplodeTile test that its hits must pass, and
    // whether or not its own shape contains it.
    if (!Has(exploded, tile)) exploded.push_back(tile);
    for (Tile* hit : hits) {
        if (!hit || !CanExplodeTile(hit) || Has(exploded, hit)) continue;
        exploded.push_back(hit);
        const int cell = CellOf(hit);
        // A covered piece is listed so that its cover takes the hit, but the chain stops there: a
        // bomb under ice does not go off through it.
        if (cell >= 0 && !IsCoveredTile(cell % m_width, cell / m_width)) FindExplodeTileRecursive(hit, exploded);
    }
}

// A piece that is off the board gives an empty list, and a covered one gives only itself, because
// its cover has to go before it can set anything off.
std::vector<Tile*> PuzzleGame::GetExplodedTiles(Tile* tile) {
    const int cell = CellOf(tile);
    if (cell < 0) return {};
    if (IsCoveredTile(cell % m_width, cell / m_width)) return {tile};
    std::vector<Tile*> out;
    FindExplodeTileRecursive(tile, out);
    return out;
}

// All the starting pieces share one result list, so a candy reached by two of them is hit once.
// The whole chain is gathered before the first piece goes, while the board is still complete.
void PuzzleGame::ExplodeTiles(const ExplosionData& data) {
    std::vector<Tile*> result;
    for (Tile* tile : data.tiles) {
        const int cell = CellOf(tile);
        if (cell < 0) continue;
        if (IsCoveredTile(cell % m_width, cell / m_width)) {
            if (!Has(result, tile)) result.push_back(tile);
        } else {
            FindExplodeTileRecursive(tile, result);
        }
    }
    // The collect event counts what the blast takes, read before the pieces go back to their pool.
    CheckCollectItemActivity(result);
    // One piece's blast may remove another further down the list; ExplodeSingleTile passes over
    // those that are inactive or no longer on the board.
    for (Tile* tile : result)
        if (tile->kind != TileKind::Gatherer) ExplodeSingleTile(tile, data.explosionType, true, data.rugAffect);
    if (!data.sound.empty()) PlaySound(data.sound);
}

// Takes the list exactly as given and follows no chain, so callers gather it first if they want
// one. The false argument also keeps a rainbow from calling ExplodeRainbow, which itself ends here
// when it finds no colour to take.
void PuzzleGame::ExplodeTilesNonRecursive(const ExplosionData& data) {
    CheckCollectItemActivity(data.tiles);
    for (Tile* tile : data.tiles)
        if (tile && tile->kind != TileKind::Gatherer && tile->destructable) ExplodeSingleTile(tile, data.explosionType, false, data.rugAffect);
}

void PuzzleGame::ExplodeSingleTile(Tile* tile, ExplosionType type, bool checkExplodeRainbow, bool rugAffect) {
    if (!tile || !tile->IsActive()) return;
    // Unlike cell, this stays -1 for a piece that is only parked. The two are kept apart because
    // the grid slot and the rug depend on the piece really being on the grid.
    const int gridIndex = [&] {
        auto it = std::find(tiles.begin(), tiles.end(), tile);
        return it == tiles.end() ? -1 : int(it - tiles.begin());
    }();
    const int cell = CellOf(tile);
    if (cell < 0) return;
    const int x = cell % m_width, y = cell / m_width;
    const bool covered = IsCoveredTile(x, y);
    if (tile->IsBooster()) VibrateManager::Instance().PlayOnce();
    if (!covered && tile->IsSpecialBlock()) {
        DestroySpecialBlocksInternal(tile, type, false, nullptr);
        return;
    }
    // With Replace the piece just goes back to the pool, without the destroying or collecting that
    // other blasts bring.
    if (!covered && (tile->kind == TileKind::MovableBlock || tile->kind == TileKind::Droppable)) {
        if (type == ExplosionType::Replace) {
            tiles[size_t(cell)] = nullptr;
            ReturnObject(tile);
        } else if (tile->kind == TileKind::MovableBlock) {
            DestroyMovableBlocksInternal(tile, type, false, nullptr);
        } else {
            CollectPiece(tile);
        }
        return;
    }
    // For what gets this far, a curtain stops the hit altogether: cover, piece, neighbours and rug
    // are left as they are.
    if (IsTileCoverCurtain(x, y)) return;
    // Without a combo, ExplodeRainbow blasts the rainbow through a nested call to this method. The
    // test after it then ends this outer call, so the piece does not count and score twice.
    if (checkExplodeRainbow && tile->kind == TileKind::Rainbow) {
        const PuzzleLevelTile* levelCell = LevelTile(x, y);
        if (!levelCell || levelCell->coverType == CoverType::None) ExplodeRainbow(tile);
        // The rainbow's combo may already have taken it off the board.
        if (!tile->IsActive() || CellOf(tile) < 0) return;
    }
    if (!covered && type != ExplosionType::Replace) {
        ShowExplosionFx(tile);
        UpdateGameState(tile);
        if (tile->IsPuzzle()) Burst(PuzzleConst::kBurstCandies, int(tile->color), tile->position);
    }
    if (type != ExplosionType::Replace) DestroyCovers(x, y, type, false);
    // Under a cover, only the cover takes the hit. The piece keeps its cell and its neighbours are
    // spared, though the rug may still spread.
    if (covered) {
        if (rugAffect) ExtendRug(gridIndex);
        return;
    }
    // Replace only clears the cell for a special about to be made there, so nothing around it may
    // be hit.
    if (type != ExplosionType::Replace) {
        DestroyElements(x, y);
        DestroyNeighbourSpecialBlocks(tile, type);
        DestroyNeighbourMovableBlocks(tile, type);
        DestroyNeighbourDroppableBlocks(tile);
        DestroyNeighbourCover(tile, type);
    }
    TargetAction(tile, type == ExplosionType::Replace);
    if (gridIndex >= 0) tiles[size_t(gridIndex)] = nullptr;
    // The parked slot is cleared only if it holds this very piece; another one parked at the same
    // cell stays.
    if (cachedTiles[size_t(cell)] == tile) cachedTiles[size_t(cell)] = nullptr;
    if (rugAffect) ExtendRug(gridIndex);   // a piece only parked spreads nothing (-1)
}

// A cleared canShowExplosionFx mutes one call: it is set again, and that blast brings neither
// sound nor score from here.
void PuzzleGame::ShowExplosionFx(Tile* tile) {
    if (!tile->IsBooster()) return;
    if (!tile->canShowExplosionFx) {
        tile->canShowExplosionFx = true;
        return;
    }
    switch (tile->kind) {
    case TileKind::Bomb: PlaySound("bomb"); AddGameScore(ScoreRow(kBoomScoreRow + 2)); break;
    case TileKind::Firework: PlaySound("firework", 0.7f); AddGameScore(ScoreRow(kBoomScoreRow + 3)); break;
    case TileKind::Rocket:
        // The score row depends on the current direction, so it has to be read before the
        // direction is put back to initDirection below.
        AddGameScore(ScoreRow(kBoomScoreRow + int(tile->direction)));
        DoActionDelay(0.2f, [this] { PlaySound("rocket"); });
        tile->direction = tile->initDirection;
        break;
    case TileKind::Rainbow: AddGameScore(ScoreRow(kBoomScoreRow + 4)); break;
    default: break;
    }
}

void PuzzleGame::UpdateGameState(Tile* tile) {
    if (!tile->IsPuzzle()) return;
    // Comes before the curtain test, so a holiday gift is collected even from a candy that does
    // not count.
    if (holidayGift && tile->holidyGift != HolidayGiftType::None) holidayGift->OnGiftCollected(*tile);
    // A candy under a curtain neither counts nor scores.
    if (!CanHorizontalOrVerticalMatch(*tile)) return;
    gameState.AddCandy(tile->color);
    if (tile->color == PuzzleColor::Red && IsRoundMode()) AddRedCandy();
    AddGameScore(ScoreRow(kCandyScoreRow + int(tile->color)));
}

// One hit takes one layer. coverBreaking stops further hits on a cover that is already on its way
// out, so it cannot count or score twice.
void PuzzleGame::DestroyCovers(int x, int y, ExplosionType type, bool fromNeighbour) {
    PuzzleLevelTile* cell = LevelTile(x, y);
    if (!cell || cell->coverType == CoverType::None || cell->coverBreaking) return;
    const CoverType cover = cell->coverType;
    // Balloons, ice, clouds and nail polish break from a neighbour only by a match or a colour.
    const bool matchRule = cover == CoverType::Balloon || cover == CoverType::IceCube || cover == CoverType::IceCube2 ||
                           cover == CoverType::Cloud || cover == CoverType::NailPolish;
    if (fromNeighbour && (!matchRule || (type != ExplosionType::Match && type != ExplosionType::Color))) return;
    switch (cover) {
    case CoverType::Chain2: cell->coverType = CoverType::Chain; break;
    case CoverType::IceCube2: cell->coverType = CoverType::IceCube; break;
    default:
        cell->coverBreaking = true;
        if (cover == CoverType::Cloud) SetFlag(PuzzleConst::BIT_ExplodedCloud, true), SetFlag(PuzzleConst::BIT_CanExpendCloud, false);
        break;
    }
    // The goal counts a double layer as its single type, while the score uses the layer that was
    // hit. A Chain2 broken by two hits adds Chain twice, scoring first the Chain2 row and then the
    // Chain row.
    gameState.AddCover(cover == CoverType::Chain2 ? CoverType::Chain : cover == CoverType::IceCube2 ? CoverType::IceCube : cover);
    AddGameScore(ScoreRow(kCoverScoreRow + int(cover)));
    Burst(PuzzleConst::kBurstCovers, int(cover), GetTilePos(x, y));
    TargetCoverAction(x, y, cover);
}

// Reaches the four sides, not the diagonals. DestroyCovers narrows it further by the kind of cover
// and of blast.
void PuzzleGame::DestroyNeighbourCover(const Tile* tile, ExplosionType type) {
    if (type == ExplosionType::Bomb || type == ExplosionType::Replace) return;
    const Offset around[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const Offset& o : around) DestroyCovers(tile->x + o.dx, tile->y + o.dy, type, true);
}

void PuzzleGame::ExplodeSpecialCandy(const std::vector<Tile*>& specials) { ExplodeSpecials(specials, false); }

void PuzzleGame::ExplodeRocket(const std::vector<Tile*>& specials) { ExplodeSpecials(specials, true); }

// Each special's chain goes at once as a blast, except the specials it reaches that wait 0.4 s:
// rainbows after a bomb or firework, every special but a rocket after a rocket. The waiting ones
// are looked up again, so one that left the board meanwhile is passed over.
void PuzzleGame::ExplodeSpecials(const std::vector<Tile*>& specials, bool rocketBlast) {
    std::vector<TileRef> deferred;
    for (Tile* special : specials) {
        ExplosionData now;
        now.explosionType = ExplosionType::Bomb;
        // Read before the blast, while the special is still in its cell.
        now.rugAffect = HasRug(special);
        // The chain already runs through the specials that will wait: candies reached by a waiting
        // bomb go now, and the bomb itself later, with a chain gathered afresh by ExplodeTiles.
        for (Tile* hit : GetExplodedTiles(special)) {
            const bool waits = rocketBlast ? hit->IsBooster() && hit->kind != TileKind::Rocket : hit->kind == TileKind::Rainbow && hit != special;
            if (waits) deferred.push_back(TileRef(hit));
            else now.tiles.push_back(hit);
        }
        ExplodeTilesNonRecursive(now);
    }
    if (deferred.empty()) return;
    DoActionDelay(kDeferredSpecialDelay, [this, deferred] {
        for (const TileRef& ref : deferred)
            if (Tile* tile = ref.Get()) ExplodeTiles(ExplosionData{{tile}, ExplosionType::Bomb, {}, HasRug(tile)});
    });
}

// True means a combo was started. False covers both a refused call and a rainbow that went alone,
// so it does not tell whether the piece is still there.
bool PuzzleGame::ExplodeRainbow(Tile* tile) {
    if (!tile || tile->kind != TileKind::Rainbow || tile->isExploded) return false;
    int count = 0;
    const PuzzleColor color = GetMaxNumColor(count, rainbowStatus);
    if (count > 0) {
        Tile* nearest = nullptr;
        int best = 0;
        for (Tile* t : tiles) {
            if (!t || !t->IsPuzzle() || t->color != color || !CanHorizontalOrVerticalMatch(*t)) continue;
            // Squared distance is enough for comparing: a candy 1 across and 2 down gives 5 and
            // beats one 3 across, which gives 9. On a tie the first in grid order stays.
            const int d = (t->x - tile->x) * (t->x - tile->x) + (t->y - tile->y) * (t->y - tile->y);
            if (!nearest || d < best) nearest = t, best = d;
        }
        if (nearest) {
            ResolveCombo(Combo{ComboKind::RainbowWithPuzzleCombo, TileRef(tile), TileRef(nearest)});
            return true;
        }
    }
    ExplodeTilesNonRecursive(ExplosionData{{tile}, ExplosionType::Color, {}, false});
    return false;
}

// Each set bit in the filter leaves out the colour of that number, so 5 skips colours 0 and 2. On
// a tie the lower number wins. Blue also comes back when nothing was found, so callers must look
// at colorNum first.
PuzzleColor PuzzleGame::GetMaxNumColor(int& colorNum, int filter) const {
    int bestCount = 0;
    PuzzleColor best = PuzzleColor::Blue;
    for (int c = 0; c <= int(PuzzleColor::NStar); ++c) {
        if (m_level.levelType == LevelType::PVP && c == int(PuzzleColor::Red)) continue;
        if (filter & (1 << c)) continue;
        int n = 0;
        for (const Tile* t : tiles)
            if (t && t->IsPuzzle() && int(t->color) == c && CanHorizontalOrVerticalMatch(*t)) ++n;
        if (n > bestCount) bestCount = n, best = PuzzleColor(c);
    }
    colorNum = bestCount;
    return bestCount > 0 ? best : PuzzleColor::Blue;
}

} // namespace brindle
