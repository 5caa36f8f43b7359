// How a built subtree stood at one moment: each node's place, size, turn, scale and whether it
// shows, each graphic's colour and each group's alpha. A screen kept after it closed puts this
// back before it opens again, so that what the last opening's tweens and animations moved, faded
// or hid does not show at the next; a list cell made again from its template takes its
// template's. Texts, pictures and the nodes made after the capture are left to their owners.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

#include <vector>

namespace brindle {

class CanvasGroup;
class Graphic;
class Node;

class BuiltState {
public:
    static BuiltState Capture(const Node& root);
    // Puts every captured node that is still there back as it stood.
    void Restore() const;
    // Gives `copy`, a copy of `source`, the state `source` stands in now, node by node in child
    // order; a child whose name differs (or that `source` lacks) is left as it is, and so is
    // whether `copy` itself shows.
    static void CopyOnto(const Node& source, Node& copy);
    // Ends every tween on a node or component of the subtree, as destroying it would.
    static void KillTweens(const Node& root);

    size_t NodeCount() const { return m_nodes.size(); }

private:
    struct Placement {
        bool active = true;
        Vec3 localPosition{0.f};
        Vec2 anchoredPosition{0.f};
        Vec2 anchorMin{0.f}, anchorMax{0.f}, pivot{0.f}, sizeDelta{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        Vec3 scale{1.f};
    };
    struct NodeState {
        Ref<Node> node;
        Placement placement;
    };
    struct GraphicState {
        Ref<Graphic> graphic;
        Color color;
    };
    struct GroupState {
        Ref<CanvasGroup> group;
        float alpha = 1.f;
    };

    static Placement PlacementOf(const Node& node);
    static void Apply(const Placement& placement, Node& node);
    static void CopyNode(const Node& source, Node& copy, bool withShown);
    void CaptureNode(const Node& node);

    std::vector<NodeState> m_nodes;
    std::vector<GraphicState> m_graphics;
    std::vector<GroupState> m_groups;
};

} // namespace brindle
