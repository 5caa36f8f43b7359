// Finds the game's font for text tests: BRINDLE_FONT_DIR, else the content packages under the
// source tree. The font is installed by the content packages, never kept in the repository.
#pragma once

#include "engine/text/Font.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace brindle::text_testing {

inline std::string FindGameFontPath() {
    namespace fs = std::filesystem;
    const char* const kFile = "Nunito_800ExtraBold.ttf";
    std::vector<fs::path> roots;
    if (const char* dir = std::getenv("BRINDLE_FONT_DIR")) roots.emplace_back(dir);
    if (const char* source = std::getenv("BRINDLE_SOURCE_DIR"))
        roots.push_back(fs::path(source) / "tools/content-packages/node_modules/@expo-google-fonts/nunito");
    for (const fs::path& root : roots) {
        std::error_code ec;
        for (const fs::path& candidate : {root / kFile, root / "800ExtraBold" / kFile})
            if (fs::exists(candidate, ec)) return candidate.string();
    }
    return {};
}

// The font, loaded once for the test program; null when it is not installed.
inline FontPtr GameFont() {
    static FontPtr font = [] {
        const std::string path = FindGameFontPath();
        return path.empty() ? FontPtr{} : Font::Load(path);
    }();
    return font;
}

} // namespace brindle::text_testing

#define BRINDLE_REQUIRE_GAME_FONT()                                                                        \
    if (!::brindle::text_testing::GameFont())                                                                   \
    GTEST_SKIP() << "Nunito ExtraBold not found: set BRINDLE_FONT_DIR or install the content packages "    \
                    "(tools/content-packages)"
