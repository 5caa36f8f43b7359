/*
 * Collects the "--" words that follow a given word on a command line into an ordered map, and logs
 * that map for one fixed word. Both methods are static and keep no state between calls.
 */
#include "game/services/ShellInterface.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

OrderedMap<std::string, std::string> ShellInterface::GetArgs(std::string_view methodName,
                                                             const std::vector<std::string>& commandLine) {
    OrderedMap<std::string, std::string> args;
    auto it = std::find(commandLine.begin(), commandLine.end(), methodName);
    if (it == commandLine.end()) return args;
    for (++it; it != commandLine.end(); ++it) {
        const std::string_view word = *it;
        if (!word.starts_with("--")) continue;
        const std::string_view body = word.substr(2);
        // Only the first "=" splits, so "--path=a=b" gives "path" and "a=b", while "--path=" gives
        // an empty value, not "true".
        const size_t equals = body.find('=');
        if (equals == std::string_view::npos) args.Set(std::string(body), "true");
        else args.Set(std::string(body.substr(0, equals)), std::string(body.substr(equals + 1)));
    }
    return args;
}

void ShellInterface::Build(const std::vector<std::string>& commandLine) {
    for (const auto& [key, value] : GetArgs("ShellInterface.Build", commandLine))
        Log::Error("   key = {}       value= {}", key, value);
}

} // namespace brindle
