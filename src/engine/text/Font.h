// A typeface loaded from a TrueType file: its metrics, its shaping and its glyphs rendered as
// signed distance fields. Everything here is measured from the font file, so layout is the same
// whether or not anything is drawn. Fonts are shared by identity between labels and the atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Font;
using FontPtr = std::shared_ptr<Font>;

// One glyph placed by shaping, in ems (multiply by the font size for units).
struct ShapedGlyph {
    uint32_t glyph = 0;
    uint32_t cluster = 0;     // index of the first code point it draws
    float advance = 0.f;
    float offsetX = 0.f;
    float offsetY = 0.f;
};

// A glyph's distance field: 8-bit rows from the top, 128 on the outline, higher inside. The
// bearing places the bitmap's top-left corner relative to the pen on the baseline, in pixels.
struct SdfBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> pixels;
};

class Font {
    struct Token {};   // only Load and FromBytes make fonts

public:
    explicit Font(Token);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (with an error logged) when the file is missing or is no font.
    static FontPtr Load(const std::string& path);
    static FontPtr FromBytes(std::vector<uint8_t> bytes, std::string name);

    // The font labels use unless told otherwise.
    static void SetDefault(FontPtr font);
    static const FontPtr& Default();

    const std::string& Name() const { return m_name; }
    uint32_t Id() const { return m_id; }

    // Vertical metrics in ems: ascender above the baseline (positive), descender below (negative).
    float Ascender() const { return m_ascender; }
    float Descender() const { return m_descender; }
    float LineHeight() const { return m_lineHeight; }
    float UnderlinePosition() const { return m_underlinePosition; }
    float UnderlineThickness() const { return m_underlineThickness; }

    bool HasGlyph(char32_t codePoint) const;

    // Shapes a run of one style, left to right.
    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;

    // Renders a glyph's distance field at `pixelsPerEm`, with `spread` pixels of field around
    // the outline. False for glyphs with no outline (a space).
    bool RenderSdf(uint32_t glyph, int pixelsPerEm, int spread, SdfBitmap& out) const;

private:
    struct Faces;

    std::string m_name;
    uint32_t m_id = 0;
    std::vector<uint8_t> m_bytes;   // the face reads from these for its whole life
    std::unique_ptr<Faces> m_faces;
    float m_ascender = 0.8f;
    float m_descender = -0.2f;
    float m_lineHeight = 1.2f;
    float m_underlinePosition = -0.1f;
    float m_underlineThickness = 0.05f;
};

} // namespace brindle
