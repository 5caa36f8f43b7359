/*
 * Renumbers the graphics under a node so that they sit directly below and above a canvas's order.
 * Collect takes the list of pieces, Refresh reads the canvas's order, and AutoSorting writes the
 * new numbers; pieces added later are left out until Collect runs again.
 */
#include "game/ui/pool/UIEffectDepth.h"

#include "engine/core/StableSort.h"
#include "engine/object/Fields.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIEffectDepth, "UIEffectDepth", [](FieldList<UIEffectDepth>& f) {
    f.Add("manualDepth", &UIEffectDepth::m_ManualDepth).Add("baseDepth", &UIEffectDepth::baseDepth);
});

void UIEffectDepth::OnStart() {
    Collect();
    Refresh();
}

void UIEffectDepth::Collect() {
    std::vector<Graphic*> found;
    GetNode().GetComponentsInChildren<Graphic>(found);
    m_renderers.assign(found.begin(), found.end());
}

void UIEffectDepth::Refresh() {
    // With no canvas above, baseDepth keeps the value it had, so the registered field serves as
    // the fallback.
    if (Node* parent = GetNode().Parent())
        if (auto* canvas = parent->GetComponentInParent<Canvas>()) baseDepth = canvas->sortingOrder;
    AutoSorting();
}

void UIEffectDepth::ManualDepth(int manualDepth) {
    m_ManualDepth = manualDepth;
    AutoSorting();
}

void UIEffectDepth::AutoSorting() {
    std::vector<Graphic*> live;
    for (auto& r : m_renderers)
        if (auto* g = r.TryGet()) {
            // Taking the manual depth off moves the split between below and above: a piece at 3
            // with a manual depth of 5 becomes -2 and goes under the canvas.
            g->sortingOrder -= m_ManualDepth;
            live.push_back(g);
        }
    // Sorting brings equal orders together, which both the group count and the renumbering loop
    // depend on.
    StableSort(live.begin(), live.end(), [](const Graphic* a, const Graphic* b) { return a->sortingOrder < b->sortingOrder; });
    int negativeGroups = 0;
    for (size_t i = 0; i < live.size(); ++i)
        if (live[i]->sortingOrder < 0 && (i == 0 || live[i - 1]->sortingOrder != live[i]->sortingOrder)) ++negativeGroups;
    // Pieces of equal order share one number. With baseDepth 10, the orders -2, -1, 0, 0, 3 hold
    // two negative groups and become 8, 9, 11, 11, 12, so 10 itself stays unused.
    int up = 1, down = negativeGroups;
    for (size_t i = 0; i < live.size();) {
        const int order = live[i]->sortingOrder;
        const int target = order < 0 ? baseDepth - down-- : baseDepth + up++;
        for (; i < live.size() && live[i]->sortingOrder == order; ++i) live[i]->sortingOrder = target;
    }
}

} // namespace brindle
