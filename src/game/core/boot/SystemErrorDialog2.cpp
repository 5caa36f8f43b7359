/*
 * Registers a dialog whose "ConfirmBtn" quits the app; it adds no check or repair of its own.
 */
#include "game/core/boot/SystemErrorDialog2.h"

#include "game/core/boot/AppQuit.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SystemErrorDialog2, "SystemErrorDialog2", [](FieldList<SystemErrorDialog2>&) {});

SystemErrorDialog2::SystemErrorDialog2() {
    HandleClick("ConfirmBtn", [](Node*) { AppQuit::Quit(); });
}

} // namespace brindle
