// How big a node would like to be, for layouts and content-size fitters. A component that knows
// (a layout group from its children, a label from its text) implements ILayoutSize; any other
// node would like its current size.
#pragma once

namespace brindle {

class Node;

struct ILayoutSize {
    virtual ~ILayoutSize() = default;
    // Axis 0 is width, 1 is height, in the node's own units.
    virtual float PreferredSize(int axis) = 0;
};

// The preferred size of a node on an axis: its first active ILayoutSize, else its current size.
float PreferredSize(Node& node, int axis);

} // namespace brindle
