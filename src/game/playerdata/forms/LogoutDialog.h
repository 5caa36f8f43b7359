// The notice that the account was signed in on another device and this one plays as a guest now
// (form 10648).
#pragma once
#include "game/ui/BaseDialog.h"

namespace brindle {

class LogoutDialog : public BaseDialog {
public:
    LogoutDialog() {
        HandleClick("ConfirmBtn", [this](Node*) { Close(); });
    }
};

} // namespace brindle
