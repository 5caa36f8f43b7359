// The data reset (form 10649): wipes the player's progress on the server and on this device and
// asks for a restart. Saving freezes first, so nothing still in memory writes the old progress
// back after the wipe; a reset the server refused unfreezes and leaves every local file as it was.
#pragma once
#include "game/ui/BaseDialog.h"

namespace brindle {

class UserDataResetDialog : public BaseDialog {
public:
    static constexpr std::string_view kResetPath = "/reset";
    static constexpr float kUploadWaitSeconds = 1.f;

    UserDataResetDialog();

    // The steps after the confirm, from the loading form on (also the tests' way in).
    static void RunReset();

private:
    void OnClickConfirm();
};

} // namespace brindle
