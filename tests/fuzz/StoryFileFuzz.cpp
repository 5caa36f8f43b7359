// Feeds arbitrary text to the story file loader as a story part and as a hero file, and to the
// story JSON reader alone. Any crash or undefined behaviour is a bug; refusals are expected,
// and a loader that returns a part found no error.
#include "FuzzQuiet.h"

#include "game/story/assets/LegendPartLoader.h"
#include "game/story/assets/StoryJson.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    brindle::StoryJson root;
    std::string error;
    int line = 0;
    (void)brindle::StoryJson::Parse(text, root, error, line);

    // Every file the part names reads as the same text, so references between files are tried too.
    brindle::LegendLoadEnv env;
    env.read = [&text](const std::string&) -> std::optional<std::string> { return text; };
    env.shownPrefix = "fuzz/";
    brindle::LegendPartLoader loader(env);
    const brindle::LegendLoadResult part = loader.Load("parts/fuzz.json");
    if (part.part && !part.errors.empty()) __builtin_trap();
    const brindle::LegendLoadResult hero = loader.LoadHeroFile("heroes/fuzz.json");
    if (hero.part && !hero.errors.empty()) __builtin_trap();
    return 0;
}
