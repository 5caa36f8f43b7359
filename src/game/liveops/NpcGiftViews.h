// The NPC gift screens' figure of the event's character is the makeover's NPC rig (`NpcHeroHelper`,
// included here for the screens); `NpcPosHelper` sits on the stage that holds her and names the
// node under it where a bought piece lands.
#pragma once

#include "game/makeover/rig/NpcHeroHelper.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace brindle {

class DRNPCGift;

class NpcPosHelper : public Component {
public:
    std::string_view TypeName() const override { return "NpcPosHelper"; }
    // The child under this node where the row's piece lands; empty when it names none.
    static std::string GetPosPath(const DRNPCGift& info);
    // The landing node of the row, or none.
    Node* Target(const DRNPCGift& info) const;
};

} // namespace brindle
