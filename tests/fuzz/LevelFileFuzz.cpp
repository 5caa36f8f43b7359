// Feeds arbitrary text to the level file reader. Any crash or undefined behaviour is a bug;
// refusals are expected. A level it reads passes its own checks, and what it writes reads back
// to the same text.
#include "FuzzQuiet.h"

#include "game/match3/board/PuzzleLevel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto level = brindle::PuzzleLevelReader::Parse(text, "fuzz.json", error);
    if (!level) return 0;
    if (!brindle::PuzzleLevelReader::Validate(*level, "fuzz.json", error)) __builtin_trap();
    const std::string written = brindle::PuzzleLevelReader::Write(*level);
    const auto again = brindle::PuzzleLevelReader::Parse(written, "fuzz.json", error);
    if (!again || brindle::PuzzleLevelReader::Write(*again) != written) __builtin_trap();
    return 0;
}
