// The logic of a form whose screen is its template alone: the bare home place until the home
// screen fills it, and the guide templates warmed at start.
#pragma once
#include "game/ui/GuiForm.h"

namespace brindle {

class PlaceForm : public GuiForm {};

} // namespace brindle
