/*
 * Turns shaped rich text into lines and character positions inside a box. Shaping works in ems and
 * is done once; layout multiplies those advances by a size, so best fit can try many sizes without
 * shaping again. Each layout pass measures the characters, breaks lines, stacks them, decides
 * whether everything fits, cuts what overflows and aligns the rest, in that order. The steps share
 * a running sum of advances over the whole text, so the width of any stretch is the difference of
 * two entries.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/CodePoints.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

constexpr float kSlack = 0.01f;   // units of rounding a fit forgives

// Decides what may hang past the right edge and what is trimmed from a line's width. A no-break
// space is not in the set, so it is measured like a letter.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Break opportunities after each code point, from the line breaker.
std::vector<char> BreaksOf(const std::u32string& text) {
    // The line breaker's tables must be set up before its first use; the static initialiser does
    // this once, on the first call.
    static const bool ready = [] {
        init_linebreak();
        return true;
    }();
    (void)ready;
    std::vector<char> breaks(text.size(), LINEBREAK_NOBREAK);
    if (!text.empty())
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), "", breaks.data());
    return breaks;
}

// A <size> tag shrinks with best fit too: at a font size of 36 laid out at 18, scale is 0.5 and
// <size=24> gives 12. The fallback size is already scaled.
float SizeOf(const RichText& text, size_t index, float size, float scale) {
    const float own = text.StyleAt(index).size;
    return own > 0.f ? own * scale : size;
}

} // namespace

// Cuts the text at newlines and U+FFFC and shapes each run between them on its own. The result has
// one Char per code point, so indices match those of the rich text throughout.
ShapedText ShapedText::Shape(const RichText& text, const Font& font, const InlineSpriteLookup& sprites) {
    ShapedText out;
    const size_t n = text.text.size();
    out.chars.resize(n);
    size_t spriteIndex = 0;
    size_t runStart = 0;
    auto shapeRun = [&](size_t begin, size_t end) {
        if (end <= begin) return;
        const std::u32string_view run(text.text.data() + begin, end - begin);
        // One pen per character, not per run: glyph offsets are kept relative to their own
        // character, whose place on the line comes later from the layout.
        std::vector<float> pen(run.size(), 0.f);
        for (const ShapedGlyph& g : font.Shape(run)) {
            // A cluster is an index within the run; clamping keeps one past the end on the last
            // character.
            const size_t at = std::min<size_t>(g.cluster, run.size() - 1);
            Char& c = out.chars[begin + at];
            if (c.glyphCount == 0) c.firstGlyph = static_cast<uint32_t>(out.glyphs.size());
            // Glyphs of one character arrive together (monotone clusters), so they stay contiguous.
            out.glyphs.push_back(Glyph{g.glyph, pen[at] + g.offsetX, g.offsetY});
            ++c.glyphCount;
            pen[at] += g.advance;
            c.advance += g.advance;
        }
    };
    // Runs to n inclusive so that the last run is shaped as well, with no delimiter after it.
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && text.text[i] != U'\n' && text.text[i] != kObjectReplacementCharacter) continue;
        shapeRun(runStart, i);
        runStart = i + 1;
        if (i < n && text.text[i] == kObjectReplacementCharacter) {
            Char& c = out.chars[i];
            if (spriteIndex < text.sprites.size() && sprites) c.sprite = sprites(text.sprites[spriteIndex]);
            // Counts even when no sprite was found, so later placeholders stay paired with their
            // own entries.
            ++spriteIndex;
            float aspect = 1.f;
            // Height is fixed and width follows the picture: 64 by 32 pixels gives an aspect of 2
            // and an advance of 2.2 ems. Without a usable sprite the space is a 1.1 em square.
            if (c.sprite && c.sprite->pixelRect.height > 0.f) aspect = c.sprite->pixelRect.width / c.sprite->pixelRect.height;
            c.advance = TextLayout::kSpriteHeight * aspect;
        }
    }
    // Control characters (a carriage return from a file, a tab) draw no box: a tab spaces like a
    // space, the rest take no room.
    float spaceAdvance = -1.f;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text.text[i];
        if (c >= 0x20 && c != 0x7F) continue;
        if (c == U'\n') continue;
        Char& ch = out.chars[i];
        // Shaping may already have given this character glyphs; a zero count leaves them
        // unreferenced in the glyph list.
        ch.glyphCount = 0;
        ch.advance = 0.f;
        if (c == U'\t') {
            if (spaceAdvance < 0.f) {
                const std::vector<ShapedGlyph> space = font.Shape(U" ");
                spaceAdvance = space.empty() ? 0.25f : space[0].advance;
            }
            ch.advance = spaceAdvance;
        }
    }

    const std::u32string ellipsis(1, font.HasGlyph(kEllipsisCharacter) ? kEllipsisCharacter : U'.');
    // A font without the ellipsis character gets three full stops instead.
    const std::u32string dots = ellipsis[0] == U'.' ? U"..." : ellipsis;
    float pen = 0.f;
    // Unlike the text's glyphs, these are placed from the start of the whole ellipsis, so it can
    // be drawn from a single pen position.
    for (const ShapedGlyph& g : font.Shape(dots)) {
        out.ellipsis.push_back(Glyph{g.glyph, pen + g.offsetX, g.offsetY});
        pen += g.advance;
    }
    out.ellipsisAdvance = pen;
    return out;
}

TextLayout TextLayout::Build(const RichText& text, const ShapedText& shaped, const Font& font,
                             const TextLayoutSettings& settings) {
    TextLayout layout;
    float size = settings.fontSize;
    if (settings.bestFit) {
        // The largest whole size in [min, max] at which everything fits; the smallest otherwise.
        const int low = static_cast<int>(std::ceil(std::max(1.f, settings.minSize)));
        // Bounds round inwards: 10.5 to 72.9 searches 11 to 72. A maximum below the minimum is
        // raised to it.
        const int high = std::max(low, static_cast<int>(std::floor(settings.maxSize)));
        // Each probe is a full layout that overwrites the previous one, which is why the chosen
        // size is laid out again after the search.
        auto fits = [&](int s) {
            layout.Run(text, shaped, font, settings, static_cast<float>(s));
            return layout.m_fits;
        };
        int lo = low, hi = high;
        if (fits(hi)) {
            lo = hi;
        } else {
            while (lo < hi) {
                // Rounds up so the range always shrinks: with lo 10 and hi 11, mid is 11. Rounding
                // down would give 10, and a fit there would loop forever.
                const int mid = lo + (hi - lo + 1) / 2;
                if (fits(mid)) lo = mid;
                else hi = mid - 1;
            }
        }
        size = static_cast<float>(lo);
    }
    layout.Run(text, shaped, font, settings, size);
    return layout;
}

// Resets the per-character arrays and the lines first, so the same object can be run again at
// another size.
void TextLayout::Run(const RichText& text, const ShapedText& shaped, const Font& font,
                     const TextLayoutSettings& settings, float size) {
    m_appliedSize = size;
    const float scale = settings.fontSize > 0.f ? size / settings.fontSize : 1.f;
    const size_t n = text.text.size();
    m_chars.assign(n, LaidOutChar{});
    m_lines.clear();
    m_prefix.assign(n + 1, 0.f);
    m_spacing.assign(n, 0.f);
    const float sizeScale = scale;
    for (size_t i = 0; i < n; ++i) {
        LaidOutChar& c = m_chars[i];
        c.size = SizeOf(text, i, size, scale);
        if (text.text[i] != U'\n') {
            // A 0.5 em character at size 36 advances 18 units; bold adds 1.44 more, which
            // advanceScale does not touch. A newline skips all this and keeps a zero advance.
            c.advance = shaped.chars[i].advance * c.size * settings.advanceScale;
            if (text.StyleAt(i).bold) c.advance += kBoldAdvance * c.size;
            // Spacing grows with best fit's size like the glyphs do.
            float spacing = settings.characterSpacing * sizeScale;
            // Tags are counted before the character they precede, so the room after i is read at i
            // + 1. With tagSpacing 2, a following </b> of four code points adds 8 units.
            if (settings.tagSpacing != 0.f && i + 1 < n && i + 1 < text.tagCodePointsBefore.size())
                spacing += settings.tagSpacing * sizeScale * static_cast<float>(text.tagCodePointsBefore[i + 1]);
            if (i + 1 < n && text.text[i + 1] == U'\n') spacing = 0.f;
            // Kept apart from the advance so that PlaceLines can take it back off the end of a
            // wrapped line.
            m_spacing[i] = spacing;
            c.advance += spacing;
        }
        m_prefix[i + 1] = m_prefix[i] + c.advance;
    }
    const bool wrapping = settings.wrap && settings.box.x > 0.f;
    BreakLines(text, wrapping, settings.box.x);
    PlaceLines(text, font, settings, size);

    // Measured before CutToBox, which shortens lines and height and would make any text seem to
    // fit. An unbounded side is not tested.
    m_fits = true;
    for (const LaidOutLine& line : m_lines)
        if (settings.box.x > 0.f && line.width > settings.box.x + kSlack) m_fits = false;
    if (settings.box.y > 0.f && m_height > settings.box.y + kSlack) m_fits = false;

    CutToBox(text, shaped, settings);
    Align(settings);
}

// Greedy breaking: each line takes characters until one no longer fits, then falls back to the
// last allowed break. Only ranges are set here, and empty text yields no lines.
void TextLayout::BreakLines(const RichText& text, bool wrapping, float maxWidth) {
    const std::u32string& s = text.text;
    const size_t n = s.size();
    if (n == 0) return;
    const std::vector<char> breaks = BreaksOf(s);
    size_t start = 0;
    // start may equal n: text ending in a newline gets an empty last line, so "a" plus a newline
    // gives [0,1) and [2,2). Setting next to n + 1 ends the loop.
    while (start <= n) {
        size_t i = start;
        float width = 0.f;
        ptrdiff_t lastBreak = -1;
        bool forced = false;
        for (; i < n; ++i) {
            if (s[i] == U'\n') {
                forced = true;
                break;
            }
            const float next = width + m_chars[i].advance;
            // Trailing spaces hang past the edge rather than push a word down.
            if (wrapping && i > start && !IsSpace(s[i]) && next > maxWidth + kSlack) break;
            width = next;
            if (breaks[i] == LINEBREAK_ALLOWBREAK) lastBreak = static_cast<ptrdiff_t>(i);
        }
        size_t end = i, next = i;
        if (i >= n) {
            next = n + 1;
        } else if (forced) {
            // The newline lies outside [begin, end) but still carries the number of the line it
            // ends; Align relies on that to place it.
            m_chars[i].line = static_cast<int>(m_lines.size());
            next = i + 1;
        } else if (lastBreak >= static_cast<ptrdiff_t>(start)) {
            // The break character, often a space, stays on the upper line. With no allowed break
            // the word is split at i; the i > start test above gives each line at least one
            // character, so the loop advances.
            end = next = static_cast<size_t>(lastBreak) + 1;
        }
        LaidOutLine line;
        line.begin = static_cast<uint32_t>(start);
        line.end = static_cast<uint32_t>(end);
        m_lines.push_back(line);
        start = next;
    }
}

void TextLayout::PlaceLines(const RichText& text, const Font& font, const TextLayoutSettings& settings, float size) {
    float top = 0.f;
    for (size_t li = 0; li < m_lines.size(); ++li) {
        LaidOutLine& line = m_lines[li];
        float lineSize = 0.f;
        for (uint32_t i = line.begin; i < line.end; ++i) lineSize = std::max(lineSize, m_chars[i].size);
        // An empty line takes its height from the newline it begins with, or from the layout size
        // at the end of the text.
        if (lineSize <= 0.f) lineSize = line.begin < m_chars.size() ? m_chars[line.begin].size : size;
        if (lineSize <= 0.f) lineSize = size;
        uint32_t trimmed = line.end;
        while (trimmed > line.begin && IsSpace(text.text[trimmed - 1])) --trimmed;
        // The last character's spacing leads nowhere: it is not part of the line.
        line.width = m_prefix[trimmed] - m_prefix[line.begin] - (trimmed > line.begin ? m_spacing[trimmed - 1] : 0.f);
        line.ascent = font.Ascender() * lineSize;
        line.descent = -font.Descender() * lineSize;
        line.height = std::max(font.LineHeight(), font.Ascender() - font.Descender()) * lineSize * settings.lineSpacing;
        line.top = top;
        // Spare height is split evenly above and below the glyphs. With top 0, height 48, ascent
        // 36 and descent 10, one unit goes above and the baseline is at -37.
        line.baseline = top - (line.height - line.ascent - line.descent) * 0.5f - line.ascent;
        top -= line.height;
        for (uint32_t i = line.begin; i < line.end; ++i) {
            m_chars[i].line = static_cast<int>(li);
            m_chars[i].shown = true;
        }
        if (line.end < m_chars.size() && text.text[line.end] == U'\n') m_chars[line.end].shown = true;
    }
    m_height = -top;
}

void TextLayout::CutToBox(const RichText& text, const ShapedText& shaped, const TextLayoutSettings& settings) {
    if (settings.overflow == TextOverflow::Overflow) return;
    const Vec2 box = settings.box;
    bool linesDropped = false;
    if (box.y > 0.f) {
        size_t keep = 0;
        while (keep < m_lines.size() && -(m_lines[keep].top - m_lines[keep].height) <= box.y + kSlack) ++keep;
        // The first line is kept even when it is taller than the box.
        keep = std::max<size_t>(keep, 1);
        if (keep < m_lines.size()) {
            linesDropped = true;
            // Dropped characters lose line and position but keep their size and advance.
            for (uint32_t i = m_lines[keep].begin; i < m_chars.size(); ++i) m_chars[i] = {-1, false, 0.f, 0.f, m_chars[i].size, m_chars[i].advance};
            // The newline that ended the last kept line is cut with what follows it.
            const uint32_t lastEnd = m_lines[keep - 1].end;
            if (lastEnd < m_chars.size()) m_chars[lastEnd].shown = false;
            m_lines.resize(keep);
            // Vertical alignment must see only the height of the kept lines.
            m_height = -(m_lines.back().top - m_lines.back().height);
        }
    }
    // The last kept line gets the ellipsis even if it fits by itself, to show that text follows.
    if (settings.overflow == TextOverflow::Ellipsis && linesDropped)
        Ellipsize(m_lines.back(), text, shaped, box.x);
    if (box.x <= 0.f) return;
    for (LaidOutLine& line : m_lines) {
        if (line.width <= box.x + kSlack || line.ellipsisStyleChar >= 0) continue;
        if (settings.overflow == TextOverflow::Ellipsis) {
            Ellipsize(line, text, shaped, box.x);
            continue;
        }
        // Keeps characters whose right edge is inside: at 20 units each in a box of 50, two stay
        // and the width becomes 40.
        uint32_t end = line.begin;
        while (end < line.end && m_prefix[end + 1] - m_prefix[line.begin] <= box.x + kSlack) ++end;
        for (uint32_t i = end; i < line.end; ++i) m_chars[i].shown = false;
        line.end = std::max(end, line.begin);
        line.width = m_prefix[line.end] - m_prefix[line.begin];
    }
}

void TextLayout::Ellipsize(LaidOutLine& line, const RichText& text, const ShapedText& shaped, float maxWidth) {
    // The dots take the size of the line's last character before cutting, not of the one they end
    // up beside.
    const uint32_t styleChar = line.end > line.begin ? line.end - 1 : line.begin;
    const float size = styleChar < m_chars.size() ? m_chars[styleChar].size : m_appliedSize;
    const float dots = shaped.ellipsisAdvance * size;
    uint32_t end = line.end;
    // Room for the dots is reserved: with a width of 100 and dots of 12, text may take 88. If
    // nothing fits, the dots stand alone.
    auto fits = [&](uint32_t e) { return maxWidth <= 0.f || m_prefix[e] - m_prefix[line.begin] + dots <= maxWidth + kSlack; };
    while (end > line.begin && (!fits(end) || IsSpace(text.text[end - 1]))) --end;
    for (uint32_t i = end; i < line.end; ++i) m_chars[i].shown = false;
    line.end = end;
    line.ellipsisStyleChar = static_cast<int>(std::min<size_t>(styleChar, m_chars.empty() ? 0 : m_chars.size() - 1));
    // Relative to the line's start until Align adds the line's x.
    line.ellipsisX = m_prefix[end] - m_prefix[line.begin];
    line.ellipsisSize = size;
    line.width = line.ellipsisX + dots;
}

void TextLayout::Align(const TextLayoutSettings& settings) {
    // Depends on the order of TextAlign, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    const float boxHeight = settings.box.y;
    float shiftY = 0.f;
    // A box of 100 with 40 of text moves down 30. With an unbounded height the shift is upwards by
    // 20, centring the text on the origin.
    if (row == 1) shiftY = -(boxHeight - m_height) * 0.5f;
    else if (row == 2) shiftY = -(boxHeight - m_height);
    m_width = 0.f;
    for (LaidOutLine& line : m_lines) {
        m_width = std::max(m_width, line.width);
        const float room = settings.box.x - line.width;
        line.x = column == 0 ? 0.f : column == 1 ? room * 0.5f : room;
        line.top += shiftY;
        line.baseline += shiftY;
        line.ellipsisX += line.x;
        for (uint32_t i = line.begin; i < line.end; ++i) {
            m_chars[i].x = line.x + m_prefix[i] - m_prefix[line.begin];
            m_chars[i].baseline = line.baseline;
        }
        // True for a newline or the first character cut from this line, which then sits at the
        // line's right end; after a wrap that character belongs to the next line and is left
        // alone.
        if (line.end < m_chars.size() && m_chars[line.end].line == static_cast<int>(&line - m_lines.data())) {
            m_chars[line.end].x = line.x + line.width;
            m_chars[line.end].baseline = line.baseline;
        }
    }
}

// Counts characters, not glyphs, so spaces and shown newlines are included.
int TextLayout::ShownCount() const {
    return static_cast<int>(std::count_if(m_chars.begin(), m_chars.end(), [](const LaidOutChar& c) { return c.shown; }));
}

} // namespace brindle
