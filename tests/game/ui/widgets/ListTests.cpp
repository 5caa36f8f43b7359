// Recycling lists hold only the cells in sight and bind each to its item; plain slot lists show
// and hide; the looping view's provider counts from the other end when reversed.
#include "WidgetTestKit.h"

#include "engine/object/Fields.h"
#include "engine/ui/LoopScrollRect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/ui/UIExtension.h"
#include "game/ui/widgets/BetterScrollList.h"
#include "game/ui/widgets/PrefabProvider.h"
#include "game/ui/widgets/ScrollGridHorizontal.h"
#include "game/ui/widgets/ScrollViewNevigation.h"
#include "game/ui/widgets/SlotList.h"

#include <algorithm>
#include <set>

using namespace brindle;
using namespace brindle::widgettest;

namespace {

// Records what was bound to it by either route: a typed list calls SetData with the item's value,
// the looping view's provider calls ScrollCellIndex with an index. A value of -1 means that the
// cell was never bound.
class NumberCell : public Component, public IBetterScrollListItem<int>, public IScrollCell {
public:
    int shown = -1;
    void SetData(const int& data) override { shown = data; }
    void ScrollCellIndex(int index) override { shown = index; }
};
BRINDLE_REGISTER_COMPONENT(NumberCell, "TestNumberCell", [](FieldList<NumberCell>& f) { f.Add("shown", &NumberCell::shown); });

// With cells 100 high, the spacing of 20 makes a row step of 120. Zero margins keep the expected
// counts free of further terms.
class NumberList : public BetterScrollList<NumberCell, int> {
public:
    float spacing() const override { return 20.f; }
    ListMargin margin() const override { return {0.f, 0.f, 0.f, 0.f}; }
};
BRINDLE_REGISTER_COMPONENT(NumberList, "TestNumberList", [](FieldList<NumberList>&) {});

using ListFixture = WidgetFixture;

// The cells shown, by row from the top: the items of each visible row.
std::map<int, std::set<int>> ShownByRow(const ScrollGridVertical& grid) {
    // The map is sorted, so begin() is the topmost visible row. Indexing the result with a row
    // that is not shown yields an empty set, which makes a comparison fail instead of crashing.
    std::map<int, std::set<int>> rows;
    for (const auto& c : grid.cellList) {
        Node* cell = c.TryGet();
        // A hidden cell still carries the number it was last bound to, so counting it would report
        // items that are out of sight.
        if (!cell || !cell->ActiveSelf()) continue;
        rows[cell->GetComponent<ScrollGridCell>()->y()].insert(cell->GetComponent<NumberCell>()->shown);
    }
    return rows;
}

TEST_F(ListFixture, ListTwentyFiveItemsInTwoColumnsHoldTenCellsAndScrollToRowThree) {
    // Cells 300 x 100 with 20 between rows: a 600 x 480 viewport shows 2 columns of 4 rows.
    Node& listNode = AddRect(Root(), "List", {600.f, 480.f});
    Node& temp = AddRect(Root(), "Cell", {300.f, 100.f});
    temp.AddComponent<NumberCell>();
    auto& list = listNode.AddComponent<NumberList>();
    list.tempCell = temp;
    std::vector<int> items;
    // Values start at 100 so that a cell bound to its position instead of its item would be
    // noticed.
    for (int i = 0; i < 25; ++i) items.push_back(100 + i);
    // The items are given before Init, so this also checks that a list filled early shows them
    // once it is initialised.
    list.UpdateList(items, false);
    list.Init();
    Frame();
    ScrollGridVertical& grid = *list.scrollGridVertical;
    // 600 / 300 gives 2 columns and 480 / 120 gives 4 rows. One spare row makes (4 + 1) x 2 = 10
    // cells, which stay the same ten while the list scrolls.
    EXPECT_EQ(grid.col, 2);
    EXPECT_EQ(grid.row, 4);
    EXPECT_EQ(grid.cellList.size(), 10u) << "5 rows of 2, however many items";
    EXPECT_EQ(ShownByRow(grid)[0], (std::set<int>{100, 101}));

    // The argument counts rows here, not items: row 3 starts at item 3 x 2 = 6, whose value is
    // 106.
    list.ScrollToItem(3);
    Frame();
    EXPECT_EQ(grid.cellList.size(), 10u);
    const auto rows = ShownByRow(grid);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.begin()->first, 3);
    EXPECT_EQ(rows.begin()->second, (std::set<int>{106, 107})) << "items 6 and 7 at the top";

    // Row 12 holds item 24 alone: its second cell (the 26th position) is hidden.
    list.ScrollToItem(9);
    Frame();
    // 25 items in pairs fill rows 0 to 12. With row 9 at the top, the four rows in sight are 9 to
    // 12, and the last one starts at item 12 x 2 = 24.
    EXPECT_EQ(ShownByRow(grid)[12], (std::set<int>{124}));

    std::vector<int> none;
    list.UpdateList(none, false);
    // No frame runs in between, so the cells must be hidden within UpdateList itself.
    EXPECT_TRUE(ShownByRow(grid).empty()) << "a count of 0 hides every cell";
}

TEST_F(ListFixture, ListGridWithoutTemplateLogsAndBuildsNothing) {
    Node& gridNode = AddRect(Root(), "Grid", {600.f, 480.f});
    auto& grid = gridNode.AddComponent<ScrollGridVertical>();
    // Announces the one error that is about to be logged, so it has to come before the call that
    // logs it. The grid has no tempCell, and SetCellCount must leave it uninitialised and without
    // child nodes.
    Log::ExpectErrors(1);
    grid.SetCellCount(3);
    EXPECT_FALSE(grid.inited);
    EXPECT_EQ(gridNode.ChildCount(), 0u);
}

TEST_F(ListFixture, ListSlotListShowsHidesAndMovesRemovedSlotsLast) {
    Node& parent = AddRect(Root(), "Rows", {600.f, 600.f});
    Node& temp = AddRect(Root(), "Row", {600.f, 100.f});
    auto& cellTemplate = temp.AddComponent<NumberCell>();
    SlotList<NumberCell> slots;
    slots.Init(&cellTemplate, &parent);
    slots.SetCount(5);
    // Shrinking hides the last two slots instead of destroying them: Count drops to 3 while
    // SlotCount stays at 5.
    slots.SetCount(3);
    EXPECT_EQ(slots.Count(), 3);
    EXPECT_EQ(slots.SlotCount(), 5) << "hidden, kept for later";
    EXPECT_FALSE(slots[3]->GetNode().ActiveSelf());
    NumberCell* first = slots[0];
    // SetCount hides from the end, so on its own a count of 2 would hide the third slot. Moving
    // the removed slot behind the others first makes the next SetCount hide that one, and slots[0]
    // is then a different cell.
    slots.RemovePrefab(first);
    slots.SetCount(slots.Count() - 1);
    EXPECT_FALSE(first->GetNode().ActiveSelf()) << "exactly the removed slot is hidden";
    EXPECT_TRUE(slots[0]->GetNode().ActiveSelf());
    // Five slots have indices 0 to 4, so 5 is the first one past the end and gives null.
    EXPECT_EQ(slots.GetSlot(5), nullptr);
}

TEST_F(ListFixture, ListLoopingViewReusesCellsAndCountsFromTheEndWhenReversed) {
    for (bool reverse : {false, true}) {
        Node& view = AddRect(Root(), "Loop", {600.f, 400.f});
        auto& scroll = view.AddComponent<ScrollRect>();
        Node& content = view.AddChild("Content");
        content.SetRect(true);
        scroll.SetContent(&content);
        auto& loop = view.AddComponent<LoopScrollRect>();
        loop.reverseDirection = reverse;
        Node& temp = AddRect(Root(), "Cell", {600.f, 100.f});
        temp.AddComponent<NumberCell>();
        temp.SetActive(false);
        auto& provider = view.AddComponent<PrefabProvider>();
        provider.item = temp;
        // Ten items of height 100 in a view 400 high need four cells. Reversed, position i shows
        // item 9 - i, so the first four positions hold 9, 8, 7 and 6.
        provider.InitPrefabProvider(10);
        Frame();
        EXPECT_EQ(loop.CellCount(), 4) << "only the cells in sight";
        std::set<int> shown;
        for (size_t i = 0; i < content.ChildCount(); ++i)
            if (content.Child(i).ActiveSelf()) shown.insert(content.Child(i).GetComponent<NumberCell>()->shown);
        EXPECT_EQ(shown, reverse ? (std::set<int>{9, 8, 7, 6}) : (std::set<int>{0, 1, 2, 3}));
        // Cells in the content plus cells waiting in the pool are all the cells made so far. If
        // the sum is unchanged after the refill, no new cell was created, wherever the old ones
        // are at that moment.
        const size_t made = content.ChildCount() + static_cast<size_t>(provider.PooledCount());
        loop.RefillCells(5);
        Frame();
        EXPECT_EQ(loop.FirstItem(), 5);
        EXPECT_EQ(content.ChildCount() + static_cast<size_t>(provider.PooledCount()), made) << "refill reuses returned cells";
        // View and template go before the next pass, which builds its own pair under the same
        // names. The extra frame lets the removal finish.
        view.Destroy();
        temp.Destroy();
        Frame();
    }
}

TEST_F(ListFixture, ListNavigationLinesAnItemUpWithTheViewport) {
    Node& view = AddRect(Root(), "Store", {600.f, 400.f});
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& viewport = view.AddChild("Viewport");
    viewport.SetRect(true);
    viewport.SetAnchors(Vec2(0.f), Vec2(1.f));
    viewport.SetSizeDelta(Vec2(0.f));
    Node& content = viewport.AddChild("Content");
    content.SetRect(true);
    // Anchored and pivoted at the top edge, the content hangs down from the viewport's top. Its
    // 1000 units in a viewport of 400 leave 600 to scroll.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    content.SetSizeDelta({0.f, 1000.f});
    std::vector<Node*> items;
    for (int i = 0; i < 5; ++i) {
        Node& item = content.AddChild("Item" + std::to_string(i));
        item.SetRect(true);
        item.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        item.SetSizeDelta({500.f, 180.f});
        item.SetAnchoredPosition({0.f, -100.f - 200.f * static_cast<float>(i)});
        items.push_back(&item);
    }
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    auto& nav = view.AddComponent<ScrollViewNevigation>();
    nav.Init();
    Frame();
    // Item 2 has its centre at 100 + 2 x 200 = 500 below the content's top. Putting that at the
    // viewport's middle needs an offset of 500 - 200 = 300, which is half of the 600 available.
    nav.NevigateImmediate(*items[2], 1);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.5f, 1e-4f);
    Frame();
    EXPECT_NEAR(items[2]->WorldPosition().y, viewport.WorldPosition().y, 0.5f) << "centred in the viewport";
    bool done = false;
    // Item 4 has its centre at 900, so centring it would need an offset of 700. The limit is 600,
    // hence the bottom position 0.
    nav.Nevigate(*items[4], 1, [&] { done = true; });
    for (int i = 0; i < 45; ++i) Frame();
    EXPECT_TRUE(done);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.f, 1e-4f) << "clamped at the bottom";
}

TEST_F(ListFixture, ListHorizontalGridHoldsOneColumnMoreAndGlidesToAColumnIn40Steps) {
    Node& strip = AddRect(Root(), "Strip", {600.f, 200.f});
    Node& temp = AddRect(Root(), "Card", {180.f, 200.f});
    temp.AddComponent<NumberCell>();
    auto& grid = strip.AddComponent<ScrollGridHorizontal>();
    grid.tempCell = temp;
    std::vector<int> bound;
    grid.SetCellCount(10);
    // The listener is added after the cells were built and is checked without a frame in between.
    // Adding it must therefore report the four cells that are already bound.
    grid.AddCellListener([&](ScrollGridCell& c) { bound.push_back(c.index()); });
    EXPECT_EQ(grid.row, 1);
    EXPECT_EQ(grid.col, 3);
    EXPECT_EQ(grid.cellList.size(), 4u) << "the columns in sight plus one";
    EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3}));
    // Three columns share the width of 600, so each step is 200 although a card is 180 wide.
    // Column 3 stands at the left edge when the offset is -3 x 200 = -600.
    grid.SmoothScrollToIndex(3);
    for (int i = 0; i < 39; ++i) Frame();
    EXPECT_GT(OffsetMin(*grid.Content()).x, -600.f) << "not there before the 40th step";
    // Three frames instead of one leave slack for the frame in which the glide starts. The offset
    // must then be exact, not merely close.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FLOAT_EQ(OffsetMin(*grid.Content()).x, -600.f);
    std::set<int> shown;
    for (auto& c : grid.cellList)
        if (c->ActiveSelf()) shown.insert(c->GetComponent<ScrollGridCell>()->index());
    // Items 3 to 5 fill the view; item 2's cell waits just past the left edge until it is more
    // than half a column out.
    EXPECT_EQ(shown, (std::set<int>{2, 3, 4, 5}));
}

} // namespace

TEST_F(ListFixture, ListSnapBringsAChildToTheViewOriginOnTheScrolledAxesOnly) {
    struct Case {
        bool horizontal, vertical;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        Node& view = AddRect(Root(), "Store", {600.f, 400.f});
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.horizontal = c.horizontal;
        scroll.vertical = c.vertical;
        Node& content = AddRect(view, "Content", {600.f, 1000.f});
        // Content and item both start off the origin, so each axis has a distance to close and an
        // axis that wrongly stays still is noticed.
        content.SetAnchoredPosition({20.f, 0.f});
        Node& item = AddRect(content, "Item", {200.f, 100.f});
        item.SetAnchoredPosition({50.f, -300.f});
        scroll.SetContent(&content);
        Frame();
        // Read after the frame, so that whatever the scroll view does on its own is not mistaken
        // for movement by SnapTo.
        const Vec3 before = content.WorldPosition();
        UIExtension::SnapTo(scroll, item);
        const Vec3 origin = view.WorldPosition();
        const Vec3 at = item.WorldPosition();
        const std::string label = std::string(c.horizontal ? "h" : "-") + (c.vertical ? "v" : "-");
        if (c.horizontal) EXPECT_NEAR(at.x, origin.x, 1e-3f) << label;
        else EXPECT_NEAR(content.WorldPosition().x, before.x, 1e-3f) << label << ": the still axis stays";
        if (c.vertical) EXPECT_NEAR(at.y, origin.y, 1e-3f) << label;
        else EXPECT_NEAR(content.WorldPosition().y, before.y, 1e-3f) << label << ": the still axis stays";

        // The flag picks the axis: true sets y and false sets x. The cases show that this holds
        // even for an axis the scroll view has switched off.
        UIExtension::SnapToFixedPosition(scroll, 120.f, true);
        const Vec2 pinned = content.AnchoredPosition();
        EXPECT_FLOAT_EQ(pinned.y, 120.f) << label;
        UIExtension::SnapToFixedPosition(scroll, -40.f, false);
        EXPECT_FLOAT_EQ(content.AnchoredPosition().x, -40.f) << label;
        EXPECT_FLOAT_EQ(content.AnchoredPosition().y, pinned.y) << label << ": the other axis keeps its place";
        view.Destroy();
        Frame();
    }
}

TEST_F(ListFixture, ListSmoothValueWalksASliderToItsTargetAndLandsExactly) {
    Node& node = AddRect(Root(), "Progress", {400.f, 40.f});
    auto& slider = node.AddComponent<Slider>();
    slider.SetValue(0.2f);
    std::vector<float> heard;
    // Added after the start value was set, so 0.2 is not among the values heard.
    slider.onValueChanged.Add([&](float v) { heard.push_back(v); });
    slider.StartRoutine(UIExtension::SmoothValue(Ref<Slider>(&slider), 0.8f, 0.3f));
    // 0.3 seconds at 60 frames a second are 18 frames. Nine bring the slider half-way, and the 20
    // that follow run well past the end.
    for (int i = 0; i < 9; ++i) Frame(1.f / 60.f);
    EXPECT_GT(slider.Value(), 0.2f);
    EXPECT_LT(slider.Value(), 0.8f) << "still on its way half-way through";
    for (int i = 0; i < 20; ++i) Frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.8f);
    // Makes sure there is a real series to test, because an empty list counts as sorted. Sorted
    // order also accepts equal neighbours, so a repeated value is no failure.
    ASSERT_GE(heard.size(), 10u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end())) << "the value only rises";
}
