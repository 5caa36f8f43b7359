/*
 * Runs chat text through ShowOffEmoji with a small rectangle map and checks which emoji are found
 * and where. GetPlaceHolderString takes the raw text and writes XX for an emoji, while Scan takes
 * text whose escapes UnicodeRegexToString has already decoded and writes the blank it is given.
 * Both search with the keys of the map, and those keys come from EmojiManager::GetConvertedString,
 * as do the inputs, so the two sides match exactly.
 */
#include "game/story/foregrounds/ShowOffEmoji.h"
#include "game/ui/widgets/EmojiManager.h"

#include <gtest/gtest.h>

namespace brindle::test {

namespace {

// A map like the compiler's: a 4-unit wave with a skin tone, its 2-unit bare wave, a 2-unit
// heart (two BMP code points) and a 1-unit cup.
std::map<std::string, Rect> Map() {
    std::map<std::string, Rect> rects;
    // The keys alone matter to these tests, so each emoji gets an empty rectangle.
    for (const char* code : {"1f44b-1f3fd", "1f44b", "2764-fe0f", "2615"}) rects[EmojiManager::GetConvertedString(code)] = Rect{};
    return rects;
}

std::string Text(const char* code) { return EmojiManager::GetConvertedString(code); }

} // namespace

TEST(ChatEmoji, TheLongestKnownRunWinsAndBlanksCountInCodePoints) {
    struct Case {
        const char* name;
        std::string input;
        std::string placeholder;
        std::vector<int> positions;
    };
    const std::string wave = Text("1f44b-1f3fd"), bare = Text("1f44b"), heart = Text("2764-fe0f"), cup = Text("2615");
    // Positions count code points in the written text, after earlier emoji have shrunk to one
    // blank. In the second case the wave stands at 2 and the heart at 3, although the wave took
    // four units in the input.
    const Case kCases[] = {
        {"no emoji", "caf\xC3\xA9 au lait", "caf\xC3\xA9 au lait", {}},
        {"four units, then two", "Hi" + wave + heart + "!", "HiXXXX!", {2, 3}},
        {"a skin tone the map lacks falls back to the bare wave", bare + Text("1f3fb"), "XX" + Text("1f3fb"), {0}},
        {"one unit", "tea " + cup, "tea XX", {4}},
        {"a heart without its selector is a plain character", Text("2764") + "x", Text("2764") + "x", {}},
        {"an escape naming an emoji", "ok \\u0001f44b\\u0001f3fd", "ok XX", {3}},
        {"an escape of another case, and a broken one kept", "\\U0001F44Bz \\u0001f4", "\\U0001F44Bz \\u0001f4", {}},
        {"upper-case digits", "\\u0001F44B", "XX", {0}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ShowOffEmoji::GetPlaceHolderString(c.input, Map()), c.placeholder) << c.name;
        // Scan does not get the raw input: the escapes must be decoded first, or the case with a
        // written escape would have no emoji to find.
        const ShowOffEmoji::Written written = ShowOffEmoji::Scan(ShowOffEmoji::UnicodeRegexToString(c.input), Map(), EmojiManager::emSpace);
        std::vector<int> positions;
        for (const auto& emoji : written.emoji) positions.push_back(emoji.pos);
        EXPECT_EQ(positions, c.positions) << c.name;
    }
}

TEST(ChatEmoji, WritesOneBlankPerEmojiAndNamesEachByItsKey) {
    const std::string wave = Text("1f44b-1f3fd"), heart = Text("2764-fe0f");
    const ShowOffEmoji::Written written = ShowOffEmoji::Scan("a" + wave + "b" + heart, Map(), EmojiManager::emSpace);
    EXPECT_EQ(written.text, std::string("a") + EmojiManager::emSpace + "b" + EmojiManager::emSpace);
    ASSERT_EQ(written.emoji.size(), 2u);
    EXPECT_EQ(written.emoji[0].emoji, wave);
    EXPECT_EQ(written.emoji[1].emoji, heart);
    // The written text is a, blank, b, blank, so the second blank has index 3.
    EXPECT_EQ(written.emoji[1].pos, 3);
}

TEST(ChatEmoji, ReadsTheFrameNameOfEachCode) {
    // The frame name is the first field and the code the fifth. The blank line at the end adds no
    // entry, which leaves two names.
    const auto names = EmojiManager::ParseEmojiNames("thumbs-up Emoji.png 0 0 1f44d 0 0 64 64\nwave Emoji.png 0 0 1f44b-1f3fd 64 0 60 64\n\n");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.at(Text("1f44b-1f3fd")), "wave");
}

} // namespace brindle::test
