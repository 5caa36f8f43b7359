/*
 * Holds the steps the layouts share: asking a node for its preferred size, running its fitters,
 * choosing the children and turning top-left offsets into anchored positions. Rebuild handles one
 * node and ForceRebuild a whole subtree. Both run the fitters first, because a fitter may change
 * the node size that InnerSize hands to Arrange. The derived layouts supply Arrange and call Place
 * for the children.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Node.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"

#include <typeinfo>
#include <unordered_map>

namespace brindle {

namespace {
// Whether a component's class answers a preferred size, asked once per class: fitters ask this
// of every child each frame, and the cast that fails (most components) is the expensive one.
bool SizesItself(const Component& c) {
    static std::unordered_map<const std::type_info*, bool> sizingTypes;
    auto [known, fresh] = sizingTypes.try_emplace(&typeid(c), false);
    // The false put in by try_emplace is a placeholder, replaced here the first time a class is
    // seen.
    if (fresh) known->second = dynamic_cast<const ILayoutSize*>(&c) != nullptr;
    return known->second;
}
} // namespace

float PreferredSize(Node& node, int axis) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& c = node.ComponentAt(i);
        // A disabled component is passed over, so a node whose layout is switched off reports its
        // current size instead.
        if (!SizesItself(c) || !c.IsActiveAndEnabled()) continue;
        if (auto* size = dynamic_cast<ILayoutSize*>(&c)) return size->PreferredSize(axis);
    }
    return node.Size()[axis];
}

void ApplyFitters(Node& node) {
    std::vector<ContentSizeFitter*> contentFitters;
    node.GetComponents(contentFitters);
    for (auto* f : contentFitters)
        if (f->IsActiveAndEnabled()) f->Apply();
    // Collected and run second, so aspect fitters start from the node as the content fitters left
    // it.
    std::vector<AspectRatioFitter*> aspectFitters;
    node.GetComponents(aspectFitters);
    for (auto* f : aspectFitters)
        if (f->IsActiveAndEnabled()) f->Apply();
}

void LayoutGroup::Rebuild() {
    if (!IsActiveAndEnabled()) return;
    ApplyFitters(GetNode());
    Arrange(LaidOutChildren());
}

void LayoutGroup::ForceRebuild(Node& root) {
    if (!root.ActiveInHierarchy()) return;
    ApplyFitters(root);
    std::vector<LayoutGroup*> layouts;
    root.GetComponents(layouts);
    for (auto* layout : layouts)
        if (layout->IsActiveAndEnabled()) layout->Arrange(layout->LaidOutChildren());
    // Comes after this node's own layouts, since they may resize the children, whose layouts then
    // divide up the new size.
    for (size_t i = 0; i < root.ChildCount(); ++i) ForceRebuild(root.Child(i));
}

std::vector<Node*> LayoutGroup::LaidOutChildren() const {
    std::vector<Node*> out;
    const Node& node = GetNode();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (child.ActiveSelf() && !child.IsDestroyed() && child.IsRect()) out.push_back(&child);
    }
    return out;
}

Vec2 LayoutGroup::AlignmentFraction() const {
    // Relies on the enum listing three alignments per row, top row first. MiddleRight is 5: 5 % 3
    // = 2 gives x 1.0, and 5 / 3 = 1 gives y 0.5.
    const int index = static_cast<int>(childAlignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

Vec2 LayoutGroup::InnerSize() const {
    const Vec2 size = GetNode().Size();
    return {size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
}

void LayoutGroup::Place(Node& child, Vec2 topLeft, Vec2 size) const {
    // Anchored at the parent's top-left corner, so the anchored position is the offset from it.
    const Vec2 corner{paddingLeft + topLeft.x, -(paddingTop + topLeft.y)};
    const Vec2 pivot = child.Pivot();
    child.SetAnchors(Vec2(0.f, 1.f), Vec2(0.f, 1.f));
    child.SetSizeDelta(size);
    // The position is that of the pivot, with y pointing up. A 100 by 40 child with a centred
    // pivot, placed at (10, 20) without padding, gets (10 + 50, -20 - 20) = (60, -40).
    child.SetAnchoredPosition({corner.x + pivot.x * size.x, corner.y - (1.f - pivot.y) * size.y});
}

} // namespace brindle
