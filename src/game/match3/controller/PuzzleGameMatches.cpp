// One match pass over the whole board: every line, T or L and square, overlapping shapes of a
// colour folded together, ranked, specials made where they belong, the candies blown up, and
// gravity asked for. Passes after a settled board are the cascade, with its compliment.
#include "game/match3/controller/PuzzleGame.h"

#include "game/services/VibrateManager.h"
#include "engine/core/Log.h"
#include "engine/core/StableSort.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr float kGravityAfterMatch = 0.6f;
constexpr float kComplimentSpacing = 1.f;

std::vector<Match*> Of(std::vector<Match>& list, MatchType a, MatchType b = MatchType::None) {
    std::vector<Match*> out;
    for (Match& m : list)
        if (m.Type() == a || (b != MatchType::None && m.Type() == b)) out.push_back(&m);
    return out;
}
} // namespace

void PuzzleGame::FilterMatch(std::vector<Match*>& list) {
    // Within one list of five-lines, a match of a colour is dropped when the list holds a larger
    // match of that colour that contains its cells.
    std::vector<Match*> kept;
    for (Match* m : list)
        if (std::none_of(list.begin(), list.end(), [m](const Match* other) { return other != m && other->Issuperset(*m); })) kept.push_back(m);
    list = std::move(kept);
}

void PuzzleGame::MergeMatch(std::vector<Match*>& m1, std::vector<Match*>& m2) {
    for (Match* a : m1) {
        if (a->HasMerged) continue;
        for (Match* b : m2)
            if (b != a && !b->HasMerged && a->MainColor() == b->MainColor() && a->HasOverlap(*b)) a->Merge(*b);
    }
}

void PuzzleGame::OnCreateCachedTile(Tile* tile, int x, int y) {
    if (!tile || !InBoard(x, y)) return;
    tile->x = x, tile->y = y;
    tile->position = GetTilePos(x, y);
    cachedTiles[size_t(Index(x, y))] = tile;
}

bool PuzzleGame::HandleMatches(bool isPlayerMatch, bool fromUpdate, bool hasGravity) {
    // 1. Detect.
    std::vector<Match> horizontal = m_horizontal.DetectMatches(*this);
    std::vector<Match> vertical = m_vertical.DetectMatches(*this);
    std::vector<Match> tShaped = m_tShaped.DetectMatches(*this);
    std::vector<Match> squares = m_tian.DetectMatches(*this);
    std::vector<Match*> H5 = Of(horizontal, MatchType::Horizontal5), H4 = Of(horizontal, MatchType::Horizontal4),
                        H3 = Of(horizontal, MatchType::Horizontal3);
    std::vector<Match*> V5 = Of(vertical, MatchType::Vertical5), V4 = Of(vertical, MatchType::Vertical4),
                        V3 = Of(vertical, MatchType::Vertical3);
    std::vector<Match*> T = Of(tShaped, MatchType::TShaped), Q = Of(squares, MatchType::Tian4);

    // 2. Filter, 3. merge (the first list absorbs from the second).
    FilterMatch(H5);
    FilterMatch(V5);
    for (auto* five : {&H5, &V5})
        for (auto* other : {&T, &H4, &V4, &Q, &H3, &V3}) MergeMatch(*five, *other);
    for (auto* other : {&H4, &V4, &Q, &H3, &V3}) MergeMatch(T, *other);
    MergeMatch(V4, Q);
    MergeMatch(H4, Q);
    MergeMatch(Q, H3);
    MergeMatch(Q, V3);
    for (size_t i = 0; i < Q.size(); ++i) {
        if (Q[i]->HasMerged) continue;
        for (size_t j = i + 1; j < Q.size(); ++j)
            if (!Q[j]->HasMerged && Q[i]->MainColor() == Q[j]->MainColor() && Q[i]->HasOverlap(*Q[j])) Q[i]->Merge(*Q[j]);
    }

    // 4. Candidates; a match with a falling candy is found again when the board settles.
    std::vector<Match*> candidates;
    for (auto* list : {&V3, &V4, &V5, &H3, &H4, &H5, &T, &Q})
        for (Match* m : *list)
            if (!m->HasMerged && std::none_of(m->tiles.begin(), m->tiles.end(), [this](const Tile* t) { return IsTileFalling(t); }))
                candidates.push_back(m);

    // 5. Rank, and each match shadows every later one it overlaps.
    StableSort(candidates.begin(), candidates.end(), [](const Match* a, const Match* b) { return Match::CompareMatch(*a, *b); });
    for (size_t i = 0; i < candidates.size(); ++i)
        for (size_t j = i + 1; j < candidates.size(); ++j)
            if (candidates[i]->HasOverlap(*candidates[j])) candidates[j]->Eliminate = true;
    std::vector<Match*> released;
    for (Match* m : candidates)
        if (!m->Eliminate) released.push_back(m);

    // 6. Nothing matches.
    if (released.empty()) {
        if (fromUpdate) {
            matchFinish = true;
            if (consecutiveCascades >= 2 && applyGravityCounter <= 0) {
                ShowComplimentText(consecutiveCascades >= 6   ? ComplimentType::Yummy
                                   : consecutiveCascades >= 4 ? ComplimentType::Super
                                                              : ComplimentType::Good);
                consecutiveCascades = 0;
            }
        }
        return false;
    }

    // 7. Specials where they belong.
    matchFinish = false;
    for (Match* m : released) {
        int cell = -1;
        if (isPlayerMatch) {
            if (Tile* s = lastSelectedTile.Get(); s && m->Contains(s)) cell = Index(lastSelectedTileX, lastSelectedTileY);
            else if (Tile* o = lastOtherSelectedTile.Get(); o && m->Contains(o)) cell = Index(lastOtherSelectedTileX, lastOtherSelectedTileY);
        }
        if (cell < 0) cell = m->anchoredIndex;
        const MatchType type = m->Type();
        if (type == MatchType::Horizontal3 || type == MatchType::Vertical3) {
            PlaySound("match");
            VibrateManager::Instance().PlayOnce();
            continue;
        }
        if (cell < 0) continue;
        const int x = cell % m_width, y = cell / m_width;
        Tile* special = nullptr;
        switch (type) {
        case MatchType::Tian4: special = CreateSpecial(TileKind::Firework, {}, x, y, true, true); break;
        case MatchType::Horizontal4: special = CreateSpecial(TileKind::Rocket, RocketDirection::Vertical, x, y, true, true); break;
        case MatchType::Vertical4: special = CreateSpecial(TileKind::Rocket, RocketDirection::Horizontal, x, y, true, true); break;
        case MatchType::TShaped: special = CreateSpecial(TileKind::Bomb, {}, x, y, true, true); break;
        case MatchType::Horizontal5:
        case MatchType::Vertical5: special = CreateSpecial(TileKind::Rainbow, {}, x, y, true, true); break;
        default: break;
        }
        if (!special) continue;
        // The other candies of the match fly into the special's cell; only their flight shows.
        for (Tile* candy : m->tiles)
            if (candy->x != x || candy->y != y) candy->canShowExplosionFx = false;
        PlaySound("match");
        VibrateManager::Instance().PlayOnce();
        if (Tile* parked = cachedTiles[size_t(cell)]; parked && parked != special) ReturnObject(parked);
        OnCreateCachedTile(special, x, y);
    }

    // 8. Blow up the matched candies.
    for (Match* m : released) {
        ExplosionData data;
        data.tiles = m->tiles;
        data.explosionType = ExplosionType::Match;
        data.rugAffect = std::any_of(m->tiles.begin(), m->tiles.end(), [this](const Tile* t) { return HasRug(t); });
        ExplodeTiles(data);
    }

    // 9. Parked specials enter the grid.
    for (int i = 0; i < m_width * m_height; ++i) {
        Tile* special = cachedTiles[size_t(i)];
        if (!special) continue;
        cachedTiles[size_t(i)] = nullptr;
        if (!tiles[size_t(i)]) {
            tiles[size_t(i)] = special;
            special->newCandyProtected = true;
        } else {
            // A cascade anchored on a candy its cover holds: the candy matched but kept its cell.
            Log::Warning("HandleMatches Error {}_{}", i % m_width, i / m_width);
            ReturnObject(special);
        }
    }

    // 10.-12.
    consecutiveCascades = isPlayerMatch ? 0 : consecutiveCascades + 1;
    if (hasGravity) ApplyGravity(kGravityAfterMatch);
    matchFinish = false;
    return true;
}

void PuzzleGame::ShowComplimentText(ComplimentType type) {
    if (gameFinished || m_test) return;
    // Banners follow one another at least a second apart.
    const float at = std::max(m_now, m_complimentFree);
    m_complimentFree = at + kComplimentSpacing;
    DoActionDelay(at - m_now, [this, type] {
        complimentLog.push_back(type);
        if (onCompliment) onCompliment(type);
    });
}

void PuzzleGame::ChangeShifting() {
    if (!CanChangeShifting) return;
    CanChangeShifting = false;
    bool changed = false;
    for (int i = 0; i < m_width * m_height; ++i) {
        Tile* old = tiles[size_t(i)];
        if (!old || old->kind != TileKind::Shifting) continue;
        const int x = i % m_width, y = i / m_width;
        PuzzleColor color = old->color;
        for (int tries = 0; tries < 3 && color == old->color; ++tries) color = GetRandomColorNotMatch(x, y, old->color, true);
        Tile* fresh = SpawnCandy(color, TileKind::Shifting);
        OnCreateTile(fresh, x, y);
        fresh->lastFallAnimTime = -1.f;
        changed = true;
    }
    if (changed) HandleMatches(false, false, true);
}

} // namespace brindle
