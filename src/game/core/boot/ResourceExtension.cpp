#include "game/core/boot/ResourceExtension.h"

#include "game/core/AssetTable.h"

#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

namespace {

// Where the resource component finds an id's asset. Templates are compiled without their
// extension ("ui/forms/GlobalToast#10001"), so a prefab entry is looked up under that name as a
// template; any other entry by its project path.
struct AssetAddress {
    std::string path;
    AssetKind kind = AssetKind::Bytes;
};

AssetAddress AddressOf(int32_t assetId) {
    const auto info = AssetTable::AssetInfoByAssetID(assetId);
    if (!info) return {};
    if (info->Extension() == "prefab")
        return {info->ResourceDir().empty() ? info->NameWithoutExtension()
                                            : info->ResourceDir() + "/" + info->NameWithoutExtension(),
                AssetKind::Template};
    return {info->ProjectPath(), AssetKind::Bytes};
}

} // namespace

std::string ResourceExtension::PathOf(int32_t assetId) { return AddressOf(assetId).path; }

bool ResourceExtension::HasAsset(int32_t assetId) {
    const AssetAddress address = AddressOf(assetId);
    return !address.path.empty() && GameFramework::Instance().Resource().HasAsset(address.path, address.kind);
}

void ResourceExtension::LoadAsset(int32_t assetId, AssetKind kind, LoadAssetCallbacks callbacks, UserData userData) {
    const AssetAddress address = AddressOf(assetId);
    if (address.path.empty()) return;
    // A template stays a template whatever the caller asked for: its bytes are not the asset. Any
    // other entry asked for as a template (a guide tree in the preload's queue) is read as bytes.
    const AssetKind served = address.kind == AssetKind::Template ? AssetKind::Template
                                                                 : (kind == AssetKind::Template ? AssetKind::Bytes : kind);
    GameFramework::Instance().Resource().LoadAsset(address.path, served, std::move(callbacks), std::move(userData));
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
