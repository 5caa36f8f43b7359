// The restart dialog (form 10651) shown after the player's data was reset: its one button quits,
// so the next start begins afresh; its backdrop ignores taps.
#pragma once
#include "game/ui/BaseDialog.h"

namespace brindle {

class SystemRestartDialog : public BaseDialog {
public:
    SystemRestartDialog();
};

} // namespace brindle
