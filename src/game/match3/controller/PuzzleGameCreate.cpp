// Pieces entering the board: what set-up places from the level cells, what generators drop, the
// specials that matches and combos make, and the colour a new candy takes.
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/modes/HolidayGift.h"

#include "game/match3/board/Shape.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

namespace {
// Turns level cells, generator entries and match results into pooled tiles and puts them on the
// board. Set-up goes through CreateTileFromLevel and drops through CreateTile. Both can reach
// CreateTileByGenetorType, which makes the piece and asks ChooseColor when its colour is open.
// OnCreateTile then fills the slot and sends the old occupant back to the pool. Candies of a
// random colour are also noted in randomTile, which ChangeRandomSprite walks to break up lines and
// squares, so it needs the neighbouring cells filled first. Colours and entries are drawn from the
// shared m_random, so the number and order of draws affect the pieces that follow.
bool SameCandy(const Tile* a, const Tile* b) { return a && b && a->IsPuzzle() && b->IsPuzzle() && a->color == b->color; }
} // namespace

// Sets the colour and nothing else: coordinates, Init and the board slot are left to the caller.
Tile* PuzzleGame::SpawnCandy(PuzzleColor color, TileKind kind) {
    Tile* tile = m_pool.GetObject(kind);
    tile->color = color;
    return tile;
}

// Null and inactive tiles are ignored. The board slot is not cleared here, so a caller that
// returns a placed tile must empty or overwrite the slot itself.
void PuzzleGame::ReturnObject(Tile* tile) {
    if (!tile || !tile->IsActive()) return;
    if (tile->hasPath) tile->path.isFinish = true;
    // A token still on the candy was not collected: it may be handed out again.
    if (tile->holidyGift != HolidayGiftType::None) {
        // Cleared before the callback, so the candy no longer carries the token when
        // OnCandyReplace runs.
        tile->holidyGift = HolidayGiftType::None;
        if (holidayGift) holidayGift->OnCandyReplace();
    }
    m_pool.ReturnObject(tile);
}

// Does nothing for a null tile or a cell off the board, so callers may pass on a piece that was
// never made. The slot then keeps what it had.
void PuzzleGame::OnCreateTile(Tile* tile, int x, int y) {
    if (!tile || !InBoard(x, y)) return;
    tile->x = x;
    tile->y = y;
    tile->Init();
    tile->layer = LayersOf(*tile);
    tile->position = GetTilePos(x, y);
    Tile*& slot = tiles[size_t(Index(x, y))];
    // The test against the tile itself matters when a tile is placed again in its own cell:
    // without it the piece would go back to the pool while still on the board.
    if (slot && slot != tile) ReturnObject(slot);
    slot = tile;
}

// Cells that go through CreateTile or CreateSpecial return early, because those have already
// placed the piece. The other classes only pick a tile here and share the OnCreateTile call at the
// end.
Tile* PuzzleGame::CreateTileFromLevel(const PuzzleLevelTile* cell, int x, int y) {
    if (!cell) return nullptr;
    Tile* tile = nullptr;
    switch (cell->recordClass) {
    case LevelTileClass::Puzzle:
        // Types up to Yellow are cast straight to a colour, so both enums must number the colours
        // alike. Random passes an empty generator list, which CreateTile treats as a plain random
        // candy; any higher type becomes a shifting one.
        if (cell->type <= int(PuzzleType::Yellow)) tile = SpawnCandy(PuzzleColor(cell->type));
        else if (cell->type == int(PuzzleType::Random)) return CreateTile(x, y, false, {});
        else return CreateTile(x, y, false, {PuzzleGenInfo{GeneratorType::Shifting, 1.f, false}});
        break;
    case LevelTileClass::SpecialPuzzle:
        switch (SpecialPuzzleType(cell->type)) {
        case SpecialPuzzleType::RocketHorizontal: return CreateSpecial(TileKind::Rocket, RocketDirection::Horizontal, x, y, false, false);
        case SpecialPuzzleType::RocketVertical: return CreateSpecial(TileKind::Rocket, RocketDirection::Vertical, x, y, false, false);
        case SpecialPuzzleType::Bomb: return CreateSpecial(TileKind::Bomb, {}, x, y, false, false);
        case SpecialPuzzleType::Firework: return CreateSpecial(TileKind::Firework, {}, x, y, false, false);
        case SpecialPuzzleType::Rainbow: return CreateSpecial(TileKind::Rainbow, {}, x, y, false, false);
        }
        // A special type with no case above leaves the tile null, and nothing is placed.
        break;
    case LevelTileClass::SpecialBlock:
        tile = m_pool.GetObject(TileKind::SpecialBlock);
        tile->blockType = cell->type;
        tile->color = cell->color;
        tile->destructable = cell->type != int(SpecialBlockType::Unbreakable) && cell->type != int(SpecialBlockType::UnbreakableHole);
        tile->blockFacing = cell->cloudDirection;   // a hairdryer's facing
        break;
    case LevelTileClass::MovableBlock:
        tile = m_pool.GetObject(TileKind::MovableBlock);
        tile->blockType = cell->type;
        break;
    case LevelTileClass::Gatherer:
        tile = m_pool.GetObject(TileKind::Gatherer);
        tile->blockType = cell->type;
        break;
    case LevelTileClass::DroppableBlock:
        tile = m_pool.GetObject(TileKind::Droppable);
        tile->blockType = cell->type;
        break;
    case LevelTileClass::Base:
    case LevelTileClass::Empty: break;
    }
    OnCreateTile(tile, x, y);
    return tile;
}

// Picks the source of a piece in a fixed order: goal entries first, then a collectable that is
// due, then a draw among the cell's entries, and a random candy if there are none. Set-up passes
// runtime as false and so skips the first two.
Tile* PuzzleGame::CreateTile(int x, int y, bool runtime, const std::vector<PuzzleGenInfo>& genInfos) {
    Tile* tile = nullptr;
    // Goal entries: special entries named after a goal of the level keep dropping that goal's
    // piece until the board and the pieces already on their way cover the goal.
    bool goalPath = false;
    std::vector<PuzzleGenInfo> goalEntries;
    if (runtime && !genInfos.empty()) {
        for (const PuzzleGenInfo& entry : genInfos) {
            if (!entry.special) continue;
            const std::string name(BoardNames::Name(BoardNames::GeneratorType, int(entry.type)));
            for (const PuzzleGoal& goal : m_level.goals) {
                if (goal.GetTypeString() != name) continue;
                // Set even if the goal is already covered. The special entry is then left out and
                // the draw runs over the plain entries alone: with one covered goal entry and two
                // plain ones, the choice is between the two.
                goalPath = true;
                if (!GoalCoveredByBoard(goal)) goalEntries.push_back(entry);
                break;
            }
        }
    }
    const bool collectable = runtime && CollectableDue(genInfos);
    if (goalPath) {
        for (const PuzzleGenInfo& entry : genInfos)
            if (!entry.special) goalEntries.push_back(entry);
        // The loader refuses a generator without a plain entry, so the list is never empty.
        const PuzzleGenInfo* drawn = PuzzleGenInfoUtils::Random(goalEntries, m_random.Value01());
        tile = CreateTileByGenetorType(x, y, runtime, drawn ? drawn->type : GeneratorType::Random);
    } else if (collectable) {
        tile = SpawnCollectable();
    } else if (!genInfos.empty()) {
        // A cell's perfume entry goes for the rest of the run once no collectable is owed.
        std::vector<PuzzleGenInfo> entries = genInfos;
        // Works on a copy, so the generator's own list keeps its perfume entry.
        if (remainGatherers.empty()) std::erase_if(entries, [](const PuzzleGenInfo& g) { return g.type == GeneratorType::Perfume; });
        const PuzzleGenInfo* drawn = PuzzleGenInfoUtils::Random(entries, m_random.Value01());
        tile = CreateTileByGenetorType(x, y, runtime, drawn ? drawn->type : GeneratorType::Random);
    } else {
        tile = CreateTileByGenetorType(x, y, runtime, GeneratorType::Random);
    }
    if (tile) {
        OnCreateTile(tile, x, y);
        tile->lastFallAnimTime = -1.f;
        // Runs after placement, so the candy already has its coordinates. Set-up candies and
        // pieces that are not candies are not offered.
        if (runtime && holidayGift && tile->IsPuzzle()) holidayGift->OnGeneratorCreateCandy(*tile);
    }
    return tile;
}

// Adds the matching pieces on the board to those already collected. For a goal of 10, 4 on the
// board and 6 collected cover it, while 4 and 5 do not and the entry stays in the draw. Goals of
// other classes or kinds count as not covered, so their entries stay in too.
bool PuzzleGame::GoalCoveredByBoard(const PuzzleGoal& goal) const {
    if (goal.goalClass != GoalClass::MovablePuzzle) return false;
    std::vector<MovableBlockType> kinds;
    MovableBlockType key;
    switch (MovableBlockType(goal.kind)) {
    case MovableBlockType::Mirror: kinds = {MovableBlockType::Mirror}, key = MovableBlockType::Mirror; break;
    // Either flower kind on the board counts, but the collected number is read under Flower2
    // alone. Coffee works the same way, with three kinds counted and Coffee3 as the key.
    case MovableBlockType::Flower: kinds = {MovableBlockType::Flower, MovableBlockType::Flower2}, key = MovableBlockType::Flower2; break;
    case MovableBlockType::Coffee3:
        kinds = {MovableBlockType::Coffee, MovableBlockType::Coffee2, MovableBlockType::Coffee3}, key = MovableBlockType::Coffee3;
        break;
    default: return false;
    }
    int onBoard = 0;
    for (const Tile* t : tiles)
        if (t && t->kind == TileKind::MovableBlock && std::find(kinds.begin(), kinds.end(), MovableBlockType(t->blockType)) != kinds.end()) ++onBoard;
    return onBoard + gameState.collectedMovableBlocksPre[size_t(key)] >= goal.amount;
}

// Makes the piece without placing it; CreateTile does that. The result is null for a type with no
// case, and CreateTile then leaves the cell as it is.
Tile* PuzzleGame::CreateTileByGenetorType(int x, int y, bool runtime, GeneratorType type) {
    const int value = int(type);
    if (value <= int(GeneratorType::Yellow)) return SpawnCandy(PuzzleColor(value));
    switch (type) {
    case GeneratorType::RocketHorizontal:
    case GeneratorType::RocketVertical: {
        Tile* tile = m_pool.GetObject(TileKind::Rocket);
        tile->direction = type == GeneratorType::RocketVertical ? RocketDirection::Vertical : RocketDirection::Horizontal;
        return tile;
    }
    case GeneratorType::Bomb: return m_pool.GetObject(TileKind::Bomb);
    case GeneratorType::Firework: return m_pool.GetObject(TileKind::Firework);
    case GeneratorType::Rainbow: return m_pool.GetObject(TileKind::Rainbow);
    case GeneratorType::Random: {
        Tile* tile = SpawnCandy(ChooseColor(x, y, runtime));
        // Only these candies may be recoloured by ChangeRandomSprite. Colours fixed by the level
        // and shifting candies are not noted, so they stay as made.
        randomTile.push_back(tile);
        return tile;
    }
    case GeneratorType::Shifting: return SpawnCandy(ChooseColor(x, y, runtime), TileKind::Shifting);
    case GeneratorType::Perfume:
        // A goal entry may ask for perfume when none is owed any more: a candy comes instead.
        if (remainGatherers.empty()) return SpawnCandy(ChooseColor(x, y, runtime));
        return SpawnCollectable();
    case GeneratorType::Coin: {
        Tile* tile = m_pool.GetObject(TileKind::Droppable);
        tile->blockType = int(DroppableBlockType::Star);
        return tile;
    }
    case GeneratorType::Mirror:
    case GeneratorType::Flower:
    case GeneratorType::Coffee:
    case GeneratorType::Cushion: {
        Tile* tile = m_pool.GetObject(TileKind::MovableBlock);
        tile->blockType = type == GeneratorType::Mirror   ? int(MovableBlockType::Mirror)
                          : type == GeneratorType::Flower ? int(MovableBlockType::Flower)
                          : type == GeneratorType::Coffee ? int(MovableBlockType::Coffee)
                                                          : int(MovableBlockType::Cushion);
        return tile;
    }
    default:
        ChooseColor(x, y, runtime);   // the colour is drawn and dropped, so the stream stays in step
        return nullptr;
    }
}

// Avoids finishing a line with the two cells to the left or the two above. Cells to the right and
// below are not looked at here; ChangeRandomSprite covers them for the noted candies.
PuzzleColor PuzzleGame::ChooseColor(int x, int y, bool runtime) {
    std::vector<PuzzleColorInfo> candidates = m_level.colorInfos;
    auto pairColor = [this](int x1, int y1, int x2, int y2) -> std::optional<PuzzleColor> {
        const Tile* a = GetTile(x1, y1);
        const Tile* b = GetTile(x2, y2);
        if (SameCandy(a, b) && CanHorizontalOrVerticalMatch(*a) && CanHorizontalOrVerticalMatch(*b)) return a->color;
        return std::nullopt;
    };
    // For cell (4,2), if (3,2) and (2,2) are both red and can both match, red leaves the
    // candidates.
    if (auto c = pairColor(x - 1, y, x - 2, y)) PuzzleColorInfoUtils::Remove(candidates, *c);
    if (auto c = pairColor(x, y - 1, x, y - 2)) PuzzleColorInfoUtils::Remove(candidates, *c);
    // Drawn even when runtime is false, so a call takes two values from the stream either way.
    // With 0 to 99 possible, the test for 30 or less passes 31 times in 100.
    const int g = m_random.Range(0, 100);
    std::vector<PuzzleColorInfo> preferred;
    if (runtime && g <= 30)
        for (PuzzleColor c : goalCandyColors)
            for (const PuzzleColorInfo& info : candidates)
                if (info.color == c)
                    for (const PuzzleGoal& goal : m_level.goals)
                        if (goal.goalClass == GoalClass::ColorPuzzle && goal.kind == int(c) && !goal.IsComplete(gameState)) {
                            // The break after this keeps a colour wanted by two goals from being
                            // added twice, which would raise its chance.
                            preferred.push_back(info);
                            break;
                        }
    const auto& pool = preferred.empty() ? candidates : preferred;
    const PuzzleColorInfo* drawn = PuzzleColorInfoUtils::Random(pool, m_random.Value01());
    // Blue is the fallback when the draw finds nothing, as when the neighbours have ruled out
    // every candidate.
    return drawn ? drawn->color : PuzzleColor::Blue;
}

// Picks a new colour for a candy whose neighbours may lie on both sides, so unlike ChooseColor it
// checks the lines in all directions. The old colour is avoided where another choice remains.
PuzzleColor PuzzleGame::GetRandomColorNotMatch(int x, int y, PuzzleColor oldColor, bool runtime) {
    const int g = m_random.Range(0, 100);
    std::vector<PuzzleColorInfo> candidates = m_level.colorInfos;
    // Each five-cell line is read as three overlapping windows of three: entries 0 to 2, 1 to 3
    // and 2 to 4. The cell itself is skipped, and if the two others share a colour and can match,
    // that colour would complete a line and is removed.
    for (const OffsetList* line : {&Shape::Horizontal5Shape, &Shape::Vertical5Shape})
        for (int start = 0; start < 3; ++start) {
            std::vector<const Tile*> others;
            for (int k = start; k < start + 3; ++k) {
                const Offset o = (*line)[size_t(k)];
                if (o.dx == 0 && o.dy == 0) continue;
                others.push_back(GetTile(x + o.dx, y + o.dy));
            }
            if (others.size() == 2 && SameCandy(others[0], others[1]) && CanHorizontalOrVerticalMatch(*others[0]) &&
                CanHorizontalOrVerticalMatch(*others[1]))
                PuzzleColorInfoUtils::Remove(candidates, others[0]->color);
        }
    std::vector<PuzzleColor> preferred;
    if (runtime && g <= 30)
        for (PuzzleColor c : goalCandyColors)
            if (PuzzleColorInfoUtils::ContainColor(candidates, c))
                for (const PuzzleGoal& goal : m_level.goals)
                    if (goal.goalClass == GoalClass::ColorPuzzle && goal.kind == int(c) && !goal.IsComplete(gameState)) preferred.push_back(c);
    if (!preferred.empty()) {
        // The old colour goes only if something else is left to pick, so with a single preferred
        // colour the candy may keep the one it had.
        if (preferred.size() > 1)
            if (auto it = std::find(preferred.begin(), preferred.end(), oldColor); it != preferred.end()) preferred.erase(it);
        return preferred[size_t(m_random.Range(0, int(preferred.size())))];
    }
    if (candidates.empty()) return PuzzleColor::Blue;
    // Same rule as above: emptying the list here would leave the draw below with nothing to index.
    if (candidates.size() > 1) PuzzleColorInfoUtils::Remove(candidates, oldColor);
    return candidates[size_t(m_random.Range(0, int(candidates.size())))].color;
}

// Random candies that set-up placed into a line take another colour before play.
void PuzzleGame::ChangeRandomSprite() {
    // Taken by reference, so the list entry can be pointed at the replacement candy.
    for (Tile*& candy : randomTile) {
        // Skips entries whose candy has since been returned to the pool or no longer holds its
        // cell.
        if (!candy || !candy->IsActive() || GetTile(candy->x, candy->y) != candy) continue;
        const int x = candy->x, y = candy->y;
        auto at = [this](int cx, int cy) { return GetTile(cx, cy); };
        Tile *L1 = at(x - 1, y), *L2 = at(x - 2, y), *R1 = at(x + 1, y), *R2 = at(x + 2, y);
        Tile *U1 = at(x, y - 1), *U2 = at(x, y - 2), *D1 = at(x, y + 1), *D2 = at(x, y + 2);
        std::vector<PuzzleColor> ruleOut;
        auto rule = [&](bool same, const Tile* t) {
            if (same && std::find(ruleOut.begin(), ruleOut.end(), t->color) == ruleOut.end()) ruleOut.push_back(t->color);
        };
        rule(SameCandy(L1, L2), L1);
        rule(SameCandy(L1, R1), L1);
        rule(SameCandy(R1, R2), R1);
        rule(SameCandy(U1, U2), U1);
        rule(SameCandy(U1, D1), U1);
        rule(SameCandy(D1, D2), D1);
        // Three equal neighbours around one corner, here above, left and the cell between them,
        // would become a two by two square with this candy, so their colour is ruled out as well.
        rule(SameCandy(U1, L1) && SameCandy(U1, at(x - 1, y - 1)), U1);
        rule(SameCandy(U1, R1) && SameCandy(U1, at(x + 1, y - 1)), U1);
        rule(SameCandy(D1, L1) && SameCandy(D1, at(x - 1, y + 1)), D1);
        rule(SameCandy(D1, R1) && SameCandy(D1, at(x + 1, y + 1)), D1);
        // The last four pairs are looser than the rules above: a candy that equals its left and
        // upper neighbours is recoloured even when the corner cell differs.
        const std::pair<Tile*, Tile*> checks[] = {{L1, R1}, {L2, L1}, {R1, R2}, {U1, D1}, {U2, U1},
                                                  {D1, D2}, {L1, U1}, {R1, U1}, {L1, D1}, {R1, D1}};
        for (auto [first, second] : checks) {
            // Read again for each pair, because an earlier pair may already have replaced the
            // candy. The neighbours do not change in this loop, so the ruled-out colours stay
            // valid.
            Tile* current = GetTile(x, y);
            if (!SameCandy(first, current) || !SameCandy(current, second)) continue;
            std::vector<PuzzleColor> options;
            for (const PuzzleColorInfo& info : m_level.colorInfos)
                if (std::find(ruleOut.begin(), ruleOut.end(), info.color) == ruleOut.end()) options.push_back(info.color);
            // If the current colour were the one option left, the redraw below would never end.
            if (options.empty() || (options.size() == 1 && options[0] == current->color)) continue;
            PuzzleColor color = current->color;
            while (color == current->color) color = options[size_t(m_random.Range(0, int(options.size())))];
            Tile* fresh = SpawnCandy(color);
            // The position is copied before the old candy goes back to the pool. Fetching the new
            // one first also means the two cannot be the same object.
            fresh->x = x, fresh->y = y, fresh->position = current->position;
            fresh->Init();
            ReturnObject(current);
            tiles[size_t(Index(x, y))] = fresh;
            candy = fresh;
        }
    }
}

// Has two modes. With isCachedTile false the special goes through OnCreateTile and replaces what
// is in the cell. With it true the tile is prepared and handed back, and the caller must put it in
// the slot.
Tile* PuzzleGame::CreateSpecial(TileKind kind, RocketDirection direction, int x, int y, bool isCachedTile, bool hasFxBg) {
    Tile* tile = m_pool.GetObject(kind);
    tile->direction = direction;
    tile->fxBgShown = hasFxBg;
    if (kind == TileKind::Rainbow) {
        tile->isExploded = false;
        // A cached rainbow leaves before coordinates, Init and position are set, so those are the
        // caller's job too. generateByBooster is set only on one that goes straight to the board.
        if (isCachedTile) return tile;
        tile->generateByBooster = true;
    }
    if (isCachedTile) {
        tile->x = x, tile->y = y;
        tile->Init();
        tile->position = GetTilePos(x, y);
        CheckCollectItemGenerateBooster(tile, x, y);   // a special a match made
        return tile;
    }
    OnCreateTile(tile, x, y);
    return tile;
}

} // namespace brindle
