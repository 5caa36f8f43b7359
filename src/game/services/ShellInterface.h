// Reads build arguments from a command line: the "--key=value" and "--flag" words that follow a
// given word. It serves command-line builds; the game itself does not call it.
#pragma once

#include "engine/core/OrderedMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class ShellInterface {
public:
    // The arguments after the one equal to `methodName`: "--key=value" gives key and value (split
    // at the first "="), "--flag" gives flag and "true"; other words are skipped.
    static OrderedMap<std::string, std::string> GetArgs(std::string_view methodName, const std::vector<std::string>& commandLine);
    // Logs, as error lines, each pair that follows "ShellInterface.Build".
    static void Build(const std::vector<std::string>& commandLine);
};

} // namespace brindle
