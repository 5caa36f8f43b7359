/*
 * Looks up the node where a bought piece lands, by the path in its table row, starting from the
 * component's own node; an empty path gives none.
 */
#include "game/liveops/NpcGiftViews.h"

#include "game/tables/rows/DRNPCGift.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NpcPosHelper, "NpcPosHelper", [](FieldList<NpcPosHelper>&) {});

std::string NpcPosHelper::GetPosPath(const DRNPCGift& info) { return info.Position(); }

Node* NpcPosHelper::Target(const DRNPCGift& info) const {
    const std::string path = GetPosPath(info);
    return path.empty() ? nullptr : GetNode().Find(path);
}

} // namespace brindle
