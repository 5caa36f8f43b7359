// What one running paint action keeps while the player works: its targets and how many are done,
// the pointing hand and its routine, the tool and the pre-tool scene. The action's callbacks share
// it, so whichever of them runs last still finds it.
#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace brindle {

class DRSkinPaintInfo;
class EraseTool;
class HeroHelper;
class SkinBaseManager;

struct PaintActionState {
    int targets = 0;
    int done = 0;
    Ref<Node> hand;
    RoutineHandle handRoutine;
    Ref<EraseTool> tool;
    Ref<Node> preTool;
    bool firstGuide = false;
    // Set by the first end of the action, so a late callback cannot end it twice.
    bool ended = false;

    void CancelHand() {
        handRoutine.Stop();
        if (Node* h = hand.TryGet()) h->Destroy();
        hand = Ref<Node>();
    }
    void DestroyPreTool() {
        if (Node* p = preTool.TryGet()) p->Destroy();
        preTool = Ref<Node>();
    }
    // True once: the caller then ends the action.
    bool End() {
        if (ended) return false;
        ended = true;
        return true;
    }
};

namespace PaintCells {
// A cell with "{0}" filled with the skin index (when above 0).
std::string Format(const std::string& text, int skinIdx);
// The skin view of a pre-tool scene: its composer, one put beside its rig when it has none.
SkinBaseManager* PreToolView(Node& preTool);
// The player's saved choice of automatic dressing.
bool AutoDressOn();
// The row's instruction ("Dab the lipstick on her lips"): the dictionary text of its key, else its own.
std::string DescText(const DRSkinPaintInfo& paint);
// Shows the rig's tip with the row's instruction (when it has one), or hides it.
void ShowTip(HeroHelper& hero, const DRSkinPaintInfo& paint, bool show);
// Shows the tip and chains the action's drag handlers onto the tool ahead of the masks': a drag
// puts the hand away and hides the tip, its end shows the tip again while targets remain.
void WireToolTip(HeroHelper& hero, EraseTool& tool, std::shared_ptr<const DRSkinPaintInfo> paint, std::shared_ptr<PaintActionState> state);
} // namespace PaintCells

} // namespace brindle
