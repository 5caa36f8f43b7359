// The resting board: a hint of one possible swap after 3.5 s, and from 1 s on the check for any
// move at all; a board without one is reshuffled and one moved candy becomes a firework.
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/modes/HolidayGift.h"

#include <algorithm>

namespace brindle {

namespace {
// The move takes 0.8 s and the next stage starts after 0.9 s, so the candies have arrived before
// one is replaced. From the call to the gravity request it is 1 + 0.9 + 0.1 = 2 s.
constexpr float kReshuffleStart = 1.f, kReshuffleMove = 0.8f, kReshuffleSettle = 0.9f, kReshuffleEnd = 0.1f;
constexpr float kGravityAfterReshuffle = 0.3f;
constexpr int kPartnerDraws = 5;
} // namespace

// Each cell is paired only with its right and lower neighbours, so an adjacent pair is tried once.
// A pair gives one Swap at most; unless it is a combo, tileA is the piece whose move makes the
// match.
std::vector<PuzzleGame::Swap> PuzzleGame::DetectPossibleSwaps() {
    std::vector<Swap> swaps;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            Tile* p = GetTile(x, y);
            if (!p || !CanMatchTile(x, y)) continue;
            for (auto [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (!InBoard(nx, ny) || !CanMatchTile(nx, ny)) continue;
                Tile* n = GetTile(nx, ny);
                if (!n || WallBetween(x, y, nx, ny)) continue;
                SwapPriority comboPriority = SwapPriority::NormalSwap;
                // A combo needs no line, so it is taken before the trial exchange and carries an
                // empty match list.
                if (ComboDetector::GetCombo(p, n, comboPriority)) {
                    swaps.push_back(Swap{TileRef(p), TileRef(n), {}, comboPriority});
                    continue;
                }
                // The trial changes the real grid, so both pieces must be back in place before the
                // next pair is tried.
                SetTile(n, x, y, false);
                SetTile(p, nx, ny, false);
                std::vector<Tile*> first, second;
                SwapPriority firstPriority, secondPriority;
                const bool atP = HasMatch(x, y, &first, &firstPriority);
                const bool atN = HasMatch(nx, ny, &second, &secondPriority);
                SetTile(p, x, y, false);
                SetTile(n, nx, ny, false);
                // After the exchange n stands at (x, y), so a match there belongs to n. The
                // priorities are compared only when both sides matched, and a tie goes to n.
                if (atP && (!atN || int(firstPriority) >= int(secondPriority))) swaps.push_back(Swap{TileRef(n), TileRef(p), first, firstPriority});
                else if (atN) swaps.push_back(Swap{TileRef(p), TileRef(n), second, secondPriority});
            }
        }
    return swaps;
}

// Drops swaps whose pieces are gone, off the board, fully covered or special blocks. An empty
// match list passes the cover test, so a combo is judged by its two pieces alone.
std::vector<PuzzleGame::Swap> PuzzleGame::FilterSwaps(std::vector<Swap> swaps) const {
    std::erase_if(swaps, [this](const Swap& s) {
        const Tile* a = s.tileA.Get();
        const Tile* b = s.tileB.Get();
        if (!a || !b || a->x < 0 || b->x < 0) return true;
        if (IsTileAllCover(a->x, a->y) || IsTileAllCover(b->x, b->y)) return true;
        if (std::any_of(s.matchTileList.begin(), s.matchTileList.end(), [this](const Tile* t) { return IsTileAllCover(t->x, t->y); })) return true;
        return a->IsSpecialBlock() || b->IsSpecialBlock();
    });
    return swaps;
}

std::vector<PuzzleGame::Swap> PuzzleGame::GetPossibleSwaps() { return FilterSwaps(DetectPossibleSwaps()); }

void PuzzleGame::HighlightRandomMatch() {
    if (IsFlag(PuzzleConst::BIT_HasSuggestedMatch) || IsFlag(PuzzleConst::BIT_Tutorial) || !gameStarted || gameFinished ||
        IsFlag(PuzzleConst::BIT_AwardingBooster) || gamePaused || (popUpCount && !m_test && popUpCount() > 0))
        return;
    ClearSuggestedMatch();
    std::vector<Swap> swaps = GetPossibleSwaps();
    if (!swaps.empty()) {
        size_t pick = 0;
        if (m_test) {
            // A test level hints one of the best swaps.
            int best = int(SwapPriority::NormalSwap);
            // For one NormalSwap and two swaps of an equal, higher priority, top ends up with the
            // two and the draw is between them.
            for (const Swap& s : swaps) best = std::max(best, int(s.priority));
            std::vector<size_t> top;
            for (size_t i = 0; i < swaps.size(); ++i)
                if (int(swaps[i].priority) == best) top.push_back(i);
            pick = top[size_t(m_random.Range(0, int(top.size())))];
        } else {
            pick = size_t(m_random.Range(0, int(swaps.size())));
        }
        const Swap& swap = swaps[pick];
        Tile* a = swap.tileA.Get();
        Tile* b = swap.tileB.Get();
        if (!a || !b) return;
        a->lastTrigger = "SuggestedMatch";
        // The way from a to b: 1 left, 2 right, 3 up, 4 down. With a at (4, 2) and b at (3, 2) it
        // is 1. The other pieces of the match get 0, since they stay put.
        a->hintDirection = b->x < a->x ? 1 : b->x > a->x ? 2 : b->y < a->y ? 3 : 4;
        suggestedMatch.push_back(TileRef(a));
        for (Tile* t : swap.matchTileList)
            if (t != a) {
                t->lastTrigger = "SuggestedMatch";
                t->hintDirection = 0;
                suggestedMatch.push_back(TileRef(t));
            }
        SetFlag(PuzzleConst::BIT_HasSuggestedMatch, true);
        return;
    }
    // With no swap to show, the hint falls on pieces that can be set off by a click.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            Tile* t = GetTile(x, y);
            if (!t || !CanMatchTile(x, y) || IsCoveredTile(x, y) || IsTileCoverCurtain(x, y) || !t->CanClickExplode()) continue;
            t->lastTrigger = "SuggestedMatch";
            t->hintDirection = 0;
            suggestedMatch.push_back(TileRef(t));
            SetFlag(PuzzleConst::BIT_HasSuggestedMatch, true);
            break;
        }
}

// Besides the hint, this drops the answer kept in BIT_HasPossibleMatch and restarts accTime.
// Gravity and settling call it because an answer found for the old board need not hold for the new
// one.
void PuzzleGame::ClearSuggestedMatch() {
    for (const TileRef& ref : suggestedMatch)
        if (Tile* t = ref.Get()) t->lastTrigger = "Reset", t->hintDirection = 0;
    suggestedMatch.clear();
    SetFlag(PuzzleConst::BIT_HasSuggestedMatch, false);
    SetFlag(PuzzleConst::BIT_HasPossibleMatch, false);
    accTime = 0.f;
}

void PuzzleGame::CheckAndResetLevel() {
    if (IsFlag(PuzzleConst::BIT_HasSuggestedMatch) || IsFlag(PuzzleConst::BIT_HasPossibleMatch) || IsFlag(PuzzleConst::BIT_Tutorial) ||
        !gameStarted || gameFinished || IsFlag(PuzzleConst::BIT_AwardingBooster) || gamePaused || (popUpCount && !m_test && popUpCount() > 0))
        return;
    // A found move is remembered in the flag, so the guard above skips the search until
    // ClearSuggestedMatch clears it.
    if (!GetPossibleSwaps().empty()) {
        SetFlag(PuzzleConst::BIT_HasPossibleMatch, true);
        return;
    }
    bool candy = false;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const Tile* t = GetTile(x, y);
            if (!t || !CanMatchTile(x, y) || IsCoveredTile(x, y) || IsTileCoverCurtain(x, y)) continue;
            if (t->IsPuzzle()) candy = true;
            if (t->CanClickExplode()) {
                SetFlag(PuzzleConst::BIT_HasPossibleMatch, true);
                return;
            }
        }
    // No move: the end check runs, and a board with candies is reshuffled.
    CheckGameState();
    // regenerating stays set through the delayed stages of ResetLevel, so a second reshuffle
    // cannot start meanwhile. checkOnMoveEnd holds the reshuffle back until SettleWork has moved
    // the balloons and changed the shifting pieces.
    if (candy && !regenerating && checkOnMoveEnd) {
        regenerating = true;
        if (onReshuffle) onReshuffle();
        FlyEffect(kFlyReshuffle, Vec2{0.f});
        ResetLevel(true);
    }
}

// Works in three delayed stages: the pairs change places, one moved piece may be replaced, then
// gravity runs and its settle looks for matches on the new board.
void PuzzleGame::ResetLevel(bool addBooster) {
    DoActionDelay(kReshuffleStart, [this, addBooster] {
        if (holidayGift) holidayGift->OnRegenerateLevel();
        // Pair the candies: column by column from the left, each with a partner drawn from a
        // random column, scanned from the bottom.
        std::vector<bool> taken(size_t(m_width * m_height), false);
        std::vector<std::pair<Tile*, Tile*>> pairs;
        auto free = [&](int x, int y) {
            const Tile* t = GetTile(x, y);
            return t && t->IsPuzzle() && !IsTileAllCover(x, y) && !taken[size_t(Index(x, y))];
        };
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height; ++y) {
                if (!free(x, y)) continue;
                // Marked before the draw, so a candy cannot become its own partner.
                taken[size_t(Index(x, y))] = true;
                Tile* partner = nullptr;
                // A drawn column without a free candy uses up a draw; after five of those the
                // candy keeps its place.
                for (int draw = 0; draw < kPartnerDraws && !partner; ++draw) {
                    const int column = m_random.Range(0, m_width);
                    for (int row = m_height - 1; row >= 0; --row)
                        if (free(column, row)) {
                            partner = GetTile(column, row);
                            taken[size_t(Index(column, row))] = true;
                            break;
                        }
                }
                if (partner) pairs.emplace_back(GetTile(x, y), partner);
            }
        std::vector<int> spots;
        for (auto [a, b] : pairs) {
            // Both places are read before the exchange, because the loop after it relies on t->x
            // and t->y already being the new ones.
            const int ax = a->x, ay = a->y, bx = b->x, by = b->y;
            SetTile(a, bx, by, true);
            SetTile(b, ax, ay, true);
            for (Tile* t : {a, b}) {
                if (t->kind != TileKind::Shifting && !IsTileAllCover(t->x, t->y)) spots.push_back(Index(t->x, t->y));
                t->MoveTo(GetTilePos(t->x, t->y), kReshuffleMove);
            }
        }
        // spots is captured by value, since the local list is gone by the time this stage runs.
        DoActionDelay(kReshuffleSettle, [this, addBooster, spots] {
            if (addBooster && !spots.empty()) {
                const int spot = spots[size_t(m_random.Range(0, int(spots.size())))];
                const int x = spot % m_width, y = spot / m_width;
                // The old piece is handed back and its cell emptied before the firework is made
                // there.
                ReturnObject(tiles[size_t(spot)]);
                tiles[size_t(spot)] = nullptr;
                CreateTile(x, y, false, {PuzzleGenInfo{GeneratorType::Firework, 1.f, false}});
            }
            DoActionDelay(kReshuffleEnd, [this] {
                regenerating = false;
                ApplyGravity(kGravityAfterReshuffle);
            });
        });
    });
}

} // namespace brindle
