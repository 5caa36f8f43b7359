// The leaderboard client: what a "/rank-list" answer turns into, how an entry reads, and the ten
// minutes between two fetches of one criterion.
#include "game/competitions/rank/RankTypes.h"
#include "game/competitions/rank/RankViews.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(RankList, KeepsWellFormedEntriesInOrderAndLeavesTheRestOut) {
    const char* answer = R"([
        {"userId": "a", "rank": 1, "name": "Ann", "grade": 0, "pvpWins": 9, "isSelf": false},
        {"userId": "b", "rank": 0, "name": "no place"},
        {"userId": "c", "rank": "2", "name": "rank as text"},
        {"rank": 3, "name": "no id"},
        {"userId": "d", "rank": 57, "name": "Me", "grade": 4, "pvpWins": 2, "isSelf": true, "isOutOfRank": true},
        "not an entry"
    ])";
    const auto list = ParseRankList(answer, RankType::pvp);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].userId, "a");
    EXPECT_EQ(list[0].grade, 1) << "a grade below 1 reads as 1";
    EXPECT_EQ(list[0].Value(), 9);
    EXPECT_EQ(list[1].rankType, RankType::pvp);
    EXPECT_TRUE(list[1].isOutOfRank);
    EXPECT_TRUE(ParseRankList(R"({"rank": 1})", RankType::level).empty());
    EXPECT_TRUE(ParseRankList("not json", RankType::level).empty());
}

TEST(RankList, EachCriterionIsSentByNameAndReadsItsOwnValue) {
    RankItemData entry;
    entry.grade = 1, entry.matchStage = 2, entry.pvpWins = 3, entry.coopLevel = 4, entry.endlessHighest = 5;
    entry.shopaholicWins = 6, entry.episode = 7;
    const struct {
        RankType type;
        const char* name;
        int value;
    } kCases[] = {{RankType::level, "level", 1},         {RankType::match3, "match3", 2}, {RankType::pvp, "pvp", 3},
                  {RankType::coop, "coop", 4},           {RankType::endless, "endless", 5},
                  {RankType::shopaholic, "shopaholic", 6}, {RankType::episode, "episode", 7}};
    for (const auto& c : kCases) {
        entry.rankType = c.type;
        EXPECT_EQ(InfoOf(c.type).name, c.name);
        EXPECT_EQ(entry.Value(), c.value) << c.name;
        EXPECT_EQ(RankTypeFromName(c.name), c.type);
    }
    EXPECT_EQ(InfoOf(RankType::shopaholic).word, "Round");
    EXPECT_EQ(InfoOf(static_cast<RankType>(42)).name, "level") << "any other value reads as level";
}

TEST(RankList, AnEntryBeyondTheListShowsItsPlaceWithAPlusAndLongNamesAreCut) {
    RankItemData entry;
    entry.rank = 57;
    EXPECT_EQ(RankItemCell::RankLabel(entry), "57");
    entry.isOutOfRank = true;
    EXPECT_EQ(RankItemCell::RankLabel(entry), "57+");
    EXPECT_EQ(RankItemCell::CutName("Twelve chars"), "Twelve chars");
    EXPECT_EQ(RankItemCell::CutName("Thirteen char"), "Thirteen cha...");
    EXPECT_EQ(RankItemCell::CutName("ÁÉÍÓÚáéíóúñÑü"), "ÁÉÍÓÚáéíóúñÑ...") << "cut between characters, not bytes";
}

TEST(RankList, APanelFetchesAgainOnlyAfterTenMinutesOrWithoutLists) {
    const int64_t last = 1'700'000'000;
    EXPECT_FALSE(RankPanel::NeedsFetch(true, last + 599, last));
    EXPECT_TRUE(RankPanel::NeedsFetch(true, last + 600, last));
    EXPECT_TRUE(RankPanel::NeedsFetch(false, last + 1, last));
}

} // namespace
} // namespace brindle
