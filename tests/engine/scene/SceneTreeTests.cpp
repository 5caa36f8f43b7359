// The scene tree: names and layers, lookups that see inactive nodes, moves that keep world
// placement, update order by tree and component order, and scenes loaded beside the launcher.
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

using namespace brindle;

namespace {

void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// Where a marker writes before its fields can be set: create runs inside AddComponent.
std::vector<std::string>* g_createLog = nullptr;

// Writes "<name>:<hook>" into a shared list, so order across nodes can be read.
struct Marker : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnCreate() override { if (g_createLog) g_createLog->push_back(GetNode().Name() + ":create"); }
    void OnStart() override { if (log) log->push_back(name + ":start"); }
    void Update() override { if (log) log->push_back(name + ":update"); }
};

} // namespace

TEST(SceneTree, LayerNamesMapBothWaysAndAnUnknownNameIsMinusOne) {
    const std::pair<const char*, int> kLayers[] = {
        {"Default", Layer::Default}, {"UI", Layer::UI}, {"BaseUI", Layer::BaseUI},
        {"Hide", Layer::Hide}, {"EndlessTarget", Layer::EndlessTarget}, {"Guide", Layer::Guide},
    };
    for (const auto& [name, layer] : kLayers) {
        EXPECT_EQ(Layer::NameToLayer(name), layer) << name;
        EXPECT_EQ(Layer::LayerToName(layer), name);
    }
    EXPECT_EQ(Layer::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layer::NameToLayer(""), -1);
    const int rig = Layer::NameToLayer("Layer20");
    EXPECT_EQ(rig, 20) << "numbered layers serve rig cameras";
    EXPECT_EQ(Layer::LayerToName(rig), "Layer20");
}

TEST(SceneTree, PathLookupFindsInactiveNodesAndActivityFollowsTheHierarchy) {
    Node& root = World::Instance().Launcher().CreateRoot("lookup");
    Node& panel = root.AddChild("Panel");
    Node& button = panel.AddChild("Button");
    panel.SetActive(false);

    EXPECT_EQ(root.Find("Panel/Button"), &button) << "lookup must see inactive nodes";
    EXPECT_EQ(World::Instance().Find("lookup/Panel/Button"), &button);
    EXPECT_EQ(root.FindDeep("Button"), &button);
    EXPECT_EQ(root.Find("Panel/Nothing"), nullptr);
    EXPECT_EQ(button.Path(), "lookup/Panel/Button");
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FALSE(button.ActiveInHierarchy());
    panel.SetActive(true);
    EXPECT_TRUE(button.ActiveInHierarchy());

    // Child order is logic: sibling indices move and clamp.
    Node& first = panel.AddChild("First");
    first.SetAsFirstSibling();
    EXPECT_EQ(&panel.Child(0), &first);
    EXPECT_EQ(button.SiblingIndex(), 1);
    first.SetSiblingIndex(99);
    EXPECT_EQ(&panel.Child(1), &first);

    root.DestroyImmediate();
    EXPECT_EQ(World::Instance().Find("lookup/Panel/Button"), nullptr);
    Frame();
}

TEST(SceneTree, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    Node& a = World::Instance().Launcher().CreateRoot("parent-a");
    Node& b = World::Instance().Launcher().CreateRoot("parent-b");
    a.SetLocalPosition({100.f, 50.f, 0.f});
    b.SetLocalPosition({-20.f, 10.f, 0.f});
    b.SetLocalScale({2.f, 2.f, 1.f});
    b.SetLocalEuler({0.f, 0.f, 90.f});
    Node& child = a.AddChild("child");
    child.SetLocalPosition({5.f, 5.f, 0.f});
    const Vec3 before = child.WorldPosition();

    child.SetParent(&b);
    const Vec3 after = child.WorldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_EQ(child.Parent(), &b);
    EXPECT_EQ(a.ChildCount(), 0u);

    child.SetParent(&a, false);
    const Vec3 local = child.LocalPosition();
    EXPECT_NEAR(child.WorldPosition().x, 100.f + local.x, 1e-3f) << "keepWorld=false keeps the local values";

    Log::ExpectErrors(1);
    a.SetParent(&child);   // under its own descendant: refused with an error
    EXPECT_EQ(a.Parent(), nullptr);

    a.DestroyImmediate();
    b.DestroyImmediate();
    Frame();
}

TEST(SceneTree, ComponentsUpdateInTreeOrderThenComponentOrder) {
    std::vector<std::string> log;
    Node& root = World::Instance().Launcher().CreateRoot("order");
    // Built so that creation order and tree order differ.
    Node& second = root.AddChild("second");
    Node& first = root.AddChild("first");
    first.SetAsFirstSibling();
    Node& inner = first.AddChild("inner");
    auto add = [&](Node& n, std::string name) {
        auto& m = n.AddComponent<Marker>();
        m.log = &log;
        m.name = std::move(name);
    };
    add(second, "s");
    add(inner, "i");
    add(first, "f1");
    add(first, "f2");
    Frame();
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"f1:update", "f2:update", "i:update", "s:update"}));
    root.DestroyImmediate();
    Frame();
}

namespace {

// Logs its late update and end of frame, and runs a change of the tree from one of them.
struct PhaseMarker : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onUpdate, onLate;
    void Update() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override {
        log->push_back(name + ":late");
        if (onLate) std::exchange(onLate, nullptr)();
    }
    void OnEndOfFrame() override { log->push_back(name + ":end"); }
};

// A root of the launcher whose markers write into one log; gone with the test.
class SceneTreeHooks : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_root) m_root->DestroyImmediate();
        Frame();
    }
    Node& Root(const char* name) { return *(m_root = &World::Instance().Launcher().CreateRoot(name)); }
    template <class T> T& Add(Node& node, std::string name) {
        auto& marker = node.AddComponent<T>();
        marker.log = &log;
        marker.name = std::move(name);
        return marker;
    }
    std::vector<std::string> log;

private:
    Node* m_root = nullptr;
};

} // namespace

// The later phases of a frame run the components a fresh walk of the tree would find, though
// they reuse the update phase's list while nothing was added, switched on or moved.
TEST_F(SceneTreeHooks, LateAndEndOfFrameHooksFollowTheTreeAsItChangesDuringTheFrame) {
    Node& root = Root("phases");
    auto add = [this](Node& n, std::string name) -> PhaseMarker& { return Add<PhaseMarker>(n, std::move(name)); };
    Node& a = root.AddChild("a");
    Node& b = root.AddChild("b");
    Node& c = root.AddChild("c");
    PhaseMarker& driver = add(a, "a");
    add(b, "b");
    PhaseMarker& cm = add(c, "c");
    Node& hidden = root.AddChild("hidden");
    add(hidden, "h");
    hidden.SetActive(false);
    Frame();

    // Nothing changes: the same order in both phases.
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:late", "b:late", "c:late", "a:end", "b:end", "c:end"}));

    // Switched off during the update: gone from both later phases.
    log.clear();
    driver.onUpdate = [&] { cm.SetEnabled(false); };
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:late", "b:late", "a:end", "b:end"}));

    // Switched off in the update and on again in the late update: a walk at the late update's
    // start would not have found it, so only the end of frame reaches it.
    cm.SetEnabled(true);
    Frame();
    log.clear();
    driver.onUpdate = [&] { cm.SetEnabled(false); };
    driver.onLate = [&] { cm.SetEnabled(true); };
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:late", "b:late", "a:end", "b:end", "c:end"}));

    // Switched on, moved and added in one update: the later phases see the new tree.
    log.clear();
    driver.onUpdate = [&] {
        hidden.SetActive(true);
        c.SetAsFirstSibling();
        Node& fresh = b.AddChild("fresh");
        add(fresh, "n");
    };
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:late", "a:late", "b:late", "n:late", "h:late", "c:end", "a:end", "b:end",
                                             "n:end", "h:end"}));

    // Moved during the late update: the end of frame follows the move.
    log.clear();
    driver.onLate = [&] { a.SetParent(&hidden, false); };
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:late", "a:late", "b:late", "n:late", "h:late", "c:end", "b:end", "n:end",
                                             "h:end", "a:end"}));

    // A node destroyed in the update is skipped by both later phases.
    log.clear();
    driver.onUpdate = [&] { b.Destroy(); };
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:late", "h:late", "a:late", "c:end", "h:end", "a:end"}));
}

// Between frames the tree changes too: the next frame's updates follow it.
TEST_F(SceneTreeHooks, TheNextFrameUpdatesWhatTheTreeHoldsThen) {
    Node& root = Root("frames");
    auto add = [this](Node& n, std::string name) -> Marker& { return Add<Marker>(n, std::move(name)); };
    Node& a = root.AddChild("a");
    Node& b = root.AddChild("b");
    add(a, "a");
    Marker& bm = add(b, "b");
    Frame();
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update"}));

    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> updates;
    } kSteps[] = {
        {"a component destroyed", [&] { bm.Destroy(); }, {"a:update"}},
        {"a node destroyed at once", [&] { b.DestroyImmediate(); }, {"a:update"}},
        {"a node added in front", [&] {
             Node& c = root.AddChild("c");
             c.SetAsFirstSibling();
             add(c, "c");
         }, {"c:start", "c:update", "a:update"}},
        {"a node switched off", [&] { a.SetActive(false); }, {"c:update"}},
        {"and on again", [&] { a.SetActive(true); }, {"c:update", "a:update"}},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.change();
        log.clear();
        Frame();
        EXPECT_EQ(log, step.updates);
        log.clear();
        Frame();
        std::vector<std::string> again;
        for (const std::string& entry : step.updates)
            if (!entry.ends_with(":start")) again.push_back(entry);
        EXPECT_EQ(log, again) << "the frame after";
    }
}

TEST(SceneTree, AdditiveScenesLoadAsynchronouslyWithAllCreatesBeforeAnyStart) {
    std::vector<std::string> log;
    World& world = World::Instance();
    world.RegisterScene("TreeTestScene", [&log](Scene& scene) {
        for (const char* name : {"one", "two"}) {
            auto& m = scene.CreateRoot(name).AddComponent<Marker>();
            m.log = &log;
            m.name = name;
        }
    });
    g_createLog = &log;
    Node& kept = world.Launcher().CreateRoot("kept");
    kept.DontDestroyOnLoad();
    EXPECT_EQ(kept.GetScene(), &world.Persistent());

    const size_t scenesBefore = world.SceneCount();
    auto load = world.LoadSceneAsync("TreeTestScene");
    EXPECT_FALSE(load->done);
    int frames = 0;
    float lastProgress = 0.f;
    while (!load->done && frames < 10) {
        Frame();
        EXPECT_GE(load->progress, lastProgress);
        lastProgress = load->progress;
        ++frames;
    }
    ASSERT_TRUE(load->done);
    EXPECT_FALSE(load->failed);
    EXPECT_GT(frames, 1) << "an asynchronous load is not answered in the frame it was asked";
    EXPECT_EQ(world.SceneCount(), scenesBefore + 1) << "loaded beside the launcher, not instead of it";
    ASSERT_NE(world.FindScene("TreeTestScene"), nullptr);

    Frame();
    const auto firstStart = std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.ends_with(":start"); });
    ASSERT_NE(firstStart, log.end());
    EXPECT_EQ(std::count_if(log.begin(), firstStart, [](const std::string& s) { return s.ends_with(":create"); }), 2);

    g_createLog = nullptr;
    world.UnloadScene("TreeTestScene");
    EXPECT_EQ(world.FindScene("TreeTestScene"), nullptr);
    EXPECT_EQ(world.Find("one"), nullptr);
    EXPECT_EQ(world.Find("kept"), &kept) << "a kept node survives scene changes";

    Log::ExpectErrors(1);
    auto missing = world.LoadSceneAsync("NoSuchScene");
    EXPECT_TRUE(missing->done && missing->failed);

    kept.DestroyImmediate();
    Frame();
}

TEST(SceneTree, PauseFocusAndQuitReachEveryComponentAndAFailingHookStopsNone) {
    struct AppHooks : Component {
        std::vector<std::string> heard;
        bool fail = false;
        void OnPause(bool paused) override {
            if (fail) throw std::runtime_error("pause hook failed");
            heard.push_back(paused ? "pause" : "resume");
        }
        void OnFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
        void OnQuit() override { heard.push_back("quit"); }
    };
    Node& root = World::Instance().Launcher().CreateRoot("app-hooks");
    auto& failing = root.AddChild("failing").AddComponent<AppHooks>();
    failing.fail = true;
    auto& hooks = root.AddChild("listening").AddComponent<AppHooks>();

    Log::ExpectErrors(2);
    World::Instance().Pause(true);
    World::Instance().Focus(false);
    World::Instance().Focus(true);
    World::Instance().Pause(false);
    World::Instance().Quit();
    EXPECT_EQ(hooks.heard, (std::vector<std::string>{"pause", "blur", "focus", "resume", "quit"}));
    EXPECT_EQ(failing.heard, (std::vector<std::string>{"blur", "focus", "quit"}));
    root.DestroyImmediate();
    Frame();
}
