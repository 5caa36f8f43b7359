/*
 * Each late update sets the node's size on the axes marked PreferredSize and leaves the others
 * alone; a node without a rect is skipped.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutSize.h"

namespace brindle {

namespace {
constexpr EnumName kFitNames[] = {{"Unconstrained", int(FitMode::Unconstrained)}, {"PreferredSize", int(FitMode::PreferredSize)}};
}

BRINDLE_REGISTER_COMPONENT(ContentSizeFitter, "ContentSizeFitter", [](FieldList<ContentSizeFitter>& f) {
    f.Add("horizontalFit", &ContentSizeFitter::horizontalFit, kFitNames).Add("verticalFit", &ContentSizeFitter::verticalFit, kFitNames);
});

void ContentSizeFitter::Apply() {
    Node& node = GetNode();
    if (!node.IsRect()) return;
    // Width goes first, so the height is measured with the new width already in place.
    if (horizontalFit == FitMode::PreferredSize) node.SetSizeWithCurrentAnchors(0, PreferredSize(node, 0));
    if (verticalFit == FitMode::PreferredSize) node.SetSizeWithCurrentAnchors(1, PreferredSize(node, 1));
}

} // namespace brindle
