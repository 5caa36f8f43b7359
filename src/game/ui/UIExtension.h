// Small utilities forms use on their nodes: layers, fades, alpha, sprites by atlas, icon or item,
// snapping a scroll view to a child, and a walk over a subtree's components.
#pragma once
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

#include <string>

namespace brindle {

class Graphic;
class Image;
class Node;
class CanvasGroup;
class ScrollRect;
class Slider;

class UIExtension {
public:
    // The render layer of the node and every descendant, depth first.
    static void ChangeLayer(Node& node, int layerId);
    // Each frame after it is drawn: alpha moves linearly to the target, exactly there at the end.
    static Routine FadeToAlpha(Ref<CanvasGroup> canvasGroup, float alpha, float duration);
    // The same walk for a slider's value, notifying its listeners at each step.
    static Routine SmoothValue(Ref<Slider> slider, float value, float duration);
    static void SetAlpha(Graphic& graphic, float alpha);
    // "Atlas/icon" on an image or sprite renderer's graphic.
    static void SetSprite(Graphic& graphic, const std::string& atlasName, const std::string& iconName);
    // The item's picture from its item row; an item without one leaves the image as it was.
    static void SetItemSprite(Image& image, int itemId);
    // Where the content must stand for the child to sit at the scroll view's origin, on the axes
    // the view scrolls (the other axis keeps the content's place); both are read in the scroll
    // view's own space after the content's layout is brought up to date.
    static Vec2 SnapToPosition(ScrollRect& scroller, Node& child);
    static void SnapTo(ScrollRect& scroller, Node& child);
    // Pins one axis of the content to a fixed value and keeps the other where it stands.
    static void SnapToFixedPosition(ScrollRect& scroller, float fixValue, bool isVertical);
    // Runs the action on the component T of the node, then of each child, depth first.
    template <class T, class F> static void DoWithChildren(Node& node, F action);
};


template <class T, class F> void UIExtension::DoWithChildren(Node& node, F action) {
    if (T* component = node.GetComponent<T>()) action(*component);
    for (size_t i = 0; i < node.ChildCount(); ++i) DoWithChildren<T>(node.Child(i), action);
}

} // namespace brindle
