// The store list on its shipped template: which cell each row makes and where it goes, which
// cells are the tabs' anchors, and the first-purchase bonus the gem packs promise.
#include "../playerdata/PlayerDataFixture.h"

#include "game/store/StoreList.h"
#include "game/store/StorePage.h"
#include "game/store/cells/StoreCellItem.h"
#include "game/store/cells/StoreCells.h"

#include "engine/asset/Assets.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Sprites.h"
#include "engine/ui/GridLayout.h"
#include "engine/text/Label.h"

#include <filesystem>

namespace brindle::test {

namespace fs = std::filesystem;

class StoreLayout : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        const fs::path package = fs::path(SourceFile("build/content"));
        if (!fs::exists(package / "templates/store/StoreList.xml"))
            GTEST_SKIP() << "the store's content is not compiled: run build/release/bin/contentc";
        m_oldPackage = Assets::Instance().PackageRoot();
        m_oldTemplates = TemplateLibrary::Instance().Root();
        Assets::Instance().SetPackageRoot(package.string());
        TemplateLibrary::Instance().SetRoot((package / "templates").string());
        Sprites::Clear();
        m_canvas = &World::Instance().Launcher().CreateRoot("StoreCanvas");
        m_canvas->SetRect(true);
        std::vector<TemplateError> errors;
        ASSERT_TRUE(TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors));
        auto proto = TemplateLibrary::Instance().Load("store/StoreList");
        ASSERT_TRUE(proto);
        m_list = proto->Instantiate(m_canvas).GetComponent<StoreList>();
        ASSERT_TRUE(m_list);
        m_ready = true;
    }
    void TearDown() override {
        if (m_ready) {
            m_canvas->Destroy();
            Frame();
            Assets::Instance().SetPackageRoot(m_oldPackage);
            TemplateLibrary::Instance().SetRoot(m_oldTemplates);
        }
        PlayerDataTest::TearDown();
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
    // The list's top-level cells by template name, in order.
    std::string Children() const {
        std::string out;
        const Node* root = m_list->parentTf.TryGet();
        for (size_t i = 0; root && i < root->ChildCount(); ++i) {
            const Node& child = root->Child(i);
            out += (out.empty() ? "" : " ") + child.Name();
            if (child.GetComponent<GridLayout>()) out += "(" + std::to_string(child.ChildCount()) + ")";
        }
        return out;
    }

    Node* m_canvas = nullptr;
    StoreList* m_list = nullptr;
    std::string m_oldPackage, m_oldTemplates;
    bool m_ready = false;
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
