// The general, string and math helpers: tables of inputs and the texts or numbers they give.
#include "game/core/CUtility.h"
#include "game/core/EngineExtensions.h"
#include "game/core/MathUtils.h"
#include "game/core/StringUtils.h"
#include "game/core/TransformUtility.h"

#include "engine/scene/World.h"

#include "CoreFrame.h"

#include <gtest/gtest.h>

using namespace brindle;
using Timer = CUtility::TimerUtil;

namespace {

// Compares the small stateless helpers with fixed inputs and results, mostly in tables whose rows
// sit on a rounding, range or parsing limit. The random tests instead run two streams from the
// same seed, using the second to tell how many numbers a helper drew from the first. The last test
// builds a real node tree and advances the shared Clock, because its helpers work on scene nodes
// and on frame time.
TEST(CoreUtility, AmountAndClockTextsAreLocaleFree) {
    // Amounts below 100,000,000 are rounded to a whole number and grouped in threes. From there on
    // they are scaled and cut, not rounded, to three decimals: 123,456,789 gives 123.456M, where
    // rounding would give 123.457M.
    const struct {
        double amount;
        const char* text;
    } coins[] = {
        {0.5, "0"}, {7, "7"}, {1234, "1,234"}, {99'999'999, "99,999,999"}, {2.5, "2"}, {3.5, "4"},   // ties to even
        {100'000'000, "100.000M"}, {123'456'789, "123.456M"}, {1'000'000'000, "1.000B"},
    };
    for (const auto& c : coins) EXPECT_EQ(Timer::FormatCoin(c.amount), c.text) << c.amount;

    // Three digits are kept and the rest is cut off, so 1,999,999 reads 1.99M and never claims
    // more than there is.
    const struct {
        int64_t num;
        const char* text;
    } suffixes[] = {{999, "999"}, {1000, "1.00K"}, {1234, "1.23K"}, {12345, "12.3K"}, {123456, "123K"}, {1234567, "1.23M"}, {1999999, "1.99M"}};
    for (const auto& c : suffixes) EXPECT_EQ(Timer::GetSuffix(c.num), c.text) << c.num;
    EXPECT_EQ(Timer::GetSuffixOfPower(21), "vi");
    EXPECT_EQ(Timer::GetSuffixOfPower(22), "");

    EXPECT_EQ(Timer::FormatTime(3599), "00:59:59");
    EXPECT_EQ(Timer::FormatTime(36000), "10:00:00");
    EXPECT_EQ(Timer::FormatTwoTime(600), "10:00");
    EXPECT_EQ(Timer::FormatTwoTime(65), "01:05");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    EXPECT_EQ(Timer::FormatDayTime(90061), "01:01:01:01");
    // The flag keeps the hours in the text even when they are zero.
    EXPECT_EQ(Timer::FormatSeconds(59, false), "00:59");
    EXPECT_EQ(Timer::FormatSeconds(59, true), "00:00:59");
}

TEST(CoreUtility, NumbersAndDirections) {
    EXPECT_EQ(CUtility::Math::PowInt(5, 0), 1);
    // A negative exponent gives 1, the same as exponent 0, instead of a fraction.
    EXPECT_EQ(CUtility::Math::PowInt(5, -3), 1);
    EXPECT_EQ(CUtility::Math::PowInt(2, 10), 1024);
    EXPECT_EQ(CUtility::Math::PowInt(2, 31), INT32_MIN);   // wraps like 32-bit arithmetic
    // 10,000,000,000 minus twice 4,294,967,296 leaves 1,410,065,408.
    EXPECT_EQ(CUtility::Math::PowInt(10, 10), 1410065408);
    // Eight sectors of 45 degrees are centred on the multiples of 45 and include their lower edge,
    // so 22.5 already belongs to sector 2 and 337.5 to sector 1. Angles past a full turn are not
    // wrapped: 400 gives 1, while 40 would fall in sector 2.
    const struct {
        float angle;
        int direction;
    } directions[] = {{22.4f, 1}, {22.5f, 2}, {90.f, 3}, {180.f, 5}, {337.4f, 8}, {337.5f, 1}, {-10.f, 1}, {400.f, 1}};
    for (const auto& d : directions) EXPECT_EQ(CUtility::Math::GetDirection(d.angle), d.direction) << d.angle;
    EXPECT_EQ(CUtility::Math::Clamp(5, 1, 3), 3);
    // The dots are dropped and the digits read as one number, so 1.10.0 becomes 1100. Text that is
    // not a number after that gives 0.
    EXPECT_EQ(CUtility::App::VersionCode("1.2.3"), 123);
    EXPECT_EQ(CUtility::App::VersionCode("1.10.0"), 1100);
    EXPECT_EQ(CUtility::App::VersionCode("1.x"), 0);
}

TEST(CoreUtility, RandomChoicesDrawExactlyAsTheRulesSay) {
    // Equal seeds give equal sequences, so the streams agree later only if both have drawn the
    // same amount.
    RandomStream a(42), b(42);
    std::vector<int> one{7};
    EXPECT_EQ(CUtility::Math::RandomFromList(&one, a), 7);   // no draw
    EXPECT_EQ(CUtility::Math::RandomFromList<int>(nullptr, a), 0);
    // Equal next values prove that neither a one-element list nor a null list cost a draw. The
    // check itself takes one number from each stream, which keeps them in step.
    EXPECT_EQ(a.NextU32(), b.NextU32());

    std::vector<int> list{1, 2, 3, 4, 5};
    CUtility::Math::ShuffleList(list, a);
    for (int i = 0; i < 5; ++i) b.Range(0, 5);   // five draws, each over the whole list
    EXPECT_EQ(a.NextU32(), b.NextU32());
    // Sorting a copy shows that the shuffle neither lost nor repeated an element, whatever order
    // it produced.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));

    std::vector<int> source{1, 2, 3};
    const auto all = CUtility::Math::RandomChoose(source, 3, a);
    EXPECT_EQ(all, source);   // everything, in the order the shuffle left the source
    // Both ends are included: 3, 4, 5 and 6 make four numbers.
    EXPECT_EQ(CUtility::Math::GetRandomArray(3, 6, a).size(), 4u);
}

TEST(CoreUtility, TextHelpers) {
    EXPECT_EQ(CUtility::StringHelper::GetRomanNum(3), "<b>III</b>");
    EXPECT_EQ(CUtility::StringHelper::GetRomanNum(10), "<b>X</b>");
    EXPECT_EQ(CUtility::StringHelper::GetRomanNum(0), "");
    EXPECT_EQ(CUtility::StringHelper::GetRomanNum(11), "");
    EXPECT_EQ(CUtility::StringHelper::RemoveRichSymbol("<b>a</b><size=3>b</size>"), "ab");
    // Only the opening size tag goes; the closing tag stays in the text.
    EXPECT_EQ(CUtility::StringHelper::RemoveRichSizeSymbol("<size=30>big</size>"), "big</size>");
    const std::vector<int> seven{7}, none;
    // A comma follows every element, the last one too.
    EXPECT_EQ(CUtility::StringHelper::ArrayToString(&seven), "7,");
    EXPECT_EQ(CUtility::StringHelper::ArrayToString(&none), "");
    // A space before a number is accepted, but an empty piece or a letter throws, so a list with a
    // trailing comma is refused.
    EXPECT_EQ(CUtility::Tools::SplitStringToInt("1,2, -3", ","), (std::vector<int>{1, 2, -3}));
    EXPECT_THROW(CUtility::Tools::SplitStringToInt("1,2,", ","), std::invalid_argument);
    EXPECT_THROW(CUtility::Tools::SplitStringToInt("1,x", ","), std::invalid_argument);
}

// Passes the address of its parameter, so a literal can be given to a function that takes a
// pointer; the temporary string lives until the call has returned.
std::vector<std::string> CommaList(const std::string& s) { return StringUtils::CommaDelimitedListToStringList(&s); }

TEST(CoreStringUtils, SplitsKeepQuotedPartsAndEmptyPieces) {
    using V = std::vector<std::string>;
    // The comma inside the quotes does not split, and the quotes remain part of the piece.
    EXPECT_EQ(CommaList(R"(a,"b,c",d)"), (V{"a", R"("b,c")", "d"}));
    EXPECT_EQ(CommaList(R"(x,"y,z")"), (V{"x", R"("y,z")"}));
    EXPECT_EQ(CommaList(R"(a,"b,c,d)"), (V{"a", R"("b,c,d)"}));   // an unclosed quote protects the rest
    EXPECT_EQ(CommaList("a,,b"), (V{"a", "", "b"}));
    EXPECT_EQ(CommaList("a,"), (V{"a", ""}));
    EXPECT_EQ(CommaList(""), (V{""}));
    const std::string spaced = "a, ,b,";
    // The two flags trim each piece and then drop those with nothing left, such as the lone space
    // between the commas.
    EXPECT_EQ(StringUtils::Split(&spaced, ",", true, true), (V{"a", "b"}));
    const std::string untouched = " a,b ";
    EXPECT_EQ(StringUtils::Split(&untouched, "", true, true), (V{" a,b "}));
    const std::string quoted = R"(a,'b,c',d)";
    EXPECT_EQ(StringUtils::QuoteDelimitedListToStringList(&quoted, '\'', ',', false), (V{"a", "'b,c'", "d"}));

    const std::vector<std::optional<std::string>> items{"a", std::nullopt, "c"}, empty;
    // A missing item still takes its place between the commas, so later items keep their position.
    EXPECT_EQ(StringUtils::CollectionToCommaDelimitedString(&items), "a,,c");
    EXPECT_EQ(StringUtils::CollectionToCommaDelimitedString(&empty), "");
    EXPECT_EQ(StringUtils::CollectionToCommaDelimitedString(nullptr), "null");
}

TEST(CoreStringUtils, QuotingCountsAndCodePoints) {
    const std::string ab = "ab", abc = "abc", quoted = R"(  "say ""hi""\tnow" )";
    EXPECT_EQ(StringUtils::StripFirstAndLastCharacter(&ab), "");
    EXPECT_EQ(StringUtils::StripFirstAndLastCharacter(&abc), "b");
    // The outer spaces and quotes go, each doubled quote becomes one, and the backslash with t
    // becomes a real tab.
    EXPECT_EQ(StringUtils::UnQuote(&quoted), "say \"hi\"\tnow");
    // An unknown escape keeps its backslash, a double backslash becomes one, and a lone one at the
    // end stays.
    const std::string escapes = R"(a\qb\\c\)";
    EXPECT_EQ(*StringUtils::ConvertEscapedCharacters(&escapes), "a\\qb\\c\\");
    EXPECT_EQ(StringUtils::DisplayCamelCaseString("BuyMoreLives"), "Buy more lives");
    EXPECT_EQ(StringUtils::AddSpace("123", 3), "123 ");
    // Groups are counted from the right and each is followed by a space, including the last.
    EXPECT_EQ(StringUtils::AddSpace("1234", 3), "1 234 ");
    EXPECT_EQ(StringUtils::ToCustomCountStr(1234567), "1 234 567 ");
    EXPECT_EQ(StringUtils::ToUniString(0.1f), "0.1");
    // A count of 1 is left out, and the parser below reads a missing count as 1 again.
    EXPECT_EQ(StringUtils::CombineStringWithCount("gem", 1), "gem");
    EXPECT_EQ(StringUtils::CombineStringWithCount("gem", 5), "gem=5");

    // A count that is not a number fails but still hands back the name, with count 0. Anything
    // after a second equals sign is ignored.
    const struct {
        const char* text;
        const char* value;
        int count;
        bool ok;
    } pairs[] = {{"gem=5", "gem", 5, true}, {"gem", "gem", 1, true}, {"gem=x", "gem", 0, false}, {"gem=3=4", "gem", 3, true}, {"", "", 0, false}};
    for (const auto& p : pairs) {
        std::string value;
        // Starting from -1 shows that the parser writes the count itself, also when it fails.
        int count = -1;
        const std::string text = p.text;
        EXPECT_EQ(StringUtils::TryParsingCombinedStringWithCount(&text, value, count), p.ok) << p.text;
        EXPECT_EQ(value, p.value) << p.text;
        EXPECT_EQ(count, p.count) << p.text;
    }
    EXPECT_EQ(StringUtils::UnicodeRegexToString(R"(hi \U0001F600!)"), "hi \xF0\x9F\x98\x80!");
    // Eight hex digits are needed after the marker, so the four-digit form is left as it was.
    EXPECT_EQ(StringUtils::UnicodeRegexToString(R"(\u00000041\u0041)"), R"(A\u0041)");
    EXPECT_EQ(StringUtils::UnicodeToString(R"(\u0011FFFF)"), "\xEF\xBF\xBD");   // beyond Unicode: the replacement mark
    EXPECT_EQ(CryptoUtils::Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(CoreEngineExtensions, ChildrenNamesColoursAndSteps) {
    Node& root = World::Instance().Launcher().CreateRoot("Root");
    Node& child = root.AddChild("Child");
    Node& grandchild = child.AddChild("Deep");
    grandchild.SetActive(false);
    // The node was made inactive above and must still be found; the search also includes the root
    // it starts from.
    EXPECT_EQ(EngineExtensions::FindInChildren(root, "Deep"), &grandchild);
    EXPECT_EQ(EngineExtensions::FindInChildren(root, "Root"), &root);
    EXPECT_EQ(EngineExtensions::FindInChildren(root, "None"), nullptr);
    EngineExtensions::DestroyAllChildren(root);
    // The children are gone from the count before any frame has run.
    EXPECT_EQ(root.ChildCount(), 0u);   // at once
    root.Destroy();
    CoreFrame();

    // The alpha value is left out of the text.
    EXPECT_EQ(EngineExtensions::ToHexString(Color(1.f, 0.f, 0.f, 0.5f)), "[FF0000]");
    const Color c = EngineExtensions::HexToColor("3CC9A0");
    EXPECT_NEAR(c.g, 0xC9 / 255.f, 1e-6f);
    EXPECT_EQ(EngineExtensions::UnixTimestamp(LocalDateTime{2024, 3, 5}), 1709596800u);

    // Sets the frame time that TickTowards multiplies by its speed: 0.6 * 2 = 1.2 would pass the
    // target 1, so the result stops there.
    Clock::Instance().Advance(0.6f);
    EXPECT_EQ(EngineExtensions::TickTowards(0.f, 1.f, 2.f), 1.f);   // not past the target
    // On the way down the fourth argument is the speed used: 1 - 0.6 * 1 = 0.4. With speed 2 it
    // would have reached 0.
    EXPECT_FLOAT_EQ(EngineExtensions::TickTowards(1.f, 0.f, 2.f, 1.f), 0.4f);

    const auto points = PathHelper::GetPathPoints({Vec3(0.f), Vec3(5.f, 0.f, 0.f)});
    // A path of length 5 gives points one unit apart with both ends included, so each index equals
    // its x.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_FLOAT_EQ(points[2].x, 2.f);
    EXPECT_FLOAT_EQ(points[5].x, 5.f);
    // 1024 * 2^(10 * (0 - 1)) is 1, so the curve starts slightly above its base value.
    EXPECT_FLOAT_EQ(MathUtils::easeInExpo(0.f, 0.f, 1024.f, 1.f), 1.f);   // no special case at t = 0
    // The sign depends on the order of the vectors: turning from x to y about z counts as
    // positive.
    EXPECT_FLOAT_EQ(MathUtils::AngleSigned(Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)), 90.f);
}

} // namespace
