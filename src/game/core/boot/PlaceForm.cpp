/*
 * Registers the form logic by name, with no fields.
 */
#include "game/core/boot/PlaceForm.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(PlaceForm, "PlaceForm", [](FieldList<PlaceForm>&) {});

} // namespace brindle
