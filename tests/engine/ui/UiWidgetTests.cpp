// Widgets: toggles in a group, sliders, text input, and a scroll rect after it is let go.
#include "UiTestKit.h"

#include "engine/text/Label.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

// Drives the widgets with frames of pointer, key and text input, then checks their values, the
// nodes they move and what their listeners heard. Tabs builds three toggles in one group and notes
// each change in `heard` as the tab's index with + or -, so a test can check both the order of the
// calls and their absence. Its listeners hold `this`, so a Tabs has to stay where it was built
// while its toggles can still notify. Positions are in canvas units, which equal screen pixels at
// the fixture's scale of 1.
struct Tabs {
    ToggleGroup* group;
    Toggle* tabs[3];
    Node* checks[3];
    std::vector<std::string> heard;

    explicit Tabs(Node& canvas) {
        Node& bar = AddRect(canvas, "Tabs", {375, 100}, {750, 120});
        group = &bar.AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // The bar's lower left corner is at (0, 40) on the canvas, so the tabs' centres come
            // to x 125, 375 and 625 at y 100. The taps in the test rely on these places.
            Node& tab = AddRect(bar, "Tab" + std::to_string(i), {125.f + 250.f * i, 60}, {240, 120});
            tab.AddComponent<Box>();
            tabs[i] = &tab.AddComponent<Toggle>();
            checks[i] = &AddRect(tab, "On", {120, 60}, {40, 40});
            tabs[i]->SetOnNode(checks[i]);
            tabs[i]->SetGroup(group);
            tabs[i]->onValueChanged.Add([this, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        }
    }
    std::string States() const {
        std::string s;
        for (auto* t : tabs) s += t->IsOn() ? '1' : '0';
        return s;
    }
};

} // namespace

TEST_F(UiFixture, UiToggleGroupKeepsOneOnSilentlyOrNotAndSurvivesReentry) {
    Tabs t(Root());
    t.tabs[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(t.States(), "100");
    EXPECT_TRUE(t.heard.empty()) << "the silent setter tells no one";
    EXPECT_TRUE(t.checks[0]->ActiveSelf());
    EXPECT_FALSE(t.checks[1]->ActiveSelf());

    t.tabs[1]->SetIsOn(true, false);
    EXPECT_EQ(t.States(), "010");
    EXPECT_TRUE(t.heard.empty()) << "a silent set turns the others off silently too";

    // The last one on cannot be turned off, by code or by a tap.
    EXPECT_TRUE(t.tabs[1]->SetIsOn(false));
    Tap({375, 100});
    EXPECT_EQ(t.States(), "010");
    EXPECT_TRUE(t.heard.empty());

    // A tap on another tab tells both.
    Tap({625, 100});
    EXPECT_EQ(t.States(), "001");
    // The order counts: the tab that goes off is told before the one that goes on.
    EXPECT_EQ(t.heard, (std::vector<std::string>{"1-", "2+"}));

    // A listener that turns tab 0 back on when it goes off: the group settles, no endless echo.
    t.heard.clear();
    Toggle* first = t.tabs[0];
    // Runs after the recording listener of the same toggle, so "0-" is noted before tab 0 puts
    // itself back on.
    t.tabs[0]->onValueChanged.Add([first](bool on) {
        if (!on) first->SetIsOn(true);
    });
    t.tabs[0]->SetIsOn(true);
    t.heard.clear();
    t.tabs[1]->SetIsOn(true);
    EXPECT_EQ(t.States(), "100");
    // Tab 1 going on turns tab 0 off ("0-"), whose listener takes the place back and turns tab 1
    // off ("1-"). Neither "0+" nor "1+" is heard, as both sets were overtaken while listeners were
    // still being told.
    EXPECT_EQ(t.heard, (std::vector<std::string>{"0-", "1-"}));

    // A listener setting its own toggle again while being told is obeyed without a second call.
    t.heard.clear();
    // Without this the group would refuse to let its last toggle go off, as tested above, and the
    // listener's own set could be turned down for that reason.
    t.group->allowSwitchOff = true;
    int calls = 0;
    Toggle* third = t.tabs[2];
    // Sets the opposite of what it is told, so it would call itself without end if a set made from
    // inside a notification notified again.
    third->onValueChanged.Add([&calls, third](bool on) {
        ++calls;
        third->SetIsOn(!on);
    });
    third->SetIsOn(true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(third->IsOn());
}

TEST_F(UiFixture, UiSliderFollowsThePointerAndPlacesFillAndHandle) {
    // The track spans x 125 to 625, so a press at 225 is 100 / 500 = 0.2 of the way, which is 2 in
    // the range 0 to 10.
    Node& node = AddRect(Root(), "Volume", {375, 800}, {500, 60});
    node.AddComponent<Box>();
    auto& slider = node.AddComponent<Slider>();
    Node& fill = node.AddChild("Fill");
    Node& handle = node.AddChild("Handle");
    slider.SetFillNode(&fill);
    slider.SetHandleNode(&handle);
    slider.SetRange(0, 10);
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.onValueChanged.Add([&](float v) { heard.push_back(v); });

    Press({375 - 250 + 100, 800});       // a fifth of the way along
    EXPECT_EQ(slider.Value(), 2.f);
    // Ends 80 pixels right of the track: the drag goes on outside the rect, and the value stops at
    // the maximum.
    DragTo({225, 800}, {375 + 250 + 80, 800});   // past the end
    Release({705, 800});
    EXPECT_EQ(slider.Value(), 10.f);
    EXPECT_EQ(heard.front(), 2.f);
    EXPECT_EQ(heard.back(), 10.f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 1.f);

    heard.clear();
    slider.SetValueWithoutNotify(2.5f);
    EXPECT_EQ(slider.Value(), 2.f) << "whole numbers round half to even";
    EXPECT_TRUE(heard.empty());
    // The silent setter still moves the nodes, and it places them by the rounded value: 2 / 10 =
    // 0.2, not 0.25.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.2f);
}

TEST_F(UiFixture, UiTextInputEditsByCodePointAtTheCaret) {
    Node& node = AddRect(Root(), "Name", {375, 800}, {500, 80});
    node.AddComponent<Box>();
    auto& input = node.AddComponent<TextInput>();
    input.characterLimit = 6;
    std::string shown;
    int shownCaret = -1;
    input.SetDisplay([&](const std::string& text, int caret, bool focused) {
        shown = text;
        // -1 stands for no focus, so a caret of 0 or more also proves that the field was being
        // edited.
        shownCaret = focused ? caret : -1;
    });
    auto& label = AddRect(node, "Shown", {250, 40}, {480, 60}).AddComponent<Label>();
    input.SetLabel(&label);
    std::vector<std::string> submitted;
    input.onSubmit.Add([&](const std::string& text) { submitted.push_back(text); });

    // One frame of keyboard input. The key goes down and up within the frame, so it isn't held
    // into the next one and each call counts as a single stroke.
    auto type = [](std::string_view text, Key key = Key::Unknown) {
        Input::Instance().BeginFrame();
        if (!text.empty()) Input::Instance().FeedText(text);
        if (key != Key::Unknown) {
            Input::Instance().FeedKey(key, true);
            Input::Instance().FeedKey(key, false);
        }
        Frame();
    };
    type("ignored");
    EXPECT_EQ(input.Text(), "") << "no typing reaches an unfocused field";

    Tap({375, 800});
    EXPECT_TRUE(input.IsFocused());
    type("Jos\xC3\xA9");                 // José: four code points, five bytes
    EXPECT_EQ(input.Caret(), 4);
    // The caret goes from 4 to 3, between the s and the é, so Backspace takes the s and leaves it
    // at 2.
    type("", Key::Left);
    type("", Key::Backspace);             // removes the s
    EXPECT_EQ(input.Text(), "Jo\xC3\xA9");
    // Three of the six places are taken, so the three emoji fit and the x is cut. They go in at
    // caret 2, before the é, which puts the caret at 5 although each emoji is four bytes long.
    type("\n\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80x");   // a line break dropped, cut at six code points
    EXPECT_EQ(input.Text(), "Jo\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xC3\xA9");
    EXPECT_EQ(shown, input.Text());
    EXPECT_EQ(label.Text(), input.Text());
    EXPECT_EQ(shownCaret, 5);
    type("", Key::Delete);                 // removes the é after the caret
    EXPECT_EQ(input.Length(), 5);
    type("", Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{input.Text()}));
    EXPECT_FALSE(input.IsFocused());

    // A press elsewhere ends editing.
    Tap({375, 800});
    EXPECT_TRUE(input.IsFocused());
    // The field covers x 125 to 625 and y 760 to 840, so this lands well outside it.
    Tap({20, 20});
    EXPECT_FALSE(input.IsFocused());

    // Typed tags stay text.
    input.characterLimit = 0;
    // The text is ten characters long, so it also shows that a limit of 0 doesn't cut anything.
    input.SetText("<b>Ana</b>");
    EXPECT_EQ(label.PlainText(), "<b>Ana</b>");
}

TEST_F(UiFixture, UiScrollRectKeepsMovingAfterAFlingAndReportsItsPosition) {
    Node& view = AddRect(Root(), "List", {375, 800}, {400, 600});
    view.AddComponent<HitArea>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = view.AddChild("Content");
    // Hung from the view's top edge with the pivot at its own top: y 0 shows the top of the
    // content, and a larger y moves it up to show what is further down.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1.f});
    content.SetSizeDelta({0, 1800});
    scroll.SetContent(&content);
    Frame();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.f, 1e-4f) << "resting at the top";

    Press({375, 600});
    // Thirty frames of 10 pixels each, about 600 units a second upwards, which is the speed the
    // release hands to the inertia.
    DragTo({375, 600}, {375, 900});
    const float atRelease = content.AnchoredPosition().y;
    Release({375, 900});
    EXPECT_GT(scroll.Velocity().y, 0.f);
    // The button is already up, so these calls only let frames pass with the pointer still; what
    // moves the content now is its own velocity.
    for (int i = 0; i < 10; ++i) MoveTo({375, 900});
    EXPECT_GT(content.AnchoredPosition().y, atRelease + 10.f) << "inertia carries the content on";
    for (int i = 0; i < 600; ++i) MoveTo({375, 900});
    // Compared exactly: the velocity has to reach zero within these ten seconds, not just fade
    // towards it.
    EXPECT_EQ(scroll.Velocity().y, 0.f) << "and it comes to rest";

    scroll.SetVerticalNormalizedPosition(0.f);
    // The content is 1800 high in a view of 600, which leaves 1800 - 600 = 1200 to scroll.
    // Position 1 is the top and 0 the bottom.
    EXPECT_NEAR(content.AnchoredPosition().y, 1200.f, 0.01f) << "the bottom of the content at the bottom of the view";
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);
}
