/*
 * Parses the emoji resource into two maps, rectangles and frame names, under the same UTF-8 keys.
 * GetEmojiRects does the single load and fills both, which is why NameOf calls it first. The two
 * parsers accept and skip lines by the same rules, so a key found in one map is in the other.
 */
#include "game/ui/widgets/EmojiManager.h"

#include "engine/asset/Assets.h"
#include "engine/text/CodePoints.h"

#include <charconv>
#include <vector>

namespace brindle {

namespace {

// The parts are views into s, so its text must outlive them. Empty parts are kept: two separators
// in a row shift the later field indices by one, and empty input gives one empty part.
std::vector<std::string_view> Split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = s.find(by); at != std::string_view::npos; at = s.find(by, start)) {
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(s.substr(start));
    return parts;
}

float Number(std::string_view s) {
    float v = 0.f;
    // Text that is not a number leaves v at 0.
    std::from_chars(s.data(), s.data() + s.size(), v);   // locale-free
    return v;
}

} // namespace

EmojiManager& EmojiManager::Instance() {
    static EmojiManager manager;
    return manager;
}

const std::map<std::string, Rect>& EmojiManager::GetEmojiRects() {
    if (!m_loaded) {
        // Set before the load, so a missing resource is not looked for again on later calls.
        m_loaded = true;
        Assets& assets = Assets::Instance();
        if (assets.Exists("EmojiInfo/info", AssetKind::Text))
            if (auto text = assets.LoadText("EmojiInfo/info")) {
                m_emojiRects = ParseEmojiInfo(*text);
                m_emojiNames = ParseEmojiNames(*text);
            }
    }
    return m_emojiRects;
}

std::map<std::string, Rect> EmojiManager::ParseEmojiInfo(std::string_view inputString) {
    std::map<std::string, Rect> rects;
    for (std::string_view line : Split(inputString, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A line of at most one character ends the whole parse, while a longer one with fewer than
        // nine fields is only skipped.
        if (line.size() <= 1) break;
        const auto fields = Split(line, ' ');
        if (fields.size() < 9) continue;
        rects[GetConvertedString(fields[4])] = {Number(fields[5]), Number(fields[6]), Number(fields[7]), Number(fields[8])};
    }
    return rects;
}

std::map<std::string, std::string> EmojiManager::ParseEmojiNames(std::string_view inputString) {
    std::map<std::string, std::string> names;
    for (std::string_view line : Split(inputString, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() <= 1) break;
        const auto fields = Split(line, ' ');
        if (fields.size() < 9) continue;
        names[GetConvertedString(fields[4])] = std::string(fields[0]);
    }
    return names;
}

const std::string& EmojiManager::NameOf(const std::string& key) {
    // Static, so the returned reference stays valid when the key is missing.
    static const std::string none;
    GetEmojiRects();
    const auto it = m_emojiNames.find(key);
    return it == m_emojiNames.end() ? none : it->second;
}

std::string EmojiManager::GetConvertedString(std::string_view inputString) {
    std::string out;
    for (std::string_view part : Split(inputString, '-')) {
        uint32_t cp = 0;
        // Each part is read as hexadecimal, and the code points join in order into one key, so a
        // modified emoji has a key separate from its base.
        std::from_chars(part.data(), part.data() + part.size(), cp, 16);
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace brindle
