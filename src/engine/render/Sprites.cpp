/*
 * Resolves content names to sprites and keeps the results in one cache for the whole process. Find
 * and Exists look there first, then call Resolve, which picks a source by the name's prefix and
 * gets atlases through FindAtlas. The cache has no lock, so calls must not overlap across threads.
 */
#include "engine/render/Sprites.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <set>

namespace brindle {

namespace {

// The transparent comparators let a string_view be looked up without building a string.
struct Cache {
    std::map<std::string, SpriteAtlasPtr, std::less<>> atlases;   // null: tried and missing
    std::map<std::string, SpritePtr, std::less<>> sprites;
    std::set<std::string, std::less<>> reported;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

SpriteAtlasPtr FindAtlas(std::string_view atlasName) {
    auto& cache = TheCache();
    if (auto it = cache.atlases.find(atlasName); it != cache.atlases.end()) return it->second;
    const std::string path = Assets::Instance().Resolve("Atlases/" + std::string(atlasName) + ".json");
    SpriteAtlasPtr atlas;
    std::error_code ec;
    if (!path.empty() && PackageFiles::Exists(path)) atlas = SpriteAtlas::Load(path);
    // Null is stored too, so a missing or unreadable atlas is tried once and not again until
    // Clear.
    cache.atlases.emplace(std::string(atlasName), atlas);
    return atlas;
}

// The same sprite under the name it was asked by, so that a field written back as text
// reads the same name again.
SpritePtr Named(const SpritePtr& sprite, std::string_view name) {
    if (!sprite || sprite->name == name) return sprite;
    // The atlas's own sprite is shared and found by its short name, so it is copied, not renamed.
    // Asking for "General/btn_mint" gives a copy of "btn_mint" with the full name and the same
    // texture.
    auto copy = std::make_shared<Sprite>(*sprite);
    copy->name = std::string(name);
    return copy;
}

SpritePtr Resolve(std::string_view name) {
    if (name.starts_with("emoji:")) {
        if (auto atlas = FindAtlas("Emoji")) return Named(atlas->Find(name.substr(6)), name);
        return nullptr;
    }
    if (name.starts_with("Art/")) {
        const std::string file = Assets::Instance().Resolve(std::string(name) + (name.ends_with(".png") ? "" : ".png"));
        std::error_code ec;
        if (file.empty() || !PackageFiles::Exists(file)) return nullptr;
        TexturePtr texture = Texture::Load(file);
        if (!texture) return nullptr;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::string(name);
        sprite->texture = texture;
        sprite->pixelRect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        return sprite;
    }
    // Only the first slash splits, so a frame name may hold more: "UI/icons/star" is frame
    // "icons/star" of atlas "UI". "Art/" is tested earlier because it would match here too.
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return nullptr;
    if (auto atlas = FindAtlas(name.substr(0, slash))) return Named(atlas->Find(name.substr(slash + 1)), name);
    return nullptr;
}

} // namespace

namespace Sprites {

SpritePtr Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& cache = TheCache();
    if (auto it = cache.sprites.find(name); it != cache.sprites.end()) return it->second;
    SpritePtr sprite = Resolve(name);
    if (!sprite) {
        // The insertion succeeds only the first time, which limits the log to one line per name;
        // the miss itself is not cached, so the name is resolved again on the next call.
        if (cache.reported.emplace(name).second) Log::Error("no sprite named '{}'", name);
        return nullptr;
    }
    cache.sprites.emplace(std::string(name), sprite);
    return sprite;
}

bool Exists(std::string_view name) {
    if (name.empty()) return false;
    if (TheCache().sprites.contains(name)) return true;
    if (SpritePtr sprite = Resolve(name)) {
        // Kept so that a Find straight after, as a sprite field does, is a plain lookup.
        TheCache().sprites.emplace(std::string(name), sprite);
        return true;
    }
    return false;
}

// Sprites held elsewhere live on through their shared pointers; the reported names go as well, so
// a name still missing is logged again.
void Clear() { TheCache() = Cache{}; }

} // namespace Sprites

} // namespace brindle
