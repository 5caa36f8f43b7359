// The player's touches on the board: pressing a piece, dragging it onto a neighbour, the swap
// with its undo when nothing matches, combos of special pieces, and the tap that sets one off.
#include "game/match3/controller/PuzzleGame.h"

#include "game/services/VibrateManager.h"

#include <cmath>

namespace brindle {

namespace {
// Delays in this group are in seconds: a tapped special waits 0.3 before it blows, then gravity is
// asked for with 1.0 for a rocket and 0.6 for other specials.
constexpr float kTapExplodeDelay = 0.3f;
constexpr float kRocketGravityDelay = 1.0f;
constexpr float kSpecialGravityDelay = 0.6f;
// The dragged piece is drawn at 11 while it moves and goes back to 10 afterwards; its partner's
// order is left alone, so the dragged one passes in front.
constexpr int kSwapOrder = 11, kRestOrder = 10;
} // namespace

// Maps a touch in board units to the piece there, or null. The floor matters left of and above the
// board: -0.3 becomes cell -1, where a plain int cast would give 0 and pick an edge piece.
Tile* PuzzleGame::HitTile(std::optional<Vec2> cell) const {
    if (!cell) return nullptr;
    const int x = int(std::floor(cell->x)), y = int(std::floor(cell->y));
    return GetTile(x, y);
}

bool PuzzleGame::TakesInput() const {
    // The popup test applies only when a popUpCount callback is set and the game is not in test
    // mode. At least one unit of the limit must remain.
    return gameStarted && !gameFinished && !gamePaused && !(popUpCount && !m_test && popUpCount() > 0) && !Forbidden() && currentLimit >= 1 &&
           !RoundRefusesInput();
}

void PuzzleGame::PointerDown(std::optional<Vec2> cellHit) {
    // In bonus time the first touch anywhere skips the rest of it.
    if (skipArmed && IsFlag(PuzzleConst::BIT_AwardingBooster)) {
        QuitAwardBoosters();
        return;
    }
    if (IsFlag(PuzzleConst::BIT_UsingBooster)) {
        // The hint goes even when the touch is then refused.
        if (gameStarted) ClearSuggestedMatch();
        if (!TakesInput()) return;
        // A booster armed: the touch fires it (refresh waits for its own button).
        const PuzzleBoosterType type = ArmedBoosterType();
        // The two flags mark press and release: true, false here, both false while held, and
        // false, true on release. With mustUseBooster set, a swap booster goes through
        // HandleBoosterInput instead.
        if (type == PuzzleBoosterType::Swap && !mustUseBooster) HandleSwapBoosterInput(cellHit, true, false);
        else if (type != PuzzleBoosterType::Refresh) HandleBoosterInput(type, cellHit);
        return;
    }
    const bool open = TakesInput();
    if (open) {
        Tile* hit = HitTile(cellHit);
        const bool ignored = hit && (IsTileFalling(hit) || IsCoveredTile(hit->x, hit->y) || hit->IsSpecialBlock());
        if (!ignored) {
            if (hit) {
                if (selectedTile.Get()) {
                    // A piece is still selected from an earlier tap, so this press is the second
                    // tap: it swaps with a neighbour, or moves the selection when the piece is out
                    // of reach.
                    HandleInputSwap(hit, false);
                } else if (!hit->Accumulate) {
                    // An Accumulate piece can't start a selection, but it can still be the target
                    // of one.
                    selectedTile = TileRef(hit);
                    hit->lastTrigger = "Pressed";
                }
            }
            SetFlag(PuzzleConst::BIT_Dragging, true);
        }
    }
    // Any press clears the hint and restarts the idle count.
    if (gameStarted) ClearSuggestedMatch();
}

void PuzzleGame::PointerHeld(std::optional<Vec2> cellHit) {
    if (IsFlag(PuzzleConst::BIT_UsingBooster)) {
        if (ArmedBoosterType() == PuzzleBoosterType::Swap && !mustUseBooster && TakesInput()) HandleSwapBoosterInput(cellHit, false, false);
        return;
    }
    if (!IsFlag(PuzzleConst::BIT_Dragging) || Forbidden() || currentLimit < 1) return;
    Tile* selected = selectedTile.Get();
    if (!selected) return;
    Tile* hit = HitTile(cellHit);
    // This runs repeatedly while the finger is down. A swap that goes ahead empties selectedTile,
    // so one drag makes at most one swap even though the dragging flag stays set.
    if (hit && hit != selected) HandleInputSwap(hit, true);
}

void PuzzleGame::PointerUp() {
    if (IsFlag(PuzzleConst::BIT_UsingBooster)) {
        if (ArmedBoosterType() == PuzzleBoosterType::Swap && !mustUseBooster) HandleSwapBoosterInput(std::nullopt, false, true);
        SetFlag(PuzzleConst::BIT_Dragging, false);
        return;
    }
    SetFlag(PuzzleConst::BIT_Dragging, false);
    // After a drag that swapped, nothing is selected here, so the release isn't also taken as a
    // tap.
    Tile* selected = selectedTile.Get();
    if (!selected) return;
    // Candies carry animators, so a released candy is let go: swaps are drags (or two taps on a
    // special). A special piece released goes to the tap.
    selected->lastTrigger = "Unpressed";
    if (selected->IsBooster()) HandleInputClick();
    else selectedTile = TileRef();
}

// A wall may be stored on either of the two cells, so both facing sides are checked. From (2,3) to
// (2,2), that is the top of the first or the bottom of the second, as y grows downwards. A missing
// level tile has no walls. The cells must be neighbours.
bool PuzzleGame::WallBetween(int ax, int ay, int bx, int by) const {
    const PuzzleLevelTile* a = LevelTile(ax, ay);
    const PuzzleLevelTile* b = LevelTile(bx, by);
    auto wall = [](const PuzzleLevelTile* t, bool (PuzzleLevelTile::*side)() const) { return t && (t->*side)(); };
    if (ax == bx) {
        if (by < ay) return wall(a, &PuzzleLevelTile::topBorder) || wall(b, &PuzzleLevelTile::bottomBorder);
        return wall(a, &PuzzleLevelTile::bottomBorder) || wall(b, &PuzzleLevelTile::topBorder);
    }
    if (bx < ax) return wall(a, &PuzzleLevelTile::leftBorder) || wall(b, &PuzzleLevelTile::rightBorder);
    return wall(a, &PuzzleLevelTile::rightBorder) || wall(b, &PuzzleLevelTile::leftBorder);
}

// Returns true when a swap animation starts, including one that will be undone, and false when
// nothing moves. The target must not be null.
bool PuzzleGame::HandleInputSwap(Tile* target, bool isDrag) {
    Tile* selected = selectedTile.Get();
    if (!selected || target == selected || target->IsSpecialBlock()) return false;
    selected->lastTrigger = "Unpressed";
    if (IsCoveredTile(target->x, target->y)) return false;
    const int sx = selected->x, sy = selected->y, tx = target->x, ty = target->y;
    // Only straight steps of one cell pass: (2,3) to (3,3) does, (3,4) fails because both
    // coordinates differ.
    const bool neighbours = std::abs(sx - tx) <= 1 && std::abs(sy - ty) <= 1 && (sx == tx || sy == ty);
    if (!neighbours || WallBetween(sx, sy, tx, ty)) {
        if (!isDrag) {
            target->lastTrigger = "Pressed";
            selectedTile = TileRef(target);
        }
        return false;
    }
    // Two plain candies of one colour never swap.
    if (selected->IsPuzzle() && target->IsPuzzle() && selected->color == target->color) return false;

    SwapPriority priority = SwapPriority::NormalSwap;
    std::optional<Combo> combo = ComboDetector::GetCombo(target, selected, priority);
    const Vec2 selectedPos = GetTilePos(sx, sy), targetPos = GetTilePos(tx, ty);
    TileRef s(selected), t(target);

    if (!combo) {
        // HasMatch reads the grid, so the pieces trade cells before the test. If it fails, the
        // grid is put back at once and only the animation shows the trip.
        SetTile(selected, tx, ty, false);
        SetTile(target, sx, sy, false);
        const bool matches = HasMatch(tx, ty, nullptr, nullptr) || HasMatch(sx, sy, nullptr, nullptr);
        if (!matches) {
            // Out and back in twice 0.06 s; no move is spent.
            SetTile(selected, sx, sy, false);
            SetTile(target, tx, ty, false);
            selected->sortingOrder = kSwapOrder;
            SetFlag(PuzzleConst::BIT_Swapping, true);
            selected->MoveTo(targetPos, PuzzleConst::dragSwapDuration);
            target->MoveTo(selectedPos, PuzzleConst::dragSwapDuration);
            // Callbacks hold TileRefs and look them up again, since a piece may be gone by the
            // time the delay ends. The swapping flag stays set until the return trip ends.
            DoActionDelay(PuzzleConst::dragSwapDuration, [this, s, t, selectedPos, targetPos] {
                if (Tile* a = s.Get()) a->CompleteMove(), a->MoveTo(selectedPos, PuzzleConst::dragSwapDuration);
                if (Tile* b = t.Get()) b->CompleteMove(), b->MoveTo(targetPos, PuzzleConst::dragSwapDuration);
                DoActionDelay(PuzzleConst::dragSwapDuration, [this, s] {
                    SetFlag(PuzzleConst::BIT_Swapping, false);
                    if (Tile* a = s.Get()) a->CompleteMove(), a->sortingOrder = kRestOrder;
                });
            });
            selectedTile = TileRef();
            PlaySound("move_error");
            return true;
        }
    } else {
        SetTile(selected, tx, ty, true);
        SetTile(target, sx, sy, true);
    }

    // The swap stands: both already hold their new cells; the move counts as it starts.
    selected->sortingOrder = kSwapOrder;
    SetFlag(PuzzleConst::BIT_Swapping, true);
    selected->MoveTo(targetPos, PuzzleConst::dragSwapDuration);
    target->MoveTo(selectedPos, PuzzleConst::dragSwapDuration);
    DoActionDelay(PuzzleConst::dragSwapDuration, [this, s, t, combo] {
        SetFlag(PuzzleConst::BIT_Swapping, false);
        if (Tile* a = s.Get()) a->CompleteMove(), a->sortingOrder = kRestOrder;
        if (Tile* b = t.Get()) b->CompleteMove();
        if (combo) {
            // Matches made by the swap are handled first, without asking for gravity, so the combo
            // resolves before this pass makes anything fall.
            HandleMatches(true, false, false);
            ResolveCombo(*combo);
        } else {
            HandleMatches(true, false, true);
        }
    });
    lastSelectedTile = s;
    // These are the cells after the swap, not before. HandleMatches uses them to place a new
    // special where the player moved the piece.
    lastSelectedTileX = tx, lastSelectedTileY = ty;
    lastOtherSelectedTile = t;
    lastOtherSelectedTileX = sx, lastOtherSelectedTileY = sy;
    selectedTile = TileRef();
    // The move is charged before operaType is set, because PerformMove reads the old value to tell
    // whether an earlier operation is still running.
    PerformMove(false);
    if (IsRoundMode()) NoteSwapBoosters(*selected, *target);
    operaType = OperationType::Swap;
    return true;
}

void PuzzleGame::HandleInputClick() {
    Tile* selected = selectedTile.Get();
    // A special that can't explode on a click stays selected, so a second tap can swap it.
    if (!selected || !selected->IsBooster() || !selected->CanClickExplode()) return;
    PerformMove(false);
    DelayExplodeBoosterTile(TileRef(selected));
    operaType = OperationType::Click;
    selectedTile = TileRef();
}

void PuzzleGame::DelayExplodeBoosterTile(TileRef ref) {
    if (Tile* tile = ref.Get()) tile->fxBgShown = true;
    // The piece is looked up again after the wait; if it has gone, nothing explodes and no gravity
    // is asked for.
    DoActionDelay(kTapExplodeDelay, [this, ref] {
        Tile* tile = ref.Get();
        if (!tile) return;
        VibrateManager::Instance().PlayOnce();
        if (tile->kind == TileKind::Rocket) {
            ExplodeRocket({tile});
            ApplyGravity(kRocketGravityDelay);
        } else {
            ExplodeSpecialCandy({tile});
            ApplyGravity(kSpecialGravityDelay);
        }
    });
}

void PuzzleGame::PerformMove(bool) {
    if (IsRoundMode()) OnRoundMoveMade(!matchFinish || isApplyGravity || operaType != OperationType::None);
    ClearSuggestedMatch();
    movedBalloons.clear();
    // Only levels limited by moves count down here, and the count stops at 0.
    if (m_level.limitType == LimitType::Moves) {
        currentLimit = std::max(0, currentLimit - 1);
        ++usePerform;
        if (onLimitChanged) onLimitChanged();
        if (needCreateCollectable) ++waitToCreateCollectable;
        SetFlag(PuzzleConst::BIT_CanExpendCloud, true);
        // ChangeShifting clears this flag when it runs, so shifting candies change at most once
        // for each counted move.
        CanChangeShifting = true;
    }
    checkOnMoveEnd = false;
}

// A piece counts as falling only while it has a path that isn't finished; null gives false.
bool PuzzleGame::IsTileFalling(const Tile* tile) const { return tile && tile->hasPath && !tile->path.isFinish; }

// Both outputs are optional and are reset first, so a false result leaves an empty list and
// NormalSwap.
bool PuzzleGame::HasMatch(int x, int y, std::vector<Tile*>* matchTiles, SwapPriority* priority) {
    if (matchTiles) matchTiles->clear();
    if (priority) *priority = SwapPriority::NormalSwap;
    // The first detector to find a match wins, so a T shape is reported ahead of the straight line
    // inside it.
    for (const MatchDetector* detector : {&m_tShaped, &m_horizontal, &m_vertical, &m_tian}) {
        std::optional<Match> match = detector->GetMatch(*this, x, y);
        if (!match) continue;
        if (matchTiles) *matchTiles = match->tiles;
        if (priority) *priority = match->priority;
        return true;
    }
    return false;
}

} // namespace brindle
