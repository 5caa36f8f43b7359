/*
 * Works out the scroll position that lines an item up with the viewport and applies it at once or
 * through a tween. Init fills in the references, Target does the arithmetic in the scroll view's
 * own space, and the Nevigate methods use its result, except the offset form, which moves the
 * content directly.
 */
#include "game/ui/widgets/ScrollViewNevigation.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ScrollViewNevigation, "ScrollViewNevigation", [](FieldList<ScrollViewNevigation>& f) {
    f.Add("scrollRect", &ScrollViewNevigation::scrollRect)
        .Add("viewport", &ScrollViewNevigation::viewport)
        .Add("content", &ScrollViewNevigation::content);
});

// References already set are kept. The paths match the node names ScrollGridVertical creates, so a
// grid has to be built before this can find them.
void ScrollViewNevigation::Init() {
    if (!scrollRect) scrollRect = GetNode().GetComponent<ScrollRect>();
    if (!viewport) viewport = GetNode().Find("Viewport");
    if (!content) content = GetNode().Find("Viewport/Content");
}

// The shift is added in the parent's space, before the parent's transform, so the parent's scale
// and rotation apply to it. For type 1, pivot (0, 1) and size 100 x 40 shift by (50, -20).
Vec3 ScrollViewNevigation::ConvertLocalPosToWorldPos(const Node& target, int pivotType) {
    const Vec2 size = target.Size();
    const Vec2 pivot = target.Pivot();
    Vec3 local = target.LocalPosition();
    switch (pivotType) {
    case 0: local += Vec3(0.f, target.SizeDelta().y * 0.5f, 0.f); break;
    case 1: local += Vec3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.f); break;
    case 2: local += Vec3((0.5f - pivot.x) * size.x, size.y * 0.5f, 0.f); break;
    default: break;
    }
    const Node* parent = target.Parent();
    return parent ? parent->TransformPoint(local) : local;
}

Vec2 ScrollViewNevigation::Target(const Node& item, int pivotType) const {
    const ScrollRect* scroll = scrollRect.TryGet();
    const Node* view = viewport.TryGet();
    const Node* body = content.TryGet();
    if (!scroll || !view || !body) return Vec2(0.f);
    const Mat4 toScroll = glm::inverse(scroll->GetNode().WorldMatrix());
    // Directions only: the difference of the two points is what matters.
    const Vec2 vItem(toScroll * Vec4(ConvertLocalPosToWorldPos(item, pivotType), 0.f));
    const Vec2 vView(toScroll * Vec4(ConvertLocalPosToWorldPos(*view, pivotType), 0.f));
    Vec2 target = scroll->NormalizedPosition();
    const Vec2 room = body->Size() - view->Size();
    for (int axis = 0; axis < 2; ++axis)
        if (room[axis] != 0.f) target[axis] = std::clamp(target[axis] - (vView[axis] - vItem[axis]) / room[axis], 0.f, 1.f);
    return target;
}

void ScrollViewNevigation::NevigateImmediate(Node& item, int pivotType) {
    if (ScrollRect* scroll = scrollRect.TryGet()) scroll->SetNormalizedPosition(Target(item, pivotType));
}

void ScrollViewNevigation::Nevigate(Node& item, int pivotType, std::function<void()> complete) {
    ScrollRect* scroll = scrollRect.TryGet();
    if (!scroll) return;
    Ref<ScrollRect> ref(scroll);
    // The target is computed once, at the start. The lambdas hold a Ref and test it, since the
    // scroll view may go away while the tween runs.
    auto tween = Tween::To([ref] { return ref ? ref->NormalizedPosition() : Vec2(0.f); },
                           [ref](Vec2 v) { if (ref) ref->SetNormalizedPosition(v); }, Target(item, pivotType), 0.6f)
                     .SetOwner(*this);
    if (complete) tween.OnComplete(std::move(complete));
}

void ScrollViewNevigation::Nevigate(float offset, float scrollInterval, std::function<void()> complete) {
    Node* body = content.TryGet();
    if (!body) return;
    const Vec2 to = body->AnchoredPosition() + Vec2(0.f, offset);
    auto tween = Tween::MoveAnchored(Ref<Node>(body), to, scrollInterval).SetOwner(*this);
    if (complete) tween.OnComplete(std::move(complete));
}

} // namespace brindle
