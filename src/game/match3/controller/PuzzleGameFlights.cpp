// Where a piece goes when it leaves the board: a candy to a curtain that still wants its colour,
// else to a hairdryer of its colour with room, else (like every other piece, cover and floor with
// a goal) up to its goal entry in the heads-up display. The counters already hold the piece; the
// flight only shows it arriving: the entry is redrawn when the copy lands, and the level's end is
// checked again once the last copy is down (a check made while copies fly waits for them).
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/hud/GameUi.h"
#include "game/match3/hud/GoalUi.h"
#include "game/services/VibrateManager.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

#include <cmath>

#include <algorithm>

namespace brindle {

namespace {
// A candy flies into a curtain at 5 board units a second, into a hairdryer at 8.
constexpr float kCurtainFlightSpeed = 5.f, kHairdryerFlightPerUnit = 0.125f;
} // namespace

namespace {
constexpr float kFlightSpeed = 11.f;        // board units a second
constexpr float kFlightJitter = 0.15f;      // seconds either way
constexpr float kCollectedFxLife = 1.f;
constexpr int kMaxCollectedFx = 2;
} // namespace

GameUiBase* PuzzleGame::UseingGameUi() const {
    switch (puzzleMode) {
    case PuzzleMode::PVP: return gameUiPVP.TryGet();
    case PuzzleMode::CoOp: return gameUiCoop.TryGet();
    case PuzzleMode::HighScore: return gameUiHighScore.TryGet();
    case PuzzleMode::Rush: return gameUiRush.TryGet();
    default: return gameUi.TryGet();
    }
}

GoalUi* PuzzleGame::goalUi() const {
    GameUiBase* hud = UseingGameUi();
    return hud ? hud->goalUi.TryGet() : nullptr;
}

std::vector<GameUiBase*> PuzzleGame::AllGameUis() const {
    std::vector<GameUiBase*> out;
    for (GameUiBase* hud : {static_cast<GameUiBase*>(gameUi.TryGet()), gameUiPVP.TryGet(), gameUiCoop.TryGet(), gameUiHighScore.TryGet(), gameUiRush.TryGet()})
        if (hud) out.push_back(hud);
    return out;
}

Vec3 PuzzleGame::ConvertToWorld(Vec2 boardPoint) const { return boardToWorld ? boardToWorld(boardPoint) : Vec3{boardPoint, 0.f}; }

bool PuzzleGame::IsGoalFlying() const {
    if (IsFlag(PuzzleConst::BIT_IsTargetActionFlying) || flyingCopies > 0) return true;
    const GameUiBase* hud = UseingGameUi();
    return hud && hud->HasFlights();
}

void PuzzleGame::RefreshGoals() {
    if (GameUiBase* hud = UseingGameUi()) hud->UpdateGoals(gameState, true);
}

void PuzzleGame::TargetAction(Tile* tile, bool onlyDestroySelf) {
    if (!tile) return;
    // A candy goes to a curtain that still wants its colour before anything else.
    if (!onlyDestroySelf && tile->IsPuzzle()) {
        const int curtain = CurtainFor(tile->color);
        if (curtain >= 0) {
            --drapes[size_t(curtain)].fakeRemainCount;
            ReduceCurtain(curtain);
            // The candy flies into the curtain; its card counts it on landing.
            const float seconds = FlyIntoBlocker(*tile, CurtainCenter(curtain), 1.f / kCurtainFlightSpeed);
            const uint64_t run = flightRun;
            DoActionDelay(seconds, [this, curtain, run] {
                if (run == flightRun && curtain < int(drapes.size())) --drapes[size_t(curtain)].shownRemain;
            });
            ReturnObject(tile);
            return;
        }
        if (Tile* dryer = SendToHairdryer(*tile)) {
            const float seconds = FlyIntoBlocker(*tile, dryer->position, kHairdryerFlightPerUnit);
            const TileRef ref(dryer);
            DoActionDelay(seconds, [ref] {
                // A candy landing while it blows changes nothing on it.
                if (Tile* d = ref.Get(); d && !d->attacking) d->collectShown = std::min(d->collectShown + 1, d->collectNum);
            });
            ReturnObject(tile);
            return;
        }
    }
    if (!onlyDestroySelf) TargetPieceAction(*tile);
    ReturnObject(tile);
}

Vec2 PuzzleGame::CurtainCenter(int index) const {
    const DrapeData& data = drapes[size_t(index)].data;
    if (data.tileIndex.empty()) return Vec2{0.f};
    const int first = data.tileIndex.front(), last = data.tileIndex.back();
    return (GetTilePos(first % m_width, first / m_width) + GetTilePos(last % m_width, last / m_width)) * 0.5f;
}

float PuzzleGame::FlyIntoBlocker(const Tile& piece, Vec2 to, float secondsPerUnit) {
    BoardEffect flight;
    flight.sprite = "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::PuzzleColor, int(piece.color)));
    flight.from = piece.position;
    flight.to = to;
    flight.flight = flight.life = glm::length(to - piece.position) * secondsPerUnit;
    flight.scaleFrom = 1.f;
    flight.scaleTo = 0.6f;
    AddEffect(flight);
    return flight.flight;
}

bool PuzzleGame::TargetDrapeActionWithoutAnim(Tile* tile) {
    if (!tile || !tile->IsPuzzle()) return false;
    const int curtain = CurtainFor(tile->color);
    if (curtain < 0) return false;
    // Nothing sets off towards the curtain, so only the count it still needs goes down.
    ReduceCurtain(curtain);
    --drapes[size_t(curtain)].shownRemain;
    return true;
}

void PuzzleGame::TargetActionWithoutAnim(Tile* tile) {
    if (!tile || TargetDrapeActionWithoutAnim(tile)) return;
    UpdateGameState(tile);
    RefreshGoals();
}

void PuzzleGame::TargetPieceAction(const Tile& piece) {
    GoalUi* panel = goalUi();
    TargetGoalAction(panel ? panel->GetGoalUiElement(piece) : nullptr, piece.position, {.piece = &piece});
}

void PuzzleGame::TargetCoverAction(int x, int y, CoverType cover) {
    GoalUi* panel = goalUi();
    const CoverType counted = cover == CoverType::Chain2 ? CoverType::Chain : cover == CoverType::IceCube2 ? CoverType::IceCube : cover;
    TargetGoalAction(panel ? panel->GetGoalUiElement(counted) : nullptr, GetTilePos(x, y), {.cover = cover});
}

void PuzzleGame::TargetElementAction(int x, int y, ElementType type) {
    GoalUi* panel = goalUi();
    TargetGoalAction(panel ? panel->GetGoalUiElement(type) : nullptr, GetTilePos(x, y), {.element = type});
}

void PuzzleGame::TargetGoalAction(GoalUiElement* element, Vec2 boardPoint, const FlightLook& look) {
    const Tile* piece = look.piece;
    // No entry wants it, or its goal is done: nothing to show.
    if (!element || element->isCompleted) return;
    GameUiBase* hud = UseingGameUi();
    Node* parent = hud ? hud->TargetParent.TryGet() : nullptr;
    if (!parent) {
        RefreshGoals();
        return;
    }
    // The copy: the entry's icon, sized to one board cell, at the piece's place.
    Node& copy = Instantiate(element->GetNode(), parent);
    copy.SetActive(true);
    GoalUiElement* flying = copy.GetComponent<GoalUiElement>();
    if (flying) {
        flying->SetCurrentCandyGoal(element->curGoal);
        flying->HideAmount();
        if (piece) flying->ReadyForReachGoal(*piece);
        // Only the icon flies, not the entry's well.
        const Node* icon = flying->image ? &flying->image->GetNode() : nullptr;
        for (const auto& part : copy.Children())
            if (part.get() != icon) part->SetActive(false);
    }
    const Vec3 from = ConvertToWorld(boardPoint);
    // One cell in the copy's units, measured each flight: the board may have been refitted.
    const Vec3 cellFrom = parent->InverseTransformPoint(ConvertToWorld({0.f, 0.f}));
    const Vec3 cellTo = parent->InverseTransformPoint(ConvertToWorld({PuzzleConst::tileWidth, 0.f}));
    const float uiTileSize = glm::length(cellTo - cellFrom);
    if (flying && flying->image) flying->image->GetNode().SetSizeDelta({uiTileSize, uiTileSize});
    // What is drawn as a rig flies as a copy of its rig where the board is drawn.
    if (onFlightCopy) onFlightCopy(copy, look, uiTileSize);
    copy.SetLocalScale(Vec3{1.f});
    copy.SetWorldPosition(from);

    const Vec3 to = element->GetNode().WorldPosition();
    const float worldPerCell = glm::length(ConvertToWorld({PuzzleConst::tileWidth, 0.f}) - ConvertToWorld({0.f, 0.f}));
    const float boardDistance = worldPerCell > 0.f ? glm::length(to - from) / worldPerCell * PuzzleConst::tileWidth : 0.f;
    const float d = std::max(0.f, boardDistance / kFlightSpeed + Random::Stream("match3-flights").Range(-kFlightJitter, kFlightJitter));
    const float size = hud->GoalSize();

    ++flyingCopies;
    const Ref<Node> copyRef(copy);
    const Ref<GoalUiElement> target(*element);
    PuzzleGame* self = this;
    const uint64_t run = flightRun;
    // A copy of an earlier run (the board was set up again meanwhile) lands nowhere.
    auto sameRun = [self, run] { return Instance() == self && self->flightRun == run; };
    auto land = [this, copyRef, target, sameRun] {
        if (!sameRun()) {
            if (Node* c = copyRef.TryGet()) c->Destroy();
            return;
        }
        --flyingCopies;
        if (Node* c = copyRef.TryGet()) {
            const Vec3 at = c->WorldPosition();
            ShowCollectedFx(at);
            if (GoalUiElement* f = c->GetComponent<GoalUiElement>(); f && target) {
                target->reachGoalArmed = target->reachGoalArmed || f->reachGoalArmed;
                target->ReachGoal(at);
            }
            c->Destroy();
        }
        RefreshGoals();
        if (GoalUiElement* e = target.TryGet()) e->Bounce();
        VibrateManager::Instance().PlayOnce();
        // The level's end waits for the last copy.
        if (!IsGoalFlying()) CheckGameState();
    };
    if (d <= 0.f) {
        land();
        return;
    }
    SequenceHandle flight = Tween::Sequence();
    flight.Append(Tween::MoveWorld(copyRef, to, d).SetEase(Ease::InQuart))
        .Join(Tween::Scale(copyRef, size * 1.3f, 0.2f * d))
        .Insert(0.5f * d, Tween::Scale(copyRef, size, 0.8f * d))
        .InsertCallback(d, land);
    // Owned by the display: a flight dropped with the scene lands nowhere and counts nothing twice.
    flight.SetOwner(*hud);
    flight.OnKill([this, sameRun, copyRef] {
        if (Node* c = copyRef.TryGet()) c->Destroy();
        if (sameRun()) --flyingCopies;
    });
}

void PuzzleGame::ShowCollectedFx(Vec3 world) {
    if (cntCollectedFx >= kMaxCollectedFx) return;
    GameUiBase* hud = UseingGameUi();
    if (!hud || !hud->PlayBurst(world)) return;
    ++cntCollectedFx;
    DoActionDelay(kCollectedFxLife, [this] { --cntCollectedFx; });
}

} // namespace brindle
