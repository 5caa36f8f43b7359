/*
 * Checks the path of a reward string: parsed into items, merged or grouped, and written back as
 * text. Most of these checks flatten the item list with Text, so the order of entries counts as
 * much as their values. The lookup tests at the end work on product rows instead, and their
 * fixture swaps the shared product list for four rows of its own.
 */
#include "game/store/StoreUtils.h"

#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRItemIAP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle::test {

namespace {
// Each entry ends in a space, the last one too, so expected texts read "2x100 3x500 " and an empty
// list gives an empty text.
std::string Text(const std::vector<ItemData>& items) {
    std::string text;
    for (const ItemData& item : items) text += std::to_string(item.id) + "x" + std::to_string(item.num) + " ";
    return text;
}
} // namespace

// Entries before a bad piece are kept and those after it are lost: "2,100;x,5;3,5" gives only
// 2x100. A bad piece also turns merging off, so "2,10;2,20;x" keeps both entries. A single count
// of 2147483648 is one past the int range and is refused, while a merged sum is held at the limit.
TEST(StoreRewardStrings, ParseStopsAtTheFirstBadPieceAndMergesOnlyWhenWhole) {
    struct Case { const char* text; bool removeRepeat; const char* items; };
    const Case kCases[] = {
        {"-1", false, ""},
        {"", false, ""},
        {" -1", false, ""},
        {"2,100;3,500", false, "2x100 3x500 "},
        {" 2 , 100 ; 3 , 500 ", false, "2x100 3x500 "},
        {"2,+100", false, "2x100 "},
        {"2,100;", false, "2x100 "},
        {"2,100;;3,5", false, "2x100 "},
        {"2,100;x,5;3,5", false, "2x100 "},
        {"2", false, ""},
        {"2;3,5", false, ""},
        {"2,100,7", false, "2x100 "},
        {"2,-5", false, "2x-5 "},
        {"2,5x", false, ""},
        {"2,2147483648", false, ""},
        {"2,10;3,5;2,20", false, "2x10 3x5 2x20 "},
        {"2,10;3,5;2,20", true, "2x30 3x5 "},
        {"2,10;2,20;x", true, "2x10 2x20 "},
        // Repeats of one item add up without wrapping past the largest count.
        {"3,2000000000;3,2000000000", true, "3x2147483647 "},
        {"3,-2000000000;3,-2000000000", true, "3x-2147483648 "},
    };
    for (const Case& c : kCases) EXPECT_EQ(Text(StoreUtils::GetItems(c.text, c.removeRepeat)), c.items) << '"' << c.text << '"';
    // The cast picks the pointer overload, where null reads as an empty list.
    EXPECT_TRUE(StoreUtils::GetItems(static_cast<const std::string*>(nullptr)).empty());
}

// Item 407 is written in its place as 401, 402 and 403, each with the full count: 407 twice
// becomes two of each, not two shared out.
TEST(StoreRewardStrings, WritesTheCanonicalFormWithAllChestsSpelledOut) {
    struct Case { std::vector<ItemData> items; const char* text; };
    const Case kCases[] = {
        {{{2, 100}, {3, 500}}, "2,100;3,500"},
        {{}, ""},
        {{{407, 2}}, "401,2;402,2;403,2"},
        {{{407, 2}, {2, 5}}, "401,2;402,2;403,2;2,5"},
        {{{2, 5}, {407, 1}}, "2,5;401,1;402,1;403,1"},
    };
    for (const Case& c : kCases) EXPECT_EQ(StoreUtils::GetItems4RewardStr(c.items), c.text);
    // A written string reads back as the same entries.
    EXPECT_EQ(Text(StoreUtils::GetItems(StoreUtils::GetItems4RewardStr({{2, 7}, {3, -1}, {600901, 2}}))), "2x7 3x-1 600901x2 ");
}

TEST(StoreRewardStrings, MergingAndGroupingLeaveTheCallersListAlone) {
    const std::vector<ItemData> items = {{2, 10}, {401, 1}, {3, 5}, {2, 20}, {405, 1}, {407, 1}};
    // A merged entry stays where its item first stood: 10 and 20 of item 2 become 30 at the front.
    // Item 407 is not spelled out here, only when written.
    EXPECT_EQ(Text(StoreUtils::GetItemsByFilter(items)), "2x30 401x1 3x5 405x1 407x1 ");
    EXPECT_EQ(items[0].num, 10);

    const auto groups = StoreUtils::GetRewardByType(items);
    // The lines below index the groups, so a wrong count must stop the test here.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, ItemCollectType::Item);
    // Grouping does not merge: both entries of item 2 remain, in order. Item 407 stays with the
    // plain items, while 401 and 405 get groups of their own.
    EXPECT_EQ(Text(groups[0].second), "2x10 3x5 2x20 407x1 ");
    EXPECT_EQ(Text(groups[1].second), "401x1 ");
    EXPECT_EQ(Text(groups[2].second), "405x1 ");
}

TEST(StoreRewardStrings, CardPlaceholdersWithoutAnOutfitDrawAreDropped) {
    const std::vector<ItemData> items = {{404, 3}, {2, 5}, {406, 1}};
    EXPECT_EQ(Text(StoreUtils::ChangeCardItem(items)), "2x5 ");
    EXPECT_FALSE(StoreUtils::GetCardItem(ItemType::diamond).has_value());
}

// Replaces the process-wide product list for each test and puts it back afterwards, so the lookups
// see only the rows made here.
class StoreLookups : public ::testing::Test {
protected:
    void SetUp() override {
        auto& rows = StaticDataManager::Instance().AllItemIAP;
        // Saved before the clear, because rows refers to the shared list itself.
        m_saved = rows;
        rows.clear();
        for (int id : {1008, 1013, 1014, 1017}) {
            DRItemIAP::RMItemIAP row;
            row.Id = id;
            row.ProductId = "brindle.pack" + std::to_string(id);
            rows.push_back(DRItemIAP::ConvertTo(row));
        }
    }
    void TearDown() override { StaticDataManager::Instance().AllItemIAP = m_saved; }
    StaticDataManager::Rows<DRItemIAP> m_saved;
};

TEST_F(StoreLookups, GoodsIdsReachTheirProductRowsAndGemPacksAreKnownByEitherId) {
    // A goods id is its row id less 1000: 17 finds row 1017, while 1017 taken as a goods id finds
    // nothing.
    ASSERT_TRUE(StoreUtils::GetItemIAP(17));
    EXPECT_EQ(StoreUtils::GetItemIAP(17)->Id(), 1017);
    EXPECT_FALSE(StoreUtils::GetItemIAP(1017));
    EXPECT_EQ(StoreUtils::GetItemIAP(std::string_view("brindle.pack1014"))->Id(), 1014);
    // A product id must match whole; the shared prefix of all four rows finds none.
    EXPECT_FALSE(StoreUtils::GetItemIAP(std::string_view("brindle.pack")));

    EXPECT_TRUE(StoreUtils::IsGemsIapItem(*StoreUtils::GetItemIAP(8)));
    EXPECT_TRUE(StoreUtils::IsGemsIapItem(*StoreUtils::GetItemIAP(13)));
    EXPECT_FALSE(StoreUtils::IsGemsIapItem(*StoreUtils::GetItemIAP(14)));
    // A product list may name a product by its row id or its goods id.
    EXPECT_TRUE(StoreUtils::MatchesProduct(1014, 1014));
    EXPECT_TRUE(StoreUtils::MatchesProduct(14, 1014));
    // The offset works one way only: 14 reaches 1014, but 2014 does not.
    EXPECT_FALSE(StoreUtils::MatchesProduct(2014, 1014));
}

} // namespace brindle::test
