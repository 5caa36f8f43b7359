// Hit routing: what a press lands on, where each event bubbles to, and how a drag takes over
// from a click.
#include "UiTestKit.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitArea.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

struct EventLog : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, ILongPressHandler {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnPointerDown(PointerEventData&) override { log->push_back(name + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name + ":click"); }
    void OnLongPress(PointerEventData&) override { log->push_back(name + ":long"); }
};

struct ClickOnly : Component, IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnPointerClick(PointerEventData&) override { log->push_back(name + ":click"); }
};

// A vertical list 400 x 600 in the middle of the canvas, its content 400 x 1200 pinned to the
// top, with a button 300 x 100 at the top of the content.
struct ListScene {
    Node* view;
    Node* content;
    Node* button;
    ScrollRect* scroll;
    Button* buttonWidget;
    int clicks = 0;

    explicit ListScene(Node& canvas) {
        view = &AddRect(canvas, "List", {375, 800}, {400, 600});
        view->AddComponent<HitArea>();
        scroll = &view->AddComponent<ScrollRect>();
        content = &view->AddChild("Content");
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1.f});
        content->SetSizeDelta({0, 1200});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        button = &AddRect(*content, "Row", {200, 0}, {300, 100});
        button->SetAnchors({0, 1}, {0, 1});
        button->SetAnchoredPosition({200, -60});
        button->AddComponent<Box>();
        buttonWidget = &button->AddComponent<Button>();
        buttonWidget->onClick.Add([this] { ++clicks; });
    }
    // The button's centre on screen (the canvas is at scale 1).
    Vec2 ButtonCentre() const { return Vec2(button->TransformPoint(Vec3(0.f))); }
};

} // namespace

TEST_F(UiFixture, UiEventsDragPastThresholdScrollsTheListAndCancelsTheClick) {
    enum class Scroll { None, FollowsFinger, Elastic };
    struct Case {
        const char* name;
        float moveUp;        // canvas units the finger moves up while held (negative: down)
        int clicks;
        Scroll scroll;
    };
    const Case kCases[] = {
        {"still", 0.f, 1, Scroll::None},
        {"within the threshold", EventSystem::kDefaultDragThreshold - 4.f, 1, Scroll::None},
        {"past the threshold", 120.f, 0, Scroll::FollowsFinger},
        {"pulled past the top edge", -120.f, 0, Scroll::Elastic},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ListScene list(Root());
        Frame();
        const Vec2 start = list.ButtonCentre();
        const float before = list.content->AnchoredPosition().y;
        Press(start);
        DragTo(start, start + Vec2(0, c.moveUp));
        const float whileHeld = list.content->AnchoredPosition().y - before;
        Release(start + Vec2(0, c.moveUp));
        EXPECT_EQ(list.clicks, c.clicks);
        switch (c.scroll) {
        case Scroll::None: EXPECT_EQ(whileHeld, 0.f); break;
        case Scroll::FollowsFinger: EXPECT_NEAR(whileHeld, c.moveUp, 0.01f); break;
        case Scroll::Elastic:
            // The pull shows less than the finger moved, and springs back once let go.
            EXPECT_LT(whileHeld, -20.f);
            EXPECT_GT(whileHeld, c.moveUp);
            for (int i = 0; i < 60; ++i) MoveTo(start);
            EXPECT_NEAR(list.content->AnchoredPosition().y, before, 0.01f);
            break;
        }
        list.view->DestroyImmediate();
        Frame();
    }
}

// A vertical list on a page of a horizontal pager: the drag goes to whichever of the two scrolls
// the way the finger first travels, and a list that scrolls both ways keeps every drag.
TEST_F(UiFixture, UiEventsADragGoesToTheNearestListThatScrollsItsWay) {
    const struct {
        const char* name;
        Vec2 travel;
        bool listBothWays;
        bool pagerMoves, listMoves;
    } kCases[] = {
        {"sideways: the pages turn", {-150.f, 20.f}, false, true, false},
        {"upwards: the list scrolls", {10.f, 150.f}, false, false, true},
        {"sideways over a list that scrolls both ways", {-150.f, 20.f}, true, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Node& pager = AddRect(Root(), "Pager", {375, 812}, {750, 1624});
        pager.AddComponent<HitArea>();
        auto& pages = pager.AddComponent<ScrollRect>();
        pages.horizontal = true;
        pages.vertical = false;
        pages.inertia = false;
        Node& strip = pager.AddChild("Pages");
        strip.SetAnchors({0, 0.5f}, {0, 0.5f});
        strip.SetPivot({0.f, 0.5f});
        strip.SetSizeDelta({2250, 1624});
        strip.SetAnchoredPosition({-750, 0});
        pages.SetContent(&strip);
        ListScene list(strip);
        list.view->SetAnchors({0, 0.5f}, {0, 0.5f});
        list.view->SetAnchoredPosition({1125, 0});
        list.scroll->horizontal = c.listBothWays;
        list.scroll->inertia = false;
        Frame();
        const Vec2 start = list.ButtonCentre();
        const float pagesBefore = strip.AnchoredPosition().x;
        const Vec2 listBefore = list.content->AnchoredPosition();
        Press(start);
        DragTo(start, start + c.travel);
        const bool pagerMoved = strip.AnchoredPosition().x != pagesBefore;
        const bool listMoved = list.content->AnchoredPosition() != listBefore;
        Release(start + c.travel);
        EXPECT_EQ(pagerMoved, c.pagerMoves);
        EXPECT_EQ(listMoved, c.listMoves);
        EXPECT_EQ(list.clicks, 0);
        pager.DestroyImmediate();
        Frame();
    }
}

TEST_F(UiFixture, UiEventsEachEventBubblesToTheNearestNodeThatHandlesIt) {
    std::vector<std::string> log;
    Node& outer = AddRect(Root(), "Outer", {375, 800}, {600, 600});
    auto& outerLog = outer.AddComponent<EventLog>();
    outerLog.log = &log;
    outerLog.name = "outer";
    Node& middle = AddRect(outer, "Middle", {300, 300}, {400, 400});
    auto& middleClick = middle.AddComponent<ClickOnly>();
    middleClick.log = &log;
    middleClick.name = "middle";
    Node& leaf = AddRect(middle, "Leaf", {200, 200}, {100, 100});
    leaf.AddComponent<Box>();

    const Vec2 onLeaf = Vec2(leaf.TransformPoint(Vec3(0.f)));
    Tap(onLeaf);
    // Down and up have their nearest handler on the outer node, the click on the middle one.
    EXPECT_EQ(log, (std::vector<std::string>{"outer:down", "outer:up", "middle:click"}));

    // With no hit-taking graphic under the point nothing hears anything.
    log.clear();
    Tap(Vec2(375, 200));
    EXPECT_TRUE(log.empty());
}

TEST_F(UiFixture, UiEventsLongPressFiresOnceAndCancelsTheClick) {
    std::vector<std::string> log;
    Node& node = AddRect(Root(), "Held", {375, 800}, {200, 200});
    node.AddComponent<Box>();
    auto& handler = node.AddComponent<EventLog>();
    handler.log = &log;
    handler.name = "n";
    Press({375, 800});
    for (int i = 0; i < 60; ++i) MoveTo({375, 800});
    Release({375, 800});
    EXPECT_EQ(log, (std::vector<std::string>{"n:down", "n:long", "n:up"}));
}

TEST_F(UiFixture, UiEventsNodeDestroyedInsideItsOwnClickHandlerFinishesAndReadsEmpty) {
    Node& node = AddRect(Root(), "Close", {375, 800}, {200, 100});
    node.AddComponent<Box>();
    auto& button = node.AddComponent<Button>();
    Ref<Node> ref(node);
    bool finished = false;
    button.onClick.Add([&] {
        node.Destroy();
        // Still safe to read here: memory is freed after the frame.
        finished = node.Name() == "Close";
    });
    int later = 0;
    button.onClick.Add([&] { ++later; });
    Tap({375, 800});
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ref);
    EXPECT_EQ(later, 1) << "listeners after the destroying one still hear this click";
    Frame();
    Tap({375, 800});
    EXPECT_EQ(later, 1) << "the destroyed button takes no more hits";
}

TEST_F(UiFixture, UiEventsRaycastFindsEveryHitTopmostFirstAndHonoursHitRules) {
    Node& top = NewCanvas("Top", 10);
    Node& a = AddRect(Root(), "A", {375, 800}, {300, 300});
    a.AddComponent<Box>();
    Node& b = AddRect(Root(), "B", {375, 800}, {300, 300});     // later in tree order: above A
    b.AddComponent<Box>();
    Node& hole = AddRect(top, "Guide", {375, 800}, {300, 300}); // on the higher canvas
    auto& guide = hole.AddComponent<HitArea>();
    guide.SetAlpha(0.f);
    // A row scrolled out of its list's mask: drawn nowhere, so it takes no hits there.
    Node& list = AddRect(Root(), "List", {375, 1100}, {300, 200});
    list.AddComponent<RectMask>();
    Node& row = AddRect(list, "Row", {150, -200}, {300, 100});   // lies over (375, 800)
    row.AddComponent<Box>();
    Node& hidden = AddRect(Root(), "Hidden", {375, 800}, {300, 300});
    hidden.AddComponent<Box>();
    hidden.SetLayer(Layer::Hide);
    // Particles drawn over the controls, as a reward's sparkle is, take none of their touches.
    AddRect(Root(), "Sparks", {375, 800}, {300, 300}).AddComponent<ParticleSystem>();

    auto names = [](Vec2 p) {
        std::vector<std::string> out;
        for (const auto& hit : EventSystem::Instance().RaycastAll(p)) out.push_back(hit.node->Name());
        return out;
    };
    EXPECT_EQ(names({375, 800}), (std::vector<std::string>{"Guide", "B", "A"})) << "an invisible hit area still takes hits";

    // A hole in the guide lets taps through; a graphic not taking hits is skipped.
    guide.hitFilter = [](Vec2 local) { return glm::length(local) > 50.f; };
    EXPECT_EQ(names({375, 800}), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(names({375 + 100, 800}), (std::vector<std::string>{"Guide", "B", "A"}));

    // A nested canvas sorting on its own lifts A over B.
    auto& lift = a.AddComponent<Canvas>();
    lift.overrideSorting = true;
    lift.sortingOrder = 1;
    EXPECT_EQ(names({375, 800}), (std::vector<std::string>{"A", "B"}));

    // A group that does not block hits hides its subtree from the raycast.
    b.AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(names({375, 800}), (std::vector<std::string>{"A"}));

    Input::Instance().FeedPointerMove({375, 800});
    EXPECT_TRUE(EventSystem::Instance().IsPointerOverHitTarget());
    Input::Instance().FeedPointerMove({20, 20});
    EXPECT_FALSE(EventSystem::Instance().IsPointerOverHitTarget());
}

TEST_F(UiFixture, UiEventsButtonUnderANonInteractableGroupIgnoresTaps) {
    Node& panel = AddRect(Root(), "Panel", {375, 800}, {400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    Node& node = AddRect(panel, "Go", {200, 200}, {200, 100});
    node.AddComponent<Box>();
    auto& button = node.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    group.interactable = false;
    Tap({375, 800});
    EXPECT_FALSE(button.Click()) << "from code too";
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    Tap({375, 800});
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, UiEventsButtonPressFeedbackFollowsThePointer) {
    Node& node = AddRect(Root(), "Go", {375, 800}, {200, 100});
    auto& box = node.AddComponent<Box>();
    box.SetColor(Color::FromRgb(0x3CC9A0));
    auto& button = node.AddComponent<Button>();
    button.feedback = PressFeedback::Scale;
    button.feedbackSeconds = 0.f;
    Press({375, 800});
    MoveTo({375, 800});
    EXPECT_EQ(button.State(), SelectState::Pressed);
    EXPECT_FLOAT_EQ(node.LocalScale().x, button.pressedScale);
    Release({375, 800});
    MoveTo({375, 800});
    EXPECT_EQ(button.State(), SelectState::Highlighted);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.f);

    button.feedback = PressFeedback::ColorTint;
    button.SetInteractable(false);
    MoveTo({20, 20});
    EXPECT_EQ(button.State(), SelectState::Disabled);
    EXPECT_FLOAT_EQ(box.GetColor().a, button.disabledColor.a);
    EXPECT_FLOAT_EQ(box.GetColor().g, Color::FromRgb(0x3CC9A0).g * button.disabledColor.g) << "the tint multiplies the own colour";
}

TEST_F(UiFixture, UiEventsARestingPointerStillFindsWhatAppearedUnderIt) {
    // A pointer that rests is not hit-tested again each frame, yet a button that opens under it
    // takes the next press, and one that closed there takes none.
    const Vec2 at{375.f, 800.f};
    MoveTo(at);
    for (int i = 0; i < 5; ++i) Frame();
    Node& node = AddRect(Root(), "Late", at, {200, 200});
    node.AddComponent<Box>();
    int clicks = 0;
    node.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });
    for (int i = 0; i < 5; ++i) Frame();
    Tap(at);
    EXPECT_EQ(clicks, 1);
    node.DestroyImmediate();
    for (int i = 0; i < 5; ++i) Frame();
    Tap(at);
    EXPECT_EQ(clicks, 1);
}
