#include "engine/ui/Button.h"

namespace brindle {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

} // namespace brindle
