// Layouts and fitters: where children land for padding, spacing, alignment and size control.
#include "UiTestKit.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LinearLayout.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

// x, y of the top-left corner measured from the parent's top-left (y down), width, height.
struct Box4 {
    float x, y, w, h;
    // Compares the floats exactly, which works because Placed rounds to hundredths and the
    // expected values are whole numbers.
    bool operator==(const Box4&) const = default;
};

// Lets a failed EXPECT_EQ print the four numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Box4& b) { return os << "{" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}"; }

// Works from world corners, where 0 is bottom left, 1 top left and 2 top right, so the child's
// pivot and anchors do not matter. World y points up, hence parent top minus child top: in a panel
// with its left at 175 and top at 950, a child with its left at 185 and top at 920 reads as x 10,
// y 30. The child must have a parent.
Box4 Placed(const Node& child) {
    Vec3 p[4], c[4];
    child.Parent()->WorldCorners(p);
    child.WorldCorners(c);
    auto r = [](float v) { return std::round(v * 100.f) / 100.f; };
    return {r(c[0].x - p[0].x), r(p[1].y - c[1].y), r(c[2].x - c[0].x), r(c[1].y - c[0].y)};
}

enum class Kind { Row, Column, Grid };

struct LayoutCase {
    const char* name;
    Kind kind;
    Padding padding;
    float spacing;
    ChildAlignment alignment;
    bool controlWidth, controlHeight;
    // Its length also sets how many children the test creates.
    std::vector<Box4> expected;   // children are 100 x 50, 120 x 60 (and for the grid 4 cells)
};

} // namespace

TEST_F(UiFixture, UiLayoutsPlaceChildrenByPaddingSpacingAndAlignment) {
    const Padding pad{10, 20, 30, 40};   // left, right, top, bottom: inner 370 x 230
    // The overlapping column, worked through: 50 + 60 - 10 is 100 high, leaving 130 of the inner
    // 230, so it starts at 30 + 65 = 95 and the second child at 95 + 50 - 10 = 135. Each child is
    // centred by its own width, the first at 10 + (370 - 100) / 2 = 145. The grid's three columns
    // take 280 of 400 and so start at 60.
    const LayoutCase kCases[] = {
        {"column, top left", Kind::Column, pad, 5, ChildAlignment::UpperLeft, false, false,
         {{10, 30, 100, 50}, {10, 85, 120, 60}}},
        {"column, overlapping, centred", Kind::Column, pad, -10, ChildAlignment::MiddleCenter, false, false,
         {{145, 95, 100, 50}, {135, 135, 120, 60}}},
        {"row, bottom right, heights filled", Kind::Row, pad, 5, ChildAlignment::LowerRight, false, true,
         {{155, 30, 100, 230}, {260, 30, 120, 230}}},
        {"column, widths filled", Kind::Column, Padding{}, 0, ChildAlignment::LowerLeft, true, false,
         {{0, 190, 400, 50}, {0, 240, 400, 60}}},
        {"grid of three columns, overlapping, centred", Kind::Grid, Padding{}, -10, ChildAlignment::UpperCenter, false, false,
         {{60, 0, 100, 80}, {150, 0, 100, 80}, {240, 0, 100, 80}, {60, 70, 100, 80}}},
    };
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Node& panel = AddRect(Root(), "Panel", {375, 800}, {400, 300});
        LayoutGroup* layout = nullptr;
        if (c.kind == Kind::Grid) {
            auto& grid = panel.AddComponent<GridLayout>();
            grid.cellSize = {100, 80};
            grid.spacing = {c.spacing, c.spacing};
            grid.constraint = GridConstraint::FixedColumnCount;
            grid.constraintCount = 3;
            layout = &grid;
        } else {
            // The two layout pointers have no common type for the conditional, so one is cast to
            // the base and the other converts to it.
            LinearLayout* linear = c.kind == Kind::Row ? static_cast<LinearLayout*>(&panel.AddComponent<HorizontalLayout>())
                                                       : &panel.AddComponent<VerticalLayout>();
            linear->spacing = c.spacing;
            linear->controlChildWidth = c.controlWidth;
            linear->controlChildHeight = c.controlHeight;
            layout = linear;
        }
        layout->SetPadding(c.padding);
        layout->childAlignment = c.alignment;
        // Four sizes, so a case can expect at most four children. The grid replaces them with its
        // cell size.
        const Vec2 sizes[] = {{100, 50}, {120, 60}, {100, 50}, {100, 50}};
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Node& child = AddRect(panel, "Child" + std::to_string(i), {0, 0}, sizes[i]);
            child.SetPivot({0.2f, 0.7f});   // any pivot: placement is by the rect
        }
        // The layout runs during the frame; until then the children sit where AddRect put them.
        Frame();
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(Placed(panel.Child(i)), c.expected[i]) << "child " << i;
        panel.DestroyImmediate();
    }
}

// A side bar fills its edge column first and only then the next one inwards.
TEST_F(UiFixture, UiGridFillsByColumnFromItsStartCorner) {
    struct Case {
        const char* name;
        GridCorner corner;
        ChildAlignment alignment;
        int children;
        std::vector<Box4> expected;
    };
    // Steps are cell plus spacing: 110 across and 90 down. On the right edge the first column sits
    // at 400 - 100 = 300 and the second at 300 - 110 = 190.
    const Case kCases[] = {
        {"left edge, five children in columns of three", GridCorner::UpperLeft, ChildAlignment::UpperLeft, 5,
         {{0, 0, 100, 80}, {0, 90, 100, 80}, {0, 180, 100, 80}, {110, 0, 100, 80}, {110, 90, 100, 80}}},
        {"right edge, the second column inwards", GridCorner::UpperRight, ChildAlignment::UpperRight, 4,
         {{300, 0, 100, 80}, {300, 90, 100, 80}, {190, 0, 100, 80}, {190, 90, 100, 80}}},
        {"fewer than a column: one column, no empty one beside it", GridCorner::UpperRight, ChildAlignment::UpperRight, 2,
         {{300, 0, 100, 80}, {300, 90, 100, 80}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Node& panel = AddRect(Root(), "Panel", {375, 800}, {400, 300});
        auto& grid = panel.AddComponent<GridLayout>();
        grid.cellSize = {100, 80};
        grid.spacing = {10, 10};
        grid.constraint = GridConstraint::FixedRowCount;
        grid.constraintCount = 3;
        // Children run down a column before the next one starts, and the fixed row count of three
        // is where a column ends.
        grid.startAxis = GridAxis::Vertical;
        grid.startCorner = c.corner;
        grid.childAlignment = c.alignment;
        for (int i = 0; i < c.children; ++i) AddRect(panel, "Child" + std::to_string(i), {0, 0}, {50, 50});
        Frame();
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(Placed(panel.Child(i)), c.expected[i]) << "child " << i;
        // Axis 0 is the width. Four or five children need two columns, 100 + 10 + 100 = 210, and
        // two children need one.
        EXPECT_FLOAT_EQ(grid.PreferredSize(0), c.children > 3 ? 210.f : 100.f);
        panel.DestroyImmediate();
    }
}

TEST_F(UiFixture, UiLayoutSwitchedOffStaysAndForcedRebuildAppliesInTheSameFrame) {
    Node& list = AddRect(Root(), "List", {375, 800}, {400, 100});
    list.SetPivot({0.5f, 1.f});
    auto& column = list.AddComponent<VerticalLayout>();
    column.spacing = 10;
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) AddRect(list, "Row" + std::to_string(i), {0, 0}, {400, 100});

    // No frame has run yet, so the sizes read below come from this call: three rows of 100 and two
    // gaps of 10 make 320.
    LayoutGroup::ForceRebuild(list);
    EXPECT_FLOAT_EQ(list.Size().y, 320.f) << "the fitter grew the list to its rows";
    EXPECT_EQ(Placed(list.Child(2)), (Box4{0, 220, 400, 100}));

    column.SetEnabled(false);
    // Changed while the layout is off, so a layout that still ran would move the third row from
    // 220 to 160.
    column.spacing = -20;
    Frame();
    EXPECT_EQ(Placed(list.Child(2)), (Box4{0, 220, 400, 100})) << "a switched-off layout leaves its children";

    column.SetEnabled(true);
    // The node stays in the child list, so Child(2) is still the third row. With the first row
    // out, it lands at 100 - 20 = 80 and the list shrinks to 180.
    list.Child(0).SetActive(false);
    LayoutGroup::ForceRebuild(list);
    EXPECT_EQ(Placed(list.Child(2)), (Box4{0, 80, 400, 100})) << "inactive children take no room";
    EXPECT_FLOAT_EQ(list.Size().y, 180.f);
}

TEST_F(UiFixture, UiAspectFitterFitsInsideOrCoversItsParent) {
    struct Case {
        AspectMode mode;
        Vec2 expected;
    };
    // With a ratio of 2 in a 400 x 300 frame, full width needs a height of 200 and fits, while
    // full height needs a width of 600 and covers. The last two modes ignore the frame and start
    // from the picture's own 100 x 80.
    const Case kCases[] = {
        {AspectMode::FitInParent, {400, 200}},
        {AspectMode::EnvelopeParent, {600, 300}},
        {AspectMode::WidthControlsHeight, {100, 50}},
        {AspectMode::HeightControlsWidth, {160, 80}},
    };
    for (const Case& c : kCases) {
        Node& frame = AddRect(Root(), "Frame", {375, 800}, {400, 300});
        Node& picture = AddRect(frame, "Picture", {200, 150}, {100, 80});
        auto& fitter = picture.AddComponent<AspectRatioFitter>();
        fitter.aspectRatio = 2.f;
        fitter.mode = c.mode;
        // Applied directly, so the size can be read without running a frame.
        fitter.Apply();
        EXPECT_EQ(picture.Size(), c.expected) << static_cast<int>(c.mode);
        frame.DestroyImmediate();
    }
}
