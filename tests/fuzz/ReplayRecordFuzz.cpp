// Feeds arbitrary text to the match players' answer: a list of replay records. Any crash or
// undefined behaviour is a bug; a refused entry is expected and named. A record it reads,
// written again, reads back alike.
#include "FuzzQuiet.h"

#include "game/competitions/pvp/PuzzleRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    std::vector<std::string> problems;
    const auto records = brindle::PuzzleRecord::ListFromJson(std::string_view(reinterpret_cast<const char*>(data), size), problems);
    if (!records) return 0;
    for (const auto& record : *records) {
        if (!record) continue;
        const std::string written = record->ToJson();
        std::vector<std::string> again;
        const auto back = brindle::PuzzleRecord::ListFromJson("[" + written + "]", again);
        if (!back || back->size() != 1 || !back->front() || back->front()->ToJson() != written) __builtin_trap();
    }
    return 0;
}
