// The save-progress dialog (form 10647), opened from the settings: a sign-in button per platform,
// labelled "Signed in already" for the account the player is signed in with.
#pragma once
#include "game/ui/BaseDialog.h"

namespace brindle {

class SaveProgressDialog : public BaseDialog {
public:
    SaveProgressDialog();

    bool hasLoginWithFB = false;
    bool hasLoginWithApple = false;

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
