/*
 * Takes one snapshot of the Graphic components in OnStart and keeps them as Refs; graphics added
 * below later are not in the list.
 */
#include "game/ui/UIIgnoreRaycase.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIIgnoreRaycase, "UIIgnoreRaycase", [](FieldList<UIIgnoreRaycase>&) {});

void UIIgnoreRaycase::OnStart() {
    std::vector<Graphic*> found;
    GetNode().GetComponentsInChildren<Graphic>(found, true);
    maskableGraphics.assign(found.begin(), found.end());
}

} // namespace brindle
