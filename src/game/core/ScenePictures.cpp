/*
 * Turns a scene template's text, or a configured list, into picture paths and asks the asset table
 * to decode them in advance. PrepareScene reads the template and passes it to NamedBy, which scans
 * the quoted values and sorts them into rig files and sprite names. Both routes tell
 * PreparePicture whether the path is an atlas, because the two kinds store alpha differently.
 */
#include "game/core/ScenePictures.h"

#include "game/core/TemplateScene.h"
#include "game/core/boot/GameEntry.h"

#include "engine/asset/Assets.h"
#include "engine/io/PackageFiles.h"
#include "engine/io/TemplateLibrary.h"
#include "framework/ConfigComponent.h"

#include <algorithm>

namespace brindle {

namespace {

constexpr std::string_view kArtPrefix = "Art/";
constexpr std::string_view kRigAttribute = "rig=\"";
constexpr const char* kConfiguredKey = "Scene.PreparedPictures";

// Many sprites can share one atlas, so a path already listed is dropped and the first position is
// kept.
void AddOnce(std::vector<std::string>& to, std::string path) {
    if (std::find(to.begin(), to.end(), path) == to.end()) to.push_back(std::move(path));
}

// "Atlas/frame" names a frame of Atlases/Atlas.png when that atlas exists.
void AddSpriteName(std::vector<std::string>& to, std::string_view name) {
    if (name.starts_with(kArtPrefix)) {
        if (Assets::Instance().Exists(name, AssetKind::Picture)) AddOnce(to, std::string(name));
        return;
    }
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos || slash == 0) return;
    // "Hud/star" checks for Atlases/Hud.json but adds Atlases/Hud.png, the picture to decode.
    // Names with no slash, or starting with one, were dropped above.
    const std::string atlas = "Atlases/" + std::string(name.substr(0, slash));
    if (Assets::Instance().Exists(atlas + ".json")) AddOnce(to, atlas + ".png");
}

// A rig's pieces are the pictures beside its file.
void AddRig(std::vector<std::string>& to, std::string_view rigPath) {
    const size_t slash = rigPath.rfind('/');
    if (slash == std::string_view::npos) return;
    const std::string folder(rigPath.substr(0, slash));
    // The listing needs the resolved location, while the paths added keep the package folder.
    const std::string file = Assets::Instance().Resolve(folder);
    if (file.empty()) return;
    for (const std::string& piece : PackageFiles::ListFiles(file))
        if (piece.ends_with(".png") && piece.find('/') == std::string::npos) AddOnce(to, folder + "/" + piece);
}

// Atlases are written premultiplied; loose pictures and rig pieces are straight alpha.
bool IsAtlas(std::string_view path) { return path.starts_with("Atlases/"); }

} // namespace

std::vector<std::string> ScenePictures::NamedBy(std::string_view text) {
    std::vector<std::string> paths;
    for (size_t open = text.find('"'); open != std::string_view::npos; open = text.find('"', open + 1)) {
        const size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view value = text.substr(open + 1, close - open - 1);
        // The attribute text ends with the opening quote, so the comparison covers the characters
        // up to and including it. The size check keeps the start from wrapping below zero.
        const bool rig = open + 1 >= kRigAttribute.size() && text.substr(open + 1 - kRigAttribute.size(), kRigAttribute.size()) == kRigAttribute;
        if (rig) AddRig(paths, value);
        else if (!value.empty() && value.find_first_of(" <>=") == std::string_view::npos) AddSpriteName(paths, value);
        // Moves past the closing quote, which would otherwise be taken as the opening of the next
        // value.
        open = close;
    }
    return paths;
}

bool ScenePictures::PrepareScene(std::string_view sceneName) {
    const std::string templateName = TemplateScene::TemplateOf(sceneName);
    if (templateName.empty()) return false;
    const auto text = PackageFiles::Read(TemplateLibrary::Instance().Root() + "/" + templateName + ".xml");
    if (!text) return false;
    for (const std::string& path : NamedBy(*text)) Assets::Instance().PreparePicture(path, IsAtlas(path));
    // Counts every picture still being decoded, including ones requested elsewhere, so true does
    // not mean this scene started any.
    return Preparing();
}

void ScenePictures::PrepareConfigured() {
    const std::string list = GameEntry::Config().GetString(kConfiguredKey, "");
    for (size_t start = 0; start < list.size();) {
        // The last entry has no separator, so npos is cut to the list's size. For "a;;b" the
        // entries are a, an empty one that is skipped, and b.
        const size_t end = std::min(list.find(';', start), list.size());
        const std::string_view path = std::string_view(list).substr(start, end - start);
        if (end > start) Assets::Instance().PreparePicture(path, IsAtlas(path));
        start = end + 1;
    }
}

bool ScenePictures::Preparing() { return Assets::Instance().PreparingCount() > 0; }

} // namespace brindle
