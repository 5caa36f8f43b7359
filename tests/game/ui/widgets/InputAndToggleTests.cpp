// Double presses by time and distance, the back key only on an idle pointer frame, the switch
// that raises no event when set from code, and links that open only as web addresses.
#include "WidgetTestKit.h"

#include "engine/platform/WebLink.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/text/Label.h"
#include "game/ui/widgets/EasyInput.h"
#include "game/ui/widgets/InputManager.h"
#include "game/ui/widgets/LinkOpener.h"
#include "game/ui/widgets/ToggleSlider.h"
#include "game/ui/widgets/TweenComponents.h"
#include "game/ui/widgets/UIGray.h"
#include "game/ui/widgets/UIGrayGroup.h"

using namespace brindle;
using namespace brindle::widgettest;

namespace {

// The listeners append one word per event to m_log, so a test can compare both which events came
// and their order.
class InputFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        InputManager& im = InputManager::Instance();
        im.mouseDown.Add([this] { m_log += "down "; });
        im.doubleClick.Add([this] { m_log += "double "; });
        im.escapeClick.Add([this] { m_log += "back "; });
        im.mouseDragStart.Add([this] { m_log += "drag "; });
        im.mouseSlide.Add([this](Vec2) { m_log += "slide "; });
    }
    void TearDown() override {
        // The listeners added in SetUp capture the fixture, so the manager that holds them is
        // destroyed before the fixture goes away.
        InputManager::Instance().GetNode().Destroy();
        WidgetFixture::TearDown();
    }
    // A press and release at p, then `gap` seconds of idle frames.
    void TapThenWait(Vec2 p, float gap) {
        PointerFrame(p, 1);
        PointerFrame(p, -1);
        // The two frames taken off are the release above and the press that the caller makes next,
        // so press to press is `gap` seconds. For 0.3 s the idle frame lasts about 0.267 s. A gap
        // under 2/60 s would give a negative frame.
        PointerFrame(p, 0, gap - 2.f / 60.f);
    }
    std::string m_log;
};

TEST_F(InputFixture, InputDoublePressNeedsBothTimeAndDistance) {
    // The first case passes on both counts and each of the others breaks one. The limits therefore
    // lie between 10 and 25 px and between 0.3 and 0.4 s.
    struct Case { float gap; float dx; const char* expected; };
    const Case cases[] = {
        {0.3f, 10.f, "down double "},   // 0.3 s and 10 px make a double press
        {0.3f, 25.f, "down down "},     // too far apart
        {0.4f, 10.f, "down down "},     // too slow
    };
    for (const Case& c : cases) {
        m_log.clear();
        PointerFrame({100.f, 100.f}, 0, 1.f);   // well past any earlier press
        TapThenWait({100.f, 100.f}, c.gap);
        PointerFrame({100.f + c.dx, 100.f}, 1);
        PointerFrame({100.f + c.dx, 100.f}, -1);
        EXPECT_EQ(m_log, c.expected) << c.gap << " s, " << c.dx << " px";
    }
    m_log.clear();
    PointerFrame({100.f, 100.f}, 0, 1.f);
    TapThenWait({100.f, 100.f}, 0.3f);
    TapThenWait({105.f, 100.f}, 0.2f);
    // This press comes 0.2 s after the second one and at the same point, close enough for a
    // double. It still counts as a plain press, because the second press was used up by the double
    // before it.
    PointerFrame({105.f, 100.f}, 1);
    EXPECT_EQ(m_log, "down double down ") << "a third press starts afresh";
}

// The wheel, the touches and the finger's movement read for one frame, and nothing while the
// manager is off.
TEST_F(InputFixture, InputWheelTouchesAndMoveDeltaReadThisFrameAndNothingWhileOff) {
    InputManager& im = InputManager::Instance();
    PointerFrame({100.f, 100.f}, 0);
    // The wheel step is fed by hand between BeginFrame and Frame, so it belongs to exactly that
    // frame.
    Input::Instance().BeginFrame();
    Input::Instance().FeedWheel(1.f);
    Frame();
    EXPECT_FLOAT_EQ(im.mouseScrollWheelAxis(), 1.f) << "on the frame of the step";
    PointerFrame({100.f, 100.f}, 0);
    EXPECT_FLOAT_EQ(im.mouseScrollWheelAxis(), 0.f) << "and not on the next";
    EXPECT_TRUE(im.touchs().empty()) << "no finger while the button is up";

    PointerFrame({100.f, 100.f}, 1);
    ASSERT_EQ(im.touchs().size(), 1u);
    EXPECT_EQ(im.touchs()[0].phase, TouchPhase::Began);
    // A button value of 0 means no change, so the finger is still down from the press above. The
    // delta is the new point less the old one: 112 - 100 = 12 and 95 - 100 = -5.
    PointerFrame({112.f, 95.f}, 0);
    ASSERT_EQ(im.touchs().size(), 1u);
    EXPECT_EQ(im.GetMoveDelta(), Vec2(12.f, -5.f)) << "this frame's move while held";
    PointerFrame({112.f, 95.f}, 0);
    EXPECT_EQ(im.GetMoveDelta(), Vec2(0.f));

    im.SetEnable(false);
    // The button is still held and the pointer moves 18 px, so a manager that was on would report
    // a touch and a delta here.
    PointerFrame({130.f, 95.f}, 0);
    Input::Instance().FeedWheel(2.f);
    EXPECT_TRUE(im.touchs().empty());
    EXPECT_FLOAT_EQ(im.mouseScrollWheelAxis(), 0.f);
    EXPECT_EQ(im.GetMoveDelta(), Vec2(0.f));
    im.SetEnable(true);
    PointerFrame({130.f, 95.f}, -1);
    EXPECT_TRUE(im.touchs().empty()) << "none once released";
}

// By default a turn is added about the world's axes: under a parent turned a quarter about x,
// the default spin about z turns the child about world z, not about its own tilted axis.
TEST_F(InputFixture, TweenRotationAddsItsTurnAboutWorldAxes) {
    Node& parent = m_root->AddChild("Tilted");
    parent.SetLocalEuler(Vec3(90.f, 0.f, 0.f));
    Node& child = parent.AddChild("Spinner");
    auto& spin = child.AddComponent<TweenRotation>();
    EXPECT_EQ(spin.rotateMode, RotateMode::WorldAxisAdd);
    spin.endValue = Vec3(0.f, 0.f, -90.f);
    spin.duration = 1.f;
    spin.loops = 1;
    // Kill drops any run begun before the fields above were set, and Play then starts one with
    // those values.
    spin.Kill();
    spin.Play();
    // Seventy frames outlast the 1 s turn, so the checks below see its end and not a point on the
    // way.
    for (int i = 0; i < 70; ++i) Frame();
    // The child's world x axis, turned -90 degrees about world z, points down world y.
    const Vec3 x = glm::normalize(Vec3(child.WorldMatrix() * Vec4(1.f, 0.f, 0.f, 0.f)));
    EXPECT_NEAR(x.x, 0.f, 1e-3f);
    // This is the check that tells the two modes apart. Turned about its own tilted axis, the
    // child's x axis would end up along world z, with y near 0.
    EXPECT_NEAR(x.y, -1.f, 1e-3f);
    EXPECT_NEAR(x.z, 0.f, 1e-3f);
}

TEST_F(InputFixture, InputBackKeyFiresOnlyWhenThePointerButtonIsIdle) {
    // Presses Escape on one frame together with a button change, then lets the key go on the next,
    // so each call is a fresh key press. A positive value presses the button, a negative one
    // releases it and 0 leaves it as it is.
    auto frameWithEscape = [](int button) {
        Input::Instance().BeginFrame();
        Input::Instance().FeedKey(Key::Escape, true);
        if (button != 0) Input::Instance().FeedPointerButton(button > 0);
        Frame();
        Input::Instance().BeginFrame();
        Input::Instance().FeedKey(Key::Escape, false);
        Frame();
    };
    PointerFrame({400.f, 400.f}, 0, 1.f);
    // The button state carries over from call to call, so the order of these calls matters:
    // pressed, still held, released and then idle.
    frameWithEscape(1);   // pressed that frame
    frameWithEscape(0);   // held
    frameWithEscape(-1);  // released
    // Drops what the earlier frames logged, such as the button press, so the comparison covers the
    // idle frame alone.
    m_log.clear();
    frameWithEscape(0);   // idle
    EXPECT_EQ(m_log, "back ");
}

TEST_F(InputFixture, InputQuickLongMoveStartsADragAndSlides) {
    PointerFrame({100.f, 100.f}, 0, 1.f);
    PointerFrame({100.f, 100.f}, 1);
    // The pointer travels 60 px in two held steps of 30, yet the log expects a single drag start
    // and a single slide.
    PointerFrame({130.f, 100.f}, 0);
    PointerFrame({160.f, 100.f}, 0);
    PointerFrame({160.f, 100.f}, -1);
    EXPECT_EQ(m_log, "down drag slide ");
}

// Writes down the calls it hears in order, so one string shows both what was let through and what
// was blocked.
class Recorder : public InputListener {
public:
    std::string log;
    void OnMouseDown() override { log += "down "; }
    void OnMouseClick() override { log += "click "; }
    void OnMouseUp() override { log += "up "; }
};

TEST_F(InputFixture, InputEasyInputHearsTouchesOffTheUIOnly) {
    Node& panel = Root().AddChild("Panel");
    panel.SetRect(true);
    // Zero anchors and a zero pivot put the panel's corner at the parent's, so it covers 0 to 200
    // on both axes. The touch at (100, 100) hits it and the one at (500, 1000) misses.
    panel.SetAnchors(Vec2(0.f), Vec2(0.f));
    panel.SetPivot(Vec2(0.f));
    panel.SetSizeDelta({200.f, 200.f});
    panel.AddComponent<Image>();
    EasyInput& easy = EasyInput::Instance();
    Recorder r;
    easy.Register(r);
    easy.Register(r);   // once only
    PointerFrame({500.f, 1000.f}, 1);
    PointerFrame({500.f, 1000.f}, -1);
    EXPECT_EQ(r.log, "down click up ");
    r.log.clear();
    PointerFrame({100.f, 100.f}, 1);
    PointerFrame({100.f, 100.f}, -1);
    EXPECT_EQ(r.log, "up ") << "a touch on the UI is blocked; the release is heard anyway";
    r.log.clear();
    easy.AddIgnoreUI(panel);
    PointerFrame({100.f, 100.f}, 1);
    PointerFrame({100.f, 100.f}, -1);
    EXPECT_EQ(r.log, "down click up ") << "UI set to let touches through";
    // The recorder is a local of this test, so it leaves the listener list before it goes.
    // Destroying the node as well keeps the ignored panel from carrying over to later tests.
    easy.UnRegister(r);
    easy.GetNode().Destroy();
}

using ToggleFixture = WidgetFixture;

TEST_F(ToggleFixture, ToggleSliderIsOnFromCodeMovesTheKnobWithoutAnEvent) {
    Node& node = Root().AddChild("Switch");
    node.SetRect(true);
    node.AddComponent<Image>();
    Node& knob = node.AddChild("Knob");
    knob.SetRect(true);
    Label& caption = node.AddChild("Caption").AddComponent<Label>();
    // The node is switched off while the slider is added and its fields are filled, so it becomes
    // active with the knob, caption, texts and positions all set. The caption reads "Off"
    // afterwards without any call to SetIsOn.
    node.SetActive(false);
    auto& slider = node.AddComponent<ToggleSlider>();
    slider.btnToggle = knob;
    slider.txtBtn = caption;
    slider.OnStrKey = "On";
    slider.OffStrKey = "Off";
    // The knob's x when off comes first and when on second, as the checks on 40 and -40 show.
    slider.lfPos = {-40.f, 40.f};
    node.SetActive(true);
    std::vector<bool> events;
    slider.OnToggle.Add([&](bool on) { events.push_back(on); });
    EXPECT_FALSE(slider.IsOn());
    EXPECT_EQ(caption.Text(), "Off");
    slider.SetIsOn(true);
    EXPECT_TRUE(slider.IsOn());
    EXPECT_FLOAT_EQ(knob.AnchoredPosition().x, 40.f);
    EXPECT_EQ(caption.Text(), "On");
    EXPECT_TRUE(events.empty()) << "set from code: no event";
    PointerEventData e;
    // The slider was just set on, so the click turns it off and the one recorded event is false.
    slider.OnPointerClick(e);
    EXPECT_FALSE(slider.IsOn());
    EXPECT_FLOAT_EQ(knob.AnchoredPosition().x, -40.f);
    EXPECT_EQ(events, std::vector<bool>{false}) << "a click raises the new state";
}

TEST(LinkOpenerLinks, OnlyWebAddressesOpenAndEachAsOneArgument) {
    const bool wasTest = WebLink::IsTestMode();
    WebLink::SetTestMode(true);
    // The list of opened links keeps earlier entries, so the checks below count and index from its
    // size at this point.
    const size_t before = WebLink::Opened().size();
    // One expected error for each of the three refused links; the two accepted ones must log none.
    Log::ExpectErrors(3);
    EXPECT_FALSE(LinkOpener::Open("file:///etc/passwd"));
    EXPECT_FALSE(LinkOpener::Open("javascript:alert(1)"));
    EXPECT_FALSE(LinkOpener::Open("mailto:hi@example.com"));
    // The semicolon, ampersand and dollar sign would mean something to a shell. The check below
    // wants the address recorded character for character as a single entry.
    EXPECT_TRUE(LinkOpener::Open("https://example.com/a;rm%20-rf&x=$(id)"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(LinkOpener::Open("HTTP://example.com"));
    const auto opened = WebLink::Opened();
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before], "https://example.com/a;rm%20-rf&x=$(id)");
    WebLink::SetTestMode(wasTest);
}

using GrayFixture = WidgetFixture;

TEST_F(GrayFixture, GrayGroupSwitchesShownPartsAndRestoresOutlines) {
    Node& group = Root().AddChild("Card");
    group.SetRect(true);
    Node& icon = group.AddChild("Icon");
    Image& iconImage = icon.AddComponent<Image>();
    UIGray& iconGray = icon.AddComponent<UIGray>();
    Node& hidden = group.AddChild("Hidden");
    hidden.AddComponent<Image>();
    UIGray& hiddenGray = hidden.AddComponent<UIGray>();
    // Switched off before the group turns grey, since the group passes over parts that are not
    // shown.
    hidden.SetActive(false);
    Label& title = group.AddChild("Title").AddComponent<Label>();
    title.SetOutline(Color::FromRgb(0x4A2545), 3.f);
    UIGrayGroup& gray = group.AddComponent<UIGrayGroup>();
    gray.SetGray(true);
    EXPECT_TRUE(iconGray.IsGray());
    EXPECT_EQ(iconImage.GetMaterial(), UIGray::GrayMaterial());
    EXPECT_EQ(UIGray::GrayMaterial()->GetShader()->Name(), "Custom/UI/Gray");
    EXPECT_FALSE(hiddenGray.IsGray()) << "a hidden part keeps its state";
    gray.SetGray(false);
    // The image had no material of its own, so putting back the earlier state means null again.
    EXPECT_EQ(iconImage.GetMaterial(), nullptr);
    EXPECT_EQ(title.Effect().outlineColor, Color::FromRgb(0x4A2545)) << "its own outline colour back";
}

} // namespace
