#include "game/core/boot/ResourceExtension.h"

#include "game/core/AssetTable.h"

#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

std::string ResourceExtension::PathOf(int32_t assetId) {
    const auto info = AssetTable::AssetInfoByAssetID(assetId);
    return info ? info->ProjectPath() : std::string();
}

bool ResourceExtension::HasAsset(int32_t assetId) {
    const std::string path = PathOf(assetId);
    return !path.empty() && GameFramework::Instance().Resource().HasAsset(path);
}

void ResourceExtension::LoadAsset(int32_t assetId, AssetKind kind, LoadAssetCallbacks callbacks, UserData userData) {
    const std::string path = PathOf(assetId);
    if (path.empty()) return;
    GameFramework::Instance().Resource().LoadAsset(path, kind, std::move(callbacks), std::move(userData));
}

std::shared_ptr<const std::string> ResourceExtension::LoadBinary(std::string_view binaryAssetName) {
    auto bytes = GameFramework::Instance().Resource().LoadBytesNow(binaryAssetName);
    if (!bytes) throw ResourceError(fmt::format("Can not load binary '{}' which is not exist.", binaryAssetName));
    return bytes;
}

bool ResourceExtension::UnloadResources(std::string_view resourcesName) {
    ResourceComponent& resources = GameFramework::Instance().Resource();
    if (!resources.IsHeld(resourcesName)) return false;
    resources.UnloadAsset(resourcesName);
    return true;
}

} // namespace brindle
