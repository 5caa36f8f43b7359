// The texture every label draws its glyphs from: one 8-bit distance-field picture packed in
// shelves, filled from the glyphs the content build baked in and, at run time, from any glyph a
// text needs that is not there yet (typed names, texts from the server).
//
// The field lives here as one byte a texel; Texture() copies it into the engine texture the
// renderer samples (the field in every channel) when it changed. Texture coordinates count rows
// of the buffer from its first row, as the texture counts its rows, so no row is flipped.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Graphic.h"
#include "engine/text/Font.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brindle {

// Where one glyph sits in the atlas and how it is placed against the pen, in atlas pixels at
// GlyphAtlas::kPixelsPerEm.
struct AtlasGlyph {
    Rect uv;          // normalised; y is the buffer row of the bitmap's top
    Vec2 bearing{0};  // bitmap's top-left corner from the pen (x right, y up)
    Vec2 size{0};     // in pixels
    bool empty = true;
};

class GlyphAtlas {
public:
    static constexpr int kPixelsPerEm = 48;   // distance fields are rendered at this size
    static constexpr int kSpread = 6;         // pixels of field around each outline
    static constexpr int kGutter = 4;         // empty pixels between cells: room for shadow samples
    static constexpr int kSolidSize = 16;     // a block that reads "inside" (underlines)

    explicit GlyphAtlas(int width = 1024, int height = 512, int maxHeight = 4096);

    // The atlas labels use.
    static GlyphAtlas& Shared();

    // The glyph's cell, rendered now when missing; empty for a blank glyph or one the atlas
    // cannot hold. Rendering may grow the atlas, which changes every cell's coordinates.
    AtlasGlyph Glyph(const Font& font, uint32_t glyph);
    // Renders every glyph of `text` ahead of time (the content build's character set).
    void Prewarm(const Font& font, std::u32string_view text);
    size_t GlyphCount() const { return m_glyphs.size(); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Normalised rectangle well inside the solid block.
    Rect SolidUv() const;
    // Changes whenever texture coordinates already handed out are no longer valid (the atlas
    // grew or started over); labels rebuild their meshes when it moves.
    uint32_t Generation() const { return m_generation; }

    bool HasPendingChanges() const { return m_changed; }
    // The texture of the field as it is now: the same texture with new pixels after glyphs were
    // added, a new one after the atlas grew.
    const TexturePtr& Texture();

    // Drops every glyph (the solid block stays).
    void Clear();

private:
    struct Entry {
        AtlasGlyph glyph;
        Rect pixelRect;   // x, row, width, height in pixels
    };
    static uint64_t Key(const Font& font, uint32_t glyph) { return (uint64_t(font.Id()) << 32) | glyph; }

    bool Reserve(int width, int height, int& x, int& row);
    bool Grow();
    void Blit(const SdfBitmap& bitmap, int x, int row);
    void RecomputeUvs();

    int m_width;
    int m_height;
    int m_maxHeight;
    std::vector<uint8_t> m_pixels;
    std::unordered_map<uint64_t, Entry> m_glyphs;
    int m_shelfX = 0;
    int m_shelfRow = 0;
    int m_shelfHeight = 0;
    bool m_changed = true;
    uint32_t m_generation = 1;
    TexturePtr m_texture;
};

} // namespace brindle
