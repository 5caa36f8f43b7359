// Settings shared by a subtree of the UI: an alpha that multiplies every graphic below it, and
// whether the controls below take input and block hits. Groups nest by multiplying (alpha) or
// by all having to agree (flags), unless a group ignores those above it.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class Node;

class CanvasGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Effective values at a node, over every enabled group on it and above it.
    static float AlphaAt(const Node& node);
    static bool InteractableAt(const Node& node);
    static bool BlocksRaycastsAt(const Node& node);
};

} // namespace brindle
