// The chest bag's outfit pages on a small hand-made page cell (no shipped row uses one): a page per
// outfit of the row, in order, with that outfit's gem price and one dot per page, its own lit.
#include "StoreContentFixture.h"

#include "game/store/cells/StoreCells.h"

#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace brindle::test {

namespace {
constexpr const char* kDotOff = "Kit/badge_dot";
constexpr const char* kDotOn = "Kit/knob_gold";
} // namespace

class StorePageCell : public StoreContentTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // Any store template readies the built pictures; the page cell itself is made here.
        if (!Instantiate("store/cells/Title") || IsSkipped()) return;
        LoadRows("ChangeNpcGift", ReadWhole(SourceFile("content/tables/liveops/ChangeNpcGift.txt")));
        Node& cell = m_canvas->AddChild("Pages");
        m_cell = &cell.AddComponent<StoreCellPage>();
        m_root = &cell.AddChild("Root");
        Node& page = m_root->AddChild("Page");
        auto& view = page.AddComponent<StoreCellPageView>();
        view.img = Ref<Image>(page.AddChild("Img").AddComponent<Image>());
        view.txt = Ref<Label>(page.AddChild("Txt").AddComponent<Label>());
        Node& btn = page.AddChild("Btn");
        btn.AddComponent<Image>();
        view.btn = Ref<Button>(btn.AddComponent<Button>());
        Node& dots = page.AddChild("Dots");
        Node& dot = dots.AddChild("Dot");
        dot.AddComponent<Image>();
        dot.SetActive(false);
        view.dotParent = Ref<Node>(dots);
        view.dotTemp = Ref<Node>(dot);
        view.dotSprites = std::string(kDotOff) + "," + kDotOn;
        page.SetActive(false);
        m_cell->parentTf = Ref<Node>(*m_root);
        m_cell->pageTemp = Ref<StoreCellPageView>(view);
    }

    // The lit dot's index of a page, or -1 when none or more than one is lit.
    static int LitDot(const StoreCellPageView& view, size_t& dots) {
        const Node* parent = view.dotParent.TryGet();
        int lit = -1;
        dots = 0;
        for (size_t i = 0; parent && i < parent->ChildCount(); ++i) {
            const Node& dot = parent->Child(i);
            if (!dot.ActiveSelf()) continue;
            const auto* image = dot.GetComponent<Image>();
            if (image && image->GetSprite() == Sprites::Find(kDotOn)) lit = lit < 0 ? static_cast<int>(dots) : -2;
            ++dots;
        }
        return lit < -1 ? -1 : lit;
    }

    StoreCellPage* m_cell = nullptr;
    Node* m_root = nullptr;
};

TEST_F(StorePageCell, EachOutfitGetsAPageWithItsPriceAndItsOwnDotLit) {
    if (IsSkipped()) return;
    ASSERT_TRUE(Sprites::Exists(kDotOff) && Sprites::Exists(kDotOn));
    auto data = std::make_shared<StoreBannerPageData>();
    data->Group = 100;
    data->items = {2, 1, 2};
    m_cell->SetData(data);

    // The template stays first and hidden; the pages follow it in the row's order.
    ASSERT_EQ(m_root->ChildCount(), 4u);
    EXPECT_FALSE(m_root->Child(0).ActiveSelf());
    const char* prices[] = {"150", "120", "150"};
    for (size_t i = 1; i < m_root->ChildCount(); ++i) {
        const Node& page = m_root->Child(i);
        EXPECT_TRUE(page.ActiveSelf());
        const auto* view = page.GetComponent<StoreCellPageView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->txt->Text(), prices[i - 1]) << i;
        size_t dots = 0;
        EXPECT_EQ(LitDot(*view, dots), static_cast<int>(i - 1));
        EXPECT_EQ(dots, 3u);
    }

    // Filled again, the old pages go and the dots follow the new count.
    data = std::make_shared<StoreBannerPageData>();
    data->items = {1};
    m_cell->SetData(data);
    ASSERT_EQ(m_root->ChildCount(), 2u);
    size_t dots = 0;
    EXPECT_EQ(LitDot(*m_root->Child(1).GetComponent<StoreCellPageView>(), dots), 0);
    EXPECT_EQ(dots, 1u);
}

} // namespace brindle::test
