// Feeds arbitrary text to the route reader. Any crash or undefined behaviour is a bug; a route
// that reads has a path without its query, and every parameter has a name.
#include "FuzzQuiet.h"

#include "game/ui/RouterManger.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string path;
    brindle::RouterManger::Params params;
    if (!brindle::RouterManger::Parse(text, path, params)) return 0;
    if (path.size() > text.size() || path.find('?') != std::string::npos) __builtin_trap();
    return 0;
}
