// Texts are counted and cut by code point, so no cut ever splits a character.
#include "engine/text/CodePoints.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

struct CutCase {
    const char* what;
    std::string text;
    size_t count;        // code points
    size_t cut;          // cut to this many
    std::string head;    // what the cut keeps
};

const CutCase kCutCases[] = {
    {"plain", "Hello", 5, 3, "Hel"},
    {"Spanish accents", "Canción añeja", 13, 6, "Canció"},
    {"emoji of four bytes", "Hi \xF0\x9F\x98\x80!", 5, 4, "Hi \xF0\x9F\x98\x80"},
    {"cut longer than text", "año", 3, 10, "año"},
    {"empty", "", 0, 2, ""},
    // A stray continuation byte is one replacement character, and the cut stays on the boundary.
    {"malformed byte", "a\x80" "b", 3, 2, "a\x80"},
};

} // namespace

TEST(TextCodePoints, CountAndCutNeverSplitACharacter) {
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CountCodePoints(c.text), c.count);
        EXPECT_EQ(CutCodePoints(c.text, c.cut), c.head);
    }
}

TEST(TextCodePoints, SubstringsAndRoundTrips) {
    const std::string text = "¡Sí, señor! \xF0\x9F\x8E\x89";
    EXPECT_EQ(SubCodePoints(text, 1, 2), "Sí");
    EXPECT_EQ(SubCodePoints(text, 12, 5), "\xF0\x9F\x8E\x89");
    EXPECT_EQ(SubCodePoints(text, 40, 5), "");
    const std::u32string decoded = DecodeUtf8(text);
    EXPECT_EQ(decoded.size(), CountCodePoints(text));
    EXPECT_EQ(decoded[2], U'í');
    EXPECT_EQ(EncodeUtf8(decoded), text);
    EXPECT_EQ(DecodeUtf8("\xC3")[0], kReplacementCharacter) << "a truncated sequence still reads";
}
