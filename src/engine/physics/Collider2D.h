// A hit shape on a world node (board cells, merge tiles, paint tools). Switch it with the
// component's enabled flag. Its node's layer decides which queries see it; its node's tag comes
// back with every hit. The pointer input for world shapes calls press when the pointer goes
// down on the topmost shape, then drag each frame it moves and release when it lifts, all on
// the shape that was pressed.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/CallbackList.h"

namespace brindle {

struct ColliderPointerEvent {
    Vec2 screenPosition{0.f};
    Vec2 worldPosition{0.f};
    Vec2 worldDelta{0.f};          // moved since the previous event
    Vec2 pressWorldPosition{0.f};
    bool over = false;             // whether the pointer is over the pressed shape now
};

class Collider2D : public Component {
public:
    Vec2 offset{0.f};   // centre of the shape in the node's local space

    CallbackList<const ColliderPointerEvent&> onPress;
    CallbackList<const ColliderPointerEvent&> onDrag;
    CallbackList<const ColliderPointerEvent&> onRelease;

    // Whether a world point (x, y; z ignored) lies inside the shape.
    virtual bool OverlapPoint(Vec2 world) const = 0;

protected:
    void OnEnable() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.f};   // in the node's local units
    bool OverlapPoint(Vec2 world) const override;
    std::string_view TypeName() const override { return "BoxCollider2D"; }
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;   // in the node's local units, scaled by the node's largest scale
    bool OverlapPoint(Vec2 world) const override;
    std::string_view TypeName() const override { return "CircleCollider2D"; }
};

} // namespace brindle
