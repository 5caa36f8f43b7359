// Derived lookups: store and chest titles, album sets, home and discover slots, attribution
// tokens and the level ladder's replay cycle.
#include "TableFixture.h"

#include "engine/core/Log.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DataRows.h"

namespace brindle {
namespace {

class DerivedLookups : public TablesTest {
protected:
    void Build(int cycleFloor = 20) { m_lookups.Init(DataTables::Main(), cycleFloor, "org.brindle.game"); }
    StaticDataManager m_lookups;
};

// Id UIGroup Type GoodsId Group GroupName GroupNameLocalId NeedCommonTitle GroupTitleBg GroupIcon Style DailyLimit Offerwall Platform
std::string StoreRow(int id, int uiGroup, int group, bool title, int platform = 0) {
    return fmt::format("|{}|{}|1|{}|{}|Group{}|0|{}|bg|icon|0|0|0|{}\n", id, uiGroup, id * 10, group, group,
                       title ? "True" : "False", platform);
}

TEST_F(DerivedLookups, StoreTitlesAreDecidedByTheFirstListedRowOfEachKey) {
    LoadRows("StoreItem", StoreRow(1, 0, 1, true) + StoreRow(2, 0, 101, true) + StoreRow(3, 1, 1, true) +
                              StoreRow(4, 0, 5, false) + StoreRow(5, 0, 5, true) + StoreRow(6, 0, 7, true, 2));
    Build();
    // Keys: 1, 101 and 101 again (UIGroup 1, Group 1) share one title; key 5 gets none.
    std::vector<std::pair<int, int>> list; // (Group, GoodsId); titles are (0, 0)
    for (const auto& entry : m_lookups.StoreList) list.emplace_back(entry.Group, entry.GoodsId);
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 10}, {0, 0}, {101, 20}, {1, 30}, {5, 40}, {5, 50}};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(m_lookups.StoreList[2].GroupName, "Group101");
    EXPECT_EQ(m_lookups.StoreList[4].UIGroup, 1);
}

TEST_F(DerivedLookups, ChestGroupsGetOneTitleEach) {
    // Id Type GoodsId Group GroupName GroupNameLocalId GroupTitleBg GroupIcon Style
    LoadRows("ChestItem", "|1|2|5|1|A|0|bg|i|0\n|2|2|6|2|B|0|bg|i|4\n|3|2|7|1|A|0|bg|i|0\n|4|2|8|2|B|0|bg|i|0\n");
    Build();
    std::vector<int> groups;
    for (const auto& entry : m_lookups.ChestList) groups.push_back(entry.GoodsId == 0 ? -entry.Style : entry.GoodsId);
    EXPECT_EQ(m_lookups.ChestList.size(), 6u);
    EXPECT_EQ(m_lookups.ChestList[0].GroupName, "A");
    EXPECT_EQ(m_lookups.ChestList[0].GoodsId, 0);
    EXPECT_EQ(m_lookups.ChestList[2].GroupName, "B");
    EXPECT_EQ(m_lookups.ChestList[2].GoodsId, 0);
    EXPECT_EQ(m_lookups.ChestList[4].GoodsId, 7);
}

TEST_F(DerivedLookups, AlbumSetsFollowTheirIdListAndSlotsSkipMissingActivities) {
    // ChangeSets: Id HeroID Name NameLocalId Grade Rewards; ChangeAlbums: Id Name NameLocalId SetIDs ...
    LoadRows("ChangeSets", "|1|6001|a|0|0|-1\n|2|6001|b|0|1|-1\n");
    LoadRows("ChangeAlbums", "|10|Album|0|2,9,1,2|c||-1|0\n");
    // SkinInfo rows of set 2 (32 columns, SetID third).
    std::string skins;
    for (int id : {5001, 5002})
        skins += fmt::format("|{}|6001|2|False|Hair||s0|||False|sp|an|ad|False|-1|||0|0||||||||||||-1|-1\n", id);
    LoadRows("SkinInfo", skins);
    // ActivityShow: Id ActId ActSlot ActGroup.
    LoadRows("ActivityShow", "|1|5|1|2|\n|2|99|1|1\n|3|5|2|3\n");
    LoadRows("ActivityInfo", "|5|5|log|N|0|S|0|||1||1|0|0|0|0|False|False|False|0|act/pvp|True|d|i|r|0|0|b|r|False\n");
    Build();
    Log::ExpectErrors(1); // "==> not found ActivityInfo : 99"

    std::vector<int> sets;
    for (const auto& set : m_lookups.AlbumSets.at(10)) sets.push_back(set->Id());
    EXPECT_EQ(sets, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(m_lookups.ChangeSets.at(2).size(), 2u);
    EXPECT_TRUE(m_lookups.ChangeSets.at(1).empty());
    ASSERT_EQ(m_lookups.HomeActList.at(2).size(), 1u);
    EXPECT_FALSE(m_lookups.HomeActList.contains(1));
    ASSERT_EQ(m_lookups.DiscoverList.size(), 1u);
    EXPECT_EQ(m_lookups.DiscoverList[0].Group, 3);
}

TEST_F(DerivedLookups, AttributionTokensBelongToThisApp) {
    LoadRows("AttributionPath", "|1|other.app|level_up|zzz\n|2|org.brindle.game|level_up|abc\n");
    Build();
    EXPECT_EQ(m_lookups.GetAttributionEventToken("level_up"), "abc");
    EXPECT_EQ(m_lookups.GetAttributionEventToken("purchase"), "purchase");
}

TEST_F(DerivedLookups, LevelsPastTheTableCycleAboveTheFloor) {
    std::string levels;
    for (int id = 1; id <= 60; ++id) levels += fmt::format("|{}|0|1|100|200|300|0|0\n", id);
    LoadRows("LevelInfo", levels);
    EXPECT_EQ(m_lookups.CYCLE_FLOOR, StaticDataManager::kCycleFloorBeforeInit);
    Build(20);
    EXPECT_EQ(m_lookups.MaxLevel(), 60);
    EXPECT_EQ(m_lookups.CYCLE_FLOOR, 20);
    // Cycle of 40 levels above level 20: 61 plays 21, 100 plays 60, 101 plays 21.
    EXPECT_EQ(m_lookups.GetCycleTargetLevel(61), 21);
    EXPECT_EQ(m_lookups.GetCycleTargetLevel(100), 60);
    EXPECT_EQ(m_lookups.GetCycleTargetLevel(101), 21);

    StaticDataManager::MatchProgress within{0, 12, 30};
    EXPECT_EQ(m_lookups.GetLevelInfo(12, within)->Id(), 12);
    StaticDataManager::MatchProgress finished{0, 45, 60};
    EXPECT_EQ(m_lookups.GetLevelInfo(70, finished)->Id(), 45);
    StaticDataManager::MatchProgress replaying{61, 75, 50};
    EXPECT_EQ(m_lookups.GetLevelInfo(75, replaying)->Id(), 35);
    EXPECT_EQ(replaying.replayStage, 35);
    StaticDataManager::MatchProgress replay{33, 70, 50};
    EXPECT_EQ(m_lookups.GetLevelInfo(70, replay)->Id(), 33);
}

} // namespace
} // namespace brindle
