// Item values: id classes, count texts by the item row's style, grades and list sorting.
#include "TableFixture.h"

#include "engine/core/Log.h"
#include "game/tables/ItemData.h"
#include "game/tables/ItemUtils.h"
#include "game/tables/rows/DataRows.h"

namespace brindle {
namespace {

using ItemValues = TablesTest;

// Id Name NameLocalId Desc DescLocalId Type Skill Group Priority Style Icon Icon2 Rewards
constexpr std::string_view kItems = "coins|3|Coins|0|d|0|1|0|1|2|1|coin|coin2|-1\n"
                                    "hammer|4|Hammer|0|d|0|1|0|2|1|2|hammer|hammer2|-1\n"
                                    "energy time|101|E|0|d|0|2|0|2|0|3|e|e2|-1\n"
                                    "gems|2|Gems|0|d|0|1|0|1|1|4|gem|gem2|-1\n";

TEST(ItemIds, RangesAndClasses) {
    // Skin ids start at 1001 and are not one unbroken range: 600000 is a merge item and no skin,
    // while 700000 is a skin again.
    EXPECT_FALSE(ItemData(1000, 1).IsSkinItem());
    EXPECT_TRUE(ItemData(1001, 1).IsSkinItem());
    EXPECT_TRUE(ItemData(600000, 1).IsMergeItem());
    EXPECT_FALSE(ItemData(600000, 1).IsSkinItem());
    EXPECT_TRUE(ItemData(700000, 1).IsSkinItem());
    EXPECT_TRUE(ItemUtils::IsTopbarItem(0));
    EXPECT_TRUE(ItemUtils::IsTopbarItem(530));
    EXPECT_FALSE(ItemUtils::IsTopbarItem(531));
    // An id without a small card gives an empty result, so callers must test it before reading the
    // name, as the next line can do only because 404 has a card.
    EXPECT_FALSE(ItemUtils::GetSmallCard(407));
    EXPECT_EQ(ItemUtils::GetSmallCard(404)->name, "card_epic");
}

TEST(ItemIds, DurationTexts) {
    // Seconds are cut off, not rounded, so 59 gives 0min and 3599 gives 59min. Hours do not roll
    // over into days: 90061 is 25 * 3600 + 61, hence 25h1min. Minutes are left out when they are
    // zero after whole hours, as in 7200.
    const std::pair<int, const char*> cases[] = {{59, "0min"},  {60, "1min"},     {3599, "59min"},  {3600, "1h"},
                                                 {3660, "1h1min"}, {7200, "2h"}, {90061, "25h1min"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ItemUtils::GetDurationTxt(seconds), text) << seconds;
}

TEST_F(ItemValues, CountTextsFollowTheRowStyle) {
    // The rows must be in place before any text is asked for, because the Style column picks the
    // form: coins have 1 and get a plus sign, energy time has 3 and reads its count as seconds,
    // gems have 4 and show the bare number.
    LoadRows("Item", kItems);
    const ItemData coins(ItemType::coin, 5);
    EXPECT_EQ(coins.StyleNum(), "+5");
    EXPECT_EQ(coins.BannerStyleNum(), "5");
    EXPECT_EQ(coins.MultStyleNum(), "x5");
    EXPECT_EQ(ItemData(ItemType::energy_time, 3660).StyleNum(), "1h1min");
    EXPECT_EQ(ItemData(ItemType::diamond, 7).StyleNum(), "7");
    EXPECT_EQ(ItemData(5001, 1).StyleNum(), "x1"); // an outfit, whatever its row
    // Passing true takes the Icon2 column instead of Icon.
    EXPECT_EQ(ItemData(ItemType::hammer, 2).GetSprite(true).name, "hammer2");

    EXPECT_EQ(ItemData(ItemType::refresh, 1).StyleNum(), ""); // no row: a data error
    Log::ExpectErrors(1);
}

TEST_F(ItemValues, SortIsStableAndAValueWithoutARowStaysPut) {
    LoadRows("Item", kItems);
    // Groups: coins 1/2, hammer 2/1, energy time 2/0, gems 1/1; 999 has no row.
    std::vector<ItemData> items = {ItemData(4, 1), ItemData(3, 1), ItemData(999, 1), ItemData(101, 1), ItemData(2, 1),
                                   ItemData(3, 2)};
    // Items are ordered by Group and then by Priority, but the 999 keeps index 2 and nothing
    // crosses it. Before it, 4 and 3 become 3 and 4. After it, 101, 2 and 3 become 2 (1/1), 3
    // (1/2) and 101 (2/0).
    ItemData::SortItems(items);
    std::vector<std::pair<int, int>> order;
    // The count is recorded too, because id 3 occurs twice and only the count tells which of the
    // two ended up where.
    for (const auto& item : items) order.emplace_back(item.id, item.num);
    const std::vector<std::pair<int, int>> expected = {{3, 1}, {4, 1}, {999, 1}, {2, 1}, {3, 2}, {101, 1}};
    EXPECT_EQ(order, expected);
}

TEST(ItemGrades, OutlinesByIdAndUngradedCopies) {
    std::vector<ItemData> items = {ItemData(2, 1), ItemData(402, 1), ItemData(406, 1), ItemData(600101, 1),
                                   ItemData(4, 1, ChangeSetGrade::classical)};
    // The list is changed in place. The last item already carries a grade when it goes in and
    // still has classical afterwards.
    ItemData::AttachItemOutline(items);
    EXPECT_EQ(items[0].cardType, ChangeSetGrade::epic);
    EXPECT_EQ(items[1].cardType, ChangeSetGrade::classical);
    EXPECT_EQ(items[2].cardType, ChangeSetGrade::normal);
    EXPECT_EQ(items[3].cardType, ChangeSetGrade::epic);
    EXPECT_EQ(items[4].cardType, ChangeSetGrade::classical);
    // The copy takes id and count only, so the epic grade just attached to the first item is gone
    // from it.
    EXPECT_EQ(ItemData::CopyIdAndCount(items[0]).cardType, ChangeSetGrade::none);
    // The card name depends on the grade, so these two lines rely on AttachItemOutline having run:
    // epic with false gives card1_f and classical with true gives card2.
    EXPECT_EQ(items[0].GetCardSprite(false).name, "card1_f");
    EXPECT_EQ(items[1].GetCardSprite(true).name, "card2");
}

} // namespace
} // namespace brindle
