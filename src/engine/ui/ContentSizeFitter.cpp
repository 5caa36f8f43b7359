#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutSize.h"

namespace brindle {

void ContentSizeFitter::Apply() {
    Node& node = GetNode();
    if (!node.IsRect()) return;
    if (horizontalFit == FitMode::PreferredSize) node.SetSizeWithCurrentAnchors(0, PreferredSize(node, 0));
    if (verticalFit == FitMode::PreferredSize) node.SetSizeWithCurrentAnchors(1, PreferredSize(node, 1));
}

} // namespace brindle
