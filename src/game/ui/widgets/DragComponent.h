// Lets a player drag a node inside its parent's rectangle, kept 65 units from its edges, and
// reports where the drag began, went and was dropped (the drop does not move it).
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace brindle {

class DragComponent : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using DragHandlerEvent = std::function<void(Vec2)>;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    Vec2 offset{0.f};
    DragHandlerEvent dragBeginEvent, dragEvent, dropEvent;

    Vec2 ConstraintWithinParentNode(Vec2 pos) const;
    // A screen point in the parent's space; false without a parent.
    bool Convert2local(Vec2 screenPos, Vec2& localPos) const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    std::string_view TypeName() const override { return "DragComponent"; }

protected:
    void OnStart() override;
};

} // namespace brindle
