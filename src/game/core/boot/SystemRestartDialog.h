// The restart dialog (form 10651) shown after the player's data was reset: its one button quits, so the next start begins afresh.
// PENDING(ui): derives from BaseDialog (open animation, a backdrop that ignores taps).
#pragma once
#include "framework/UIFormLogic.h"

namespace brindle {

class SystemRestartDialog : public UIFormLogic {
public:
    void OnClick_ConfirmBtn();

protected:
    void OnInit(const UserData& userData) override;
};

} // namespace brindle
