/*
 * Registers the restart dialog with an empty field list and makes a click on its ConfirmBtn call
 * AppQuit::Quit.
 */
#include "game/core/boot/SystemRestartDialog.h"

#include "game/core/boot/AppQuit.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SystemRestartDialog, "SystemRestartDialog", [](FieldList<SystemRestartDialog>&) {});

SystemRestartDialog::SystemRestartDialog() {
    HandleClick("ConfirmBtn", [](Node*) { AppQuit::Quit(); });
}

} // namespace brindle
