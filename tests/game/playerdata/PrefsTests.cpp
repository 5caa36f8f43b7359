/*
 * Checks the typed helpers over the settings store by calling them and then looking at the raw
 * stored value, since the stored form matters as much as the result. Each test starts on the
 * fixture's fresh store, but the steps within a test build on one another: a key written by one
 * line is the starting point of the next. Their order therefore has to stay.
 */
#include "PlayerDataFixture.h"

#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/UserPrefs.h"

namespace brindle::test {

using PlayerDataPrefs = PlayerDataTest;

TEST_F(PlayerDataPrefs, GettersStoreTheirDefaultOnceAndAddsCreateWithoutAdding) {
    EXPECT_EQ(PrefsUtils::GetInt("k", 5), 5);
    EXPECT_EQ(PrefsUtils::GetInt("k", 7), 5);

    KeyValueStore::Instance().SetInt("two", 2);
    // A stored 2 reads as false, and the default of true is not used because the key exists.
    EXPECT_FALSE(PrefsUtils::GetBool("two", true));
    EXPECT_TRUE(PrefsUtils::GetBool("fresh", true));
    EXPECT_EQ(KeyValueStore::Instance().GetInt("fresh"), 1);

    // The first add stores the default 10 and drops the 3; the second finds 10 and makes 13.
    EXPECT_FALSE(PrefsUtils::AddInt("n", 3, 10));
    EXPECT_EQ(KeyValueStore::Instance().GetInt("n"), 10);
    EXPECT_TRUE(PrefsUtils::AddInt("n", 3, 10));
    EXPECT_EQ(KeyValueStore::Instance().GetInt("n"), 13);
    EXPECT_FALSE(PrefsUtils::AddInt("never", 3, PrefsUtils::kNoDefault));
    EXPECT_FALSE(KeyValueStore::Instance().Has("never"));

    KeyValueStore::Instance().SetText("long", "");
    // Empty text counts as no value, so this add too only stores its default.
    EXPECT_FALSE(PrefsUtils::AddLong("long", 4, 9));
    EXPECT_EQ(PrefsUtils::GetLong("long"), 9);
    EXPECT_TRUE(PrefsUtils::AddLong("long", 4'000'000'000LL, 9));
    EXPECT_EQ(PrefsUtils::GetLong("long"), 4'000'000'009LL);

    EXPECT_FALSE(PrefsUtils::GetObject<std::vector<std::string>>("obj"));
    EXPECT_EQ(KeyValueStore::Instance().GetText("obj"), "");
}

TEST_F(PlayerDataPrefs, BigIntegersAddBeyondSixtyFourBits) {
    struct Case { const char* a; const char* b; const char* sum; };
    // The sums cover a carry past 64 bits, mixed signs, zero without a sign, and leading zeros
    // dropped.
    const Case kCases[] = {
        {"18446744073709551615", "1", "18446744073709551616"},
        {"-5", "3", "-2"},
        {"5", "-5", "0"},
        {"-99999999999999999999", "-1", "-100000000000000000000"},
        {"007", "0", "7"},
    };
    for (const Case& c : kCases) EXPECT_EQ(PrefsUtils::AddDecimal(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_FALSE(PrefsUtils::AddDecimal("12x", "1"));

    EXPECT_FALSE(PrefsUtils::AddBigInteger("big", "5", "100"));
    EXPECT_TRUE(PrefsUtils::AddBigInteger("big", "99999999999999999999", "100"));
    EXPECT_EQ(PrefsUtils::GetBigInteger("big"), "100000000000000000099");
}

TEST_F(PlayerDataPrefs, CollectionsKeepEmptyTokensAndTellEmptyFromAbsent) {
    const std::vector<std::string> fallback = {"d"};
    EXPECT_EQ(UserPrefs::GetCollectionAsList("c", fallback), fallback);
    UserPrefs::SetCollection("c", {});
    EXPECT_TRUE(UserPrefs::GetCollectionAsList("c", fallback).empty());
    UserPrefs::SetCollection("c", {"a", "b"});
    EXPECT_EQ(KeyValueStore::Instance().GetText("c"), "a,b");
    // The trailing comma yields a second, empty token.
    KeyValueStore::Instance().SetText("c", "a,");
    EXPECT_EQ(UserPrefs::GetCollectionAsList("c", fallback), (std::vector<std::string>{"a", ""}));
    // Quotes do not shield a comma.
    KeyValueStore::Instance().SetText("c", "\"x,y\",z");
    EXPECT_EQ(UserPrefs::GetCollectionAsList("c", fallback), (std::vector<std::string>{"\"x,y\"", "z"}));
}

} // namespace brindle::test
