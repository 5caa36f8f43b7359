/*
 * Switches the graphic's drawOutsideMask flag with the component's enabled state and marks it
 * dirty; without a graphic nothing happens.
 */
#include "game/ui/widgets/RevertMask.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RevertMask, "RevertMask", [](FieldList<RevertMask>&) {});

void RevertMask::Apply(bool on) {
    if (auto* graphic = GetNode().GetComponent<Graphic>()) {
        graphic->drawOutsideMask = on;
        graphic->SetDirty();
    }
}

} // namespace brindle
