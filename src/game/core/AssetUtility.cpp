/*
 * Builds package paths from short names and loads sprites, templates and file bytes through the
 * asset layer. Loads by id first ask AssetTable for the folder and name, and an unknown id ends
 * there. Sprites are looked for among the atlas frames before a loose picture is tried, whereas
 * templates go straight to Assets. Nothing is cached here.
 */
#include "game/core/AssetUtility.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"

#include "game/core/AssetManager.h"
#include "game/core/AssetTable.h"

#include "engine/asset/Assets.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"

#include <map>

namespace brindle {

namespace {

// Reserves the full length first, so the appends need no further allocation; parts left out are
// empty and add nothing.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size() + d.size());
    return out.append(a).append(b).append(c).append(d);
}

// The path builders below end here, so the root is put in front in one place.
std::string Art(std::string_view rest) { return Join(AssetUtility::ArtRoot, rest); }

// Whether the advert-strategy activity puts the player in an advert country; with no strategy
// registered, no country is one.
bool IsAdCountry() {
    // The strategy pointer is null while none is registered, so it is tested before use.
    const ADStrategyActivity* strategy = ActivityManager::ADStrategy();
    return strategy && strategy->IsAdCountry();
}

// A loaded sprite keeps its pivot; a texture becomes a sprite with the asked pivot.
SpritePtr WithPivot(const SpritePtr& sprite, Vec2 pivot) {
    // Works on a copy, leaving the pivot of the given sprite as it was. Null passes straight
    // through, so the caller need not test first.
    if (!sprite) return nullptr;
    auto copy = std::make_shared<Sprite>(*sprite);
    copy->pivot = pivot;
    return copy;
}

} // namespace

// For example, "Item" gives "DataTables/Item.bytes" under the art root when read from bytes, and
// "DataTables/Item.txt" otherwise.
std::string AssetUtility::GetDataTableAsset(std::string_view n, bool fromBytes) { return Art(Join("DataTables/", n, ".", fromBytes ? "bytes" : "txt")); }
// Shares the folder of the data tables, but its text form is csv.
std::string AssetUtility::GetConfigAsset(std::string_view n, bool fromBytes) { return Art(Join("DataTables/", n, ".", fromBytes ? "bytes" : "csv")); }
std::string AssetUtility::GetDictionaryAsset(std::string_view n, bool fromBytes) {
    return Art(Join("Localization/", n, ".", fromBytes ? "bytes" : "csv"));
}
std::string AssetUtility::GetAssetTable(std::string_view n) { return Art(Join("DataTables/", n, ".xml")); }
std::string AssetUtility::GetSceneAsset(std::string_view n) { return Art(Join("Scenes/", n, ".scene")); }
std::string AssetUtility::GetUIPrefab(std::string_view n) { return Art(Join("UIArt/Prefabs/UI/", n, ".prefab")); }
std::string AssetUtility::GetFontAsset(std::string_view n) { return Art(Join("Fonts/", n, ".otf")); }
std::string AssetUtility::GetShaderAsset(std::string_view n) { return Art(Join("Shader/", n, ".shader")); }
std::string AssetUtility::GetAsset(std::string_view shortPath) { return Art(shortPath); }
std::string AssetUtility::GetAtlasAsset(std::string_view atlasName) { return Art(Join("Atlases/", atlasName, ".json")); }

SpritePtr AssetUtility::LoadSpriteSync(std::string_view path, Vec2 pivot) {
    // The frame of the folder's atlas, from the atlases templates read too: a sprite set by code
    // shares its texture (and so its draw batch) with the same atlas's sprites set by templates.
    const size_t slash = path.rfind('/');
    // A path without a folder names no atlas and goes straight to the loose picture.
    if (slash != std::string_view::npos) {
        const std::string_view folder = path.substr(0, slash);
        // The atlas is the last folder alone: "UI/Shop/btn" asks for the frame "Shop/btn", and
        // "Shop/btn" asks for the same one, since a folder without a slash is taken whole.
        const std::string_view atlasName = folder.substr(folder.rfind('/') == std::string_view::npos ? 0 : folder.rfind('/') + 1);
        const std::string_view name = path.substr(slash + 1);
        if (const std::string frame = Join(atlasName, "/", name); Sprites::Exists(frame)) {
            // Named by its frame, as code that asks by path has always read it.
            auto sprite = std::make_shared<Sprite>(*Sprites::Find(frame));
            // The name loses its atlas prefix, "Shop/btn" becoming "btn". The sprite was copied
            // above because renaming the found one would change it for its other users.
            sprite->name = std::string(name);
            return sprite;
        }
    }
    // Else a loose picture.
    const std::string picture = GetAsset(Join(path, ".png"));
    // Tested before loading, so a missing picture answers none instead of reaching LoadTexture.
    if (!Assets::Instance().Exists(picture, AssetKind::Picture)) return nullptr;
    return WithPivot(AssetManager::ChangeTexture2DToSprite(Assets::Instance().LoadTexture(picture)), pivot);
}

SpritePtr AssetUtility::LoadSpriteSync(int assetId, Vec2 pivot) {
    const auto info = AssetTable::AssetInfoByAssetID(assetId);
    if (!info) return nullptr;
    return LoadSpriteSync(info->ResourceDir() + "/" + info->NameWithoutExtension(), pivot);
}

// A slash inside the icon name changes the atlas: "gems/red" is looked up as frame "gems/red", not
// in "Item".
SpritePtr AssetUtility::LoadItemSprite(std::string_view iconName, Vec2 pivot) { return LoadSpriteSync(Join("UIArt/Sprites/Item/", iconName), pivot); }

namespace {
// Templates are read by their folder and name, without the ".prefab" of the asset table.
std::string TemplatePath(const AssetInfo& info) {
    // An empty folder must not add a slash, or the path would start with one.
    return info.ResourceDir().empty() ? info.NameWithoutExtension() : info.ResourceDir() + "/" + info.NameWithoutExtension();
}
} // namespace

// Unlike the asynchronous load by id, an unknown id is not logged here.
AssetUtility::TemplatePtr AssetUtility::LoadGameobjecSync(int assetId) {
    const auto info = AssetTable::AssetInfoByAssetID(assetId);
    if (!info) return nullptr;
    return Assets::Instance().LoadTemplate(TemplatePath(*info));
}

AssetUtility::TemplatePtr AssetUtility::LoadGameobjecSync(std::string_view path) { return Assets::Instance().LoadTemplate(GetAsset(path)); }

// For an unknown id onfail runs before this method returns, so the caller's state must be ready
// for it before the call. Either callback may be empty.
void AssetUtility::LoadGameObjectAsync(int assetId, std::function<void(TemplatePtr)> onSuccess, std::function<void()> onfail) {
    const auto info = AssetTable::AssetInfoByAssetID(assetId);
    if (!info) {
        Log::Error(" assetId 资源加载失败！{}", assetId);
        if (onfail) onfail();
        return;
    }
    // The callbacks are captured by value because the load can finish after this method has
    // returned. A null asset is the sign of failure; the accompanying text is ignored.
    Assets::Instance().LoadTemplateAsync(TemplatePath(*info), nullptr, [onSuccess, onfail](TemplatePtr asset, const std::string&) {
        if (asset) {
            if (onSuccess) onSuccess(std::move(asset));
        } else if (onfail) {
            onfail();
        }
    });
}

void AssetUtility::LoadGameObjectAsync(std::string_view path, std::function<void(TemplatePtr)> onSuccess, std::function<void()> onfail) {
    Assets::Instance().LoadTemplateAsync(GetAsset(Join(path, ".prefab")), nullptr, [onSuccess, onfail](TemplatePtr asset, const std::string&) {
        if (asset) {
            if (onSuccess) onSuccess(std::move(asset));
        } else if (onfail) {
            onfail();
        }
    });
}

// Level 12 of "Normal" gives the tail "Normal/12.json". In an advert country it is tried under
// PuzzleLevels_AD first, so a level without an advert version falls back to the common one. That
// last path is returned unchecked; LoadJsonModel deals with a file that is not there.
std::string AssetUtility::PuzzleLevelPath(int levelId, std::string_view modeName) {
    const std::string tail = Join(modeName, "/", std::to_string(levelId), ".json");
    if (IsAdCountry()) {
        const std::string advert = GetAsset(Join("PuzzleLevels_AD/", tail));
        if (Assets::Instance().Exists(advert)) return advert;
    }
    return GetAsset(Join("PuzzleLevels/", tail));
}

// Null stands for a missing file, which LoadJsonModel answers the same way as an empty one.
std::shared_ptr<const std::string> AssetUtility::ReadIfPresent(const std::string& path) {
    if (!Assets::Instance().Exists(path)) return nullptr;
    return Assets::Instance().LoadBytes(path);
}

} // namespace brindle
