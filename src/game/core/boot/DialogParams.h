// What a caller asks of the built-in network-error window: which buttons show, its texts, and
// the actions its two buttons run with the caller's data.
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
    std::string ConfirmText;
    std::function<void(const std::any&)> OnClickConfirm;
    std::function<void(const std::any&)> OnClickClose;
    std::any UserData;
};

} // namespace brindle
