// Scrolls a content node inside a viewport by dragging. Movement is elastic (the content may be
// pulled past its edge and springs back), clamped (never past) or unrestricted; a released drag
// keeps its speed and slows down (inertia). The normalized position runs 0..1 on each axis:
// 0 is the left and the bottom, 1 the right and the top. All motion uses unscaled time, so
// a paused game's menus still scroll.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/DragDirectionFilter.h"
#include "engine/ui/PointerEvents.h"

namespace brindle {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDragDirectionFilter {
public:
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;          // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of speed kept after one second

    void SetContent(Node* content) { m_content = Ref<Node>(content); }
    Node* Content() const { return m_content.TryGet(); }
    // The visible window (default: this node).
    void SetViewport(Node* viewport) { m_viewport = Ref<Node>(viewport); }
    Node* Viewport() const;

    Vec2 Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = Vec2(0.f); }
    bool IsDragging() const { return m_dragging; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetAxisNormalized(0, x); }
    void SetVerticalNormalizedPosition(float y) { SetAxisNormalized(1, y); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // Along an axis it scrolls: the larger part of the travel lies on it.
    bool TakesDrag(Vec2 travel) const override;
    std::string_view TypeName() const override { return "ScrollRect"; }

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    BRINDLE_FIELDS(ScrollRect);

    struct Bounds {
        Vec2 min{0.f}, max{0.f};
        Vec2 Size() const { return max - min; }
    };
    // Both in the content's parent space, where its anchored position lives.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content, moved by delta, must move back to lie within the view.
    Vec2 OffsetFor(Vec2 delta) const;
    Vec2 PointerInContentParent(Vec2 screen) const;
    bool AxisOn(int axis) const { return axis == 0 ? horizontal : vertical; }
    void SetAxisNormalized(int axis, float value);

    Ref<Node> m_content, m_viewport;
    Vec2 m_velocity{0.f};
    bool m_dragging = false;
    Vec2 m_pointerStart{0.f};
    Vec2 m_contentStart{0.f};
    Vec2 m_previousPosition{0.f};
    bool m_hasPrevious = false;
};

} // namespace brindle
