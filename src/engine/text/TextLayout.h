// Lays shaped rich text out in a box: lines broken where the line breaker allows, alignment,
// line spacing, overflow (spill, cut whole lines, or end with "…") and best fit. Works in label
// units from font metrics alone; the label turns the result into quads.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Graphic.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

#include <functional>
#include <vector>

namespace brindle {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class TextOverflow {
    Overflow,   // lines spill out of the box
    Truncate,   // lines that do not fit are left out (and, unwrapped, characters past the edge)
    Ellipsis,   // as Truncate, and the last line shown ends with "…"
};

using InlineSpriteLookup = std::function<SpritePtr(const InlineSpriteRef&)>;

// The text shaped in ems, once: every layout size reuses it.
struct ShapedText {
    struct Glyph {
        uint32_t id = 0;
        float x = 0.f;   // from the character's pen position, in ems
        float y = 0.f;
    };
    struct Char {
        float advance = 0.f;   // ems
        uint32_t firstGlyph = 0;
        uint32_t glyphCount = 0;
        SpritePtr sprite;      // for U+FFFC
    };
    std::vector<Char> chars;
    std::vector<Glyph> glyphs;
    std::vector<Glyph> ellipsis;
    float ellipsisAdvance = 0.f;

    static ShapedText Shape(const RichText& text, const Font& font, const InlineSpriteLookup& sprites);
};

struct TextLayoutSettings {
    float fontSize = 36.f;
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1.f;
    // The box, from its top-left corner. A width of 0 is unbounded (no wrapping, no cutting);
    // a height of 0 likewise. Alignment places text against the box, or against the origin
    // along an unbounded side.
    Vec2 box{0.f};
    bool bestFit = false;
    float minSize = 10.f;
    float maxSize = 72.f;
    // Room added after every character but a line's last (units), and after a character for each
    // code point of the tags that follow it when tags count as characters; every advance scaled
    // by advanceScale first. Wrapping, alignment, best fit and the character boxes all see it.
    float characterSpacing = 0.f;
    float tagSpacing = 0.f;
    float advanceScale = 1.f;
};

struct LaidOutChar {
    int line = -1;        // -1: not laid out (cut away)
    bool shown = false;   // on a line and not cut by overflow
    float x = 0.f;        // pen position from the box's left edge
    float baseline = 0.f; // from the box's top edge, y up (so below the top is negative)
    float size = 0.f;     // font size in units
    float advance = 0.f;
};

struct LaidOutLine {
    uint32_t begin = 0;   // characters [begin, end)
    uint32_t end = 0;
    float x = 0.f;        // left edge after alignment
    float width = 0.f;    // without trailing spaces, with any ellipsis
    float top = 0.f;      // y up from the box top (0 or negative)
    float height = 0.f;
    float baseline = 0.f;
    float ascent = 0.f;
    float descent = 0.f;  // positive, below the baseline
    int ellipsisStyleChar = -1;  // >= 0: the line ends with "…" styled as this character
    float ellipsisX = 0.f;
    float ellipsisSize = 0.f;
};

class TextLayout {
public:
    // Characters and lines of `text` (its shaped form `shaped`) in the box.
    static TextLayout Build(const RichText& text, const ShapedText& shaped, const Font& font,
                            const TextLayoutSettings& settings);

    const std::vector<LaidOutChar>& Chars() const { return m_chars; }
    const std::vector<LaidOutLine>& Lines() const { return m_lines; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    float AppliedSize() const { return m_appliedSize; }
    // Every character found room before overflow handling.
    bool Fits() const { return m_fits; }
    int ShownCount() const;

    static constexpr float kBoldAdvance = 0.04f;   // ems a bold glyph widens by
    static constexpr float kSpriteHeight = 1.1f;   // ems
    static constexpr float kSpriteDrop = 0.2f;     // ems below the baseline

private:
    void Run(const RichText& text, const ShapedText& shaped, const Font& font, const TextLayoutSettings& settings,
             float size);
    void BreakLines(const RichText& text, bool wrapping, float maxWidth);
    void PlaceLines(const RichText& text, const Font& font, const TextLayoutSettings& settings, float size);
    void CutToBox(const RichText& text, const ShapedText& shaped, const TextLayoutSettings& settings);
    void Ellipsize(LaidOutLine& line, const RichText& text, const ShapedText& shaped, float maxWidth);
    void Align(const TextLayoutSettings& settings);

    std::vector<LaidOutChar> m_chars;
    std::vector<LaidOutLine> m_lines;
    std::vector<float> m_prefix;   // pen position before each character, across the whole text
    std::vector<float> m_spacing;  // the spacing part of each character's advance
    float m_width = 0.f;
    float m_height = 0.f;
    float m_appliedSize = 0.f;
    bool m_fits = true;
};

} // namespace brindle
