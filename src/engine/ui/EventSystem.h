// Routes the pointer to the UI each frame. It reads the frame's input, raycasts every canvas for
// hit-taking graphics (a graphic that takes hits, whose hit filter accepts the point, inside its
// node's rect and its masks, on a layer that is drawn, not under a group that blocks raycasts;
// alpha does not matter, so an invisible graphic is a hit area), and sends pointer events to the
// topmost one, bubbling each event up to the nearest node that handles it. A press that moves
// past the drag threshold (in canvas units) becomes a drag of the nearest drag handler and
// cancels the click, so a drag begun on a button inside a list scrolls the list. Topmost means
// drawn last, in the renderer's order: camera passes by depth with overlay canvases after them,
// canvases by sorting layer and order, and tree order within a canvas.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <vector>

namespace brindle {

class Canvas;
class Graphic;

struct RaycastHit {
    Ref<Graphic> graphic;
    Ref<Node> node;
    Ref<Canvas> canvas;     // the canvas whose sort group drew it
    Vec2 localPoint{0.f};   // the point in the graphic node's rect space
};

class EventSystem : public System {
public:
    static constexpr int kOrder = SystemOrder::Routines + 50;
    static constexpr float kDefaultDragThreshold = 16.f;   // canvas units
    static constexpr float kDefaultLongPressSeconds = 0.5f;

    static EventSystem& Instance();
    EventSystem();
    ~EventSystem() override;

    float dragThreshold = kDefaultDragThreshold;
    float longPressSeconds = kDefaultLongPressSeconds;

    // Every hit-taking graphic under a screen point, topmost first.
    std::vector<RaycastHit> RaycastAll(Vec2 screenPoint) const;
    // Whether a hit-taking element lies under the pointer now (world input checks this first).
    bool IsPointerOverHitTarget() const;

    // The input carries one pointer, the primary; this switch is kept with it.
    bool MultiTouchEnabled() const;
    void SetMultiTouchEnabled(bool on);

    const PointerEventData& Pointer() const { return m_event; }
    bool IsPressing() const { return m_pressing; }

    // The nearest node from `start` upwards with an active component implementing H.
    template <class H> static Node* FindHandler(Node* start) {
        for (Node* n = start; n; n = n->Parent())
            if (HasHandler<H>(*n)) return n;
        return nullptr;
    }

    void Update() override;

private:
    template <class H> static bool HasHandler(const Node& node) {
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component& c = node.ComponentAt(i);
            if (c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) return true;
        }
        return false;
    }
    template <class H, class F> static void Send(const Ref<Node>& node, PointerEventData& e, F call);

    void UpdateHover(Node* top);
    void Press(Node* top, const RaycastHit* hit);
    void Hold();
    void Release(Node* top);

    struct CanvasEntry {
        Ref<Canvas> canvas;     // the canvas whose sort group drew it
        uint64_t sequence = 0;
    };
    std::vector<CanvasEntry> m_canvases;
    uint64_t m_sequence = 0;

    PointerEventData m_event;
    Vec2 m_lastPosition{0.f};
    bool m_pressing = false;
    bool m_tested = false;              // the pointer has been hit-tested at least once
    bool m_longPressDone = false;
    bool m_movedPastThreshold = false;
    Ref<Node> m_upNode, m_clickNode, m_dragCandidate, m_longPressNode;
    std::vector<Ref<Node>> m_hovered;   // the hovered node and its ancestors, deepest first
};

} // namespace brindle
