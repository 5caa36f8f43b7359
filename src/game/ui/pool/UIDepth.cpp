/*
 * Turns offsets into absolute drawing orders. UIDepth works its order out afresh from the
 * enclosing canvas on each refresh, while EffectLayer adds to whatever orders the pieces already
 * have.
 */
#include "game/ui/pool/UIDepth.h"

#include "engine/object/Fields.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

#include <vector>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIDepth, "UIDepth", [](FieldList<UIDepth>& f) { f.Add("order", &UIDepth::order).Add("isUI", &UIDepth::isUI); });
BRINDLE_REGISTER_COMPONENT(EffectLayer, "EffectLayer", [](FieldList<EffectLayer>& f) { f.Add("baseLayer", &EffectLayer::baseLayer); });

void UIDepth::Refresh() {
    int base = order;
    // The search starts at the parent because isUI puts a canvas on this very node; counting that
    // one would add the offset again on each refresh. With an enclosing canvas at 10 and order 2,
    // the result stays 12.
    if (Node* parent = GetNode().Parent())
        if (auto* canvas = parent->GetComponentInParent<Canvas>()) base += canvas->sortingOrder;
    if (isUI) {
        auto* canvas = GetNode().GetComponent<Canvas>();
        if (!canvas) canvas = &GetNode().AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = base;
    } else {
        std::vector<Graphic*> pieces;
        GetNode().GetComponentsInChildren<Graphic>(pieces, true);
        for (Graphic* g : pieces) g->sortingOrder = base;
    }
    m_isRefresh = true;
}

// The sum builds on the present orders, so a second run would raise the pieces by baseLayer again.
void EffectLayer::OnStart() {
    std::vector<Graphic*> pieces;
    GetNode().GetComponentsInChildren<Graphic>(pieces);
    for (Graphic* g : pieces) g->sortingOrder += baseLayer;
}

} // namespace brindle
