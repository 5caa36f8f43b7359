#include "game/home/tutorial/HandGuide.h"

#include "game/makeover/paint/EraseTool.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HandGuide, "HandGuide", [](FieldList<HandGuide>&) {});

Node* HandGuide::GetHande(Node* parent, int layerId) {
    std::vector<TemplateError> errors;
    const auto hand = TemplateLibrary::Instance().Load(kTemplate, errors);
    if (!hand) {
        Log::Warning("hand guide: no template {}", kTemplate);
        return nullptr;
    }
    Node& node = hand->Instantiate(parent);
    node.SetLayerRecursively(layerId);
    node.SetActive(false);
    return &node;
}

Routine HandGuide::DelayShowGuide(Ref<Node> hand, Ref<EraseTool> tool, Vec3 startPos, Vec3 endPos, std::function<void()> showed) {
    return Show(std::move(hand), std::move(tool), true, kDelay, startPos, endPos, std::move(showed));
}

Routine HandGuide::DelayShowGuideOneSec(Ref<Node> hand, Ref<EraseTool> tool, Vec3 startPos, Vec3 endPos, std::function<void()> showed) {
    return Show(std::move(hand), std::move(tool), true, kShortDelay, startPos, endPos, std::move(showed));
}

Routine HandGuide::DelayShowGuide(Ref<Node> hand, Vec3 startPos, Vec3 endPos, std::function<void()> showed) {
    return Show(std::move(hand), Ref<EraseTool>(), false, kDelay, startPos, endPos, std::move(showed));
}

Routine HandGuide::Show(Ref<Node> hand, Ref<EraseTool> tool, bool waitForTool, float delay, Vec3 startPos, Vec3 endPos,
                        std::function<void()> showed) {
    // A tool that never becomes ready keeps the hand hidden; a tool that is gone ends the wait.
    if (waitForTool) co_await Until([tool] { return !tool.TryGet() || tool->EnableTool; });
    if (waitForTool && !tool.TryGet()) co_return;
    Log::Info("[Guide] the hand shows the stroke in {} s", delay);
    // Game time: a paused game (time scale 0) keeps the hand waiting.
    co_await Wait(delay);
    Node* node = hand.TryGet();
    if (!node) co_return;
    node->SetActive(true);
    node->SetWorldPosition(startPos);
    // Each loop starts again from the start; the move lives as long as the hand.
    Tween::MoveWorld(hand, endPos, kLoopSeconds).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Restart).SetTarget(*node);
    if (showed) showed();
}

} // namespace brindle
