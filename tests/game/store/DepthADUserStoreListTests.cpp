// The heavy advert watchers' pack list on its shipped dialog template: banners stand in the list,
// the other packs share one grid per group, and clearing (as the dialog's close does) leaves no
// cell behind, so the next opening starts from an empty list.
#include "../playerdata/PlayerDataFixture.h"

#include "game/store/DepthADUserStoreList.h"

#include "engine/asset/Assets.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Sprites.h"
#include "engine/ui/GridLayout.h"

#include <filesystem>

namespace brindle::test {

namespace fs = std::filesystem;

class WatcherPackList : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        const fs::path package = fs::path(SourceFile("build/content"));
        if (!fs::exists(package / "templates/liveops/DepthADUserDialog#10641.xml"))
            GTEST_SKIP() << "the offer's content is not compiled: run build/release/bin/contentc";
        m_oldPackage = Assets::Instance().PackageRoot();
        m_oldTemplates = TemplateLibrary::Instance().Root();
        Assets::Instance().SetPackageRoot(package.string());
        TemplateLibrary::Instance().SetRoot((package / "templates").string());
        Sprites::Clear();
        m_canvas = &World::Instance().Launcher().CreateRoot("WatcherCanvas");
        m_canvas->SetRect(true);
        std::vector<TemplateError> errors;
        ASSERT_TRUE(TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors));
        auto proto = TemplateLibrary::Instance().Load("liveops/DepthADUserDialog#10641");
        ASSERT_TRUE(proto);
        Node& dialog = proto->Instantiate(m_canvas);
        Node* list = dialog.Find("Panel/StoreList");
        ASSERT_NE(list, nullptr);
        m_list = list->GetComponent<DepthADUserStoreList>();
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

    static StoreData Pack(int group, int goods, int style) {
        StoreData row;
        row.UIGroup = 1;
        row.Group = group;
        row.Type = 1;
        row.GoodsId = goods;
        row.Style = style;
        return row;
    }
    // The list's top-level cells by template name, a grid with its count of cells.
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
    DepthADUserStoreList* m_list = nullptr;
    std::string m_oldPackage, m_oldTemplates;
    bool m_ready = false;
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
