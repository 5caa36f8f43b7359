#include "engine/fx/FxTextures.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace brindle {

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}
} // namespace

std::shared_ptr<Texture> FxTextures::Get(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // A missing picture is remembered as null, so it is reported once and not looked for each frame.
    std::shared_ptr<Texture> texture;
    const std::string base = Assets::Instance().Resolve(path);   // empty for an unsafe path
    bool found = false;
    for (const char* ext : {".png", ".jpg", ""}) {
        if (base.empty() || !PackageFiles::Exists(base + ext)) continue;
        texture = Texture::Load(base + ext);   // logs when the file is not a picture
        found = true;
        break;
    }
    if (!found) Log::Error("effect picture '{}' is not in the package", path);
    cache.emplace(std::string(path), texture);
    return texture;
}

void FxTextures::Clear() { Cache().clear(); }

} // namespace brindle
