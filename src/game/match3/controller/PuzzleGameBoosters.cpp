// The player's in-level boosters on the board: a button with stock arms booster mode, the next
// touch on a piece fires the booster there, and a fired booster spends one of its stock. A button
// without stock opens its purchase form instead. The same machinery places board boosters armed
// without stock (the developer panel), spending nothing.
#include "game/match3/controller/PuzzleGame.h"
#include "game/home/tutorial/TutorialManager.h"

#include "game/match3/boosters/BoosterHelper.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
constexpr float kRefreshGravityDelay = 0.6f;
constexpr float kSwapWait = 0.7f;
constexpr float kSwapMove = 0.06f;
// While the swap booster exchanges two pieces, the selected one is drawn at order 11, above its
// neighbour, and the delayed step puts it back to 10 once the move is complete.
constexpr int kSwapOrder = 11, kRestOrder = 10;
constexpr float kButtonsBelowBoard = 2.5f;   // cells under the board where the bottom bar stands, headless

bool IsBoardType(PuzzleBoosterType type) {
    return type == PuzzleBoosterType::BoardRainbow || type == PuzzleBoosterType::BoardHorizontalBomb ||
           type == PuzzleBoosterType::BoardVerticalBomb || type == PuzzleBoosterType::BoardRoundBomb ||
           type == PuzzleBoosterType::BoardFirework;
}

// Boosters that spend their stock when fired: the bottom bar's and the two hidden ones.
bool SpendsStock(PuzzleBoosterType type) {
    // The first test is a range over the enum's order, from Hammer up to but not including
    // BoardThreeFirework. An enumerator inserted between the two becomes a stock-spending booster
    // without any change here.
    return (int(type) >= int(PuzzleBoosterType::Hammer) && int(type) < int(PuzzleBoosterType::BoardThreeFirework)) ||
           type == PuzzleBoosterType::HorRocket || type == PuzzleBoosterType::VerRocket;
}

// Clamps time to 0..1 and, with inOut, follows a cubic curve. A quarter of the way gives 4 *
// 0.25^3 = 0.0625 and three quarters gives 1 - 0.5^3 * 0.5 = 0.9375; both halves meet at 0.5.
float Ease(float t, bool inOut) {
    t = std::clamp(t, 0.f, 1.f);
    if (!inOut) return t;
    return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) * 0.5f;
}
} // namespace

// ---- Effects -------------------------------------------------------------------------------------

float BoardEffect::Progress(float now) const {
    // An effect without flight time jumps from its start values to its end values when the hold is
    // over. This branch also keeps the division below away from zero.
    if (flight <= 0.f) return now - start >= hold ? 1.f : 0.f;
    // During the hold the ratio is negative and Ease clamps it to 0, so the effect rests at its
    // start values; after landing it stays at 1.
    return Ease((now - start - hold) / flight, easeInOut);
}

Vec2 BoardEffect::PositionAt(float now) const { return from + (to - from) * Progress(now); }

float BoardEffect::ScaleAt(float now) const { return scaleFrom + (scaleTo - scaleFrom) * Progress(now); }

float BoardEffect::AngleAt(float now) const {
    // Wobble wins over swing, and swing wins over spin: an effect with several of these set shows
    // only the first.
    if (wobble) {
        // 10 degrees and back every 0.04 s, six times over.
        constexpr float kSwing = 10.f, kHalf = 0.02f;
        const float t = now - start;
        // Twelve halves of 0.02 s make 0.24 s, after which the piece rests at its base angle.
        if (t >= kHalf * 12.f) return angle;
        const float phase = std::fmod(t, 2.f * kHalf) / kHalf;
        // The phase runs from 0 to 2 and is folded into a triangle, so the tilt goes to one side
        // only: 5 degrees at 0.01 s, 10 at 0.02 s, 5 again at 0.03 s.
        return angle + kSwing * (phase < 1.f ? phase : 2.f - phase);
    }
    if (!swing) return angle + spin * Progress(now);
    // Raised while flying, brought down on the piece once it lands.
    constexpr float kRaised = 35.f, kStruck = -20.f;
    const float landed = start + hold + flight;
    if (now < landed) return angle + kRaised * Progress(now);
    // The strike takes what is left of the life after landing. The floor of 0.01 s keeps the
    // divisor positive when nothing is left. With no hold, flight 0.5 and life 1.5, the time 1.0
    // gives 0.5, an added angle of 35 - 55 * 0.5 = 7.5 degrees.
    const float after = std::clamp((now - landed) / std::max(0.01f, life - hold - flight), 0.f, 1.f);
    return angle + kRaised + (kStruck - kRaised) * after;
}

void PuzzleGame::AddEffect(BoardEffect effect) {
    // A start in the future is kept, which lets callers schedule an effect; one in the past is
    // moved up to the present so the effect plays from its beginning.
    effect.start = std::max(effect.start, m_now);
    effect.serial = ++m_effectSerial;
    m_effects.push_back(std::move(effect));
}

// ---- Arming ------------------------------------------------------------------------------------

void PuzzleGame::OnBoosterButtonPressed(IBuyBoosterButton& button) {
    if (IsFlag(PuzzleConst::BIT_AwardingBooster) || IsFlag(PuzzleConst::BIT_AddingBoardBoosterAni)) return;
    const PuzzleBoosterType type = button.GetCandyBoosterType();
    if (BoosterHelper::GetNum(type) > 0) {
        // Counts armings, not uses: a booster armed and then given up has been counted as well.
        ++inBoosterCount;
        EnableBoosterMode(button);
        return;
    }
    // Buying does not arm the booster: the player presses again.
    if (onBuyBooster) onBuyBooster(type);
}

// Arming from a button. The type is not stored but read from the button whenever ArmedBoosterType
// is asked, and mustUseBooster stays false, which is what later lets the stock be spent.
void PuzzleGame::EnableBoosterMode(IBuyBoosterButton& boosterButton) {
    mustUseBooster = false;
    SetFlag(PuzzleConst::BIT_UsingBooster, true);
    selectedTile = TileRef();
    currentBoosterButton = Ref<IBuyBoosterButton>(boosterButton);
    if (!IsFlag(PuzzleConst::BIT_Tutorial) || boosterButton.GetCandyBoosterType() == PuzzleBoosterType::Refresh)
        if (onBoosterOverlayIn) onBoosterOverlayIn(boosterButton.GetCandyBoosterType(), &boosterButton);
    OnBoosterModeEnabled();
}

// Arming without a button. The type is kept in boosterTypeBalloon, and mustUseBooster both stops
// the spending and keeps the mode alive after most refused touches, where a button's booster would
// be dropped.
void PuzzleGame::EnableBoosterMode(PuzzleBoosterType type, bool isReplace) {
    mustUseBooster = true;
    boosterTypeBalloon = type;
    boardBombReplace = isReplace;
    SetFlag(PuzzleConst::BIT_UsingBooster, true);
    selectedTile = TileRef();
    currentBoosterButton = Ref<IBuyBoosterButton>();
    if (!IsFlag(PuzzleConst::BIT_Tutorial) || type == PuzzleBoosterType::Refresh)
        if (onBoosterOverlayIn) onBoosterOverlayIn(type, nullptr);
    OnBoosterModeEnabled();
}

void PuzzleGame::OnBoosterModeEnabled() { ClearSuggestedMatch(); }

// Clears mustUseBooster, so code that still has to decide about spending must read it before
// calling this. The button and the balloon type are left as they were; only the BIT_UsingBooster
// flag says whether they count.
void PuzzleGame::DisableBoosterMode() {
    mustUseBooster = false;
    SetFlag(PuzzleConst::BIT_UsingBooster, false);
    SetFlag(PuzzleConst::BIT_Dragging, false);
    selectedTile = TileRef();
    if (onBoosterOverlayOut) onBoosterOverlayOut();
    OnBoosterModeDisabled();
}

PuzzleBoosterType PuzzleGame::ArmedBoosterType() const {
    if (!IsFlag(PuzzleConst::BIT_UsingBooster)) return PuzzleBoosterType::None;
    if (mustUseBooster) return boosterTypeBalloon;
    IBuyBoosterButton* button = currentBoosterButton.TryGet();
    return button ? button->GetCandyBoosterType() : PuzzleBoosterType::None;
}

Vec2 PuzzleGame::BoosterButtonPosition(PuzzleBoosterType type) const {
    if (boosterButtonPosition) return boosterButtonPosition(type);
    // Without a callback the place is worked out from the board alone: centred, and for a board 9
    // cells high (4.5 + 2.5) = 7 tile heights below the origin.
    return {0.f, -(float(m_height) * 0.5f + kButtonsBelowBoard) * PuzzleConst::tileHeight};
}

// ---- Firing at a touched piece -------------------------------------------------------------------

// The refusals of a touched piece, in order; true when the touch ends here (booster mode left
// where the rules say so).
bool PuzzleGame::RefuseBoosterTouch(PuzzleBoosterType type, Tile* tile) {
    const bool tutorial = IsFlag(PuzzleConst::BIT_Tutorial);
    // Returns true whatever it is given, so each rule using it ends the touch; its argument only
    // decides whether booster mode survives.
    auto leaveUnless = [this](bool keep) {
        if (!keep) DisableBoosterMode();
        return true;
    };
    if (!tile) return leaveUnless(tutorial || mustUseBooster);
    if (tile->kind == TileKind::Gatherer) return leaveUnless(tutorial || mustUseBooster);
    if (IsTileCoverCurtain(tile->x, tile->y)) return leaveUnless(mustUseBooster);
    const bool block = tile->kind == TileKind::SpecialBlock || tile->kind == TileKind::MovableBlock;
    if (block && (!tile->destructable || type == PuzzleBoosterType::BoardRainbow)) return leaveUnless(tutorial || mustUseBooster);
    // The piece's own coordinates must agree with the grid. If they do not, the touch is swallowed
    // but the booster stays armed, so the player can simply touch again.
    if (!InBoard(tile->x, tile->y) || GetTile(tile->x, tile->y) != tile) return true;
    if (type == PuzzleBoosterType::BoardRainbow && IsCoveredTile(tile->x, tile->y)) return true;
    // During a board guide only the tiles it points at take the booster.
    if (tutorial && !TutorialManager::Instance().IsGuidingTile(Index(tile->x, tile->y))) return true;
    if (type == PuzzleBoosterType::BoardRainbow && tile->kind == TileKind::Rainbow) return leaveUnless(mustUseBooster);
    return false;
}

std::unique_ptr<PuzzleBooster> PuzzleGame::ChooseBooster(PuzzleBoosterType type) const {
    // Has to stand before the switch, which would otherwise pick the type's own booster: with
    // boardBombReplace set, BoardRainbow gives a BoardItemBooster and not a RainbowBooster.
    if (boardBombReplace && IsBoardType(type)) return std::make_unique<BoardItemBooster>(type);
    switch (type) {
    case PuzzleBoosterType::Hammer: return std::make_unique<HammerBooster>();
    case PuzzleBoosterType::Refresh: return std::make_unique<RefreshBooster>();
    case PuzzleBoosterType::BigCrossBomb: return std::make_unique<CrossBombBooster>();
    case PuzzleBoosterType::HorRocket:
    case PuzzleBoosterType::BoardHorizontalBomb: return std::make_unique<BoardHorizontalBombBooster>();
    case PuzzleBoosterType::VerRocket:
    case PuzzleBoosterType::BoardVerticalBomb: return std::make_unique<BoardVerticalBombBooster>();
    case PuzzleBoosterType::BoardRainbow: return std::make_unique<RainbowBooster>();
    case PuzzleBoosterType::BoardRoundBomb: return std::make_unique<BombBooster>();
    case PuzzleBoosterType::BoardFirework: return std::make_unique<BoardFireworkBooster>();
    // Types without a booster here, Swap among them, give null, and HandleBoosterInput answers
    // that by leaving booster mode.
    default: return nullptr;
    }
}

void PuzzleGame::HandleBoosterInput(PuzzleBoosterType type, std::optional<Vec2> cellHit) {
    if (IsFlag(PuzzleConst::BIT_FlyingShoes) || IsFlag(PuzzleConst::BIT_FlyingMusicalNote)) return;
    Tile* tile = HitTile(cellHit);
    if (RefuseBoosterTouch(type, tile)) return;
    std::unique_ptr<PuzzleBooster> booster = ChooseBooster(type);
    if (!booster) {
        DisableBoosterMode();
        return;
    }
    int retState = PuzzleBooster::STATE_NOT_RESOLVED;
    booster->Resolve(*this, tile, retState);
    if (retState != PuzzleBooster::STATE_RESOLVED) return;   // not applied: the player may touch another piece
    operaType = OperationType::Booster;
    // Runs before DisableBoosterMode, which resets mustUseBooster. The button may be gone by now;
    // ConsumeBooster then spends nothing.
    if (SpendsStock(type) && !mustUseBooster) ConsumeBooster(currentBoosterButton.TryGet());
    // The board guide hears that its move was made.
    if (IsFlag(PuzzleConst::BIT_Tutorial)) TutorialManager::Instance().ChessboardHandle();
    DisableBoosterMode();
}

// ---- The swap booster -----------------------------------------------------------------------------

void PuzzleGame::HandleSwapBoosterInput(std::optional<Vec2> cellHit, bool began, bool ended) {
    // Kept in a member because HandleSwapBoosterDrag takes no cell and looks up the touched piece
    // from here.
    m_touchCell = cellHit;
    if (began) {
        SetFlag(PuzzleConst::BIT_Dragging, true);
        Tile* tile = HitTile(cellHit);
        if (!tile || tile->IsSpecialBlock()) {
            DisableBoosterMode();
            return;
        }
        if (!selectedTile.Get()) selectedTile = TileRef(tile);
    }
    if (ended) {
        SetFlag(PuzzleConst::BIT_Dragging, false);
        selectedTile = TileRef();
        return;
    }
    if (IsFlag(PuzzleConst::BIT_Dragging) && selectedTile.Get()) {
        // The result is not read here, unlike in the other handlers: spending and leaving the mode
        // belong to the delayed end of HandleSwapBoosterDrag.
        SwapBooster booster;
        int retState = PuzzleBooster::STATE_NOT_RESOLVED;
        booster.Resolve(*this, selectedTile.Get(), retState);
    }
}

bool PuzzleGame::HandleSwapBoosterDrag(bool isDrag, const OnSwap& onSwap) {
    Tile* selected = selectedTile.Get();
    Tile* touched = HitTile(m_touchCell);
    if (!selected || !touched || touched == selected || touched->IsSpecialBlock()) return false;
    if (!InBoard(touched->x, touched->y) || GetTile(touched->x, touched->y) != touched) {
        DisableBoosterMode();
        return false;
    }
    const int sx = selected->x, sy = selected->y, tx = touched->x, ty = touched->y;
    // Neighbours share a row or a column and lie one cell apart: from (3,3), the cell (4,3) counts
    // and the diagonal (4,4) does not.
    const bool adjacent = std::abs(sx - tx) <= 1 && std::abs(sy - ty) <= 1 && (sx == tx || sy == ty);
    if (!adjacent) {
        // When the call is not a drag, touching a distant piece moves the selection there, ready
        // for a swap with one of its neighbours.
        if (!isDrag) selectedTile = TileRef(touched);
        return false;
    }
    selected->sortingOrder = kSwapOrder;
    SetFlag(PuzzleConst::BIT_Swapping, true);
    if (onSwap) onSwap(selected, touched, kSwapMove);
    const Vec2 selectedPos = GetTilePos(sx, sy), touchedPos = GetTilePos(tx, ty);
    // The grid changes at once, so every read sees the two exchanged; the pieces follow later.
    SetTile(selected, tx, ty, true);
    SetTile(touched, sx, sy, true);
    // With no selection both swap handlers do nothing further, so the same drag cannot start a
    // second swap while this one is under way.
    selectedTile = TileRef();
    // The pieces are held by reference objects and not raw pointers, since either may vanish in
    // the 0.76 s before the last step; each use checks again.
    const TileRef a(selected), b(touched);
    DoActionDelay(kSwapWait, [this, a, b, selectedPos, touchedPos] {
        if (Tile* t = a.Get()) t->MoveTo(touchedPos, kSwapMove);
        if (Tile* t = b.Get()) t->MoveTo(selectedPos, kSwapMove);
        DoActionDelay(kSwapMove, [this, a, b] {
            SetFlag(PuzzleConst::BIT_Swapping, false);
            if (Tile* t = a.Get()) t->CompleteMove(), t->sortingOrder = kRestOrder;
            if (Tile* t = b.Get()) t->CompleteMove();
            // The button and the spending decision are taken before DisableBoosterMode resets
            // mustUseBooster. The stock is then spent whether or not the exchange made a match.
            IBuyBoosterButton* button = currentBoosterButton.TryGet();
            const bool spend = !mustUseBooster;
            DisableBoosterMode();
            operaType = OperationType::Booster;
            HandleMatches(true, false, true);
            if (spend) ConsumeBooster(button);
        });
    });
    return true;
}

// ---- Refresh and spending -------------------------------------------------------------------------

void PuzzleGame::HandleRefreshBooster(PuzzleBoosterType type) {
    RefreshBooster booster;
    int retState = PuzzleBooster::STATE_NOT_RESOLVED;
    booster.Resolve(*this, nullptr, retState);
    if (retState != PuzzleBooster::STATE_RESOLVED) return;
    operaType = OperationType::Booster;
    // Another test on enum order: types up to and including Swap spend stock here, so moving
    // enumerators around changes who pays.
    if (int(type) <= int(PuzzleBoosterType::Swap) && !mustUseBooster) ConsumeBooster(currentBoosterButton.TryGet());
    ApplyGravity(kRefreshGravityDelay);
    DisableBoosterMode();
}

void PuzzleGame::ConsumeBooster(IBuyBoosterButton* button) {
    if (!button) return;
    const int left = BoosterHelper::AddAmount(button->GetCandyBoosterType(), -1, "use", false);
    button->UpdateAmount(left);
    hasConsumedBooster = true;
    ++usePerform;
}

} // namespace brindle
