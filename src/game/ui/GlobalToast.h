// The one-line toast (form 10001): grows in from half size and goes by itself after 2 s. One
// shows at a time; a toast asked for meanwhile waits its turn, so an error that follows another
// message is still read.
#pragma once
#include "game/ui/GuiForm.h"

#include <string>

namespace brindle {

class GlobalToast : public GuiForm {
public:
    static constexpr float ShowSeconds = 2.f;

    // Shows the text now, or after the toasts before it when one is up. A text equal to the one
    // showing or last waiting is not repeated.
    static void Show(const std::string& text);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    Routine CloseLater();
};

// The styled toast (form 10002): the plain style or the booster style, for 1 s.
class GlobalToast2 : public GuiForm {
public:
    static constexpr float ShowSeconds = 1.f;

protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine CloseLater();
};

} // namespace brindle
