// A see-through layer passes a tap to the first object below it (or to all of them), and the
// raycast collector finds the graphics below it, hidden ones too.
#include "WidgetTestKit.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/UIIgnoreRaycase.h"
#include "game/ui/UITouchPenetrate.h"

#include <string>
#include <vector>

using namespace brindle;
using namespace brindle::widgettest;

namespace {

// Stacks same-sized images on one canvas, feeds a press and a release through the input code, and
// compares the names of the nodes that heard a click. ClickLog writes to a list owned by the test,
// so `log` must be set before a click arrives and the list must outlive the node. The collector
// test needs no input and reads its result after one frame.
class ClickLog : public Component, public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(PointerEventData&) override { log->push_back(GetNode().Name()); }
};
BRINDLE_REGISTER_COMPONENT(ClickLog, "TestClickLog", [](FieldList<ClickLog>&) {});

using PointerHelperFixture = WidgetFixture;

TEST_F(PointerHelperFixture, APassThroughLayerHandsTheTapToTheFirstObjectBelowOrToAll) {
    struct Case {
        bool oneLayer;
        std::vector<std::string> heard;
    };
    const Case cases[] = {{true, {"Middle"}}, {false, {"Middle", "Bottom"}}};
    EventSystem::Instance();
    for (const Case& c : cases) {
        std::vector<std::string> log;
        // Children draw in order: the last is on top.
        for (const char* name : {"Bottom", "Middle"}) {
            Node& below = AddRect(Root(), name, {200.f, 200.f});
            below.AddComponent<Image>();
            below.AddComponent<ClickLog>().log = &log;
        }
        Node& top = AddRect(Root(), "Glass", {200.f, 200.f});
        top.AddComponent<Image>();
        top.AddComponent<UITouchPenetrate>().PenetrateOneLayer = c.oneLayer;
        Frame();
        // The point is the centre of the 750 x 1624 screen, where AddRect centres every node, so
        // it lies over all three.
        PointerFrame({375.f, 812.f}, 1);
        PointerFrame({375.f, 812.f}, -1);
        EXPECT_EQ(log, c.heard) << (c.oneLayer ? "one layer" : "every layer");
        for (const char* name : {"Bottom", "Middle", "Glass"}) Root().Find(name)->Destroy();
        // The nodes point at this pass's `log` and share their names with the next pass, so they
        // go before the loop comes round.
        Frame();
    }
}

TEST_F(PointerHelperFixture, TheRaycastCollectorFindsHiddenGraphicsToo) {
    Node& group = AddRect(Root(), "Group", {100.f, 100.f});
    group.AddComponent<Image>();
    Node& hidden = AddRect(group, "Hidden", {10.f, 10.f});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    auto& collector = group.AddComponent<UIIgnoreRaycase>();
    Frame();
    // One is the group's own image, the other the inactive child's.
    EXPECT_EQ(collector.maskableGraphics.size(), 2u);
}

} // namespace
