/*
 * Carries out what each booster does to the board. A Resolve typically reports through retState
 * whether the booster took effect, adds a visual effect, explodes pieces and then asks for gravity
 * so that the board settles. Boosters with a flight or a timed sweep put the blast in a delayed
 * action and carry their pieces as TileRefs, because a piece may be gone when the delay ends. For
 * these retState is set straight away, so a resolved result does not mean that the blast has
 * already happened.
 */
#include "game/match3/boosters/PuzzleBooster.h"

#include "game/match3/board/ComboDetector.h"
#include "game/match3/board/Shape.h"
#include "game/match3/controller/PuzzleGame.h"

#include <algorithm>
#include <string>

namespace brindle {

namespace {
constexpr float kSpecialGravityDelay = 0.6f;
constexpr float kRocketGravityDelay = 1.0f;
constexpr float kSweepStart = 0.65f;        // the timed sweeps' first blast after their trail starts
constexpr float kSweepMargin = 3.f;         // cells the rocket trail starts and ends outside the board
constexpr float kCrossFlight = 0.5f;
constexpr float kCrossTurns = 720.f;
constexpr float kCrossLanding = 0.2f;
constexpr float kRefreshNotice = 2.f;
constexpr float kSwapGrab = 0.7f;           // the hand holds the piece until the swap moves it
constexpr float kSwapLoosen = 0.3f;
constexpr float kBurst = 0.35f;

const std::string kHammerSprite = "General/booster_Hammer";
const std::string kBombSprite = "PuzzleTile/Bomb";
const std::string kTrailSprite = "PuzzleTile/RocketTrail";
const std::string kBurstSprite = "General/fx_burst";
const std::string kHandSprite = "emoji:backhand-index-pointing-down";
// Drawn as rigs where the board is drawn: the hammer strikes, the hand grips and lets go.
const std::string kHammerRig = "match3/HammerFx", kHandRig = "match3/SwapHandFx";
const std::string kRefreshSprite = "General/booster_Refresh";

Vec2 PieceCentre(const PuzzleGame& scene, const Tile& tile) { return scene.GetTilePos(tile.x, tile.y); }

// A rocket's trail crossing the board in the rocket time, easing in and out.
void Trail(PuzzleGame& scene, Vec2 from, Vec2 to, float angle) {
    BoardEffect trail;
    trail.sprite = kTrailSprite;
    trail.from = from;
    trail.to = to;
    // Flight and life are equal, so the trail ends as it reaches its far point.
    trail.flight = trail.life = PuzzleBooster::RocketTime;
    trail.easeInOut = true;
    trail.angle = angle;
    scene.AddEffect(std::move(trail));
}

void Burst(PuzzleGame& scene, Vec2 at) {
    BoardEffect burst;
    burst.sprite = kBurstSprite;
    // Start and end coincide, so the burst stays in place and only grows.
    burst.from = burst.to = at;
    burst.life = kBurst;
    burst.scaleFrom = 0.6f;
    burst.scaleTo = 1.6f;
    burst.flight = kBurst;
    scene.AddEffect(std::move(burst));
}
} // namespace

// ---- Type tests --------------------------------------------------------------------------------

bool BoosterTypeUtils::IsBottomProp(PuzzleBoosterType type) {
    return type == PuzzleBoosterType::Hammer || type == PuzzleBoosterType::Refresh || type == PuzzleBoosterType::HorRocket ||
           type == PuzzleBoosterType::VerRocket;
}

bool BoosterTypeUtils::IsStepProp(PuzzleBoosterType type) { return type == PuzzleBoosterType::Step5 || type == PuzzleBoosterType::Step3; }

// ---- The base ----------------------------------------------------------------------------------

bool PuzzleBooster::CanExplodeTile(const PuzzleGame&, const Tile* tile) const { return CanExplodeTile(tile); }

// Null is refused, so callers can pass the result of GetTile or TileRef::Get unchecked. A gatherer
// is refused even when it is destructable.
bool PuzzleBooster::CanExplodeTile(const Tile* tile) { return tile && tile->kind != TileKind::Gatherer && tile->destructable; }

// The index is the row's y when `row` is true, otherwise the column's x: with true and 2 on a
// board 7 wide, the cells run from (0,2) to (6,2). A cell can give two entries, its tile and then
// its cached tile, so the list may be longer than the line.
std::vector<Tile*> PuzzleBooster::BoosterLine(const PuzzleGame& scene, bool row, int index) {
    std::vector<Tile*> out;
    const int n = row ? scene.Width() : scene.Height();
    for (int i = 0; i < n; ++i) {
        const int x = row ? i : index, y = row ? index : i;
        if (Tile* t = scene.GetTile(x, y); CanExplodeTile(t)) out.push_back(t);
        if (Tile* c = scene.GetCachedTile(x, y); CanExplodeTile(c)) out.push_back(c);
    }
    return out;
}

// The trail takes its x from a piece, so the first explodable one in the column stands in for the
// whole column. A column without any shows no trail.
void PuzzleBooster::ShowVerticalRocketEffect(PuzzleGame& scene, int x) {
    for (int y = 0; y < scene.Height(); ++y)
        if (const Tile* t = scene.GetTile(x, y); CanExplodeTile(t)) return ShowVerticalRocketEffect(scene, *t);
}

void PuzzleBooster::ShowVerticalRocketEffect(PuzzleGame& scene, const Tile& tile) {
    // Distance from a board centre at 0. With 9 rows it is 4.5 + 3 = 7.5 tile heights, so the
    // trail runs from -7.5 to 7.5 of them, starting and ending three cells beyond the edges.
    const float reach = (float(scene.Height()) * 0.5f + kSweepMargin) * PuzzleConst::tileHeight;
    const float x = PieceCentre(scene, tile).x;
    Trail(scene, {x, -reach}, {x, reach}, 90.f);
}

void PuzzleBooster::ShowHorizontalRocketEffect(PuzzleGame& scene, int y) {
    for (int x = 0; x < scene.Width(); ++x)
        if (const Tile* t = scene.GetTile(x, y); CanExplodeTile(t)) return ShowHorizontalRocketEffect(scene, *t);
}

void PuzzleBooster::ShowHorizontalRocketEffect(PuzzleGame& scene, const Tile& tile) {
    const float reach = (float(scene.Width()) * 0.5f + kSweepMargin) * PuzzleConst::tileWidth;
    const float y = PieceCentre(scene, tile).y;
    Trail(scene, {-reach, y}, {reach, y}, 0.f);
}

// ---- Bottom-bar boosters -----------------------------------------------------------------------

void HammerBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    retState = STATE_RESOLVED;
    BoardEffect hammer;
    hammer.sprite = kHammerSprite;
    hammer.rig = kHammerRig;
    hammer.from = scene.BoosterButtonPosition(PuzzleBoosterType::Hammer);
    hammer.to = PieceCentre(scene, *tile);
    hammer.flight = FlightTime;
    hammer.life = FlightTime + StrikeTime;
    hammer.swing = true;
    scene.AddEffect(std::move(hammer));

    const TileRef target(tile);
    // The blast waits for the flight and the strike together, which is also the hammer effect's
    // whole life, so the piece breaks as the hammer finishes.
    scene.DoActionDelay(FlightTime + StrikeTime, [&scene, target] {
        if (Tile* piece = target.Get()) {
            Burst(scene, PieceCentre(scene, *piece));
            scene.ExplodeTiles(PuzzleGame::ExplosionData{{piece}, ExplosionType::Bomb, {}, scene.HasRug(piece)});
        }
        // Gravity is applied even when the target has gone in the meantime.
        scene.ApplyGravity(kSpecialGravityDelay);
    });
}

// The tile argument is ignored: the whole board is reset, so no target piece is needed.
void RefreshBooster::Resolve(PuzzleGame& scene, Tile*, int& retState) {
    retState = STATE_RESOLVED;
    // Raised before ResetLevel is called, so that whatever it starts already finds the flag set.
    // It is not lowered here.
    scene.regenerating = true;
    BoardEffect notice;
    notice.sprite = kRefreshSprite;
    notice.from = notice.to = {0.f, 0.f};
    notice.flight = notice.life = kRefreshNotice;
    notice.scaleFrom = 2.f;
    notice.scaleTo = 2.6f;
    notice.spin = 360.f;
    scene.AddEffect(std::move(notice));
    scene.ResetLevel(false);
}

void CrossBombBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    retState = STATE_RESOLVED;
    BoardEffect bomb;
    bomb.sprite = kBombSprite;
    bomb.from = scene.BoosterButtonPosition(PuzzleBoosterType::BigCrossBomb);
    bomb.to = PieceCentre(scene, *tile);
    bomb.flight = kCrossFlight;
    bomb.life = kCrossFlight + kCrossLanding;
    bomb.spin = kCrossTurns;
    bomb.scaleTo = 0.8f;
    scene.AddEffect(std::move(bomb));

    const TileRef target(tile);
    // Two actions share the target: the burst at 0.5, when the bomb arrives, and the blast at 0.5
    // + 0.2 = 0.7, after it has rested. Each resolves the piece for itself, since it may vanish
    // between them.
    scene.DoActionDelay(kCrossFlight, [&scene, target] {
        if (Tile* piece = target.Get()) Burst(scene, PieceCentre(scene, *piece));
    });
    scene.DoActionDelay(kCrossFlight + kCrossLanding, [&scene, target] {
        Tile* piece = target.Get();
        if (!piece) {
            scene.ApplyGravity(kRocketGravityDelay);
            return;
        }
        // The cross is centred on the cell where the piece stands at the time of the blast, not on
        // the one it had when the bomb was thrown. Row and column meet there, so the row's pieces
        // are added only if not yet listed. With one explodable piece in each cell of a 9 by 9
        // board, that gives 9 + 9 - 1 = 17 entries.
        std::vector<Tile*> list = BoosterLine(scene, false, piece->x);
        for (Tile* t : BoosterLine(scene, true, piece->y))
            if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
        ShowVerticalRocketEffect(scene, *piece);
        ShowHorizontalRocketEffect(scene, *piece);
        scene.PlaySound("mutiplerocket");
        scene.ExplodeRocket(list);
        scene.ApplyGravity(kRocketGravityDelay);
    });
}

void SwapBooster::Resolve(PuzzleGame& scene, Tile*, int& retState) {
    // The tile argument goes unused, as the drag supplies both pieces through this callback. The
    // hand effect is built inside it because the two positions and the duration are known only
    // there.
    const bool swapped = scene.HandleSwapBoosterDrag(true, [&scene](Tile* tileA, Tile* tileB, float duration) {
        BoardEffect hand;
        hand.sprite = kHandSprite;
        hand.rig = kHandRig;
        hand.from = PieceCentre(scene, *tileA);
        hand.to = PieceCentre(scene, *tileB);
        hand.hold = kSwapGrab;
        hand.flight = duration;
        // The life covers all three phases: holding, moving, letting go. A swap lasting 0.2 gives
        // 0.7 + 0.2 + 0.3 = 1.2.
        hand.life = kSwapGrab + duration + kSwapLoosen;
        scene.AddEffect(std::move(hand));
    });
    // A drag that made no swap reports the booster as not resolved.
    retState = swapped ? STATE_RESOLVED : STATE_NOT_RESOLVED;
}

// ---- Board boosters ----------------------------------------------------------------------------

void RainbowBooster::Resolve(PuzzleGame& scene, Tile* tileA, int& retState) {
    retState = STATE_RESOLVED;
    // A rainbow stands hidden on the piece's cell for the combo to read, never on the board.
    Tile* rainbow = scene.CreateSpecial(TileKind::Rainbow, RocketDirection::Horizontal, tileA->x, tileA->y, true, false);
    // The rainbow takes over the piece's cell and position, so the combo works from the place of
    // the tapped piece.
    rainbow->x = tileA->x;
    rainbow->y = tileA->y;
    rainbow->position = tileA->position;
    rainbow->visible = false;
    SwapPriority priority = SwapPriority::NormalSwap;
    // The piece and the hidden rainbow are handed over as a pair, as if the player had swapped
    // them. Gravity is asked for only if a combo came of it, since otherwise nothing was removed.
    if (std::optional<Combo> combo = ComboDetector::GetCombo(tileA, rainbow, priority)) {
        scene.ResolveCombo(*combo);
        scene.ApplyGravity(kSpecialGravityDelay);
    }
    // The combo reads the rainbow only as it starts.
    scene.ReturnObject(rainbow);
}

void BoardHorizontalBombBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    retState = STATE_RESOLVED;
    // Both the trail and the line are worked out from the piece before the explosion, which may
    // take that piece away.
    ShowHorizontalRocketEffect(scene, *tile);
    scene.ExplodeRocket(BoosterLine(scene, true, tile->y));
    scene.ApplyGravity(kRocketGravityDelay);
}

void BoardVerticalBombBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    retState = STATE_RESOLVED;
    ShowVerticalRocketEffect(scene, *tile);
    // Unlike the timed sweep of a column, this clears the line in one call without a delay, and
    // includes cached tiles.
    scene.ExplodeRocket(BoosterLine(scene, false, tile->x));
    scene.ApplyGravity(kRocketGravityDelay);
}

void BombBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    retState = STATE_RESOLVED;
    std::vector<Tile*> list;
    // Offsets are relative to the target's cell. Where GetTile gives null, CanExplodeTile turns it
    // down, so cells without a piece drop out of the list.
    for (const Offset& o : Shape::BombShape)
        if (Tile* t = scene.GetTile(tile->x + o.dx, tile->y + o.dy); CanExplodeTile(t)) list.push_back(t);
    // Asked before the blast, while the target is still in its place.
    const bool rug = scene.HasRug(tile);
    Burst(scene, PieceCentre(scene, *tile));
    scene.ExplodeTiles(PuzzleGame::ExplosionData{list, ExplosionType::Bomb, {}, rug});
    scene.PlaySound("bomb");
    scene.ApplyGravity(kSpecialGravityDelay);
}

void BoardFireworkBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    retState = STATE_RESOLVED;
    std::vector<Tile*> list;
    // The scene's own CanExplodeTile decides here, not the static test the bomb uses, so the two
    // boosters need not accept the same pieces.
    for (const Offset& o : Shape::CrossShape)
        if (Tile* t = scene.GetTile(tile->x + o.dx, tile->y + o.dy); scene.CanExplodeTile(t)) list.push_back(t);
    const bool rug = scene.HasRug(tile);
    Burst(scene, PieceCentre(scene, *tile));
    scene.ExplodeTiles(PuzzleGame::ExplosionData{list, ExplosionType::Bomb, {}, rug});
    scene.PlaySound("firework", 0.7f);
    scene.ApplyGravity(kSpecialGravityDelay);
}

void BoardItemBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    // Only an uncovered puzzle piece can be turned into a special; anything else leaves the board
    // untouched and reports not resolved.
    if (!tile->IsPuzzle() || scene.IsCoveredTile(tile->x, tile->y)) {
        retState = STATE_NOT_RESOLVED;
        return;
    }
    retState = STATE_RESOLVED;
    // The cell is copied first because the piece is blown up before the special is created, and
    // its fields cannot be relied on after that.
    const int x = tile->x, y = tile->y;
    TileKind kind;
    RocketDirection direction = RocketDirection::Horizontal;
    // Rocket is the one kind reached from two boosters, told apart by direction: BoardVerticalBomb
    // gives a vertical one, and the others keep the horizontal default.
    switch (boosterType) {
    case PuzzleBoosterType::BoardRainbow: kind = TileKind::Rainbow; break;
    case PuzzleBoosterType::BoardHorizontalBomb: kind = TileKind::Rocket; break;
    case PuzzleBoosterType::BoardVerticalBomb: kind = TileKind::Rocket, direction = RocketDirection::Vertical; break;
    case PuzzleBoosterType::BoardRoundBomb: kind = TileKind::Bomb; break;
    case PuzzleBoosterType::BoardFirework: kind = TileKind::Firework; break;
    default: return;
    }
    scene.ExplodeTilesNonRecursive(PuzzleGame::ExplosionData{{tile}, ExplosionType::Replace, {}, scene.HasRug(tile)});
    // The special goes straight into the cell just emptied, so no gap is left and no gravity is
    // requested.
    scene.CreateSpecial(kind, direction, x, y, false, false);
}

// ---- Timed sweeps ------------------------------------------------------------------------------

namespace {
// Every cell of the line, in order, then one blast a piece from the first rug cell on.
void Sweep(PuzzleGame& scene, Tile* tile, bool row) {
    std::vector<TileRef> line;
    const int n = row ? scene.Width() : scene.Height();
    // Cells are recorded now, not when the sweep starts, so a piece that moves into the line
    // during the delay is not hit. Empty cells are kept as empty references and skipped later.
    for (int i = 0; i < n; ++i) line.push_back(TileRef(row ? scene.GetTile(i, tile->y) : scene.GetTile(tile->x, i)));
    // A line without pieces shows no trail and plays no sound, but the delayed action below is
    // still scheduled and ends in gravity.
    const bool any = std::any_of(line.begin(), line.end(), [](const TileRef& t) { return bool(t); });
    if (any) {
        if (row) PuzzleBooster::ShowHorizontalRocketEffect(scene, tile->y);
        else PuzzleBooster::ShowVerticalRocketEffect(scene, tile->x);
        scene.PlaySound("rocket", 0.6f);
    }
    // The action copies the references and does not capture `tile`, which may no longer exist when
    // the delay is over.
    scene.DoActionDelay(kSweepStart, [&scene, line] {
        bool rugCarry = false;
        for (const TileRef& ref : line) {
            Tile* piece = ref.Get();
            if (!PuzzleBooster::CanExplodeTile(piece)) continue;
            // Read before the blast, because the piece may be gone after it.
            const bool onRug = scene.HasRug(piece);
            scene.ExplodeTiles(PuzzleGame::ExplosionData{{piece}, ExplosionType::Bomb, {}, rugCarry});
            // Updated after the blast, so a rug affects the pieces behind it. For pieces A, B, C
            // with a rug under B only, A and B explode with false and C with true; once set, the
            // flag stays set to the end of the line.
            rugCarry = rugCarry || onRug;
        }
        scene.ApplyGravity(kSpecialGravityDelay);
    });
}
} // namespace

// The row is swept from x = 0 upwards whatever cell was tapped, so rugs carry in that direction
// only.
void HorizontalBombBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    retState = STATE_RESOLVED;
    Sweep(scene, tile, true);
}

// Here the order runs from y = 0 to the last row, and the tapped piece only selects the column.
void VerticalBombBooster::Resolve(PuzzleGame& scene, Tile* tile, int& retState) {
    retState = STATE_RESOLVED;
    Sweep(scene, tile, false);
}

} // namespace brindle
