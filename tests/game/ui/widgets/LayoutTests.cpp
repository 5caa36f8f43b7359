// The explicit-list layout centres rows without gaps at the edges, staggers animated moves in
// either direction, and stops a running animation where it stands before the next layout.
#include "WidgetTestKit.h"

#include "game/ui/widgets/LayoutGroupNew.h"

using namespace brindle;
using namespace brindle::widgettest;

namespace {

using LayoutFixture = WidgetFixture;

// Each child is handed to the layout explicitly as well as being parented to the group. Pointers
// are appended to out in list order, so out[i] is the i-th entry of the layout; they stay valid
// while the nodes under root live.
LayoutGroupNew& Group(WidgetFixture& f, Node& root, int children, std::vector<Node*>& out) {
    Node& g = root.AddChild("Group");
    g.SetRect(true);
    g.SetSizeDelta({600.f, 200.f});
    auto& layout = g.AddComponent<LayoutGroupNew>();
    for (int i = 0; i < children; ++i) {
        Node& c = g.AddChild("C" + std::to_string(i));
        c.SetRect(true);
        c.SetSizeDelta({100.f, 50.f});
        layout.AddRectTransform(c);
        out.push_back(&c);
    }
    (void)f;
    return layout;
}

TEST_F(LayoutFixture, LayoutCentredRowPlacesPivotsSymmetrically) {
    std::vector<Node*> c;
    auto& layout = Group(*this, Root(), 3, c);
    layout.childAlignment = ChildAlignment::MiddleCenter;
    layout.space = 10.f;
    layout.contentSizeFitter = true;
    layout.left = layout.right = 5.f;
    // Three widths and two gaps make 3 x 100 + 2 x 10 = 320, and centres lie 110 apart around the
    // middle. Padding of 5 on each side brings the fitted width to 330.
    layout.Refresh();
    EXPECT_FLOAT_EQ(c[0]->AnchoredPosition().x, -110.f);
    EXPECT_FLOAT_EQ(c[1]->AnchoredPosition().x, 0.f);
    EXPECT_FLOAT_EQ(c[2]->AnchoredPosition().x, 110.f);
    EXPECT_FLOAT_EQ(layout.GetNode().SizeDelta().x, 330.f) << "total length plus padding";

    layout.layoutGroupType = LayoutGroupNewType::Vertical;
    layout.childAlignment = ChildAlignment::UpperLeft;
    layout.top = 20.f;
    layout.bottom = 4.f;
    // The 10 of space carries over from the row, so the step is 50 + 10 = 60. The second centre
    // lies 20 + 60 + 25 = 105 below the top. The height is 20 + 180 + 4 - 10 = 194, since three
    // children have two gaps.
    layout.Refresh();
    EXPECT_FLOAT_EQ(c[1]->AnchoredPosition().y, -20.f - 60.f - 25.f);
    EXPECT_FLOAT_EQ(layout.GetNode().SizeDelta().y, 20.f + 3 * 60.f + 4.f - 10.f);
}

TEST_F(LayoutFixture, LayoutStaggersMovesAndStopsARunningOne) {
    std::vector<Node*> c;
    auto& layout = Group(*this, Root(), 4, c);
    layout.SetAnimData(0.5f, Ease::Linear, true, 0.1f);
    int done = 0;
    layout.Refresh(true, [&] { ++done; });
    ASSERT_EQ(layout.MoveStarts().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(layout.MoveStarts()[i], 0.1f * i, 1e-5f);
    layout.SetReverseDelay(true);
    // No frame runs between the two calls, so the first animation is still under way and its
    // callback must be dropped. The starts now read 0.3, 0.2, 0.1, 0.
    layout.Refresh(true, nullptr);
    EXPECT_EQ(done, 0) << "a killed layout does not complete";
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(layout.MoveStarts()[i], 0.1f * (3 - i), 1e-5f);
    EXPECT_TRUE(layout.IsAnimating());
    // This third layout replaces the second, which had no callback. A final count of 1 therefore
    // belongs to this call alone.
    layout.Refresh(0.2f, [&] { ++done; }, true);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(layout.IsAnimating());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(c[3]->AnchoredPosition().x, 350.f) << "UpperLeft: 3 x 100 plus the half width";
}

} // namespace
