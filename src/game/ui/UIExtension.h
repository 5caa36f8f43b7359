// Small helpers forms use on their nodes: layers, fades, alpha, sprites by atlas and icon, and a
// walk over a subtree's components.
#pragma once
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

#include <string>

namespace brindle {

class Graphic;
class Node;
class CanvasGroup;

class UIExtension {
public:
    // The render layer of the node and every descendant, depth first.
    static void ChangeLayer(Node& node, int layerId);
    // Each frame after it is drawn: alpha moves linearly to the target, exactly there at the end.
    static Routine FadeToAlpha(Ref<CanvasGroup> canvasGroup, float alpha, float duration);
    static void SetAlpha(Graphic& graphic, float alpha);
    // "Atlas/icon" on an image or sprite renderer's graphic.
    static void SetSprite(Graphic& graphic, const std::string& atlasName, const std::string& iconName);
    // Runs the action on the component T of the node, then of each child, depth first.
    template <class T, class F> static void DoWithChildren(Node& node, F action);
};


template <class T, class F> void UIExtension::DoWithChildren(Node& node, F action) {
    if (T* component = node.GetComponent<T>()) action(*component);
    for (size_t i = 0; i < node.ChildCount(); ++i) DoWithChildren<T>(node.Child(i), action);
}

} // namespace brindle
