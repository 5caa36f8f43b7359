// The developer panel's input line read as a command line: split at ":" into a name and up to
// two arguments, whole numbers read locale-free, and "a|b|c" id lists. Nothing here touches the
// game, so the fuzzer drives it alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct DebugCommandLine {
    std::string name, first, second;   // missing parts empty; a third ":" and after are ignored

    static DebugCommandLine Parse(std::string_view line);
    // The text (blanks around it allowed) as a 32-bit whole number; none for anything else.
    static std::optional<int> ReadNumber(std::string_view text);
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

} // namespace brindle
