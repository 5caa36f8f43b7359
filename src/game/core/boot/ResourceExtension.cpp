/*
 * Turns asset ids and paths into loads through the framework's resource component and hands the
 * chapter update's calls on to ResourcePacks. Ids go through AddressOf, which settles both the
 * lookup path and the template question, so HasAsset, LoadAsset and PathOf agree. PackMode() needs
 * initialized packs, which InitPackMode provides; until then loads skip the pack checks, while the
 * update calls ask only for the AssetPack load mode. LoadBinary and PreLoadResidentBundle throw on
 * failure, whereas LoadAssetSync by path logs and returns null.
 */
#include "game/core/boot/ResourceExtension.h"

#include "game/core/AssetTable.h"

#include "framework/GameFramework.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PackageFiles.h"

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
    // An unknown id yields an empty path, the one sign of failure, so callers test the path before
    // they use it.
    if (!info) return {};
    // Without a resource directory the bare name is used, which keeps the lookup name from
    // starting with a slash.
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
    // No callback runs for an unknown id, so a caller that waits for an answer has to ask HasAsset
    // first.
    if (address.path.empty()) return;
    // A template stays a template whatever the caller asked for: its bytes are not the asset. Any
    // other entry asked for as a template (a guide tree in the preload's queue) is read as bytes.
    const AssetKind served = address.kind == AssetKind::Template ? AssetKind::Template
                                                                 : (kind == AssetKind::Template ? AssetKind::Bytes : kind);
    GameFramework::Instance().Resource().LoadAsset(address.path, served, std::move(callbacks), std::move(userData));
}

std::shared_ptr<const std::string> ResourceExtension::LoadBinary(std::string_view binaryAssetName) {
    // The pack checks come before the read so that each cause gets its own message: an asset in no
    // registered pack, a pack that is not ready, and a pack of another load type. Outside pack
    // mode only the read itself can fail.
    if (PackMode()) {
        ResourcePacks& packs = ResourcePacks::Instance();
        const std::string pack = packs.PackOf(binaryAssetName);
        const packs::PackRecord* record = pack.empty() ? nullptr : packs.Registered(pack);
        if (!record) throw ResourceError(fmt::format("Can not load binary '{}' which is not exist.", binaryAssetName));
        if (!packs.ResourceIsReady(pack)) throw ResourceError(fmt::format("Can not load binary '{}' which is not ready.", binaryAssetName));
        if (record->loadType != packs::LoadType::Binary)
            throw ResourceError(fmt::format("Can not load binary '{}' which is not a binary asset.", binaryAssetName));
    }
    auto bytes = GameFramework::Instance().Resource().LoadBytesNow(binaryAssetName);
    if (!bytes) throw ResourceError(fmt::format("Can not load binary '{}' which is not exist.", binaryAssetName));
    return bytes;
}

std::shared_ptr<const std::string> ResourceExtension::LoadAssetSync(std::string_view assetName) {
    if (PackMode() && !ResourcePacks::Instance().HasAsset(assetName)) {
        Log::Error("Can not load asset '{}'.", assetName);
        return nullptr;
    }
    if (PackMode()) {
        // A binary pack is refused here because its assets belong to LoadBinary, which in turn
        // accepts no other load type. A pack without a record is not refused at this point; the
        // read below decides.
        const packs::PackRecord* record = ResourcePacks::Instance().Registered(ResourcePacks::Instance().PackOf(assetName));
        if (record && record->loadType == packs::LoadType::Binary) {
            Log::Error("Can not load asset '{}' which is a binary asset.", assetName);
            return nullptr;
        }
    }
    auto bytes = GameFramework::Instance().Resource().LoadBytesNow(assetName);
    if (!bytes) Log::Error("cant find Asset, path={}", assetName);
    return bytes;
}

std::shared_ptr<const std::string> ResourceExtension::LoadAssetSync(int32_t assetId) {
    const AssetAddress address = AddressOf(assetId);
    // An unknown id returns null without a log line, unlike a failed load by path.
    if (address.path.empty()) return nullptr;
    return LoadAssetSync(address.path);
}

void ResourceExtension::PreLoadResidentBundle(std::string_view assetName) {
    // The name is not checked outside pack mode, so a wrong path raises an error only over packs.
    if (!PackMode()) return;   // the compiled folder has every asset at hand
    ResourcePacks& packs = ResourcePacks::Instance();
    const std::string pack = packs.PackOf(assetName);
    if (pack.empty()) throw ResourceError(fmt::format("cant find Asset, path={}", assetName));
    // Readiness is tested before MakeResident, so a pack that is not ready is reported as such and
    // not as a missing resource.
    if (!packs.ResourceIsReady(pack)) throw ResourceError(fmt::format("Can not load asset '{}'.", assetName));
    if (!packs.MakeResident(pack)) throw ResourceError(fmt::format("cant find Resources, path={} assetPath={}", pack, assetName));
}

int32_t ResourceExtension::GetLastVersionInfo() {
    if (!PackMode()) return 0;
    // In pack mode an empty read-write path is an error, not a 0, so a caller can tell a missing
    // set-up from a version of 0.
    if (ResourcePacks::Instance().ReadWritePath().empty()) throw ResourceError("Read-write path is invalid.");
    return ResourcePacks::Instance().LastInternalResourceVersion();
}

// The load mode alone is not enough: until the packs are initialized, loads must not consult them
// and go straight to the resource component.
bool ResourceExtension::PackMode() {
    return GameFramework::Instance().Base().GetResourceLoadMode() == ResourceLoadMode::AssetPack && ResourcePacks::Instance().Initialized();
}

bool ResourceExtension::InitPackMode(const std::string& store) {
    ResourcePacks& packs = ResourcePacks::Instance();
    // Both paths have to be set before InitResources, which starts from them.
    packs.SetReadOnlyPath(store);
    packs.SetReadWritePath(DataFolder::File("packs"));
    // Failure returns before the package root and the file source are switched, so Assets and
    // PackageFiles keep what they had. The two paths set above stay set.
    if (!packs.InitResources()) return false;
    Assets::Instance().SetPackageRoot(store);
    // The source is registered under the root as Assets reports it, so this must follow
    // SetPackageRoot. The callbacks hold no state and go to the ResourcePacks singleton on each
    // call.
    PackageFiles::SetSource(Assets::Instance().PackageRoot(),
                            {[](std::string_view path) { return ResourcePacks::Instance().HasAsset(path); },
                             [](std::string_view path) { return ResourcePacks::Instance().ReadAsset(path); },
                             [] { return ResourcePacks::Instance().AssetPaths(); }});
    return true;
}

namespace {

// This is looser than PackMode(): it tests the load mode only, so passing it does not mean that
// the packs are initialized.
void RequirePacks() {
    if (GameFramework::Instance().Base().GetResourceLoadMode() != ResourceLoadMode::AssetPack)
        throw ResourceError("Chapter updates are not implemented in this resource load mode.");
}

} // namespace

void ResourceExtension::SetResourcesFiltrate(std::vector<std::string> stageResources, std::vector<std::string> filterPassStage) {
    RequirePacks();
    ResourcePacks::Instance().SetFilter(std::move(stageResources), std::move(filterPassStage));
}

void ResourceExtension::CheckResourcesHotBoot(CheckCallback callback) {
    RequirePacks();
    ResourcePacks::Instance().CheckResourcesHotBoot(callback);
}

void ResourceExtension::CheckErrResources(std::string_view errRes, CheckCallback callback) {
    RequirePacks();
    ResourcePacks::Instance().CheckErrResources(errRes, callback);
}

bool ResourceExtension::ResourceIsReady(std::string_view bundleName) {
    RequirePacks();
    return ResourcePacks::Instance().ResourceIsReady(bundleName);
}

void ResourceExtension::ResetResourcesStatus() {
    RequirePacks();
    ResourcePacks::Instance().Reset();
}

bool ResourceExtension::UnloadResources(std::string_view resourcesName) {
    if (PackMode()) return ResourcePacks::Instance().Unload(resourcesName);
    ResourceComponent& resources = GameFramework::Instance().Resource();
    // Outside pack mode the result tells whether the resource was held at the time of the call;
    // one that is not held is left alone.
    if (!resources.IsHeld(resourcesName)) return false;
    resources.UnloadAsset(resourcesName);
    return true;
}

} // namespace brindle
