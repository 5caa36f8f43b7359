/*
 * Gives the node its own Canvas and turns a small depth number into a sorting order. A depth set
 * before OnCreate is only remembered, and OnStart applies it once the canvas is there.
 */
#include "game/ui/widgets/GuiGroupHelper.h"

#include "engine/object/Fields.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GuiGroupHelper, "GuiGroupHelper", [](FieldList<GuiGroupHelper>&) {});

void GuiGroupHelper::OnCreate() {
    auto* canvas = GetNode().GetComponent<Canvas>();
    m_CachedCanvas = canvas ? canvas : &GetNode().AddComponent<Canvas>();
}

void GuiGroupHelper::OnStart() {
    SetDepth(m_Depth);
    Node& node = GetNode();
    node.SetAnchors(Vec2(0.f), Vec2(1.f));
    node.SetAnchoredPosition(Vec2(0.f));
    node.SetSizeDelta(Vec2(0.f));
}

void GuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    if (Canvas* canvas = m_CachedCanvas.TryGet()) {
        // Depth 3 sorts at 30000, which leaves 10000 orders per group.
        canvas->overrideSorting = true;
        canvas->sortingOrder = depth * DepthFactor;
    }
}

} // namespace brindle
