// The one place that turns short names into asset paths under the package root (design tables,
// configuration, dictionaries, the asset table, scenes, templates, fonts), and the loaders the
// features call by path or by asset id: sprites, templates at once or over frames, and the JSON
// files of levels, merge boards and makeover tasks.
//
// Interface sprites live in atlases: "UIArt/Sprites/Store/btn" is the frame "btn" of the atlas
// "Store" (Atlases/Store.json, packed from the folder of that name). A path whose atlas lacks the
// frame falls back to a loose picture at the path plus ".png".
#pragma once

#include "game/core/GameJsonHelper.h"

#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/math/Math.h"
#include "engine/render/Graphic.h"
#include "engine/render/SpriteAtlas.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace brindle {

class Node;

class AssetUtility {
public:
    using TemplatePtr = std::shared_ptr<const Template>;

    // Where the art lives inside the package; every format below puts its folder right after it.
    static constexpr std::string_view ArtRoot = "";

    static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
    static std::string GetConfigAsset(std::string_view assetName, bool fromBytes);
    static std::string GetDictionaryAsset(std::string_view assetName, bool fromBytes);
    static std::string GetAssetTable(std::string_view assetName);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetUIPrefab(std::string_view assetName);
    static std::string GetFontAsset(std::string_view assetName);
    static std::string GetShaderAsset(std::string_view assetName);
    static std::string GetAsset(std::string_view assetShortPath);
    // The atlas file of an atlas name.
    static std::string GetAtlasAsset(std::string_view atlasName);

    // A sprite keeps its own pivot; a loose picture becomes a sprite with `pivot`. None when missing.
    static SpritePtr LoadSpriteSync(std::string_view path, Vec2 pivot);
    static SpritePtr LoadSpriteSync(int assetId, Vec2 pivot);
    static SpritePtr LoadItemSprite(std::string_view iconName, Vec2 pivot);

    static TemplatePtr LoadGameobjecSync(int assetId);
    static TemplatePtr LoadGameobjecSync(std::string_view path);
    // Over frames. An id the asset table does not know logs the id and fails.
    static void LoadGameObjectAsync(int assetId, std::function<void(TemplatePtr)> onSuccess, std::function<void()> onfail);
    static void LoadGameObjectAsync(std::string_view path, std::function<void(TemplatePtr)> onSuccess, std::function<void()> onfail);

    // The JSON files. Each answers none when the file is missing or empty, and when its text does
    // not parse, which is logged with the file's path.
    template <class MergeLevel> static std::shared_ptr<const MergeLevel> LoadlMergeLevel(std::string_view configName) {
        return LoadJsonModel<MergeLevel>(GetAsset("MergeMap/" + std::string(configName) + ".json"));
    }
    // `modeName` is the match-3 mode's name ("Normal", "PVP", "CoOp", "HighScore", "Rush").
    template <class PuzzleLevel> static std::shared_ptr<const PuzzleLevel> LoadPuzzleLevelConfig(int levelId, std::string_view modeName) {
        return LoadJsonModel<PuzzleLevel>(PuzzleLevelPath(levelId, modeName));
    }
    template <class TaskModel> static std::shared_ptr<const TaskModel> LoadTaskData(std::string_view jsonPath) {
        if (jsonPath.empty()) return nullptr;
        return LoadJsonModel<TaskModel>(GetAsset(jsonPath));
    }
    static std::string PuzzleLevelPath(int levelId, std::string_view modeName);

    template <class Model> static std::shared_ptr<const Model> LoadJsonModel(const std::string& path) {
        const std::shared_ptr<const std::string> text = ReadIfPresent(path);
        if (!text || text->empty()) return nullptr;
        try {
            auto model = GameJsonHelper::ToObject<Model>(text.get());
            return model ? std::make_shared<const Model>(std::move(*model)) : nullptr;
        } catch (const std::exception& e) {
            Log::Error("Cannot read '{}': {}", path, e.what());
            return nullptr;
        }
    }

private:
    static std::shared_ptr<const std::string> ReadIfPresent(const std::string& path);
};

// Questions about the template an object was made from; the game keeps no such link, so each
// answers none, empty text or 0.
class PrefabUtils {
public:
    static const Template* GetPrefabFromObject(const Node*) { return nullptr; }
    static std::string GetPrefabGUIDFromObject(const Node*) { return {}; }
    static int GetPrefabAssetIdFromObject(const Node*) { return 0; }
};

} // namespace brindle
