// The built-in network-error window: it ships inside the app so that it can show before any
// content has loaded (a failed table load, a broken asset table). It shows a title, a message, a
// confirm button for modes 1 to 3 and a close button; each button runs its action and closes the
// window. OpenDialog replaces a window already shown.
#pragma once
#include "game/core/boot/DialogParams.h"

#include "engine/scene/Component.h"

namespace brindle {

class NetworkErrorUI : public Component {
public:
    static constexpr std::string_view Template = "core/NetworkError";

    // Shows the dialog, or, when the current procedure uses native dialogs, runs its confirm
    // action at once. PENDING(ui): UIExtension.OpenDialog takes this over with the form facade.
    static void OpenDialog(DialogParams params);
    // Closes the window when one is shown.
    static void CloseDialog();
    // The window shown now, or none.
    static NetworkErrorUI* Shown();

    void Setup(DialogParams params);
    const DialogParams& Params() const { return m_params; }
    void OnClickConfirm();
    void OnClickClose();

private:
    void Close();
    DialogParams m_params;
};

} // namespace brindle
