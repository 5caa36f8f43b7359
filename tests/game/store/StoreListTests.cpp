// The store list on its shipped template: which cell each row makes and where it goes, which
// cells are the tabs' anchors, and the first-purchase bonus the gem packs promise.
#include "StoreContentFixture.h"

#include "game/store/StoreList.h"
#include "game/store/StorePage.h"
#include "game/store/cells/StoreCellItem.h"
#include "game/store/cells/StoreCells.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRItemIAP.h"

#include "engine/text/Label.h"

namespace brindle::test {

class StoreLayout : public StoreContentTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Node* list = Instantiate("store/StoreList");
        if (IsSkipped()) return;
        ASSERT_NE(list, nullptr);
        m_list = list->GetComponent<StoreList>();
        ASSERT_TRUE(m_list);
    }

    static StoreData Row(int uiGroup, int group, int goods = 0, int style = 0) {
        StoreData row;
        row.UIGroup = uiGroup;
        row.Group = group;
        row.Type = group == StoreList::kTitle ? 0 : 1;
        row.GoodsId = goods;
        row.Style = style;
        row.GroupName = "G" + std::to_string(goods);
        return row;
    }
    std::string Children() const { return StoreContentTest::Children(m_list->parentTf.TryGet()); }

    StoreList* m_list = nullptr;
};

TEST_F(StoreLayout, RowsLandInTheirCellsAndGridsAndTitlesAreTheAnchors) {
    m_list->UIGroup = 2;
    m_list->UpdateList({
        Row(2, StoreList::kTitle, 1), Row(2, StoreList::kGemBanner, 60, 1), Row(2, StoreList::kGems, 8), Row(2, StoreList::kGems, 9),
        Row(2, StoreList::kTitle, 2), Row(2, StoreList::kCoins, 61), Row(2, StoreList::kCoins, 63, StoreList::kBannerSizeStyle),
        Row(3, StoreList::kGems, 10),   // another list's row
        Row(2, StoreList::kTitle, 3), Row(2, StoreList::kTicket, 67),
        Row(2, StoreList::kGems, 10),   // a gem row split from its group still joins its grid
        Row(2, StoreList::kTicket, 68), Row(2, StoreList::kBanner1, 69, 1), Row(2, 9, 1), Row(2, 16, 1),
    });
    EXPECT_EQ(Children(), "Title GemBanner GemGrid(3) Title CoinGrid(1) CoinBanner Title TicketTips Grid(2) PackBanner");
    ASSERT_EQ(m_list->AnchorCount(), 3);
    EXPECT_EQ(m_list->Anchor(1)->GetComponent<StoreCellTitle>()->title->Text(), "G2");
    EXPECT_EQ(m_list->Anchor(3), nullptr);
    // The gem tips grow the gem packs and the tickets.
    EXPECT_EQ(m_list->GemItemCount(), 5u);

    // A rebuild replaces every cell at once.
    m_list->UpdateList({Row(2, StoreList::kTitle, 1), Row(2, StoreList::kGems, 8)});
    EXPECT_EQ(Children(), "Title GemGrid(1)");
    EXPECT_EQ(m_list->AnchorCount(), 1);
}

TEST_F(StoreLayout, AListOfUIGroupOneLeavesTitlesOutAndSoHasNoAnchors) {
    m_list->UIGroup = 1;
    m_list->UpdateList({Row(1, StoreList::kTitle, 1), Row(1, StoreList::kGems, 8), Row(1, StoreList::kTitle, 2)});
    EXPECT_EQ(Children(), "GemGrid(1)");
    EXPECT_EQ(m_list->AnchorCount(), 0);
    m_list->ScrollTo(0);   // nothing to scroll to: nothing happens
}

TEST_F(StoreLayout, ChestBannersStandInTheListAndTheRestShareTheChestGridMadeAtTheFirstOfThem) {
    m_list->UIGroup = 2;
    m_list->UpdateList({Row(2, StoreList::kTitle, 5), Row(2, StoreList::kChest, 21, StoreList::kChestBannerStyle),
                        Row(2, StoreList::kChest, 22), Row(2, StoreList::kChest, 23), Row(2, StoreList::kHotSale, 14)});
    // The hot sale waits for the board: no block and no anchor before it qualifies.
    EXPECT_EQ(Children(), "Title ChestBanner ChestGrid(2)");
    EXPECT_EQ(m_list->AnchorCount(), 1);
}

TEST_F(StoreLayout, AListMadeAgainKeepsTheCellsOfTheRowsThatStandAndRemakesFromTheFirstThatChanged) {
    // A booster pack: its cell shows one entry a booster, however often it is filled.
    auto& packs = StaticDataManager::Instance().AllItemIAP;
    const auto savedPacks = packs;
    DRItemIAP::RMItemIAP pack;
    pack.Id = 1070;
    pack.ProductId = "brindle.pack1070";
    pack.Rewards = "4,1;5,2";
    packs = {DRItemIAP::ConvertTo(pack)};
    DataTables::Main().DestroyDataTable("Item");
    LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) +
                         ReadWhole(SourceFile("content/tables/store/Item.txt")));
    const auto boosters = [](const Node* grid) {
        const auto* cell = grid->Child(0).GetComponent<StoreCellBooster>();
        return cell->boosterRoot->ChildCount();
    };

    m_list->UIGroup = 2;
    const std::vector<StoreData> rows = {Row(2, StoreList::kTitle, 1), Row(2, StoreList::kBooster, 70), Row(2, StoreList::kTitle, 2),
                                         Row(2, StoreList::kGems, 8)};
    m_list->UpdateList(rows);
    const Node* root = m_list->parentTf.TryGet();
    ASSERT_EQ(Children(), "Title CoinGrid(1) Title GemGrid(1)");
    const std::vector<const Node*> first = {&root->Child(0), &root->Child(1), &root->Child(2), &root->Child(3)};
    EXPECT_EQ(boosters(first[1]), 3u);   // the hidden entry and two boosters

    // The same rows: the same cells, filled again.
    std::vector<StoreData> again = rows;
    again[0].GroupName = "Renamed";
    m_list->UpdateList(again);
    ASSERT_EQ(Children(), "Title CoinGrid(1) Title GemGrid(1)");
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(&root->Child(i), first[i]) << "cell " << i;
    EXPECT_EQ(m_list->Anchor(0)->GetComponent<StoreCellTitle>()->title->Text(), "Renamed");
    EXPECT_EQ(boosters(first[1]), 3u);
    EXPECT_EQ(m_list->AnchorCount(), 2);

    // A row changed in the middle: the cells before it stay, the rest are made in list order.
    m_list->UpdateList({rows[0], rows[1], Row(2, StoreList::kGems, 9), Row(2, StoreList::kTitle, 3), Row(2, StoreList::kGems, 8)});
    ASSERT_EQ(Children(), "Title CoinGrid(1) GemGrid(2) Title");
    EXPECT_EQ(&root->Child(0), first[0]);
    EXPECT_EQ(&root->Child(1), first[1]);
    EXPECT_EQ(m_list->AnchorCount(), 2);
    EXPECT_EQ(m_list->GemItemCount(), 2u);
    packs = savedPacks;
}

TEST(StoreBonus, TheFirstPurchaseBonusIsAWholeFifthOnTagAndClaimAlike) {
    struct Case { int count, bonus; };
    const Case kCases[] = {{100, 20}, {101, 20}, {80, 16}, {104, 20}, {105, 21}, {4, 0}, {11000, 2200}};
    for (const Case& c : kCases) {
        EXPECT_EQ(StoreCellItem::BonusCount(c.count), c.bonus) << c.count;
        EXPECT_EQ(StoreCellItem::BonusText(StoreCellItem::BonusCount(c.count)), "<sprite=0>+" + std::to_string(c.bonus));
    }
}

TEST(StoreTabs, EachTabHasItsAnalyticsName) {
    const char* kNames[] = {"gems_packs", "stars_packs", "boosters_packs", "step_tickets", "special_offers", "chest_packs"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(StorePage::GetTabDesc(i), kNames[i]);
    EXPECT_EQ(StorePage::GetTabDesc(6), "None");
    EXPECT_EQ(StorePage::GetTabDesc(-1), "None");
}

} // namespace brindle::test
