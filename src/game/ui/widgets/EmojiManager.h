// Knows where each emoji lies in the emoji atlas, read once from the text resource the content
// compiler writes beside it ("EmojiInfo/info": space-separated fields, 0 the atlas frame's name,
// 4 the code, 5 to 8 the rectangle in the atlas's pixels, y up from the bottom).
#pragma once

#include "engine/math/Math.h"

#include <map>
#include <string>
#include <string_view>

namespace brindle {

class EmojiManager {
public:
    static constexpr const char* emSpace = "\u2001";   // where the story's emoji text puts an image

    static EmojiManager& Instance();
    const std::map<std::string, Rect>& GetEmojiRects();
    static std::map<std::string, Rect> ParseEmojiInfo(std::string_view inputString);
    // The same lines read for the atlas frame each emoji is ("emoji:NAME").
    static std::map<std::string, std::string> ParseEmojiNames(std::string_view inputString);
    // The frame name of a map key; empty when the map lacks it.
    const std::string& NameOf(const std::string& key);
    // "1f600-1f3fb" -> the text of those code points.
    static std::string GetConvertedString(std::string_view inputString);
    void Init() {}

private:
    std::map<std::string, Rect> m_emojiRects;
    std::map<std::string, std::string> m_emojiNames;
    bool m_loaded = false;
};

} // namespace brindle
