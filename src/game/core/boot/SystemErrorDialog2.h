// The blocking dialog (form 10642) shown when the server refuses this device: its one button
// quits, and its backdrop ignores taps.
#pragma once
#include "game/ui/BaseDialog.h"

namespace brindle {

class SystemErrorDialog2 : public BaseDialog {
public:
    SystemErrorDialog2();
};

} // namespace brindle
