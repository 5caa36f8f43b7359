// The choice of the game server's base address: the production address or the test one, picked
// by the preference "KEY_SELECT_SERVER" (0 or absent: production). Both addresses are settings
// the deployment supplies; on the desktop the local server's address is given for both.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class BaseURL {
public:
    static constexpr std::string_view KEY_SELECT_SERVER = "KEY_SELECT_SERVER";

    // Read from the environment (BRINDLE_SERVER_URL, BRINDLE_TEST_SERVER_URL) until set.
    static const std::string& OFFICAL_URL();
    static const std::string& TEST_URL();
    static void SetAddresses(std::string official, std::string test);

    static bool IsOffical();
    static void SetIsOffical(bool official);
    static std::string URL();
    static std::string GetUrl() { return URL(); }
    static void Initial() {}
};

} // namespace brindle
