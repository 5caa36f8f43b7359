#include "engine/render/CanvasGroup.h"
#include "engine/object/Fields.h"

#include "engine/scene/Node.h"

#include <vector>

namespace brindle {

namespace {
template <class F>
void ForEachGroup(const Node& node, F&& visit) {
    std::vector<CanvasGroup*> groups;
    for (const Node* n = &node; n; n = n->Parent()) {
        groups.clear();
        n->GetComponents<CanvasGroup>(groups);
        bool stop = false;
        for (CanvasGroup* g : groups) {
            if (!g->Enabled()) continue;
            visit(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const Node& node) {
    float alpha = 1.f;
    ForEachGroup(node, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}


BRINDLE_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup", [](FieldList<CanvasGroup>& f) {
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});

} // namespace brindle
