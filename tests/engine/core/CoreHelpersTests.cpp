// The determinism helpers: insertion order, stable sorting with a checked order, rounding ties to
// even, and UTF-8 counted and cut by code point.
#include "engine/core/OrderedMap.h"
#include "engine/core/Rounding.h"
#include "engine/core/StableSort.h"
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace brindle;

namespace {

// Joins the keys without a separator, so the result shows the order clearly only while each key is
// a single character.
template <class Map>
std::string Keys(const Map& map) {
    std::string out;
    for (const auto& [key, value] : map) out += key;
    return out;
}

} // namespace

TEST(CoreOrderedMap, KeepsInsertionOrderThroughUpdatesAndErasures) {
    OrderedMap<std::string, int> map;
    // Each value is the map's size before its insertion, so z, a, m and b get 0, 1, 2 and 3; the
    // checks below count on these numbers.
    for (const char* key : {"z", "a", "m", "b"}) map.Set(key, static_cast<int>(map.Size()));
    EXPECT_EQ(Keys(map), "zamb") << "iteration follows insertion, not the key order or the hash";

    map.Set("a", 42);   // an update keeps the key's place
    EXPECT_FALSE(map.Insert("m", 7).second) << "an existing key is not inserted twice";
    EXPECT_EQ(Keys(map), "zamb");
    ASSERT_NE(map.Find("a"), nullptr);
    EXPECT_EQ(*map.Find("a"), 42);
    // Still the 2 from the first insertion: the refused Insert did not overwrite it with 7.
    EXPECT_EQ(*map.Find("m"), 2);

    EXPECT_TRUE(map.Erase("a"));
    EXPECT_FALSE(map.Erase("a"));
    EXPECT_EQ(Keys(map), "zmb");
    // The index was rebuilt for the entries that moved up.
    EXPECT_EQ(map.IndexOf("b"), 2);
    // b moved up to place 2 but keeps its value 3, so a lookup through a stale index would show
    // here.
    EXPECT_EQ(*map.Find("b"), 3);
    // A missing key is added at the end with the value 0, so the sum is 5.
    map["q"] += 5;
    EXPECT_EQ(Keys(map), "zmbq");
    EXPECT_EQ(map.At(3).second, 5);
    EXPECT_EQ(map.Find("nothing"), nullptr);
}

TEST(CoreStableSort, KeepsEqualElementsInOrderAndSpotsBrokenComparisons) {
    struct Card { int rank; char name; };
    // The names follow the input order, which makes stability visible: rank 0 gives e, rank 1 b
    // then d, rank 2 a, c, f.
    std::vector<Card> cards = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}, {2, 'f'}};
    StableSort(cards, [](const Card& x, const Card& y) { return x.rank < y.rank; });
    std::string order;
    for (const Card& c : cards) order += c.name;
    EXPECT_EQ(order, "ebdacf");

    // The repeated 2 is needed: a strict order must accept equal elements, and they must not
    // compare as less than each other.
    const std::vector<int> values = {3, 1, 2, 2, 5};
    EXPECT_TRUE(IsStrictWeakOrder(values.begin(), values.end(), std::less<>{}));
    EXPECT_FALSE(IsStrictWeakOrder(values.begin(), values.end(), std::less_equal<>{})) << "<= is reflexive";
    // Equal within 1 is not transitive: 1~2 and 2~3 but 1<3.
    const std::vector<int> close = {1, 2, 3};
    EXPECT_FALSE(IsStrictWeakOrder(close.begin(), close.end(), [](int a, int b) { return a + 1 < b; }));
}

TEST(CoreRounding, TiesGoToEven) {
    // Halves are exact in binary, so these are true ties, with values just beside them checking
    // that only ties go to even. Results outside the range of int stop at its limits, as 1e10 does
    // at INT_MAX.
    const struct { float value; int expected; } kCases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3}, {0.f, 0}, {1e10f, INT_MAX}, {-1e10f, INT_MIN},
    };
    for (const auto& c : kCases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    EXPECT_EQ(RoundHalfEven(2.5), 2LL);
    EXPECT_EQ(RoundHalfEven(-3.5), -4LL);
}

TEST(CoreRounding, ToDecimalsRoundsTheExactValue) {
    // The exact binary value decides, not the decimal as written. 0.375 lies midway between 0.37
    // and 0.38 and goes to the even last digit, 8, as 0.125 goes to 0.12.
    const struct { float value; int decimals; float expected; } kCases[] = {
        {0.125f, 2, 0.12f},   // an exact tie
        {0.375f, 2, 0.38f},
        {2.675f, 2, 2.67f},   // the float is just below 2.675
        {1.25f, 1, 1.2f},
        {-1.25f, 1, -1.2f},
        {1.35f, 1, 1.4f},     // the float is just above 1.35
        {7.f, 3, 7.f},
    };
    for (const auto& c : kCases) EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(CoreUtf8, CountsAndCutsByCodePoint) {
    const std::string text = "Añ€😀b";   // 1, 2, 3, 4 and 1 bytes
    EXPECT_TRUE(Utf8::IsValid(text));
    EXPECT_EQ(text.size(), 11u);
    EXPECT_EQ(Utf8::CodePointCount(text), 5u);
    // Start and length both count code points, so three characters here are nine bytes.
    EXPECT_EQ(Utf8::Substring(text, 1, 3), "ñ€😀");
    EXPECT_EQ(Utf8::Substring(text, 3), "😀b");
    // A length past the end is cut to what is left, and a start past the end gives an empty
    // string.
    EXPECT_EQ(Utf8::Substring(text, 4, 99), "b");
    EXPECT_EQ(Utf8::Substring(text, 9, 2), "");
    // The first three characters take 1 + 2 + 3 bytes, so the fourth begins at byte 6.
    EXPECT_EQ(Utf8::ByteOffset(text, 3), 6u);

    const std::string broken = std::string("ab\xC3") + "\xFF" + "é";   // a cut sequence and a stray byte
    EXPECT_FALSE(Utf8::IsValid(broken));
    EXPECT_EQ(Utf8::CodePointCount(broken), 5u) << "each bad byte counts once, nothing throws";
    // The two bad bytes take places 2 and 3 after a and b, which puts the intact character at 4.
    EXPECT_EQ(Utf8::Substring(broken, 4, 1), "é");
    EXPECT_FALSE(Utf8::IsValid("\xED\xA0\x80")) << "an encoded surrogate is not UTF-8";
}
