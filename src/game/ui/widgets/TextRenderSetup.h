// Start-up set-up of the text renderer: its settings (the game font every label falls back to)
// are installed through the renderer's own setter, and its shaders are made ready once.
#pragma once

#include <string>
#include <vector>

namespace brindle {

class TextRenderSetup {
public:
    static constexpr bool preloaded = false;
    static const std::vector<std::string>& residents();

    static void PreLoadResidentBundle();
    // The game font from the package, installed as the renderer's default; false when missing.
    static bool LoadSettings();
    static void LoadShader();
};

} // namespace brindle
