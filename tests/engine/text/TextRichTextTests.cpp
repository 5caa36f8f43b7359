// Rich tags become styles over plain code points; anything that is not one of our tags stays
// in the text as written.
#include "engine/text/CodePoints.h"
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// Turns the parsed code points back into UTF-8, so the expected text can be an ordinary string
// literal.
std::string Plain(const RichText& r) { return EncodeUtf8(r.text); }

} // namespace

TEST(TextRichText, NestedColoursWithAlphaAndSizes) {
    // The tags take no room in the parsed text, so StyleAt counts plain code points: index 1 is b,
    // 3 is d inside both the inner colour and the size, and 5 is f after the last closing tag.
    const RichText r = RichText::Parse("a<color=#FF000080>b<color=#00FF00>c<size=20>d</size></color>e</color>f");
    ASSERT_EQ(Plain(r), "abcdef");
    EXPECT_FALSE(r.StyleAt(0).color.has_value());
    ASSERT_TRUE(r.StyleAt(1).color.has_value());
    // The last two hex digits are the alpha: 80 is 128 of 255. The six-digit colour on the next
    // line gets an alpha of 1.
    EXPECT_EQ(*r.StyleAt(1).color, Color(1.f, 0.f, 0.f, 128.f / 255.f));
    EXPECT_EQ(*r.StyleAt(2).color, Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(r.StyleAt(3).size, 20.f);
    EXPECT_EQ(*r.StyleAt(3).color, Color(0.f, 1.f, 0.f, 1.f)) << "size inside colour keeps the colour";
    EXPECT_EQ(r.StyleAt(4).color, r.StyleAt(1).color) << "closing the inner colour restores the outer";
    EXPECT_FALSE(r.StyleAt(5).color.has_value());
}

TEST(TextRichText, UnknownAndMalformedTagsStayAsText) {
    const struct {
        const char* source;
        const char* plain;
    } cases[] = {
        {"<i>x</i>", "<i>x</i>"},
        {"<color=red>x", "<color=red>x"},
        {"a < b", "a < b"},
        {"1 <2> 3", "1 <2> 3"},
        {"<size=0>x", "<size=0>x"},
        {"<sprite>", "<sprite>"},
        {"<<b>x</b>", "<x"},
        {"x</b>y", "xy"},   // a stray closing tag of ours is dropped
    };
    // In the <<b> case the first bracket opens no tag and stays, while the b tag right after it is
    // still read, which leaves "<x".
    for (const auto& c : cases) EXPECT_EQ(Plain(RichText::Parse(c.source)), c.plain) << c.source;
    EXPECT_EQ(Plain(RichText::Parse("<b>x</b>", false)), "<b>x</b>") << "tags off";
}

TEST(TextRichText, BreaksLinksSpritesAndFlags) {
    const RichText r = RichText::Parse("<b>Hi</b><br><link=\"shop\">go <u>now</u></link> <sprite name=heart><sprite=2>");
    // The break becomes a newline and each sprite one U+FFFC, so they count as positions: the
    // newline is 2, "go" starts at 3, "now" at 6, and 9 is the space after the link.
    ASSERT_EQ(r.text, U"Hi\ngo now \uFFFC\uFFFC");
    EXPECT_TRUE(r.StyleAt(0).bold);
    EXPECT_FALSE(r.StyleAt(3).bold);
    ASSERT_EQ(r.links.size(), 1u);
    EXPECT_EQ(r.links[0], "shop");
    // A style holds an index into links, not the link's name; -1 means no link.
    EXPECT_EQ(r.StyleAt(3).link, 0);
    EXPECT_TRUE(r.StyleAt(6).underline);
    EXPECT_EQ(r.StyleAt(6).link, 0);
    EXPECT_EQ(r.StyleAt(9).link, -1);
    ASSERT_EQ(r.sprites.size(), 2u);
    EXPECT_EQ(r.sprites[0].name, "heart");
    EXPECT_EQ(r.sprites[1].index, 2);
}
