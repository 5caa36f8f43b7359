/*
 * Installs the fallback font and then registers the text shaders, in that order, from
 * PreLoadResidentBundle. The result of LoadSettings is not used there, so a font that is missing
 * or fails to load does not keep the shaders from being registered.
 */
#include "game/ui/widgets/TextRenderSetup.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/TextShaders.h"
#include "engine/text/Font.h"

namespace brindle {

namespace {
constexpr const char* kFontPath = "Fonts/Nunito_800ExtraBold.ttf";
}

const std::vector<std::string>& TextRenderSetup::residents() {
    static const std::vector<std::string> bundles{"Shader", "Fonts"};
    return bundles;
}

void TextRenderSetup::PreLoadResidentBundle() {
    LoadSettings();
    LoadShader();
}

bool TextRenderSetup::LoadSettings() {
    const std::string path = Assets::Instance().Resolve(kFontPath);
    if (path.empty() || !Assets::Instance().Exists(kFontPath)) {
        Log::Warning("text settings: {} is not in the package", kFontPath);
        return false;
    }
    // A failed load leaves the renderer's default font as it was.
    FontPtr font = Font::Load(path);
    if (!font) return false;
    Font::SetDefault(std::move(font));
    return true;
}

void TextRenderSetup::LoadShader() {
    // Registered once and kept for the whole run.
    TextShaders::Register();
}

} // namespace brindle
