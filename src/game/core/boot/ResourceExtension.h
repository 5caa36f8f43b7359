// One facade for the game's loads through the framework's resource component: by project path
// or by an asset-table id, asynchronously or at once, binaries read whole, and the unloading of
// one resource. The game runs over the compiled content folder (the framework's editor mode);
// packs, their checks and repairs come with content updates.
#pragma once
#include "framework/ResourceComponent.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brindle {

class ResourceError : public std::runtime_error {
public:
    explicit ResourceError(const std::string& what) : std::runtime_error(what) {}
};

class ResourceExtension {
public:
    static constexpr int DefaultPriority = 0;

    // Whether the asset of the id's path exists; false for an unknown id.
    static bool HasAsset(int32_t assetId);
    // Loads the id's asset; nothing for an unknown id.
    static void LoadAsset(int32_t assetId, AssetKind kind, LoadAssetCallbacks callbacks, UserData userData = {});
    // The whole bytes of a binary asset, read now. A missing asset throws ResourceError.
    static std::shared_ptr<const std::string> LoadBinary(std::string_view binaryAssetName);
    // Keeps a resource loaded for the run. PENDING(core): resident packs; over the compiled
    // folder every asset is at hand already.
    static void PreLoadResidentBundle(std::string_view assetName) {}
    // Releases one loaded resource; true when it was held and is now released.
    static bool UnloadResources(std::string_view resourcesName);
    // The internal resource version of the downloaded version list; 0 without one.
    static int32_t GetLastVersionInfo() { return 0; }
    // The path the resource component knows an asset id by (a template's compiled name, else the
    // project path), or empty.
    static std::string PathOf(int32_t assetId);
};

} // namespace brindle
