// The texture every label draws its glyphs from: one 8-bit distance-field picture packed in
// shelves, filled from the glyphs the content build baked in and, at run time, from any glyph a
// text needs that is not there yet (typed names, texts from the server).
//
// The pixels live here; the render back end receives them through the upload callback (the
// changed rows) and hands back the texture it made with SetTexture. Texture coordinates count
// rows of the pixel buffer from its first row, so the buffer uploads as it is.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Graphic.h"
#include "engine/text/Font.h"

#include <cstdint>
#include <functional>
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

// Rows [firstRow, firstRow + rowCount) of the pixel buffer changed; a full upload has firstRow 0
// and rowCount == Height().
struct AtlasChange {
    int firstRow = 0;
    int rowCount = 0;
    bool resized = false;
};

class GlyphAtlas {
public:
    static constexpr int kPixelsPerEm = 48;   // distance fields are rendered at this size
    static constexpr int kSpread = 6;         // pixels of field around each outline
    static constexpr int kGutter = 4;         // empty pixels between cells: room for shadow samples
    static constexpr int kSolidSize = 16;     // a block that reads "inside" (underlines)

    using Uploader = std::function<void(const GlyphAtlas&, const AtlasChange&)>;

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

    // Sends pending changes to the uploader (the render back end calls this before drawing).
    void SetUploader(Uploader uploader);
    void Upload();
    bool HasPendingChanges() const { return m_dirtyEnd > m_dirtyBegin || m_resized; }

    const TexturePtr& Texture() const { return m_texture; }
    void SetTexture(TexturePtr texture) { m_texture = std::move(texture); }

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
    void MarkDirty(int firstRow, int rowCount);
    void RecomputeUvs();

    int m_width;
    int m_height;
    int m_maxHeight;
    std::vector<uint8_t> m_pixels;
    std::unordered_map<uint64_t, Entry> m_glyphs;
    int m_shelfX = 0;
    int m_shelfRow = 0;
    int m_shelfHeight = 0;
    int m_dirtyBegin = 0;
    int m_dirtyEnd = 0;
    bool m_resized = true;
    uint32_t m_generation = 1;
    Uploader m_uploader;
    TexturePtr m_texture;
};

} // namespace brindle
