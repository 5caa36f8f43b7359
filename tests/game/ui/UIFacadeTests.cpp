// The facade's forms in the frame: toasts grow in and go by themselves, the styled toast shows
// only its style, the confirmation dialog shows only the buttons it was given, the transitions
// cover, call back in order and uncover, and reward flies with nowhere to land still complete.
#include "UITestWorld.h"

#include "game/ui/EffectManager.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIConfigComponent.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UIManager.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <cmath>
#include <string>
#include <vector>

namespace brindle::uitest {
namespace {

// Writes one bind entry per pair, in the order given. The path starts at the form's root, as in
// "S1/T1", so it has to match the node names of the template it is joined to.
std::string Bind(std::initializer_list<std::pair<const char*, const char*>> tags) {
    std::string out = "<UIConfigComponent><bindObjectList>";
    for (auto [tag, path] : tags) out += std::string("<UIBindObject tag=\"") + tag + "\" obj=\"" + path + "\"/>";
    return out + "</bindObjectList></UIConfigComponent>";
}

class UIFacade : public UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        Template(10001, "GlobalToast", "<GlobalToast/>" + Bind({{"Toast", "Text"}}) + "<Node name=\"Text\"><Label/></Node>");
        Template(10002, "GlobalToast2",
                 "<GlobalToast2/>" + Bind({{"Style1", "S1"}, {"Toast1", "S1/T1"}, {"Style2", "S2"}, {"Toast2", "S2/T2"}}) +
                     "<Node name=\"S1\"><Node name=\"T1\"><Label/></Node></Node>"
                     "<Node name=\"S2\"><Node name=\"T2\"><Label/></Node></Node>");
        Template(10060, "CommonActionDialog",
                 "<CommonActionDialog/>" +
                     Bind({{"Title", "Title"}, {"Desc", "Desc"}, {"LeftBtn", "Left"}, {"LeftText", "Left/T"},
                           {"RightBtn", "Right"}, {"RightText", "Right/T"}}) +
                     "<Node name=\"Mask\"><Image/></Node><Node name=\"Title\"><Label/></Node><Node name=\"Desc\"><Label/></Node>"
                     "<Node name=\"Left\"><Image/><Button/><Node name=\"T\"><Label/></Node></Node>"
                     "<Node name=\"Right\"><Image/><Button/><Node name=\"T\"><Label/></Node></Node>");
        Template(10300, "TransitionFormShape",
                 "<TransitionFormShape/>" + Bind({{"Mask", "Mask"}, {"Shaper", "Shaper"}}) +
                     "<Node name=\"Mask\"><Image/></Node><Node name=\"Shaper\"><Image/></Node>");
        // Both logo transitions, 10302 and 10646, are built from this one text, so a change to its
        // nodes or tags reaches both.
        const std::string logo = Bind({{"Mask1", "Mask1"}, {"Mask2", "Mask2"}, {"LogoRig", "Logo"}}) +
                                 "<Node name=\"Mask1\"><Image/><CanvasGroup/></Node><Node name=\"Mask2\"><Image/></Node>"
                                 "<Node name=\"Logo\"/>";
        Template(10302, "TransitionForm", "<TransitionForm/>" + logo);
        Template(10646, "TransitionForm4UI", "<TransitionForm4UI/>" + logo);
    }
    // Gives null while the form is not open, so the tests use it as the check for being open too.
    // They ask again after each step instead of keeping the pointer, because the form may have
    // closed by then.
    static Node* Root(int id) {
        GuiForm* form = UIComponentExtend::GetUIForm(UI(), id);
        return form ? &form->GetNode() : nullptr;
    }
};

TEST_F(UIFacade, AToastGrowsInAndGoesAfterTwoSecondsAndOneAskedMeanwhileFollowsOnce) {
    UIManager::Toast("Saved");
    Frame();
    ASSERT_TRUE(Root(10001));
    // One frame in, the toast has barely left its starting scale of 0.5; the tolerance leaves room
    // for the growth during that frame.
    EXPECT_NEAR(Root(10001)->LocalScale().x, 0.5f, 0.06f);
    EXPECT_EQ(Root(10001)->Find("Text")->GetComponent<Label>()->Text(), "Saved");
    // An error that comes while the first is up waits its turn; the same text twice waits once.
    UIManager::Toast("Network error!!!");
    UIManager::Toast("Network error!!!");
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Root(10001)->LocalScale().x, 1.f);
    EXPECT_EQ(Root(10001)->Find("Text")->GetComponent<Label>()->Text(), "Saved");
    // Together with the first frame and the 0.3 s above this comes to about 1.97 s, just short of
    // the toast's 2 s. The 0.1 s that follow take it past the end and let the waiting toast in.
    RunFor(1.65f);
    EXPECT_TRUE(Root(10001)) << "still up just before 2 s";
    RunFor(0.1f);
    ASSERT_TRUE(Root(10001)) << "the waiting toast follows";
    EXPECT_EQ(Root(10001)->Find("Text")->GetComponent<Label>()->Text(), "Network error!!!");
    RunFor(2.1f);
    EXPECT_FALSE(Root(10001));
    // A second copy of the repeated text would come up in this time, or at least be loading, which
    // the last check rules out.
    RunFor(0.1f);
    EXPECT_FALSE(Root(10001)) << "shown once";
    EXPECT_FALSE(UI().IsLoadingUIForm(*FormAssets::PathOf(10001)));
}

TEST_F(UIFacade, TheBoosterToastShowsOnlyItsStyleForOneSecond) {
    UIManager::Toast2(ToastStyle::Booster, "Hammer ready");
    Frame();
    ASSERT_TRUE(Root(10002));
    EXPECT_FALSE(Root(10002)->Find("S1")->ActiveSelf());
    EXPECT_TRUE(Root(10002)->Find("S2")->ActiveSelf());
    EXPECT_EQ(Root(10002)->Find("S2/T2")->GetComponent<Label>()->Text(), "Hammer ready");
    // One frame and 0.95 s make about 0.97 s, still within the second this toast stays; the next
    // 0.1 s end it.
    RunFor(0.95f);
    EXPECT_TRUE(Root(10002));
    RunFor(0.1f);
    EXPECT_FALSE(Root(10002));
}

TEST_F(UIFacade, TheConfirmationDialogShowsOnlyTheButtonsItWasGiven) {
    int pressed = 0, closed = 0;
    GuiParamsRef bag = GuiParams::Create([&] { ++closed; });
    // Nothing is given for the left button, neither text nor callback, and that is what hides it.
    // The right one gets both.
    bag->AddValue("Title", "Leave?").AddValue("RightText", "Yes");
    bag->AddDelegage("RightBtnCB", [&](const std::vector<std::any>&) { ++pressed; });
    Open(10060, bag);
    Frame();
    ASSERT_TRUE(Root(10060));
    EXPECT_FALSE(Root(10060)->Find("Left")->ActiveSelf());
    EXPECT_TRUE(Root(10060)->Find("Right")->ActiveSelf());
    EXPECT_EQ(Root(10060)->Find("Right/T")->GetComponent<Label>()->Text(), "Yes");
    // No frame runs between the click and the checks, so the button's callback, the closing of the
    // form and the bag's close callback all have to happen inside Click().
    Root(10060)->Find("Right")->GetComponent<Button>()->Click();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Root(10060));
}

TEST_F(UIFacade, TheStoryTransitionChangesAtCoverAndClosesAfterTheMiddleDelay) {
    std::vector<std::string> steps;
    float changedAt = -1.f;
    // The start is taken before the transition is asked for, so changedAt also includes the frames
    // spent on opening the form. That is why two frames are added to the 0.8 s expected below.
    const double start = Clock::Instance().Time();
    UIManager::PerformLeagendTransition("", 0.5f, [&](const std::string& key) {
        steps.push_back("change '" + key + "'");
        changedAt = static_cast<float>(Clock::Instance().Time() - start);
    }, [&] { steps.push_back("complete"); }, [&] { steps.push_back("pre"); });
    Frame();
    ASSERT_TRUE(Root(10300));
    RunFor(0.7f);
    EXPECT_TRUE(steps.empty());
    RunFor(0.2f);
    // All three callbacks have run once the screen is covered, in this order. "complete" does not
    // wait for the form to go, which takes about another second.
    EXPECT_EQ(steps, (std::vector<std::string>{"pre", "change ''", "complete"}));
    EXPECT_NEAR(changedAt, 0.8f + 1.f / 60.f * 2, 0.04f);
    // The whole run lasts 1.5 s plus the middle delay of 0.5 s that was passed in. 0.9 s have gone
    // by already and the check stops 0.1 s short of the end, which leaves 1.0 s to run.
    RunFor(1.5f + 0.5f - 0.9f - 0.1f);
    EXPECT_TRUE(Root(10300)) << "still uncovering";
    RunFor(0.2f);
    EXPECT_FALSE(Root(10300));
}

TEST_F(UIFacade, AnActivityTransitionDuringTheMergeTransitionCompletesAtOnce) {
    UIManager::PerformMergeTransition("", 0.2f, [](const std::string&) {});
    Frame();
    ASSERT_TRUE(Root(10302));
    int completed = 0;
    // With the merge transition up, the activity transition is not played: its callback runs
    // inside this call, and its form 10646 is still absent a frame later.
    UIManager::PerformActivityTransition4UI(0.1f, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(UIManager::HasTransitionShowing()) << "the merge transition does not count";
    Frame();
    EXPECT_FALSE(Root(10646));
}

TEST_F(UIFacade, ASceneChangeBehindTheMergeTransitionStaysCoveredUntilTheSceneHasLoaded) {
    ASSERT_TRUE(DataTables::Main().LoadDataTable("Scene", "uitest/Scene.txt", Bytes("Behind|77|UITestBehind|True|0|False\n")));
    // The scene is found in steps: the key "Scene.UITestBehind" gives 77 in the config, and row 77
    // of the table names the scene UITestBehind. The key, the id and the name have to agree in all
    // three set-up lines.
    GameFramework::Instance().Config().AddConfig("Scene.UITestBehind", "77");
    World::Instance().RegisterScene("UITestBehind", [](Scene& scene) { scene.CreateRoot("Stage"); });
    std::vector<std::string> steps;
    UIManager::PerformMergeTransition("Scene.UITestBehind", 0.f, [&](const std::string& key) { steps.push_back("change " + key); },
                                      [&] { steps.push_back("complete"); });
    Frame();
    ASSERT_TRUE(Root(10302));
    // The change callback here only records its key and loads nothing, so the test decides when
    // the scene arrives. Even 3 s with no middle delay must not bring "complete" or uncover the
    // screen.
    RunFor(3.f);
    EXPECT_EQ(steps, (std::vector<std::string>{"change Scene.UITestBehind"}));
    EXPECT_TRUE(Root(10302)) << "covered while the scene has not loaded";

    GameFramework::Instance().Scene().LoadScene("UITestBehind");
    // How many frames loading and uncovering take is not fixed, so this runs until the form has
    // gone. The limit of 120 frames makes a transition that never ends fail the checks instead of
    // hanging the test.
    for (int frame = 0; frame < 120 && Root(10302); ++frame) Frame();
    EXPECT_TRUE(GameFramework::Instance().Scene().SceneIsLoaded("UITestBehind"));
    EXPECT_EQ(steps, (std::vector<std::string>{"change Scene.UITestBehind", "complete"}));
    EXPECT_FALSE(Root(10302)) << "uncovered once loaded";
    // The scene and its table would otherwise stay loaded for the tests that follow.
    GameFramework::Instance().Scene().UnloadScene("UITestBehind");
    DataTables::Main().DestroyDataTable("Scene");
}

TEST_F(UIFacade, ClosingATransitionOtherwiseDropsTheCallbacksItHadNotReached) {
    int changed = 0;
    UIManager::PerformLeagendTransition("", 0.f, [&](const std::string&) { ++changed; });
    Frame();
    // The form is closed after one frame, long before the change at about 0.8 s. The full second
    // that follows would bring the callback if closing had not dropped it.
    UIComponentExtend::CloseUIForm(UI(), 10300);
    RunFor(1.f);
    EXPECT_EQ(changed, 0);
}

TEST_F(UIFacade, RewardFliesWithNowhereToLandCompleteAfterTheirGroupPause) {
    // The number of flying pieces is cut down for item 3, where 100 give 8 and 14 give 2, but not
    // for item 2, where 100 stay 100.
    EXPECT_EQ(FlyParams::GetFlyNum(3, 100), 8);
    EXPECT_EQ(FlyParams::GetFlyNum(3, 14), 2);
    EXPECT_EQ(FlyParams::GetFlyNum(2, 100), 100);

    // Equal items are put into one group and the groups get an order of their own: 5, 3, 2, 3
    // become {3, 3}, {2}, {5}.
    auto groups = EffectManager::GroupRewards({{5}, {3}, {2}, {3}});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].size(), 2u) << "coins first, both";
    EXPECT_EQ(groups[1][0].itemId, 2);
    EXPECT_EQ(groups[2][0].itemId, 5);

    int done = 0;
    // The callback comes from the pause after the group, not from a landing piece, so it still
    // runs without a target. It falls between 0.7 s and 0.9 s.
    EffectManager::Instance().ShowRewardEffects({{3, {}, 100}}, [&] { ++done; });
    RunFor(0.7f);
    EXPECT_EQ(done, 0) << "waits out the pause after its group";
    RunFor(0.2f);
    EXPECT_EQ(done, 1);

    int consumed = 0;
    EffectManager::Instance().ShowConsumeFly(3, nullptr, nullptr, [&] { ++consumed; }, 80.f);
    EXPECT_EQ(consumed, 1) << "no counter: at once";
}

} // namespace
} // namespace brindle::uitest

namespace brindle::uitest {
namespace {

TEST(UIAdapterMatch, LeansToHeightOnWideScreensAndMatchesWidthOnTallOnes) {
    const Vec2 design{750.f, 1624.f};
    // The expected numbers equal the design's height over width, less the screen's, less the third
    // argument, with anything below zero taken as 0. Here 1624/750 - 1920/1080 = 2.1653 - 1.7778 =
    // 0.3876, and less 0.1 that is 0.2876. For 900 by 1860 the difference is only 0.0987, so the
    // result is 0.
    EXPECT_NEAR(UIAdapter::MatchFor(design, {1080.f, 1920.f}, 0.1f), 0.2876f, 1e-4f) << "9:16";
    EXPECT_EQ(UIAdapter::MatchFor(design, {900.f, 1860.f}, 0.1f), 0.f) << "9:18.6";
    EXPECT_EQ(UIAdapter::MatchFor(design, {1080.f, 2520.f}, 0.1f), 0.f) << "9:21";
    EXPECT_NEAR(UIAdapter::MatchFor({1080.f, 1920.f}, {1536.f, 2048.f}, 0.1f), 0.3444f, 1e-4f);
}

} // namespace
} // namespace brindle::uitest

#include "game/ui/UIFormExtension.h"

namespace brindle::uitest {
namespace {

// Has no behaviour of its own; it is only there because StartDelayActionByFrame needs a component
// to run on.
struct DelayHost : Component {};

TEST(UIFormDelays, ZeroFramesRunsAtOnceAndAListCountsFromThePreviousAction) {
    Node& node = World::Instance().Launcher().CreateRoot("DelayHost");
    auto& host = node.AddComponent<DelayHost>();
    std::vector<std::string> ran;
    UIFormExtension::StartDelayActionByFrame(host, 0, [&] { ran.push_back("now"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    // Each delay counts from the action before it: "a" runs in the second frame and "b", with 0
    // more, right after it. Counted from the start of the list, "b" would have come first.
    UIFormExtension::StartDelayActionByFrame(host, {{2, [&] { ran.push_back("a"); }}, {0, [&] { ran.push_back("b"); }}});
    Frame();
    EXPECT_EQ(ran.size(), 1u);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "a", "b"})) << "the second in the same frame as the first";
    node.Destroy();
    Frame();
}

} // namespace
} // namespace brindle::uitest

#include "game/ui/LongPressEventTrigger.h"
#include "game/ui/UIProcess.h"

namespace brindle::uitest {
namespace {

TEST(UIPointerHelpers, ALongPressStartsPastItsThresholdAndEveryReleaseEndsIt) {
    Node& node = World::Instance().Launcher().CreateRoot("Press");
    auto& press = node.AddComponent<LongPressEventTrigger>();
    std::vector<std::string> heard;
    press.onLongPressStart = [&] { heard.push_back("start"); };
    press.onLongPressEnd = [&] { heard.push_back("end"); };
    PointerEventData e;
    e.position = {540.f, 100.f};
    press.Press(e, 1080);
    // 540 is exactly half of the 1080 passed as the width. The middle belongs to the right side,
    // 2, while 100 further down gives the left side, 1.
    EXPECT_EQ(press.screenPos, 2) << "the middle column counts as the right half";
    Frame(0.05f);
    press.OnPointerUp(e);
    // A release after only 0.05 s reports an end although no start was heard, so a handler for the
    // end must not rely on a start before it.
    EXPECT_EQ(heard, (std::vector<std::string>{"end"}));
    e.position = {100.f, 100.f};
    press.Press(e, 1080);
    EXPECT_EQ(press.screenPos, 1);
    Frame(0.2f);
    Frame(1.f / 60.f);
    // Leaving the area ends the press just as lifting the pointer does, this time after a start,
    // since the press was held for more than 0.2 s.
    press.OnPointerExit(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"end", "start", "end"}));
    node.Destroy();
    Frame();
}

TEST(UIPointerHelpers, AProgressBarClampsItsValueAndSizesItsFill) {
    Node& node = World::Instance().Launcher().CreateRoot("Bar");
    node.SetRect(true);
    Node& fill = node.AddChild("Fill");
    fill.SetRect(true);
    // This is the width the fill has at value 1. The bar scales from it: 1.5 is held at 1 and
    // gives 400, -1 is held at 0 and gives 0.
    fill.SetSizeDelta({400.f, 30.f});
    auto& bar = node.AddComponent<UIProcess>();
    bar.m_ProcessFg = Ref<Node>(fill);
    int done = 0;
    bar.SetValue(1.5f, false, [&] { ++done; });
    EXPECT_EQ(bar.Value(), 1.f);
    EXPECT_EQ(fill.SizeDelta().x, 400.f);
    bar.SetValue(-1.f, false, [&] { ++done; });
    EXPECT_EQ(bar.Value(), 0.f);
    EXPECT_EQ(fill.SizeDelta().x, 0.f);
    // The callback runs for each call, within the call itself, even where the value had to be
    // clamped.
    EXPECT_EQ(done, 2);
    node.Destroy();
    Frame();
}

} // namespace
} // namespace brindle::uitest
