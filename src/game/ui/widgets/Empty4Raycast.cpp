/*
 * Registers the component under its name with an empty field list.
 */
#include "game/ui/widgets/Empty4Raycast.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(Empty4Raycast, "Empty4Raycast", [](FieldList<Empty4Raycast>&) {});

} // namespace brindle
