/*
 * Delivers a click to the onClick listeners only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(Button, "Button");

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

} // namespace brindle
