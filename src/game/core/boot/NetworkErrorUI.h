// The built-in network-error window: it ships inside the app so that it can show before any
// content has loaded (a failed table load, a broken asset table), so it opens from its template
// path, without a "UIForm" row, in the system group above every other form. It shows a title, a
// message, a confirm button for modes 1 to 3 and a close button; each button closes the window
// and runs its action. OpenDialog replaces a window already shown.
#pragma once
#include "game/core/boot/DialogParams.h"
#include "game/ui/BaseDialog.h"

#include <string_view>

namespace brindle {

class NetworkErrorUI : public BaseDialog {
public:
    static constexpr std::string_view Template = "core/NetworkError";
    static constexpr std::string_view Group = "System-0";

    NetworkErrorUI();

    // Shows the window on the next update, or, when the current procedure uses native dialogs,
    // runs its confirm action at once.
    static void OpenDialog(DialogParams params);
    // Closes the window, or calls off one still opening.
    static void CloseDialog();
    // The window on screen now, or none (also while it is still opening).
    static NetworkErrorUI* Shown();
    // Whether a window is asked for and not yet closed.
    static bool IsRequested();

    const DialogParams& Params() const { return m_params; }
    void OnClickConfirm();
    void OnClickClose();
    // The cancel button: no opener shows it yet; it runs OnClickCancel, then closes like the others.
    void OnClickCancel();
    // The window has no "UIForm" row to count it as shown, so it closes by its serial id, at once.
    void Close(bool ignoreFade = false) override;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    DialogParams m_params;
};

} // namespace brindle
