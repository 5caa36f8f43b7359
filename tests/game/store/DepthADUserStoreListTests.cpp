// The heavy advert watchers' pack list on its shipped dialog template: banners stand in the list,
// the other packs share one grid per group, and clearing (as the dialog's close does) leaves no
// cell behind, so the next opening starts from an empty list.
#include "StoreContentFixture.h"

#include "game/store/DepthADUserStoreList.h"

namespace brindle::test {

class WatcherPackList : public StoreContentTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Node* dialog = Instantiate("liveops/DepthADUserDialog#10641");
        if (IsSkipped()) return;
        ASSERT_NE(dialog, nullptr);
        Node* list = dialog->Find("Panel/StoreList");
        ASSERT_NE(list, nullptr);
        m_list = list->GetComponent<DepthADUserStoreList>();
        ASSERT_TRUE(m_list);
    }

    static StoreData Pack(int group, int goods, int style) {
        StoreData row;
        row.UIGroup = 1;
        row.Group = group;
        row.Type = 1;
        row.GoodsId = goods;
        row.Style = style;
        return row;
    }
    std::string Children() const { return StoreContentTest::Children(m_list->parentTf.TryGet()); }

    DepthADUserStoreList* m_list = nullptr;
};

TEST_F(WatcherPackList, BannersStandAloneGroupsShareAGridAndClearingEmptiesTheList) {
    // A group split by a banner still fills its first grid; a row of group 0 makes nothing.
    const std::vector<StoreData> packs = {Pack(1, 73, 1), Pack(1, 74, 3), Pack(0, 75, 3), Pack(2, 76, 4),
                                          Pack(1, 77, 2), Pack(1, 78, 5)};
    m_list->UpdateList(packs);
    EXPECT_EQ(Children(), "Banner Grid(2) Grid(1) Banner");

    m_list->Clear();
    EXPECT_EQ(Children(), "");

    // Filled again after a clear, the list builds new grids rather than reaching for the old ones.
    m_list->UpdateList({Pack(2, 76, 4), Pack(2, 74, 3)});
    EXPECT_EQ(Children(), "Grid(2)");
}

} // namespace brindle::test
