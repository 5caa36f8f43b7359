// The board's side of the guided first game: each guided step puts its piece in hand and its
// preview up; the guide's end makes the game a normal one from the board it left.
#include "game/minigames/endless/EndlessManager.h"

#include "game/home/tutorial/TutorialTypes.h"
#include "game/minigames/endless/BubbleTiles.h"
#include "game/minigames/endless/EndlessMatchForm.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/scene/Node.h"

namespace brindle {

void EndlessManager::ExecuteTutorial(const EndTuStepData& step) {
    if (BubbleShape* shape = currentShape.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(shape);
    currentShape = Ref<BubbleShape>();
    previewColors.clear();
    for (int c : step.previewColors) previewColors.push_back(static_cast<PuzzleColor>(c));
    if (EndlessMatchForm* form = UIForm.TryGet()) form->ChangePreviewColor(previewColors);
    std::vector<PuzzleColor> hand;
    for (int c : step.selectColors) hand.push_back(static_cast<PuzzleColor>(c));
    if (hand.empty()) return;
    if (BubbleShape* shape = CreateNewShape(hand, true)) shape->DoRotate(step.angle);
}

void EndlessManager::OnGuidePlayEnd() {
    IsTutorial = false;
    // After a drag step no piece is in hand: the preview in force becomes it, and stays shown.
    if (!currentShape && !previewColors.empty()) CreateNewShape(previewColors, true);
    if (BubbleShape* shape = currentShape.TryGet()) shape->GetNode().SetLayerRecursively(Layer::Default);
    for (const Ref<BubbleElement>& cell : tiles)
        if (BubbleElement* c = cell.TryGet()) c->GetNode().SetLayerRecursively(Layer::Default);
    // The boosters stay locked until the first band change (OpenBoosterGuide).
}

} // namespace brindle
