// Opens a web address in the system's browser, without a shell: xdg-open is started with the
// address as its one argument. Only http, https and mailto addresses are opened. In test mode
// the address is only logged and remembered, so tests and the driver open nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class WebLink {
public:
    // False when the address is refused or the opener cannot start.
    static bool Open(std::string_view url);

    static void SetTestMode(bool logOnly);
    static bool IsTestMode();
    // Addresses opened so far in test mode.
    static std::vector<std::string> Opened();
};

} // namespace brindle
