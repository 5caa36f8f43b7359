/*
 * Registers the dialog as a component with an empty field list.
 */
#include "game/playerdata/forms/LogoutDialog.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LogoutDialog, "LogoutDialog", [](FieldList<LogoutDialog>&) {});

} // namespace brindle
