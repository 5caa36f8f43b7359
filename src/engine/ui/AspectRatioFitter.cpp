/*
 * Resizes a rect node to a width-to-height ratio, either from one of its own sides or from its
 * parent's rect. LateUpdate calls Apply, which works from the current sizes each time and stores
 * nothing between calls.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/scene/Node.h"

namespace brindle {

namespace {
constexpr EnumName kModeNames[] = {
    {"None", int(AspectMode::None)}, {"WidthControlsHeight", int(AspectMode::WidthControlsHeight)},
    {"HeightControlsWidth", int(AspectMode::HeightControlsWidth)}, {"FitInParent", int(AspectMode::FitInParent)},
    {"EnvelopeParent", int(AspectMode::EnvelopeParent)}};
}

BRINDLE_REGISTER_COMPONENT(AspectRatioFitter, "AspectRatioFitter", [](FieldList<AspectRatioFitter>& f) {
    f.Add("mode", &AspectRatioFitter::mode, kModeNames).Add("aspectRatio", &AspectRatioFitter::aspectRatio);
});

void AspectRatioFitter::Apply() {
    Node& node = GetNode();
    // Ratios of zero or below are left alone, as the ratio is used as a divisor below.
    if (!node.IsRect() || aspectRatio <= 0.f) return;
    const Vec2 size = node.Size();
    switch (mode) {
    case AspectMode::None: return;
    // Axis 1 is the height and axis 0 the width.
    case AspectMode::WidthControlsHeight: node.SetSizeWithCurrentAnchors(1, size.x / aspectRatio); return;
    case AspectMode::HeightControlsWidth: node.SetSizeWithCurrentAnchors(0, size.y * aspectRatio); return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        Node* parent = node.Parent();
        if (!parent || !parent->IsRect()) return;
        const Vec2 room = parent->Size();
        if (room.x <= 0.f || room.y <= 0.f) return;
        const bool parentWider = room.x / room.y > aspectRatio;
        // Fitting is limited by the tighter side; covering by the looser one.
        const bool byHeight = mode == AspectMode::FitInParent ? parentWider : !parentWider;
        // For a 200 by 100 parent and ratio 1, the parent is wider: fitting goes by height and
        // gives 100 by 100, covering goes by width and gives 200 by 200.
        const Vec2 want = byHeight ? Vec2(room.y * aspectRatio, room.y) : Vec2(room.x, room.x / aspectRatio);
        node.SetAnchors(Vec2(0.f), Vec2(1.f));
        node.SetAnchoredPosition(Vec2(0.f));
        // With the anchors stretched over the parent, the size delta is the difference from the
        // parent's size: (-100, 0) when fitting in that example, (0, 100) when covering.
        node.SetSizeDelta(want - room);
        return;
    }
    }
}

} // namespace brindle
