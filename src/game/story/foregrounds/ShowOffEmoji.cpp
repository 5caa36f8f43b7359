/*
 * Turns chat text into label text with a blank for each known emoji, then lays atlas pictures over
 * the blanks. SetText decodes the escapes, lets Scan replace the emoji and note their places,
 * writes the label and leaves the places in m_pending. LateUpdate later hands them to PlaceImages,
 * which needs the label's laid-out characters. Matching runs on UTF-16 units while places count
 * code points, so the text is converted both ways. GetPlaceHolderString shares the decoding and
 * the scan but keeps just the text.
 */
#include "game/story/foregrounds/ShowOffEmoji.h"

#include "game/ui/widgets/EmojiManager.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/RawImage.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/CodePoints.h"
#include "engine/text/Label.h"

#include <charconv>
#include <optional>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ShowOffEmoji, "ShowOffEmoji", [](FieldList<ShowOffEmoji>& f) {
    f.Add("size", &ShowOffEmoji::size).Add("offset", &ShowOffEmoji::offset);
});

namespace {

constexpr size_t kEscapeDigits = 8;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Code points above U+FFFF become a surrogate pair: U+1F600 leaves v = 0xF600, whose high bits
// give 0xD83D and whose low ten bits give 0xDE00.
std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    for (const char32_t c : DecodeUtf8(utf8)) {
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// The code points of a run of UTF-16 units, or none when it splits a surrogate pair.
std::optional<std::u32string> CodePointsOf(std::u16string_view units) {
    // Scan cuts its windows at arbitrary units, so a window may begin or end inside a pair. Such a
    // window is no text at all and must be refused, or half a character would be looked up as a
    // key.
    std::u32string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (IsHighSurrogate(u)) {
            if (i + 1 >= units.size() || !IsLowSurrogate(units[i + 1])) return std::nullopt;
            out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00));
            ++i;
        } else if (IsLowSurrogate(u)) {
            return std::nullopt;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

} // namespace

std::string ShowOffEmoji::UnicodeRegexToString(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\' && i + 2 + kEscapeDigits <= text.size() && text[i + 1] == 'u') {
            const std::string_view digits = text.substr(i + 2, kEscapeDigits);
            uint32_t cp = 0;
            // from_chars stops at the first character that is not a hex digit, so "0001f6zz"
            // parses without an error but ends early; the comparison with the end of the digits
            // catches that. A refused escape is copied from its backslash on, one character at a
            // time.
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, 16);
            // Only a whole escape naming a real character is one; anything else stays as written.
            if (ec == std::errc() && end == digits.data() + digits.size() && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                AppendUtf8(out, cp);
                i += 2 + kEscapeDigits;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

ShowOffEmoji::Written ShowOffEmoji::Scan(std::string_view decoded, const std::map<std::string, Rect>& emojiRects, std::string_view blank) {
    // The map's keys are one to four UTF-16 units, so the scan walks units; what it writes and
    // where each blank stands are code points, as the label counts them.
    const std::u16string units = ToUtf16(decoded);
    std::u32string written;
    Written result;
    size_t i = 0;
    while (i < units.size()) {
        bool found = false;
        // Longest first, so an emoji made of two pairs is not taken for its first pair alone. A
        // window that runs past the end, splits a pair or is not in the map just passes the turn
        // to the next length.
        for (const size_t length : {size_t{4}, size_t{2}, size_t{1}}) {
            if (i + length > units.size()) continue;
            const auto codePoints = CodePointsOf(std::u16string_view(units).substr(i, length));
            if (!codePoints) continue;
            std::string key = EncodeUtf8(*codePoints);
            if (!emojiRects.contains(key)) continue;
            // The place is taken before the blank is appended, so it is the blank's first code
            // point. For "a", U+1F600, "b" with a one-character blank the emoji gets place 1 and
            // "b" lands at 2, although "b" is unit 3 of the input.
            result.emoji.push_back({static_cast<int>(written.size()), std::move(key)});
            for (const char32_t c : DecodeUtf8(blank)) written.push_back(c);
            i += length;
            found = true;
            break;
        }
        if (found) continue;
        // Not an emoji: the character is copied whole (both units of a pair).
        const size_t length = IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]) ? 2 : 1;
        if (const auto codePoints = CodePointsOf(std::u16string_view(units).substr(i, length))) written += *codePoints;
        // The index moves on even if the unit was half of a pair with no partner and nothing was
        // written, so the loop always ends.
        i += length;
    }
    result.text = EncodeUtf8(written);
    return result;
}

std::string ShowOffEmoji::GetPlaceHolderString(std::string_view inputString, const std::map<std::string, Rect>& emojiRects) {
    // Escapes are decoded before the scan, since the map holds real characters: an escaped known
    // emoji after "a" gives "aXX".
    return Scan(UnicodeRegexToString(inputString), emojiRects, kPlaceHolder).text;
}

std::string ShowOffEmoji::GetPlaceHolderString(std::string_view inputString) const {
    return GetPlaceHolderString(inputString, EmojiManager::Instance().GetEmojiRects());
}

void ShowOffEmoji::SetText(std::string_view s) {
    Label* label = GetNode().GetComponent<Label>();
    if (!label) return;
    // The pictures of an earlier text go at once, before the new one is written.
    GetNode().DestroyChildren(true);
    // Replacing m_pending below also drops places of an earlier text that were still waiting; they
    // would point into the wrong text.
    Written written = Scan(UnicodeRegexToString(s), EmojiManager::Instance().GetEmojiRects(), EmojiManager::emSpace);
    label->SetText(written.text);
    m_pending = std::move(written.emoji);
}

void ShowOffEmoji::LateUpdate() {
    if (m_pending.empty()) return;
    // The list is emptied before placing, so each text gets one attempt, even if the label or the
    // picture template is missing.
    const std::vector<PosStringTuple> pending = std::move(m_pending);
    m_pending.clear();
    if (Label* label = GetNode().GetComponent<Label>()) PlaceImages(*label, pending);
}

void ShowOffEmoji::PlaceImages(Label& label, const std::vector<PosStringTuple>& emoji) {
    const auto prototype = TemplateLibrary::Instance().Load(kImageTemplate);
    if (!prototype) return;
    const std::vector<CharacterInfo>& characters = label.Characters();
    EmojiManager& manager = EmojiManager::Instance();
    const auto& rects = manager.GetEmojiRects();
    // Scan lists the emoji from left to right, so once one lies beyond the laid-out or visible
    // text the later ones do too, and the loop can stop. An emoji without a rectangle or a sprite
    // is skipped alone and leaves its blank empty.
    for (const PosStringTuple& tuple : emoji) {
        // A cut text stops the pictures at its end.
        if (tuple.pos >= static_cast<int>(characters.size())) break;
        const CharacterInfo& character = characters[static_cast<size_t>(tuple.pos)];
        if (!character.visible) break;
        const auto rect = rects.find(tuple.emoji);
        const SpritePtr frame = Sprites::Find("emoji:" + manager.NameOf(tuple.emoji));
        if (rect == rects.end() || !frame || !frame->texture) continue;
        Node& node = prototype->Instantiate(&GetNode());
        // Centred on a square as wide as the blank, hanging from the line's top.
        const Vec2 topLeft = character.corners[1];
        // With the top left corner at (10, 20), a blank 36 wide and no offset, the picture is
        // centred at (28, 2). The width sets the place alone; the picture's size comes from the
        // size field.
        const float width = character.corners[2].x - character.corners[1].x;
        node.SetLocalPosition(Vec3(topLeft.x + width * 0.5f + offset.x, offset.y + topLeft.y - width * 0.5f, 0.f));
        node.SetSizeDelta(size);
        node.SetLocalScale(Vec3(1.f));
        if (auto* image = node.GetComponent<RawImage>()) {
            const float w = static_cast<float>(frame->texture->Width());
            const float h = static_cast<float>(frame->texture->Height());
            image->texture = frame->texture;
            // The map's rectangles are in texture pixels and uvRect takes fractions: x 128 and
            // width 64 in a texture 512 wide become 0.25 and 0.125.
            image->uvRect = {rect->second.x / w, rect->second.y / h, rect->second.width / w, rect->second.height / h};
            image->SetDirty();
        }
    }
}

} // namespace brindle
