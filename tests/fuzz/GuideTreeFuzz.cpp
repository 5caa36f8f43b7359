// Feeds arbitrary text to the guide tree reader with the game's node types; every include names
// the same text, so include chains and loops are tried too. Any crash, endless recursion or
// undefined behaviour is a bug; refusals are expected.
#include "FuzzQuiet.h"

#include "game/home/tutorial/GuideAssets.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto includes = [&text](std::string_view name) -> std::optional<brindle::BehaviourTreeAsset::Source> {
        return brindle::BehaviourTreeAsset::Source{text, "Guides/" + std::string(name)};
    };
    std::vector<std::string> errors;
    (void)brindle::GuideAssets::Parse(text, "fuzz.tree", includes, errors);
    return 0;
}
