// The demonstration scene at 9:16 and at 9:21: every part lies inside the screen, no two parts
// overlap, and every text fits its box (only the lines meant to end in an ellipsis do).
#include "DemoTestKit.h"

#include "engine/text/Label.h"

#include <algorithm>
#include <vector>

using namespace brindle;
using namespace brindle::demotest;

namespace {

struct Box {
    float left, bottom, right, top;
};

Box ScreenBox(const Node& node) {
    Vec3 c[4];
    node.WorldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec3& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

bool Inside(const Box& inner, const Box& outer) {
    constexpr float e = 0.5f;
    return inner.left >= outer.left - e && inner.right <= outer.right + e && inner.bottom >= outer.bottom - e &&
           inner.top <= outer.top + e;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Parts that must each be whole on screen and apart from one another.
const std::vector<const char*> kParts = {"Hud/Coins", "Hud/Star", "Title", "Welcome", "Shelf", "Footer/Status",
                                  "Footer/Style", "Footer/Go"};
// Parts inside a panel that must keep clear of each other.
const std::vector<const char*> kInner = {"Welcome/Lines/English", "Welcome/Lines/Spanish", "Welcome/Lines/Teaser",
                                  "Shelf/Heading", "Shelf/List"};
// Texts allowed to end in an ellipsis: the teaser line and a long row name.
constexpr const char* kMayCut[] = {"Teaser", "Name"};

struct Aspect {
    const char* name;
    int width, height;
};

} // namespace

TEST(DemoLayout, HoldsFromNineBySixteenToNineByTwentyOne) {
    BRINDLE_REQUIRE_DEMO_CONTENT();
    for (const Aspect aspect : {Aspect{"9:16", 375, 667}, Aspect{"9:21", 375, 875}, Aspect{"9:16 large", 1080, 1920}}) {
        SCOPED_TRACE(aspect.name);
        DemoRun run(aspect.width, aspect.height, false);
        ASSERT_TRUE(run.opened);
        ASSERT_NE(run.root, nullptr);
        run.Step(3);
        const Box screen = ScreenBox(*run.root);
        EXPECT_NEAR(screen.right - screen.left, float(aspect.width), 1.f) << "the canvas covers the screen";
        EXPECT_NEAR(screen.top - screen.bottom, float(aspect.height), 1.f);

        for (const auto* list : {&kParts, &kInner}) {
            for (const char* path : *list) EXPECT_TRUE(Inside(ScreenBox(run.At(path)), screen)) << path << " is cut off";
            for (size_t i = 0; i < list->size(); ++i)
                for (size_t j = i + 1; j < list->size(); ++j)
                    EXPECT_FALSE(Overlap(ScreenBox(run.At((*list)[i])), ScreenBox(run.At((*list)[j]))))
                        << (*list)[i] << " overlaps " << (*list)[j];
        }
        EXPECT_TRUE(Inside(ScreenBox(run.At("Welcome/Ribbon")), screen));
        EXPECT_FALSE(Overlap(ScreenBox(run.At("Welcome/Ribbon")), ScreenBox(run.At("Title"))));
        EXPECT_FALSE(Overlap(ScreenBox(run.At("Welcome/Ribbon")), ScreenBox(run.At("Welcome/Lines/English"))));

        std::vector<Label*> labels;
        run.root->GetComponentsInChildren<Label>(labels, false);
        ASSERT_GT(labels.size(), 20u);
        for (Label* label : labels) {
            const Node& node = label->GetNode();
            if (std::find(std::begin(kMayCut), std::end(kMayCut), node.Name()) != std::end(kMayCut)) continue;
            EXPECT_EQ(label->VisibleCharacterCount(), label->CharacterCount()) << node.Name() << ": " << label->Text();
            EXPECT_LE(label->PreferredHeight(), node.GetRect().height + 0.5f) << node.Name() << " spills out of its box";
            EXPECT_GE(label->AppliedFontSize(), 22.f) << node.Name();
        }
    }
}
