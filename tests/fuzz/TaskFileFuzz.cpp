// Feeds arbitrary text to the makeover task file reader and asks a read file what the step
// shows: its task count and the activities it unlocks. Any crash or undefined behaviour is a
// bug; a refused text is expected.
#include "FuzzQuiet.h"

#include "game/makeover/ChangeJsonConfigModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    std::string why;
    const auto model = brindle::ChangeJsonConfigModel::Parse(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!model) return 0;
    if (model->GetTotalTask() < 0) __builtin_trap();
    (void)model->GetUnlockActivitys();
    return 0;
}
