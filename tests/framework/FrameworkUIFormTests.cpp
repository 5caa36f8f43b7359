// The form manager: groups draw by depth, forms stack in their group, a form that pauses what it
// covers pauses the forms below it, and closing or refocusing reveals and resumes them again.
#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"
#include "framework/UIComponent.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brindle;

namespace {

// Checks which hooks forms receive, and in what order, as they open, cover, pause, refocus and
// close. TestFormLogic adds its node's name and the hook to this shared list, Opened records the
// events the manager posts, and Stack prints the state of the group. Opening is queued until the
// manager's update, while closing and refocusing change the stack inside the call. SetUp clears
// the list for each test, and some tests clear it again to look at one step.
std::vector<std::string> g_hooks;

// For open, close, pause and resume the base class runs first, so its part is done when the hook
// is noted. The node's name stands in front because forms A, B and C share this one class.
class TestFormLogic : public UIFormLogic {
public:
    // Counts updates so that a test can compare two moments and see whether a form was updated in
    // between.
    int updates = 0;

protected:
    void OnInit(const UserData&) override { Note("init"); }
    void OnOpen(const UserData& data) override {
        UIFormLogic::OnOpen(data);
        Note("open");
    }
    void OnClose(bool shutdown, const UserData& data) override {
        UIFormLogic::OnClose(shutdown, data);
        Note("close");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Note("pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Note("resume");
    }
    void OnCover() override { Note("cover"); }
    void OnReveal() override { Note("reveal"); }
    void OnRefocus(const UserData&) override { Note("refocus"); }
    void OnUpdate(float, float) override { ++updates; }

private:
    void Note(const char* hook) { g_hooks.push_back(GetNode().Name() + "." + hook); }
};
// The templates below name the logic by this string. The empty function means that no field can be
// set from a template.
BRINDLE_REGISTER_COMPONENT(TestFormLogic, "TestFormLogic", [](FieldList<TestFormLogic>&) {});

// A form whose tree the manager keeps when it closes.
class KeptFormLogic : public TestFormLogic {
public:
    // Can be changed after the form has closed, which lets a test make it decline at that late
    // point.
    bool keep = true;
    bool KeepsTreeWhenClosed() const override { return keep; }
};
BRINDLE_REGISTER_COMPONENT(KeptFormLogic, "KeptFormLogic", [](FieldList<KeptFormLogic>&) {});

// The test disturbs the badge's place, scale, colour and active flag. The position 10,20 and the
// opaque red given here are what a later opening has to bring back.
constexpr const char* kKeptForm =
    "<Node name=\"K\"><KeptFormLogic/><Node name=\"Badge\" pos=\"10,20\" size=\"50,50\"><Image color=\"#FF0000FF\"/></Node></Node>";

struct Opened : Component {
    std::vector<std::string> heard;
    void OnOpened(const OpenUIFormSuccessEventArgs& e) {
        // The cast throws when the data is not a string, so a form that opens successfully here
        // needs string data, as Open passes.
        heard.push_back("opened " + e.form->AssetName() + " " + std::any_cast<std::string>(e.userData));
    }
    void OnFailed(const OpenUIFormFailureEventArgs& e) { heard.push_back("failed " + e.assetName); }
    void OnClosed(const CloseUIFormCompleteEventArgs& e) { heard.push_back("closed " + e.assetName); }
};

class FrameworkUIForm : public ::testing::Test {
protected:
    void SetUp() override {
        m_errors = Log::UnexpectedErrorCount();
        // Three templates that differ just in the name of their node, which is what the hook lines
        // and Stack show.
        for (const char* name : {"A", "B", "C"})
            TemplateLibrary::Instance().AddSource(std::string("fwtest/") + name,
                                                  std::string("<Node name=\"") + name + "\"><TestFormLogic/></Node>");
        // Loads as a template but has no form logic, so opening it has to fail.
        TemplateLibrary::Instance().AddSource("fwtest/NoLogic", "<Node name=\"NoLogic\"/>");
        TemplateLibrary::Instance().AddSource("fwtest/K", kKeptForm);
        m_canvas = &World::Instance().Launcher().CreateRoot("FormCanvas");
        m_canvas->SetRect(true);
        m_ui.AddMainCanvas(*m_canvas);
        // The listener sits on the canvas and goes with it in TearDown.
        m_listener = &m_canvas->AddComponent<Opened>();
        m_events.Subscribe(*m_listener, &Opened::OnOpened);
        m_events.Subscribe(*m_listener, &Opened::OnFailed);
        m_events.Subscribe(*m_listener, &Opened::OnClosed);
        // The deeper group is added first on purpose, so the order of drawing can't come from the
        // order of adding.
        ASSERT_TRUE(m_ui.AddUIGroup(UIComponent::UIGroupName("UIForm", 0), 20));
        ASSERT_TRUE(m_ui.AddUIGroup(UIComponent::UIGroupName("Default", 0), 0));
        g_hooks.clear();
    }
    void TearDown() override {
        // The groups and their forms hang under the canvas, so the manager lets go of them before
        // the canvas is destroyed.
        m_ui.Shutdown();
        m_canvas->Destroy();
        World::Instance().EndFrame();
        EXPECT_EQ(Log::UnexpectedErrorCount(), m_errors) << Log::LastError();
    }
    void Update() {
        // The manager goes first, so events it posts while opening forms are delivered in the same
        // call.
        m_ui.Update(1.f / 60.f, 1.f / 60.f);
        m_events.Update();
    }
    int Open(const char* name, bool pauseCovered) {
        // The user data is made from the name, "A" giving "A-data", so a listener's line shows
        // whose data came back.
        return m_ui.OpenUIForm(std::string("fwtest/") + name, "Default-0", pauseCovered, std::string(name) + "-data");
    }
    // "A:depth,paused,covered" for each form of the default group, bottom first.
    std::string Stack() const {
        std::string out;
        const auto& forms = m_ui.GetUIGroup("Default-0")->Forms();
        // The group lists its top form first, so walking backwards starts at the bottom, which has
        // depth 1. Each entry ends with a blank, the last one too, and the expected strings
        // include it.
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            const UIForm& f = **it;
            out += f.NodeRef()->Name() + ":" + std::to_string(f.DepthInGroup()) + (f.IsPaused() ? "P" : "") +
                   (f.IsCovered() ? "C" : "") + " ";
        }
        return out;
    }

    int m_errors = 0;
    EventComponent m_events;
    // Posts through m_events, so it is declared after it and destroyed before it.
    UIComponent m_ui{m_events};
    Node* m_canvas = nullptr;
    Opened* m_listener = nullptr;
};

TEST_F(FrameworkUIForm, GroupsAreNamedByResolutionAndDrawInDepthOrder) {
    EXPECT_EQ(UIComponent::UIGroupName("Loading", 0), "Loading-0");
    EXPECT_FALSE(m_ui.AddUIGroup("Default-0", 5)) << "a group name is used once";
    // Added deeper first, yet drawn after the shallower one.
    EXPECT_EQ(m_canvas->Child(0).Name(), "UI Group - Default-0");
    EXPECT_EQ(m_canvas->Child(1).Name(), "UI Group - UIForm-0");
}

TEST_F(FrameworkUIForm, OpeningTakesEffectOnTheNextUpdateWithTheCallersData) {
    const int serial = Open("A", false);
    // The serial is usable at once, before the form exists: it counts as loading, not as present.
    EXPECT_TRUE(m_ui.IsLoadingUIForm(serial));
    EXPECT_FALSE(m_ui.HasUIForm(serial));
    Update();
    EXPECT_TRUE(m_ui.HasUIForm(serial));
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"A.init", "A.open"}));
    EXPECT_EQ(m_listener->heard, (std::vector<std::string>{"opened fwtest/A A-data"}));

    Log::ExpectErrors(0);
    // Three ways to fail: no such template, a template without form logic, and a group that does
    // not exist. The events keep the order of the requests.
    m_ui.OpenUIForm("fwtest/Missing", "Default-0");
    m_ui.OpenUIForm("fwtest/NoLogic", "Default-0");
    m_ui.OpenUIForm("fwtest/A", "NoSuchGroup-0");
    Update();
    EXPECT_EQ(m_listener->heard, (std::vector<std::string>{"opened fwtest/A A-data", "failed fwtest/Missing",
                                                           "failed fwtest/NoLogic", "failed fwtest/A"}));
    EXPECT_EQ(m_ui.GetAllLoadedUIForms().size(), 1u);
}

TEST_F(FrameworkUIForm, APausingFormPausesWhatItCoversUntilItCloses) {
    const int a = Open("A", false);
    Update();
    const int b = Open("B", true);
    Update();
    const int c = Open("C", false);
    Update();
    // B pauses what it covers (A); C only covers B.
    EXPECT_EQ(Stack(), "A:1PC B:2C C:3 ");
    // A is covered before it is paused, and both come after B has opened. When C opens on top, A
    // hears nothing, because its own state does not change.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"A.init", "A.open", "B.init", "B.open", "A.cover", "A.pause", "C.init",
                                                 "C.open", "B.cover"}));
    EXPECT_FALSE(m_ui.GetUIForm(a)->NodeRef()->ActiveSelf()) << "a paused form is hidden";

    TestFormLogic* logicA = m_ui.GetUIForm(a)->LogicAs<TestFormLogic>();
    TestFormLogic* logicB = m_ui.GetUIForm(b)->LogicAs<TestFormLogic>();
    // Taken after all three forms are open, so that just the next Update counts.
    const int updatesA = logicA->updates, updatesB = logicB->updates;
    Update();
    EXPECT_EQ(logicA->updates, updatesA) << "a paused form is not updated";
    EXPECT_EQ(logicB->updates, updatesB + 1) << "a covered form that is not paused still is";

    g_hooks.clear();
    m_ui.CloseUIForm(c);
    EXPECT_EQ(Stack(), "A:1PC B:2 ");
    // B is uncovered but still pauses what lies below it, so A gets no hook.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"C.close", "B.reveal"}));

    g_hooks.clear();
    m_ui.CloseUIForm(b);
    EXPECT_EQ(Stack(), "A:1 ");
    // A resumes before it is revealed, the reverse of cover and then pause on the way down.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"B.close", "A.resume", "A.reveal"}));
    EXPECT_TRUE(m_ui.GetUIForm(a)->NodeRef()->ActiveSelf());
    // Closing acted at once, but its events were posted. C's event is delivered first, so B's is
    // the last line.
    m_events.Update();
    EXPECT_EQ(m_listener->heard.back(), "closed fwtest/B");
}

TEST_F(FrameworkUIForm, RefocusBringsACoveredFormBackOnTop) {
    const int a = Open("A", false);
    Update();
    Open("B", true);
    Update();
    g_hooks.clear();
    m_ui.RefocusUIForm(a);
    EXPECT_EQ(Stack(), "B:1C A:2 ");
    // A moves from depth 1 to 2 and, no longer under B, resumes and is revealed. A was opened
    // without pausing what it covers, so B is covered but not paused. The refocus hook comes last,
    // when the stack has settled.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"A.resume", "A.reveal", "B.cover", "A.refocus"}));
}

// A form that keeps its tree opens again in it, without its init hook, with every node back where
// it stood when built and no tween of the last opening left; a form that does not, or whose
// template was loaded anew, or that declines once closed, opens in a new copy.
TEST_F(FrameworkUIForm, AKeptTreeOpensAgainAsBuiltAndOnlyFromItsOwnTemplate) {
    int serial = Open("K", false);
    Update();
    // A reference that turns null once the node is destroyed, so it can tell a kept tree from a
    // dropped one.
    Ref<Node> first = m_ui.GetUIForm(serial)->NodeRef();
    Node* badge = first->FindChild("Badge");
    ASSERT_NE(badge, nullptr);
    badge->SetAnchoredPosition({300.f, 400.f});
    badge->SetLocalScale({0.f, 0.f, 1.f});
    badge->SetActive(false);
    badge->GetComponent<Image>()->SetColor(Color{0.f, 0.f, 1.f, 0.5f});
    // Five seconds is far longer than this test steps through, so the tween is still running when
    // the form closes.
    Tween::MoveLocal(Ref<Node>(*badge), {0.f, 600.f, 0.f}, 5.f);
    ASSERT_TRUE(Tweens::IsTweening(*badge));
    m_ui.CloseUIForm(serial);
    EXPECT_EQ(m_ui.KeptFormCount(), 1u);
    ASSERT_TRUE(first.TryGet()) << "kept, not destroyed";
    EXPECT_FALSE(first->ActiveSelf());
    // A tween left running would go on moving the badge of a closed form and disturb the next
    // opening.
    EXPECT_FALSE(Tweens::IsTweening(*badge));

    g_hooks.clear();
    serial = Open("K", false);
    Update();
    // The same address shows that the tree itself came back, not an equal copy.
    EXPECT_EQ(m_ui.GetUIForm(serial)->NodeRef().TryGet(), first.TryGet());
    // A tree in use no longer counts as kept.
    EXPECT_EQ(m_ui.KeptFormCount(), 0u);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"K.open"}));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(badge->ActiveSelf());
    // Position and colour return to the template's values. The scale of 1 and the active flag are
    // not written there, so what counts is the state the nodes had when built.
    EXPECT_EQ(badge->AnchoredPosition(), Vec2(10.f, 20.f));
    EXPECT_EQ(badge->LocalScale(), Vec3(1.f));
    EXPECT_EQ(badge->GetComponent<Image>()->GetColor(), Color::FromRgb(0xFF0000));
    EXPECT_EQ(m_listener->heard.back(), "opened fwtest/K K-data");

    // The template loaded anew: the kept copy goes, a new one is built.
    m_ui.CloseUIForm(serial);
    // The text is the same as before, yet adding it counts as loading anew: a kept tree is tied to
    // the load it came from, not to equal text.
    TemplateLibrary::Instance().AddSource("fwtest/K", kKeptForm);
    g_hooks.clear();
    serial = Open("K", false);
    Update();
    EXPECT_FALSE(first.TryGet());
    Ref<Node> second = m_ui.GetUIForm(serial)->NodeRef();
    // The init hook appears again, which marks a tree that was newly built.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"K.init", "K.open"}));

    // Declining once closed (its language changed, say) drops the kept tree at the next opening.
    m_ui.CloseUIForm(serial);
    // Still kept at this point, since the logic agreed when the form closed. The change on the
    // next line shows that it is asked again at the next opening.
    ASSERT_TRUE(second.TryGet());
    second->GetComponent<KeptFormLogic>()->keep = false;
    serial = Open("K", false);
    Update();
    EXPECT_FALSE(second.TryGet());
    EXPECT_NE(m_ui.GetUIForm(serial), nullptr);

    // Forms that keep nothing are copied each time.
    serial = Open("A", false);
    Update();
    Ref<Node> plain = m_ui.GetUIForm(serial)->NodeRef();
    m_ui.CloseUIForm(serial);
    World::Instance().EndFrame();
    // TestFormLogic does not ask for its tree to be kept, so nothing is left of it after the
    // frame.
    EXPECT_FALSE(plain.TryGet());
}

TEST_F(FrameworkUIForm, ClosingAFormStillLoadingDropsIt) {
    const int a = Open("A", false);
    // A serial that is still loading can be closed, and true reports that it was known.
    EXPECT_TRUE(m_ui.CloseUIForm(a));
    Update();
    EXPECT_FALSE(m_ui.HasUIForm(a));
    // Not even init ran, so the form was dropped before its logic was started.
    EXPECT_TRUE(g_hooks.empty());
    // The serial was forgotten with the first close, so a second one finds nothing.
    EXPECT_FALSE(m_ui.CloseUIForm(a));
}

} // namespace
