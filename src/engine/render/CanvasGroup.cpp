#include "engine/render/CanvasGroup.h"
#include "engine/object/Fields.h"

#include "engine/scene/Node.h"

#include <typeinfo>

namespace brindle {

namespace {
// Every button asks this each frame, up its whole branch: the components are read in place and
// told apart by their exact type (the class is final), with no list and no cast per component.
template <class F>
void ForEachGroup(const Node& node, F&& visit) {
    for (const Node* n = &node; n; n = n->Parent()) {
        bool stop = false;
        for (size_t i = 0; i < n->ComponentCount(); ++i) {
            Component& c = n->ComponentAt(i);
            if (typeid(c) != typeid(CanvasGroup) || c.IsDestroyed() || !c.Enabled()) continue;
            auto& g = static_cast<CanvasGroup&>(c);
            visit(g);
            stop = stop || g.ignoreParentGroups;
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
