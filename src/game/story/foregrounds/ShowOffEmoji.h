// Draws the emoji of a chat text as pictures: the label writes a blank (U+2001) where each emoji
// stands, and a small picture cut from the emoji atlas is laid over each blank once the text is
// laid out. Which characters are emoji the emoji map says (EmojiManager): at each place the
// longest of four, two or one UTF-16 units that it knows wins. Texts may write an emoji as an
// escape, a backslash, "u" and eight hexadecimal digits.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Label;

class ShowOffEmoji final : public Component {
public:
    static constexpr const char* kImageTemplate = "story/EmojiInfo/RawImage";
    static constexpr const char* kPlaceHolder = "XX";

    // Where an emoji's blank stands in the written text (in code points) and its map key.
    struct PosStringTuple {
        int pos = 0;
        std::string emoji;
    };
    // The written text and the emoji it holds.
    struct Written {
        std::string text;
        std::vector<PosStringTuple> emoji;
    };

    std::string_view TypeName() const override { return "ShowOffEmoji"; }

    Vec2 size{36.f, 36.f};
    Vec2 offset{0.f, 0.f};

    // "\u0001f600" (eight digits, either case) -> the character of that code point.
    static std::string UnicodeRegexToString(std::string_view text);
    // The scan over a decoded text: each emoji becomes `blank`, other characters stay.
    static Written Scan(std::string_view decoded, const std::map<std::string, Rect>& emojiRects, std::string_view blank);
    static std::string GetPlaceHolderString(std::string_view inputString, const std::map<std::string, Rect>& emojiRects);
    std::string GetPlaceHolderString(std::string_view inputString) const;

    // Writes the text into the label this component sits on and lays the emoji pictures over it.
    void SetText(std::string_view s);
    // The pictures go on once the label is laid out on screen: a bubble is often written while
    // it is still hidden, and a wait begun then would never end.
    void LateUpdate() override;

private:
    void PlaceImages(Label& label, const std::vector<PosStringTuple>& emoji);
    std::vector<PosStringTuple> m_pending;
};

} // namespace brindle
