// Feeds arbitrary text to the reward string reader, with and without merging repeated items.
// Any crash or undefined behaviour (a count that overflows included) is a bug. What it reads,
// written again, reads back to no fewer items (a chest of every kind is written as each kind).
#include "FuzzQuiet.h"

#include "game/store/StoreUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool merged : {false, true}) {
        const auto items = brindle::StoreUtils::GetItems(text, merged);
        const std::string written = brindle::StoreUtils::GetItems4RewardStr(items);
        if (brindle::StoreUtils::GetItems(written, false).size() < items.size()) __builtin_trap();
    }
    return 0;
}
