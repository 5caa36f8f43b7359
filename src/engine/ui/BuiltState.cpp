/*
 * Records the placement, graphic colours and group alphas of a node tree so that Restore can put
 * them back, or copies them straight from one tree onto another. Capture walks the tree into flat
 * lists of references with their values, and Restore replays those lists. Neither Restore nor
 * CopyOnto stops tweens; KillTweens is a separate call, and a tween left running can overwrite the
 * restored values on its next step.
 */
#include "engine/ui/BuiltState.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace brindle {

BuiltState::Placement BuiltState::PlacementOf(const Node& node) {
    return {node.ActiveSelf(), node.LocalPosition(), node.AnchoredPosition(), node.AnchorMin(), node.AnchorMax(),
            node.Pivot(),      node.SizeDelta(),     node.LocalRotation(),    node.LocalScale()};
}

void BuiltState::Apply(const Placement& placement, Node& node) {
    node.SetLocalRotation(placement.rotation);
    node.SetLocalScale(placement.scale);
    node.SetAnchors(placement.anchorMin, placement.anchorMax);
    node.SetPivot(placement.pivot);
    node.SetSizeDelta(placement.sizeDelta);
    // The depth lives in the local position, the place in the anchored one: set both, the
    // anchored one last, as a copy of a template does.
    node.SetLocalPosition(placement.localPosition);
    node.SetAnchoredPosition(placement.anchoredPosition);
    // Activation comes last, when the placement is already in place, and is skipped when the state
    // would not change.
    if (node.ActiveSelf() != placement.active) node.SetActive(placement.active);
}

void BuiltState::CaptureNode(const Node& node) {
    // Held as a Ref, so a node destroyed after the capture is skipped by Restore. The cast is
    // needed because Restore later writes to the node.
    m_nodes.push_back({Ref<Node>(const_cast<Node&>(node)), PlacementOf(node)});
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (component.IsDestroyed()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(&component)) m_graphics.push_back({Ref<Graphic>(*graphic), graphic->GetColor()});
        else if (auto* group = dynamic_cast<CanvasGroup*>(&component)) m_groups.push_back({Ref<CanvasGroup>(*group), group->alpha});
    }
    // The node was recorded before this descent, which gives Restore its parents-first order.
    for (const auto& child : node.Children())
        if (!child->IsDestroyed()) CaptureNode(*child);
}

BuiltState BuiltState::Capture(const Node& root) {
    BuiltState state;
    state.CaptureNode(root);
    return state;
}

void BuiltState::Restore() const {
    // In tree order: parents before their children.
    for (const NodeState& entry : m_nodes)
        if (Node* node = entry.node.TryGet()) Apply(entry.placement, *node);
    // Nodes and components added since the capture are not in the lists and keep their current
    // values. A colour is set just when it differs.
    for (const GraphicState& entry : m_graphics)
        if (Graphic* graphic = entry.graphic.TryGet(); graphic && graphic->GetColor() != entry.color) graphic->SetColor(entry.color);
    for (const GroupState& entry : m_groups)
        if (CanvasGroup* group = entry.group.TryGet()) group->alpha = entry.alpha;
}

void BuiltState::CopyOnto(const Node& source, Node& copy) { CopyNode(source, copy, false); }

void BuiltState::CopyNode(const Node& source, Node& copy, bool withShown) {
    Placement placement = PlacementOf(source);
    // The root of the copy keeps its own active state, so copying does not show or hide it.
    // Descendants are copied with withShown true and take the source's state.
    if (!withShown) placement.active = copy.ActiveSelf();
    Apply(placement, copy);
    // Graphics and groups pair by their order among the node's components of the same kind.
    std::vector<Graphic*> from, to;
    source.GetComponents<Graphic>(from);
    copy.GetComponents<Graphic>(to);
    // Stops at the shorter list, so extra graphics on either side are left untouched.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (to[i]->GetColor() != from[i]->GetColor()) to[i]->SetColor(from[i]->GetColor());
    std::vector<CanvasGroup*> groupsFrom, groupsTo;
    source.GetComponents<CanvasGroup>(groupsFrom);
    copy.GetComponents<CanvasGroup>(groupsTo);
    for (size_t i = 0; i < groupsFrom.size() && i < groupsTo.size(); ++i) groupsTo[i]->alpha = groupsFrom[i]->alpha;
    const size_t children = std::min(source.ChildCount(), copy.ChildCount());
    for (size_t i = 0; i < children; ++i) {
        const Node& child = source.Child(i);
        Node& copied = copy.Child(i);
        // Children pair by index and must share a name, or the whole branch is skipped. With
        // source children A, B, C and copy children A, C, A is copied, but C is compared with B
        // and left as it is.
        if (child.Name() == copied.Name() && !copied.IsDestroyed()) CopyNode(child, copied, true);
    }
}

void BuiltState::KillTweens(const Node& root) {
    Tweens::KillTarget(root);
    // A tween may target a component instead of its node, and the two have separate ids, so each
    // component is looked up as well.
    for (size_t i = 0; i < root.ComponentCount(); ++i) Tweens::KillTarget(root.ComponentAt(i));
    for (const auto& child : root.Children())
        if (!child->IsDestroyed()) KillTweens(*child);
}

} // namespace brindle
