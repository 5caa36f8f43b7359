/*
 * Answers whether a world point lies inside a shape: the box moves the point into the node's local
 * space, the circle moves its own centre out to the world. Points on the edge count as inside for
 * both. Enabling a shape also brings the pointer router to life.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/ColliderInput.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(BoxCollider2D, "BoxCollider2D", [](FieldList<BoxCollider2D>& f) {
    f.Add("offset", &BoxCollider2D::offset).Add("size", &BoxCollider2D::size);
});
BRINDLE_REGISTER_COMPONENT(CircleCollider2D, "CircleCollider2D", [](FieldList<CircleCollider2D>& f) {
    f.Add("offset", &CircleCollider2D::offset).Add("radius", &CircleCollider2D::radius);
});

// Pointer routing to world shapes starts with the first one.
void Collider2D::OnEnable() { ColliderInput::Instance(); }

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    // In local space a rotated or scaled box is still axis-aligned.
    const Mat4 toLocal = glm::inverse(GetNode().WorldMatrix());
    const Vec4 local = toLocal * Vec4(world, GetNode().WorldPosition().z, 1.f);
    const Vec2 p = Vec2(local) - offset;
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    const Node& node = GetNode();
    const Vec2 centre = Vec2(node.TransformPoint(Vec3(offset, 0.f)));
    // Without abs a mirrored node could pick the wrong axis: scale (-2, -3) has to give 3, so
    // radius 0.5 reaches 1.5.
    const Vec3 scale = glm::abs(node.LossyScale());
    const float r = radius * std::max(scale.x, scale.y);
    const Vec2 d = world - centre;
    return d.x * d.x + d.y * d.y <= r * r;
}

} // namespace brindle
