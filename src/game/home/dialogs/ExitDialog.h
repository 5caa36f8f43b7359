// The question whether to quit (form 10655), raised by the device's back key at home. Confirm
// quits; the close and cancel buttons (and a second back key) close it without the fade.
#pragma once
#include "game/ui/BaseDialog.h"

#include <string_view>

namespace brindle {

class ExitDialog : public BaseDialog {
public:
    static constexpr int FormId = 10655;
    static constexpr std::string_view AdPlacement = "m_exit_dlg";

    ExitDialog();

    // A medium-rectangle advert was asked for on open.
    bool showAdBanner = false;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
};

} // namespace brindle
