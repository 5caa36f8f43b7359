// One facade for the game's loads through the framework's resource component: by project path
// or by an asset-table id, asynchronously or at once, binaries read whole, and the unloading of
// one resource. Over content packs (the AssetPack load mode) it also carries what the chapter-wise
// update adds to the resource manager: the chapter filter, the quick re-check, the repair check
// for one damaged pack, the full reset and resident packs. In the editor load mode (the compiled
// content folder) those raise ResourceError: there is nothing to update.
#pragma once
#include "framework/ResourceComponent.h"

#include "engine/asset/ResourcePacks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class ResourceError : public std::runtime_error {
public:
    explicit ResourceError(const std::string& what) : std::runtime_error(what) {}
};

class ResourceExtension {
public:
    static constexpr int DefaultPriority = 0;
    using CheckCallback = std::function<void(const PackCheckResult& result)>;

    // Whether the game reads its content from packs.
    static bool PackMode();
    // Starts reading the content from the packs of the read-only store at `store` (also the
    // package root) with downloads going to the data folder's "packs"; false when the store has no
    // readable list.
    static bool InitPackMode(const std::string& store);

    // Whether the asset of the id's path exists; false for an unknown id.
    static bool HasAsset(int32_t assetId);
    // Loads the id's asset; nothing for an unknown id.
    static void LoadAsset(int32_t assetId, AssetKind kind, LoadAssetCallbacks callbacks, UserData userData = {});
    // The whole bytes of a binary asset, read now. A missing asset throws ResourceError; over
    // packs so does one whose pack is not ready or not a binary pack.
    static std::shared_ptr<const std::string> LoadBinary(std::string_view binaryAssetName);
    // The bytes of an asset read now, or null with the failure logged.
    static std::shared_ptr<const std::string> LoadAssetSync(std::string_view assetName);
    static std::shared_ptr<const std::string> LoadAssetSync(int32_t assetId);
    // Keeps the pack holding the asset loaded for the run; throws ResourceError when it cannot.
    static void PreLoadResidentBundle(std::string_view assetName);
    // Releases one loaded resource when nobody uses it; true when it was released.
    static bool UnloadResources(std::string_view resourcesName);
    // The internal resource version of the downloaded version list; 0 without one.
    static int32_t GetLastVersionInfo();
    // The path the resource component knows an asset id by (a template's compiled name, else the
    // project path), or empty.
    static std::string PathOf(int32_t assetId);

    // ---- The chapter-wise update (packs only) ------------------------------------------------
    static void SetResourcesFiltrate(std::vector<std::string> stageResources, std::vector<std::string> filterPassStage);
    static void CheckResourcesHotBoot(CheckCallback callback);
    static void CheckErrResources(std::string_view errRes, CheckCallback callback);
    static bool ResourceIsReady(std::string_view bundleName);
    static void ResetResourcesStatus();
};

} // namespace brindle
