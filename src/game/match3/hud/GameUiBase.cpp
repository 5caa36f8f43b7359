/*
 * Carries out the work the heads-up displays share: sounds and pictures, the score text, the input
 * mask, goal redraws, button switching and landing bursts. Scene nodes are reached through
 * references that may be empty, so a display lacking a part skips that step. The board controller
 * pointer is taken once at creation, and the score and mode checks read it later. Goal redraws
 * pass the game state on to the panel's entries, which do the drawing.
 */
#include "game/match3/hud/GameUiBase.h"

#include "game/core/TestConfig.h"
#include "framework/GameFramework.h"
#include "framework/SoundComponent.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/hud/GameUi.h"
#include "game/match3/hud/GoalUi.h"
#include "game/match3/hud/SoundManager.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/core/Log.h"
#include "engine/ui/LinearLayout.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/text/Label.h"

namespace brindle {

void PlayBoardSound(const std::string& name, float volume) {
    if (PuzzleGame* game = PuzzleGame::Instance()) {
        game->PlaySound(name, volume);
        // Without this return the sound would play a second time through the sound manager.
        return;
    }
    SoundManager::Instance().PlaySound(name, volume);
}

void SetHudSprite(Image* image, const std::string& name) {
    if (!image) return;
    if (Sprites::Exists(name)) image->SetSprite(Sprites::Find(name));
    else Log::Warning("the heads-up display has no picture {}", name);
}

// With no game running at this moment scene stays null; RefreshScore then writes nothing and a
// mode display counts as not in use.
void GameUiBase::OnCreate() { scene = PuzzleGame::Instance(); }

void GameUiBase::OnStart() {
    if (Node* test = TestButton.TryGet()) test->SetActive(TestConfig::ShowTestButton());
}

void GameUiBase::RefreshScore() {
    // Plain digits: no thousands separator.
    if (Label* label = scoreTest.TryGet(); label && scene) label->SetText(std::to_string(scene->gameState.Score));
}

bool GameUiBase::IsMask() const {
    const Node* mask = Mask.TryGet();
    return mask && mask->ActiveSelf();
}

void GameUiBase::SetMask(bool on) {
    if (Node* mask = Mask.TryGet()) mask->SetActive(on);
}

void GameUiBase::UpdateGoals(const PuzzleGameState& gameState, bool hasAnimAndSound) {
    GoalUi* panel = goalUi.TryGet();
    if (!panel) return;
    for (GoalUiElement* element : panel->Elements()) element->UpdateGoal(gameState, hasAnimAndSound);
}

void GameUiBase::UpdateGoalsOfClass(const PuzzleGameState& gameState, int goalClass) {
    GoalUi* panel = goalUi.TryGet();
    if (!panel) return;
    // An entry without a goal is passed over before its class is compared, so a leftover curGoal
    // cannot match.
    for (GoalUiElement* element : panel->Elements())
        if (element->hasGoal && int(element->curGoal.goalClass) == goalClass) element->UpdateGoal(gameState, true);
}

// Overwrites the flag on each button and keeps no count, so the last call wins over earlier ones.
void GameUiBase::ControlBottomBtnEnable(bool enable) {
    std::vector<AnimatedButton*> buttons;
    GetNode().GetComponentsInChildren(buttons, true);
    for (AnimatedButton* button : buttons) button->interactable = enable;
}

// Gaps shrink as goals are added: 2 goals give 20, 4 give 0, and 5 or more give -18, which pulls
// neighbours together.
float GameUiBase::GetSpace(int elementNum) {
    if (elementNum < 3) return 20.f;
    if (elementNum == 3) return 10.f;
    if (elementNum == 4) return 0.f;
    return -18.f;
}

bool GameUiBase::HasFlights() const {
    const Node* parent = TargetParent.TryGet();
    if (!parent) return false;
    // A copy already being destroyed does not count, so a finished flight does not hold the result
    // at true.
    for (const auto& child : parent->Children())
        if (!child->IsDestroying()) return true;
    return false;
}

bool GameUiBase::PlayBurst(Vec3 world) {
    Node* templ = collectedFx.TryGet();
    Node* root = fxRoot.TryGet();
    if (!templ || !root) return false;
    Node& burst = Instantiate(*templ, root);
    burst.SetActive(true);
    burst.SetWorldPosition(world);
    burst.SetLocalScale(Vec3{0.4f, 0.4f, 1.f});
    const Ref<Node> ref(burst);
    SequenceHandle play = Tween::Sequence();
    // Both tweens start together; growth ends at 0.35 s and the fade at 0.45 s, so the node is
    // destroyed only once invisible.
    play.Append(Tween::Scale(ref, 1.2f, 0.35f).SetEase(Ease::OutQuad)).Join(Tween::Fade(ref, 0.f, 0.45f).SetEase(Ease::InQuad));
    play.AppendCallback([ref] {
        if (Node* n = ref.TryGet()) n->Destroy();
    });
    play.SetOwner(*this);
    return true;
}

// ---- The displays of the other modes --------------------------------------------------------

bool GameUiModeBase::IsUse() const { return scene && int(scene->puzzleMode) == OwnMode(); }

// The mask is cleared even on a display that is then hidden, so none comes back still masked.
void GameUiModeBase::Check() {
    SetMask(false);
    GetNode().SetActive(IsUse());
}


template <class T> static void DescribeMode(FieldList<T>& f) { GameUiBase::DescribeBase(f); }

} // namespace brindle
