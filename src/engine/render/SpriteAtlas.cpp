/*
 * Turns an atlas's JSON and its picture into sprites that share one texture. Load reads the file,
 * parses it to learn the picture's name, loads that picture from beside it, then hands the same
 * text to FromJson, which parses it again and builds the sprites. A bad document or picture gives
 * null, while a bad frame is logged and skipped so the rest still load. Find also serves during
 * the build, to keep the first of two frames with one name.
 */
#include "engine/render/SpriteAtlas.h"
#include "engine/io/PackageFiles.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace brindle {

namespace {

using Json = nlohmann::json;

// Reads [a, b, c, d] (or [a, b] into x, y) of numbers; false when the shape is wrong.
template <size_t N>
bool ReadNumbers(const Json& frame, const char* key, float (&out)[N], bool required) {
    // An absent optional key counts as success and leaves the array untouched, so the caller's
    // initial values act as the defaults.
    if (!frame.contains(key)) return !required;
    const Json& v = frame[key];
    if (!v.is_array() || v.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

} // namespace

SpriteAtlasPtr SpriteAtlas::FromJson(std::string_view text, TexturePtr texture, std::string_view sourceName) {
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("frames") || !doc["frames"].is_array()) {
        Log::Error("Atlas '{}' is not an atlas file (an object with a \"frames\" list)", sourceName);
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->m_texture = std::move(texture);
    const float ppu = doc.value("pixelsPerUnit", 100.f);
    // The texture must not be null, as its size is read at once. The height also turns rows over:
    // in a picture 100 high, a frame 20 high at y 10 from the top starts at 70 from the bottom.
    const float width = float(atlas->m_texture->Width()), height = float(atlas->m_texture->Height());

    for (const Json& frame : doc["frames"]) {
        // A frame may be any JSON value, so types are tested before reading; a non-object ends
        // with an empty name, which stops the chain below before ReadNumbers looks into it.
        const std::string name = frame.is_object() && frame.contains("name") && frame["name"].is_string()
                                     ? frame["name"].get<std::string>() : std::string();
        float rect[4] = {}, pivot[2] = {0.5f, 0.5f}, border[4] = {}, padding[4] = {};
        const bool shaped = !name.empty() && ReadNumbers(frame, "rect", rect, true) && ReadNumbers(frame, "pivot", pivot, false) &&
                            ReadNumbers(frame, "border", border, false) && ReadNumbers(frame, "padding", padding, false);
        if (!shaped) {
            Log::Error("Atlas '{}': frame '{}' lacks a name or has a malformed rect, pivot, border or padding", sourceName, name);
            continue;
        }
        // Touching the edge is allowed: in a picture 256 wide, a frame at x 200 may be 56 wide but
        // not 57.
        if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > width || rect[1] + rect[3] > height) {
            Log::Error("Atlas '{}': frame '{}' lies outside its {}x{} picture", sourceName, name, width, height);
            continue;
        }
        if (atlas->Find(name)) {
            Log::Error("Atlas '{}': frame '{}' appears twice", sourceName, name);
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->texture = atlas->m_texture;
        // The file counts rows from the top, as picture files do; sprites count from the bottom.
        sprite->pixelRect = {rect[0], height - rect[1] - rect[3], rect[2], rect[3]};
        sprite->pivot = {pivot[0], pivot[1]};
        sprite->border = {border[0], border[1], border[2], border[3]};
        sprite->padding = {padding[0], padding[1], padding[2], padding[3]};
        // A frame's own value wins over the atlas's, which is 100 when the file gives none.
        sprite->pixelsPerUnit = frame.value("pixelsPerUnit", ppu);
        atlas->m_sprites.push_back(std::move(sprite));
    }
    return atlas;
}

SpriteAtlasPtr SpriteAtlas::Load(const std::string& jsonPath) {
    const auto bytes = PackageFiles::Read(jsonPath);
    if (!bytes) {
        Log::Error("Cannot read atlas '{}'", jsonPath);
        return nullptr;
    }
    std::stringstream text(*bytes);
    const Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string()) {
        Log::Error("Atlas '{}' names no picture (\"texture\")", jsonPath);
        return nullptr;
    }
    const std::filesystem::path picture(doc["texture"].get<std::string>());
    const std::filesystem::path picturePath = std::filesystem::path(jsonPath).parent_path() / picture;
    // Premultiplied is assumed here when the file is silent, the opposite of Texture::Load's own
    // default.
    TexturePtr texture = Texture::Load(picturePath.string(), doc.value("premultiplied", true));
    if (!texture) return nullptr;
    return FromJson(text.str(), std::move(texture), jsonPath);
}

SpritePtr SpriteAtlas::Find(std::string_view name) const {
    for (const SpritePtr& s : m_sprites)
        if (s->name == name) return s;
    return nullptr;
}

} // namespace brindle
