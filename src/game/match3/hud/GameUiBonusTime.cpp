// What the normal display shows while bonus time turns the moves left into specials: the goal
// panel switching to the gems the level still pays, the hint that a tap skips the rest, and the
// bounce of the gems counted for skipped moves.
#include "game/match3/hud/GameUi.h"

#include "game/core/boot/GameEntry.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/hud/GoalUi.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace brindle {

namespace {
constexpr float kBonusGoalGrow = 0.5f;
constexpr const char* kRewardTitleKey = "130";
constexpr float kSkipPulse = 1.08f, kSkipPulseSeconds = 0.6f;
} // namespace

void GameUi::ShowBonusGoal() {
    if (!scene) return;
    PuzzleGoal gems;
    gems.goalClass = GoalClass::ExtraDiamond;
    SetGoals({gems}, scene->Level().id, true, kBonusGoalGrow, {});
    UpdateGoals(scene->gameState, true);
    if (Label* title = goalTitleText.TryGet()) title->SetText(GameEntry::Localization().GetString(kRewardTitleKey));
}

void GameUi::ShowSkipText(bool show) {
    Node* hint = click2QuitAwardingText.TryGet();
    if (!hint) return;
    Tweens::KillTarget(*hint);
    hint->SetLocalScale(Vec3{1.f});
    hint->SetActive(show);
    // The hint breathes, so it reads as something to do rather than a caption.
    if (show) Tween::Scale(Ref<Node>(*hint), kSkipPulse, kSkipPulseSeconds).SetLoops(-1, LoopType::Yoyo).SetOwner(*this);
}

void GameUi::BounceBonusGems() {
    GoalUi* panel = goalUi.TryGet();
    if (!panel) return;
    if (scene) UpdateGoals(scene->gameState, true);
    if (GoalUiElement* gems = panel->GetExtraDiamondElement()) gems->Bounce();
}

Vec3 GameUi::MovesWorldPosition() const {
    if (const Node* moves = targetStepsPos.TryGet()) return moves->WorldPosition();
    return GetNode().WorldPosition();
}

} // namespace brindle
