// Group flags for hit routing on a subtree: "interactable" (widgets below accept input) and
// "blocks hits" (graphics below take hits at all). The drawing side's group (with its alpha)
// will carry the same two flags; until it does, UI templates put these flags here.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class Node;

class HitGroup : public Component {
public:
    bool interactable = true;
    bool blocksHits = true;
    // Stops the walk upwards: groups above this one no longer count.
    bool ignoreParentGroups = false;

    // Whether graphics on this node may take hits, given every group from here to the root.
    static bool AllowsHits(const Node& node);
    // Whether widgets on this node accept input, given every group from here to the root.
    static bool AllowsInteraction(const Node& node);
};

} // namespace brindle
