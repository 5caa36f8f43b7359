// Rich text: a label's text with its tags read out into plain code points and a style for each.
// Tags: <color=#RRGGBB[AA]>, <size=N>, <b>, <u>, <link=id>, each closed by </name>; <br> breaks the
// line; <sprite name=X> (an emoji by name) and <sprite=N> (an icon of the sheet) stand in the text
// as U+FFFC. A tag that is not one of these, or is malformed, stays in the text as written.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct TextStyle {
    std::optional<Color> color;   // none: the label's colour
    float size = 0.f;             // 0: the label's size
    bool bold = false;
    bool underline = false;
    int link = -1;                // index into RichText::links
    bool operator==(const TextStyle&) const = default;
};

// An inline picture: its name for <sprite name=X>, or its index in the icon sheet for <sprite=N>.
struct InlineSpriteRef {
    std::string name;
    int index = -1;
};

struct RichText {
    std::u32string text;                  // code points shown, tags removed; '\n' for breaks
    std::vector<uint16_t> styleOf;        // style index of each code point
    std::vector<TextStyle> styles;        // styles[0] is the plain style
    std::vector<InlineSpriteRef> sprites; // one per U+FFFC, in order
    std::vector<std::string> links;
    // For each code point, how many code points of tags stood in the source just before it
    // (spacing that counts tags as characters reads it).
    std::vector<uint16_t> tagCodePointsBefore;

    const TextStyle& StyleAt(size_t index) const { return styles[styleOf[index]]; }

    // Reads tags when `tags` is on; otherwise every character is text.
    static RichText Parse(std::string_view utf8, bool tags = true);
};

} // namespace brindle
