/*
 * Opens a font file twice over the same bytes: FreeType gives the metrics and draws glyphs,
 * HarfBuzz shapes text. FromBytes() builds both views and turns the metrics into ems; Shape() then
 * yields glyph indices, which RenderSdf() takes to make distance fields. The bytes belong to the
 * Font and must neither move nor change while the two views exist. FreeType's face and library
 * hold settings shared between calls, so RenderSdf() sets what it needs every time.
 */
#include "engine/text/Font.h"
#include "engine/io/PackageFiles.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>

#include <fstream>
#include <iterator>

namespace brindle {

namespace {

// One FreeType library for the process; the engine draws on the main thread only.
FT_Library Library() {
    // The initialiser runs once, so a failed start is logged once and every later call returns
    // null.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("FreeType failed to start");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

FontPtr& DefaultFont() {
    static FontPtr font;
    return font;
}

// Ids start at 1, leaving 0 for a font that is not finished. The atlas keys its cells by id, so a
// number is not handed out again when a font goes away; otherwise a new font could be given the
// old one's cells.
uint32_t NextFontId() {
    static uint32_t next = 1;
    return next++;
}

} // namespace

// The two library handles, freed together. Either may still be null when loading stops halfway,
// hence the checks in the destructor.
struct Font::Faces {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    float unitsPerEm = 1000.f;

    ~Faces() {
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
    }
};

Font::Font(Token) {}
// Defined here, where Faces is a complete type, because the unique_ptr needs that to delete it.
Font::~Font() = default;

FontPtr Font::Load(const std::string& path) {
    const auto file = PackageFiles::Read(path);
    if (!file) {
        Log::Error("Font file not found: {}", path);
        return nullptr;
    }
    std::vector<uint8_t> bytes(file->begin(), file->end());
    return FromBytes(std::move(bytes), path);
}

FontPtr Font::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    FT_Library library = Library();
    if (!library) return nullptr;
    auto font = std::make_shared<Font>(Token{});
    font->m_name = std::move(name);
    // The bytes move into the font before the face is opened: FreeType keeps the pointer it is
    // given and makes no copy.
    font->m_bytes = std::move(bytes);
    font->m_faces = std::make_unique<Faces>();
    Faces& faces = *font->m_faces;
    // FT_IS_SCALABLE reads the face, so it must come second, after opening has succeeded. On
    // either failure the shared_ptr goes out of scope and Faces frees whatever was opened.
    if (FT_New_Memory_Face(library, font->m_bytes.data(), static_cast<FT_Long>(font->m_bytes.size()), 0, &faces.face) != 0 ||
        !FT_IS_SCALABLE(faces.face)) {
        Log::Error("Not a scalable font: {}", font->m_name);
        return nullptr;
    }
    FT_Face face = faces.face;
    faces.unitsPerEm = static_cast<float>(face->units_per_EM);
    const float em = faces.unitsPerEm;
    // Font units become ems here: an ascender of 800 in a face of 1000 units per em is stored as
    // 0.8.
    font->m_ascender = static_cast<float>(face->ascender) / em;
    font->m_descender = static_cast<float>(face->descender) / em;
    font->m_lineHeight = static_cast<float>(face->height) / em;
    // A face that gives no underline thickness keeps the defaults for both position and thickness.
    if (face->underline_thickness > 0) {
        font->m_underlinePosition = static_cast<float>(face->underline_position) / em;
        font->m_underlineThickness = static_cast<float>(face->underline_thickness) / em;
    }

    // The blob also points into m_bytes without copying. The font holds a reference to the face
    // and the face one to the blob, so the local references can be dropped straight after.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(font->m_bytes.data()),
                                     static_cast<unsigned>(font->m_bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    faces.shaper = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    // Shaping in font units, unhinted: positions scale to any size exactly.
    hb_font_set_scale(faces.shaper, face->units_per_EM, face->units_per_EM);
    font->m_id = NextFontId();
    return font;
}

void Font::SetDefault(FontPtr font) { DefaultFont() = std::move(font); }
const FontPtr& Font::Default() { return DefaultFont(); }

bool Font::HasGlyph(char32_t codePoint) const {
    // Index 0 is the font's "missing glyph", so it counts as not having the character.
    return FT_Get_Char_Index(m_faces->face, static_cast<FT_ULong>(codePoint)) != 0;
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) const {
    std::vector<ShapedGlyph> out;
    if (text.empty()) return out;
    hb_buffer_t* buffer = hb_buffer_create();
    // At this level a letter and its combining mark keep separate clusters instead of being
    // merged, so glyphs can be traced back to single code points. A ligature carries the index of
    // its first one.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    // Overrides the guessed direction, which would be right to left for some scripts; the guess
    // still supplies script and language.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(m_faces->shaper, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const float em = m_faces->unitsPerEm;
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index and no longer a character. With 1000
        // units per em, an advance of 500 becomes 0.5.
        out.push_back(ShapedGlyph{infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) / em,
                                  static_cast<float>(positions[i].x_offset) / em,
                                  static_cast<float>(positions[i].y_offset) / em});
    }
    hb_buffer_destroy(buffer);
    return out;
}

bool Font::RenderSdf(uint32_t glyph, int pixelsPerEm, int spread, SdfBitmap& out) const {
    FT_Face face = m_faces->face;
    // Both field renderers: from outlines ("sdf") and from coverage ("bsdf", the one used).
    FT_Property_Set(Library(), "sdf", "spread", &spread);
    FT_Property_Set(Library(), "bsdf", "spread", &spread);
    // The size is state of the face, so it is set on each call. A width of 0 means the same as the
    // height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0) return false;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return false;
    // Rasterised first, then turned into a field: the outline renderer measures to every contour,
    // so where contours of one glyph overlap (common in this face) it leaves holes inside strokes;
    // the field made from coverage sees only the union.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) {
        Log::Warning("No distance field for glyph {} of {}", glyph, m_name);
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        // FreeType's rows are `pitch` bytes apart, which may be more than the width, so they are
        // copied one by one into tightly packed rows. The copy is needed because the slot is
        // reused by the next glyph loaded.
        const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + out.width, out.pixels.begin() + static_cast<ptrdiff_t>(row) * out.width);
    }
    return out.width > 0 && out.height > 0;
}

} // namespace brindle
