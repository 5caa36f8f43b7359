/*
 * Starts a routine on each enable that waits for the end of the frame, then refreshes the size
 * fitters below this node.
 */
#include "game/ui/widgets/RebuildLayoutOnShow.h"

#include "engine/object/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

#include <vector>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RebuildLayoutOnShow, "RebuildLayoutOnShow", [](FieldList<RebuildLayoutOnShow>&) {});

namespace {
Routine RebuildAtEndOfFrame(Node* root) {
    // Content added later in the same frame is then included in the measurement.
    co_await EndOfFrame();
    std::vector<ContentSizeFitter*> fitters;
    root->GetComponentsInChildren<ContentSizeFitter>(fitters);
    for (ContentSizeFitter* fitter : fitters) {
        if (!fitter->IsActiveAndEnabled()) continue;
        // The layout is rebuilt before the fitter applies its size, so the fitter works from
        // current measurements.
        LayoutGroup::ForceRebuild(fitter->GetNode());
        fitter->Apply();
    }
}
} // namespace

// The routine belongs to this component, so it stops when the component goes.
void RebuildLayoutOnShow::OnEnable() { StartRoutine(RebuildAtEndOfFrame(&GetNode())); }

} // namespace brindle
