/*
 * Packs glyph distance fields into one byte buffer, left to right on shelves, and hands out their
 * texture coordinates. Glyph() looks a cell up or renders it, Reserve() finds room and grows the
 * buffer when needed, and Blit() writes the pixels. When the buffer cannot grow further, the atlas
 * is emptied and filled again. Growing and emptying both raise the generation, which tells holders
 * of coordinates to ask again; Texture() uploads only after a change.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace brindle {

GlyphAtlas::GlyphAtlas(int width, int height, int maxHeight)
    : m_width(width), m_height(height), m_maxHeight(std::max(maxHeight, height)) {
    Clear();
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

// The height reached by growing is kept; only the contents start over.
void GlyphAtlas::Clear() {
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
    m_glyphs.clear();
    // The solid block takes the first cell of the first shelf.
    for (int row = 0; row < kSolidSize; ++row)
        std::fill_n(m_pixels.begin() + static_cast<ptrdiff_t>(row) * m_width, kSolidSize, uint8_t{255});
    m_shelfX = kSolidSize + kGutter;
    m_shelfRow = 0;
    m_shelfHeight = kSolidSize;
    m_changed = true;
    ++m_generation;
}

Rect GlyphAtlas::SolidUv() const {
    const float centre = kSolidSize * 0.5f;
    // A 2 x 2 pixel patch around the block's centre, so filtering never reaches its edge. In a
    // 1024 x 512 atlas it starts at pixel (7, 7), that is (7/1024, 7/512).
    return {(centre - 1.f) / m_width, (centre - 1.f) / m_height, 2.f / m_width, 2.f / m_height};
}

AtlasGlyph GlyphAtlas::Glyph(const Font& font, uint32_t glyph) {
    const uint64_t key = Key(font, glyph);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second.glyph;

    Entry entry;
    SdfBitmap bitmap;
    if (font.RenderSdf(glyph, kPixelsPerEm, kSpread, bitmap)) {
        int x = 0, row = 0;
        // Reserve() may grow the atlas, so the coordinates below must be worked out after it, from
        // the new height.
        if (!Reserve(bitmap.width, bitmap.height, x, row)) {
            Log::Warning("Glyph atlas is full; starting it over");
            Clear();
            // A bitmap that does not fit even an emptied atlas gives an empty glyph and is not
            // remembered.
            if (!Reserve(bitmap.width, bitmap.height, x, row)) return {};
        }
        Blit(bitmap, x, row);
        entry.pixelRect = {float(x), float(row), float(bitmap.width), float(bitmap.height)};
        entry.glyph.bearing = {float(bitmap.left), float(bitmap.top)};
        entry.glyph.size = {float(bitmap.width), float(bitmap.height)};
        entry.glyph.empty = false;
        entry.glyph.uv = {entry.pixelRect.x / m_width, entry.pixelRect.y / m_height, entry.pixelRect.width / m_width,
                          entry.pixelRect.height / m_height};
    }
    // Blank glyphs are stored too, so a space is not sent to the renderer each time.
    m_glyphs.emplace(key, entry);
    return entry.glyph;
}

void GlyphAtlas::Prewarm(const Font& font, std::u32string_view text) {
    for (const ShapedGlyph& g : font.Shape(text)) Glyph(font, g.glyph);
}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& row) {
    // Growing adds height only, so a bitmap too wide for the atlas can never fit.
    if (width + kGutter > m_width) return false;
    if (m_shelfX + width > m_width) {
        // Next shelf.
        m_shelfRow += m_shelfHeight + kGutter;
        m_shelfX = 0;
        // A shelf becomes as tall as its tallest glyph. If the last one began at row 0 and reached
        // 52, this one begins at 52 + 4 = 56.
        m_shelfHeight = 0;
    }
    while (m_shelfRow + height > m_height)
        if (!Grow()) return false;
    x = m_shelfX;
    row = m_shelfRow;
    m_shelfX += width + kGutter;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

bool GlyphAtlas::Grow() {
    // With the default sizes the height goes 512, 1024, 2048, 4096, and the next doubling is
    // refused.
    if (m_height * 2 > m_maxHeight) return false;
    // Rows keep their place; only normalised coordinates change.
    m_height *= 2;
    // The width stays the same, so the added bytes are whole blank rows at the end.
    m_pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
    m_changed = true;
    RecomputeUvs();
    ++m_generation;
    return true;
}

void GlyphAtlas::RecomputeUvs() {
    for (auto& [key, entry] : m_glyphs) {
        if (entry.glyph.empty) continue;
        entry.glyph.uv = {entry.pixelRect.x / m_width, entry.pixelRect.y / m_height, entry.pixelRect.width / m_width,
                          entry.pixelRect.height / m_height};
    }
}

void GlyphAtlas::Blit(const SdfBitmap& bitmap, int x, int row) {
    for (int r = 0; r < bitmap.height; ++r)
        std::copy_n(bitmap.pixels.begin() + static_cast<ptrdiff_t>(r) * bitmap.width, bitmap.width,
                    m_pixels.begin() + static_cast<ptrdiff_t>(row + r) * m_width + x);
    m_changed = true;
}

const TexturePtr& GlyphAtlas::Texture() {
    if (!m_changed && m_texture) return m_texture;
    std::vector<uint8_t> rgba(m_pixels.size() * 4);
    for (size_t i = 0; i < m_pixels.size(); ++i) std::fill_n(rgba.begin() + static_cast<ptrdiff_t>(i * 4), 4, m_pixels[i]);
    // At an unchanged size the texture object is kept, so those who hold it see the new pixels.
    if (m_texture && m_texture->Width() == m_width && m_texture->Height() == m_height)
        m_texture->SetPixels(std::move(rgba));
    else
        m_texture = std::make_shared<brindle::Texture>(m_width, m_height, std::move(rgba), "GlyphAtlas");
    m_changed = false;
    return m_texture;
}

} // namespace brindle
