// The lifetime rules: objects die for every Ref at once, memory lives to the end of the frame,
// deferred work dies with its owner, and errors inside callbacks are logged, not fatal.
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// Time moves first, so updates and waits in this frame see the new clock. EndFrame comes last
// because deferred destruction takes effect there, which is why tests that destroy a node run one
// more frame before they finish.
void Frame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// The hooks use log without a null check, so a Recorder has to be added to an inactive node and
// given its log before the first activation runs OnCreate. The vector must also outlive the node,
// since OnDestroy still writes to it.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    void OnCreate() override { log->push_back("create"); }
    void OnEnable() override { log->push_back("enable"); }
    void OnStart() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    void OnDisable() override { log->push_back("disable"); }
    void OnDestroy() override { log->push_back("destroy"); }
};

struct SelfDestroyer : Component {
    bool finished = false;
    // finished is set only after Destroy has returned, so a true value shows both that the handler
    // ran on and that the node's name could still be read.
    void Click() {
        GetNode().Destroy();
        // Still safe: memory is freed after the frame.
        finished = GetNode().Name() == "button";
    }
};

// The count rises before the first wait, so starting the routine already makes it 1. The loop has
// no end of its own; only stopping the routine freezes steps.
struct Counter : Component {
    int steps = 0;
    Routine Count() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};

} // namespace

TEST(Lifetime, HooksRunInOrderInsideTheirCalls) {
    std::vector<std::string> log;
    Node& node = World::Instance().Launcher().CreateRoot("hooks2");
    node.SetActive(false);
    auto& rec = node.AddComponent<Recorder>();
    rec.log = &log;
    EXPECT_TRUE(log.empty()) << "an inactive node's component is created at its first activation";
    node.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"create", "enable"}));
    // Activation ran create and enable inside SetActive; start is held back until the next frame,
    // just ahead of the first update.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"create", "enable", "start", "update"}));
    node.SetActive(false);
    node.Destroy();
    // Checked before the next Frame, so disable and destroy have to be logged inside SetActive and
    // Destroy themselves.
    EXPECT_EQ(log.back(), "destroy");
    EXPECT_EQ(log[log.size() - 2], "disable");
    Frame();
}

TEST(Lifetime, NodeDestroyedInsideItsOwnHandlerFinishesAndReadsEmpty) {
    Node& root = World::Instance().Launcher().CreateRoot("panel");
    Node& button = root.AddChild("button");
    auto& handler = button.AddComponent<SelfDestroyer>();
    Ref<Node> ref(button);
    Ref<SelfDestroyer> handlerRef(handler);
    handler.Click();
    // handler is a plain reference into a destroyed node, so it may be read only until the frame
    // ends; this check has to stay above Frame.
    EXPECT_TRUE(handler.finished);
    EXPECT_FALSE(ref) << "a Ref reads empty as soon as the node is destroyed";
    EXPECT_FALSE(handlerRef);
    EXPECT_EQ(root.ChildCount(), 1u) << "deferred destroy leaves the child list at the end of the frame";
    Frame();
    EXPECT_EQ(root.ChildCount(), 0u);
    root.DestroyImmediate();
    // DestroyImmediate takes the node out of the tree at once, so the lookup fails before another
    // frame has run.
    EXPECT_EQ(World::Instance().Launcher().Find("panel"), nullptr);
    Frame();
}

TEST(Lifetime, EmptyRefUseIsLoggedNotACrash) {
    Ref<Node> empty;
    const int before = Log::ErrorCount();
    // Declares the coming error so that it does not count as unexpected; ErrorCount still rises by
    // one for it.
    Log::ExpectErrors(1);
    // Guarded turns the error raised by the empty Ref into a log entry and a false result, so the
    // test carries on.
    const bool ok = Guarded("test callback", [&] { empty->SetName("x"); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
}

TEST(Lifetime, RoutineStopsWhenItsOwnerIsDeactivated) {
    Node& node = World::Instance().Launcher().CreateRoot("routine-owner");
    auto& counter = node.AddComponent<Counter>();
    counter.StartRoutine(counter.Count());
    EXPECT_EQ(counter.steps, 1) << "a routine runs at once up to its first wait";
    Frame();
    Frame();
    // One step from the start plus one for each of the two frames.
    EXPECT_EQ(counter.steps, 3);
    node.SetActive(false);
    // One frame passes while inactive and one after reactivation; a routine that was only paused
    // would reach 4 on the second.
    Frame();
    node.SetActive(true);
    Frame();
    EXPECT_EQ(counter.steps, 3) << "deactivation stopped it for good";
    node.DestroyImmediate();
    Frame();
}

TEST(Lifetime, WaitsEndOnTheRightFrame) {
    struct Waiter : Component {
        std::vector<uint64_t> frames;
        Routine Run() {
            co_await Wait(0.f);                       // takes no frame
            frames.push_back(Clock::Instance().FrameCount());
            co_await Wait(0.1f);
            frames.push_back(Clock::Instance().FrameCount());
            co_await Frames(2);
            frames.push_back(Clock::Instance().FrameCount());
        }
    };
    Node& node = World::Instance().Launcher().CreateRoot("waiter");
    auto& w = node.AddComponent<Waiter>();
    const uint64_t start = Clock::Instance().FrameCount();
    w.StartRoutine(w.Run());
    // The zero wait passes inside StartRoutine, so the first entry exists before any frame has
    // run.
    ASSERT_EQ(w.frames.size(), 1u);
    EXPECT_EQ(w.frames[0], start);
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_EQ(w.frames.size(), 3u);
    EXPECT_EQ(w.frames[1], start + 6) << "0.1 s at 60 frames a second";
    // Six frames for the timed wait and two for Frames(2); the ten frames run above leave two to
    // spare.
    EXPECT_EQ(w.frames[2], start + 8);
    node.DestroyImmediate();
    Frame();
}

TEST(Lifetime, NestedRoutineErrorIsLoggedAndEndsTheRoutine) {
    struct Thrower : Component {
        bool after = false;
        Routine Inner() {
            // Waiting a frame first makes the throw happen during Frame, not inside StartRoutine.
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
        Routine Outer() {
            co_await Inner();
            after = true;
        }
    };
    Node& node = World::Instance().Launcher().CreateRoot("thrower");
    auto& t = node.AddComponent<Thrower>();
    auto handle = t.StartRoutine(t.Outer());
    Log::ExpectErrors(1);
    const int before = Log::ErrorCount();
    Frame();
    EXPECT_EQ(Log::ErrorCount(), before + 1);
    // The exception leaves Outer at its co_await, so the line after it does not run.
    EXPECT_FALSE(t.after);
    EXPECT_FALSE(handle.IsRunning());
    node.DestroyImmediate();
    Frame();
}
