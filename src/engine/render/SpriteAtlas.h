// A sprite atlas: one premultiplied PNG holding many pictures, and a JSON file beside it that
// lists each picture's frame (name, rect, pivot, border, padding). The content compiler writes
// both; docs/content.md ("Atlases") gives the format.
#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class SpriteAtlas;
using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

class SpriteAtlas {
public:
    // Reads the JSON file and the picture it names (relative to the JSON file's folder).
    // Malformed frames are logged and left out; null when the file or picture cannot be read.
    static SpriteAtlasPtr Load(const std::string& jsonPath);
    // The same from JSON text and an already loaded texture.
    static SpriteAtlasPtr FromJson(std::string_view json, TexturePtr texture, std::string_view sourceName);

    const TexturePtr& GetTexture() const { return m_texture; }
    // The sprite of that name, or null.
    SpritePtr Find(std::string_view name) const;
    const std::vector<SpritePtr>& Sprites() const { return m_sprites; }

private:
    TexturePtr m_texture;
    std::vector<SpritePtr> m_sprites;   // in file order
};

} // namespace brindle
