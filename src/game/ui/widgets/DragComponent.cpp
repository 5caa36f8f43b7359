/*
 * Moves the node with the pointer at a fixed offset in the parent's space. OnBeginDrag records the
 * offset, and OnDrag adds it to each new pointer position and clamps the sum to limits that
 * OnStart took from the parent's size. OnEndDrag only reports the same clamped sum.
 */
#include "game/ui/widgets/DragComponent.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DragComponent, "DragComponent", [](FieldList<DragComponent>&) {});

void DragComponent::OnStart() {
    const Node* parent = GetNode().Parent();
    if (!parent) return;
    const Vec2 size = parent->Size();
    // The limits are centred on the parent's origin and read once: a width of 400 gives -135 to
    // 135.
    minX = -size.x * 0.5f + 65.f;
    maxX = size.x * 0.5f - 65.f;
    minY = -size.y * 0.5f + 65.f;
    maxY = size.y * 0.5f - 65.f;
}

Vec2 DragComponent::ConstraintWithinParentNode(Vec2 pos) const {
    // std::clamp needs its upper bound at or above the lower. A parent 100 wide gives 15 and -15,
    // so max pins x at 15.
    return {std::clamp(pos.x, minX, std::max(minX, maxX)), std::clamp(pos.y, minY, std::max(minY, maxY))};
}

bool DragComponent::Convert2local(Vec2 screenPos, Vec2& localPos) const {
    const Node* parent = GetNode().Parent();
    if (!parent) return false;
    localPos = Vec2(parent->InverseTransformPoint(Vec3(screenPos, 0.f)));
    return true;
}

void DragComponent::OnBeginDrag(PointerEventData& e) {
    Vec2 local;
    if (!Convert2local(e.position, local)) return;
    const Vec2 at(GetNode().LocalPosition());
    offset = at - local;
    if (dragBeginEvent) dragBeginEvent(at);
}

void DragComponent::OnDrag(PointerEventData& e) {
    Vec2 local;
    if (!Convert2local(e.position, local)) return;
    const Vec2 pos = ConstraintWithinParentNode(local + offset);
    GetNode().SetLocalPosition({pos, 0.f});
    if (dragEvent) dragEvent(pos);
}

void DragComponent::OnEndDrag(PointerEventData& e) {
    Vec2 local;
    if (!Convert2local(e.position, local)) return;
    const Vec2 pos = ConstraintWithinParentNode(local + offset);
    if (dropEvent) dropEvent(pos);
}

} // namespace brindle
