// A hot-sale cell on its shipped template over the shipped board items: a generator sells once a
// refresh whatever the group allows, with the rare look, and is sold out after that one purchase;
// any other item sells the group's count at its gem value.
#include "StoreContentFixture.h"

#include "game/merge/MergeProxy.h"
#include "game/store/merge/StoreCellMergeItem.h"

#include "engine/text/Label.h"

namespace brindle::test {

namespace {
constexpr int kHotSale = 40;
constexpr int kWardrobePiece = 610003;   // a generator (chain 101), 15 gems
constexpr int kDottedPurse = 600503;     // chain 6, 2 gems
} // namespace

class HotSaleCell : public StoreContentTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        Node* cell = Instantiate("store/cells/MergeItem");
        if (IsSkipped()) return;
        ASSERT_NE(cell, nullptr);
        m_cell = cell->GetComponent<StoreCellMergeItem>();
        ASSERT_TRUE(m_cell);
        LoadRows("MergeCell", ReadWhole(SourceFile("content/tables/merge/MergeCell.txt")));
        ProxyManager::Instance().InitProxy();
        ASSERT_TRUE(ProxyManager::Merge());
    }
    void TearDown() override {
        Http::SetOffline(false);
        StoreContentTest::TearDown();
    }
    std::string Left() const { return m_cell->leftTxt->Text(); }
    bool Shown(const Ref<Node>& node) const { return node && node->ActiveSelf(); }

    StoreCellMergeItem* m_cell = nullptr;
};

TEST_F(HotSaleCell, AGeneratorSellsOnceARefreshWithTheRareLook) {
    if (IsSkipped()) return;
    m_cell->SetData(kHotSale, kWardrobePiece, 2);
    EXPECT_EQ(Left(), "Left: 1");
    EXPECT_TRUE(Shown(m_cell->rareTagGo));
    EXPECT_TRUE(Shown(m_cell->gemsBtnGo));
    EXPECT_EQ(m_cell->diamondTxt->Text(), "15");

    ProxyManager::Merge()->AddMergeStoreItemClaimTimes(kHotSale, kWardrobePiece, 1);
    m_cell->SetData(kHotSale, kWardrobePiece, 2);
    EXPECT_EQ(Left(), "Left: 0");
    EXPECT_TRUE(Shown(m_cell->soldoutGo));
    EXPECT_FALSE(Shown(m_cell->gemsBtnGo));

    // Another item of the same list keeps the group's count and the plain look.
    m_cell->SetData(kHotSale, kDottedPurse, 2);
    EXPECT_EQ(Left(), "Left: 2");
    EXPECT_FALSE(Shown(m_cell->rareTagGo));
    EXPECT_FALSE(Shown(m_cell->soldoutGo));
    EXPECT_EQ(m_cell->diamondTxt->Text(), "2");
}

} // namespace brindle::test
