// The one-line toast (form 10001): grows in from half size and goes by itself after 2 s.
#pragma once
#include "game/ui/GuiForm.h"

namespace brindle {

class GlobalToast : public GuiForm {
public:
    static constexpr float ShowSeconds = 2.f;

protected:
    void OnOpen(const UserData& userData) override;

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
