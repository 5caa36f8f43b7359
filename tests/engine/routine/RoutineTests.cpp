// Routines by tag, by handle and owned by the application; waits on real time, conditions and
// other routines.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// Runs one frame of a sixtieth of a second. The clock moves first, so the phases that follow work
// with the new time.
void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

struct Ticker : Component {
    std::vector<std::string> log;
    // Never finishes by itself, so it runs until it is stopped or its owner is destroyed. It logs
    // once for each time it is resumed.
    Routine Tick(std::string name) {
        for (;;) {
            log.push_back(name);
            co_await NextFrame();
        }
    }
    Routine Brief(std::string name) {
        co_await Frames(2);
        log.push_back(name + " done");
    }
    Routine AwaitOther(RoutineHandle other) {
        co_await other.Finished();
        log.push_back("after other");
    }
};

// Counts frames in a routine the application owns: it must outlive any screen.
Routine CountInto(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Counts before it waits, so three rounds give 3. The counter is a raw pointer and must
        // outlive the routine.
        ++*counter;
        co_await NextFrame();
    }
}

Routine WaitRealThenMark(bool* marked) {
    co_await WaitReal(0.1f);
    *marked = true;
}

Routine WaitUntil(const bool* flag, bool* marked) {
    // The condition reads the caller's variable through the pointer at each check, so a later
    // change is seen and the variable must stay alive until then.
    co_await Until([flag] { return *flag; });
    *marked = true;
}

} // namespace

TEST(RoutineControl, TagsStopAndReplaceOnlyTheirOwnRoutines) {
    Node& node = World::Instance().Launcher().CreateRoot("tagged");
    auto& t = node.AddComponent<Ticker>();
    t.StartRoutine(t.Tick("a"), "pulse");
    t.StartRoutine(t.Tick("b"), "other");
    EXPECT_TRUE(t.IsRoutineRunning("pulse"));

    t.ReplaceRoutine("pulse", t.Tick("c"));
    // Starting routines may already have logged, so clearing leaves exactly one frame's entries to
    // compare.
    t.log.clear();
    Frame();
    EXPECT_EQ(t.log, (std::vector<std::string>{"b", "c"})) << "replacing stops the old routine of that tag";

    t.StopRoutines("pulse");
    t.log.clear();
    Frame();
    EXPECT_EQ(t.log, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(t.IsRoutineRunning("pulse"));

    const RoutineHandle brief = t.StartRoutine(t.Brief("brief"));
    t.StartRoutine(t.AwaitOther(brief));
    // The log is not cleared again: its "b" is left from the frame above, and stopping "other"
    // here keeps a second one out. Four frames leave room for the two that Brief waits and for the
    // waiter to resume after it.
    t.StopRoutines("other");
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(t.log, (std::vector<std::string>{"b", "brief done", "after other"}));
    EXPECT_FALSE(brief.IsRunning());
    brief.Stop();   // a handle stays safe after its routine ended
    node.DestroyImmediate();
    Frame();
}

TEST(RoutineControl, ApplicationRoutinesOutliveScreensAndRealWaitsIgnoreTheTimeScale) {
    int counter = 0;
    {
        Node& screen = World::Instance().Launcher().CreateRoot("closing-screen");
        screen.AddComponent<Ticker>();
        Routines::StartGlobal(CountInto(&counter, 3));
        screen.DestroyImmediate();
    }
    // More frames than the routine needs, which shows both that it went on after the screen was
    // destroyed and that it stopped at 3.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(counter, 3);

    Clock& clock = Clock::Instance();
    // The clock is shared by the whole process, so the old scale is put back at the end.
    const float oldScale = clock.TimeScale();
    clock.SetTimeScale(0.f);
    bool realDone = false, untilDone = false, flag = false;
    Routines::StartGlobal(WaitRealThenMark(&realDone));
    Routines::StartGlobal(WaitUntil(&flag, &untilDone));
    // Seven frames make about 0.117 s, just past the 0.1 s wait. Six would land on the limit
    // itself, where rounding decides.
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_TRUE(realDone) << "0.1 real seconds pass even with time stopped";
    EXPECT_FALSE(untilDone);
    flag = true;
    Frame();
    EXPECT_TRUE(untilDone);
    clock.SetTimeScale(oldScale);
}
