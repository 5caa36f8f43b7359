// What a caller asks of the built-in network-error window: which buttons show, its texts, and
// the actions its buttons run with the caller's data. Everything is empty when constructed but
// the mode, which shows the confirm button.
#pragma once
#include <any>
#include <functional>
#include <string>

namespace brindle {

struct DialogParams {
    // 1 to 3 show the confirm button with ConfirmText; other modes show only the close button.
    int Mode = 1;
    std::string Title;
    std::string Message;
    bool PauseGame = false;
    std::string ConfirmText;
    std::function<void(const std::any&)> OnClickConfirm;
    std::string CancelText;
    std::function<void(const std::any&)> OnClickCancel;
    std::string CloseText;
    std::function<void(const std::any&)> OnClickClose;
    std::any UserData;
};

} // namespace brindle
