// Feeds arbitrary text to the developer panel's command line: the split into a name and two
// arguments, the whole-number reader on every part and the "a|b" id list. Any crash or undefined
// behaviour is a bug; every text has an answer.
#include "game/debug/DebugCommandLine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const brindle::DebugCommandLine line = brindle::DebugCommandLine::Parse(text);
    (void)brindle::DebugCommandLine::ReadNumber(line.name);
    (void)brindle::DebugCommandLine::ReadNumber(line.first);
    (void)brindle::DebugCommandLine::ReadNumber(line.second);
    for (std::string_view id : brindle::DebugCommandLine::Split(line.first, '|')) (void)brindle::DebugCommandLine::ReadNumber(id);
    // The split keeps every character but the separators.
    if (line.name.size() + line.first.size() + line.second.size() > text.size()) __builtin_trap();
    return 0;
}
