#include "engine/ui/HitGroup.h"

#include "engine/scene/Node.h"

#include <vector>

namespace brindle {

namespace {

// Walks the groups from the node up; `flag` picks the flag that must hold on each.
template <class F>
bool EveryGroupAllows(const Node& node, F flag) {
    std::vector<HitGroup*> groups;
    for (const Node* n = &node; n; n = n->Parent()) {
        groups.clear();
        n->GetComponents(groups);
        bool stop = false;
        for (HitGroup* g : groups) {
            if (!g->Enabled()) continue;
            if (!flag(*g)) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

} // namespace

bool HitGroup::AllowsHits(const Node& node) {
    return EveryGroupAllows(node, [](const HitGroup& g) { return g.blocksHits; });
}

bool HitGroup::AllowsInteraction(const Node& node) {
    return EveryGroupAllows(node, [](const HitGroup& g) { return g.interactable; });
}

} // namespace brindle
