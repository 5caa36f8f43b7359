/*
 * Connects the endless guide's behaviour tree to TutorialManager. EndlessSwap hands its step data
 * to the manager when it starts, then polls a flag each frame until the drop is through.
 * CompleteEndless ends its action and then lets the manager finish the guide.
 */
#include "game/minigames/endless/EndlessGuideNodes.h"

#include "game/home/tutorial/TutorialManager.h"
#include "game/minigames/endless/EndlessManager.h"

#include "framework/BehaviourTreeAsset.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_BT_NODE(EndlessSwap, "EndlessSwap");
BRINDLE_REGISTER_BT_NODE(CompleteEndless, "CompleteEndless");

void EndlessSwap::Describe(BtParams& p) {
    // Parameters are bound straight to the shared step data, so what the tree loads is what
    // OnExecute later passes to the manager.
    EndTuStepData& s = *guideStep;
    p.Ints("highlightTiles", s.highlightTiles)
        .Int("swapTileIndexA", s.swapTileIndexA)
        .Int("swapTileIndexB", s.swapTileIndexB)
        .Float("angle", s.angle)
        .Ints("selectColors", s.selectColors)
        .Ints("previewColors", s.previewColors)
        .Text("localizationKey", s.localizationKey)
        .Text("guideTips", s.guideTips)
        .Point("anchoredPosition", s.anchoredPosition)
        .Bool("onlyHighligh", s.onlyHighligh);
}

std::string EndlessSwap::Label() const {
    const EndTuStepData& s = *guideStep;
    if (s.selectColors.empty() && s.highlightTiles.empty()) return "init data first";
    return fmt::format("拖拽元素至 ({},{}) onlyshow {} Key={}", s.swapTileIndexA, s.swapTileIndexB, s.onlyHighligh, s.localizationKey);
}

void EndlessSwap::OnExecute(BtContext&) {
    TutorialManager& manager = TutorialManager::Instance();
    // Without the board or the overlay the step would wait for good.
    if (!EndlessManager::Instance() || !manager.endTutorialForm()) {
        EndAction(true);
        return;
    }
    // The manager gets the shared pointer, not a copy, so the data stays alive for as long as it
    // holds on to it.
    manager.ExecuteEndlessSwipGuide(guideStep);
    if (guideStep->onlyHighligh) manager.EndlessChessboardHandle();
}

void EndlessSwap::OnFrame(BtContext&) {
    // Nothing calls back into this node; the manager's flag is the signal that the step is over.
    if (TutorialManager::Instance().ChessboardTrigger) EndAction(true);
}

void CompleteEndless::OnExecute(BtContext&) {
    // Closes form 10010, which frees this very tree once its tick has unwound.
    EndAction(true);
    // Comes after EndAction, so the action has already ended when the guide is taken down.
    TutorialManager::Instance().SkipTutorial2Endless();
}

} // namespace brindle
