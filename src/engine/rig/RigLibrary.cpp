/*
 * Caches parsed rigs by package path. Get answers from the map when it can; otherwise it loads the
 * text, parses it, logs the faults, adds pictures and only then stores the rig. Failures are not
 * stored, so a later Get of the same path tries again.
 */
#include "engine/rig/RigLibrary.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/rig/RigAtlas.h"
#include "engine/rig/RigLoader.h"

#include <filesystem>
#include <map>
#include <string>

namespace brindle {

namespace {

// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, RigDataPtr, std::less<>>& Loaded() {
    static std::map<std::string, RigDataPtr, std::less<>> rigs;
    return rigs;
}

// Whether any picture the rig's skins name lies in the folder.
bool AnyPicture(const RigData& data, const std::string& folder) {
    for (const auto& skin : data.skins)
        for (const auto& e : skin->Entries())
            if (PackageFiles::Exists(folder + "/" + e.attachment->picture + ".png")) return true;
    return false;
}

} // namespace

RigDataPtr RigLibrary::Get(std::string_view path) {
    if (auto it = Loaded().find(path); it != Loaded().end()) return it->second;
    const auto text = Assets::Instance().LoadText(path);
    if (!text) return nullptr;   // logged by the asset layer
    std::vector<std::string> errors;
    std::shared_ptr<RigData> data = RigLoader::Parse(*text, path, errors);
    for (const auto& e : errors) Log::Error("{}", e);
    if (!data) return nullptr;

    const std::string folder = std::filesystem::path(Assets::Instance().Resolve(path)).parent_path().string();
    if (AnyPicture(*data, folder)) RigAtlas::Load(*data, folder);
    else Log::Warning("Rig '{}' has no pictures in {}: it plays but draws nothing", data->name, folder);

    // RigAtlas::Load needs the rig writable, so it becomes shared and const only after that step.
    RigDataPtr shared = std::move(data);
    Loaded().emplace(std::string(path), shared);
    return shared;
}

void RigLibrary::Clear() { Loaded().clear(); }

} // namespace brindle
