// The blocking dialog (form 10642) shown when the server refuses this device: its one button quits.
// PENDING(ui): derives from BaseDialog (open animation, a backdrop that ignores taps).
#pragma once
#include "framework/UIFormLogic.h"

namespace brindle {

class SystemErrorDialog2 : public UIFormLogic {
public:
    void OnClick_ConfirmBtn();

protected:
    void OnInit(const UserData& userData) override;
};

} // namespace brindle
