// The logic of a form whose screen is its template alone: the bare home place and the empty top
// cover until their features fill them, and the guide templates warmed at start.
#pragma once
#include "framework/UIFormLogic.h"

namespace brindle {

class PlaceForm : public UIFormLogic {};

} // namespace brindle
