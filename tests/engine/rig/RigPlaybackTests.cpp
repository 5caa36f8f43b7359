// Toffee's animations played with drawing off: named events arrive at their times, completions
// arrive once a play and at every loop end, and a replaced entry never completes.
#include "RigTestKit.h"

#include "engine/routine/Routine.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// One step of play, used as the longest delay allowed between an event's time and the frame that
// hears it.
constexpr float kFrame = 1.f / 60.f;

// The events stand in the order they should be heard, as they are compared index by index.
struct PlayCase {
    const char* animation;
    std::vector<std::pair<const char*, float>> events;   // name, time in seconds
};

const PlayCase kToffeeCases[] = {
    {"idle", {{"blink", 2.3f}}},
    {"happy", {{"hop", 0.25f}, {"land", 0.5f}}},
    {"talk", {{"word", 0.f}, {"word", 0.75f}}},
    {"point", {{"point", 0.3f}}},
};

} // namespace

// A new stage for each case starts with an empty list of notices, so the counts belong to one
// play.
TEST(RigPlayback, ToffeesEventsArriveAtTheirTimesAndEachPlayCompletesOnce) {
    ASSERT_NE(ToffeeRig(), nullptr);
    for (const PlayCase& c : kToffeeCases) {
        SCOPED_TRACE(c.animation);
        RigStage stage(ToffeeRig());
        const RigTrackEntryPtr entry = stage.rig->Play(c.animation, false);
        ASSERT_NE(entry->Animation(), nullptr);
        // Half a second past the end gives a second completion or a late event time to show up.
        RigFrames(entry->Duration() + 0.5f);

        std::vector<HeardNotice> events;
        for (const auto& h : stage.heard)
            if (h.kind == RigNoticeKind::Event) events.push_back(h);
        // Asserted rather than expected, since the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].event, c.events[i].first);
            // noticeTime is the event's own time in the animation and must match exactly;
            // trackTime is where the track stood when it was heard. For "blink" at 2.3 s that may
            // be anything up to about 2.317.
            EXPECT_FLOAT_EQ(events[i].noticeTime, c.events[i].second);
            // Heard on the first frame at or after its time.
            EXPECT_GE(events[i].trackTime + 1e-4f, c.events[i].second);
            EXPECT_LT(events[i].trackTime, c.events[i].second + kFrame + 1e-4f);
        }
        ASSERT_EQ(stage.Count(RigNoticeKind::Complete, c.animation), 1);
        for (const auto& h : stage.heard)
            if (h.kind == RigNoticeKind::Complete) EXPECT_GE(h.trackTime + 1e-4f, entry->Duration());
        EXPECT_EQ(stage.Count(RigNoticeKind::Start, c.animation), 1);
    }
}

TEST(RigPlayback, LoopCompletesAtEveryLoopEndAndRepeatsItsEvents) {
    RigStage stage(ToffeeRig());
    stage.rig->Play("idle", true);
    // Idle lasts 3 s, so 6.5 s holds loop ends at 3 and 6, and the third blink, at 8.3 s, is still
    // to come.
    RigFrames(3.f * 2.f + 0.5f);   // two loops and a bit
    EXPECT_EQ(stage.Count(RigNoticeKind::Complete, "idle"), 2);
    EXPECT_EQ(stage.Count(RigNoticeKind::Event, "idle"), 2);   // at 2.3 and 5.3 s
}

TEST(RigPlayback, ReplacedEntryIsInterruptedAndNeverCompletes) {
    RigStage stage(ToffeeRig());
    const RigTrackEntryPtr talk = stage.rig->Play("talk", false);
    // Stops before talk's end, so its completion is still due when happy takes the track.
    RigFrames(1.f);
    stage.rig->Play("happy", false);
    RigFrames(2.f);
    EXPECT_TRUE(talk->WasReplaced());
    EXPECT_EQ(stage.Count(RigNoticeKind::Interrupt, "talk"), 1);
    // A replaced entry still gets its End along with the Interrupt, so clean-up that hangs on End
    // runs either way.
    EXPECT_EQ(stage.Count(RigNoticeKind::End, "talk"), 1);
    EXPECT_EQ(stage.Count(RigNoticeKind::Complete, "talk"), 0);
    EXPECT_EQ(stage.Count(RigNoticeKind::Complete, "happy"), 1);
}

TEST(RigPlayback, ReplacingFromInsideAnEventDropsTheSameStepsCompletion) {
    // "land" at 0.5 s; with one long step both the event and the end of happy fall due together.
    RigStage stage(ToffeeRig());
    const RigTrackEntryPtr happy = stage.rig->Play("happy", false);
    // Events are told before the completion of the same step. Playing idle from within "land"
    // replaces happy at that point, so the completion next in line must be dropped, while "hop"
    // and "land" have both been heard.
    happy->listeners.Add([&](const RigNotice& n) {
        if (n.kind == RigNoticeKind::Event && n.event->name == "land") stage.rig->Play("idle", true);
    });
    RigFrame(2.f);
    EXPECT_EQ(stage.Count(RigNoticeKind::Event, "happy"), 2);
    EXPECT_EQ(stage.Count(RigNoticeKind::Complete, "happy"), 0);
    EXPECT_EQ(stage.rig->State()->Current(0)->AnimationName(), "idle");
}

TEST(RigPlayback, MissingAnimationLogsOneErrorAndCompletes) {
    RigStage stage(ToffeeRig());
    // The count runs on across tests, so the difference is what is checked.
    const int before = Log::ErrorCount();
    Log::ExpectErrors(1);
    // Play still returns an entry for an unknown name. That entry completes and ends on the next
    // frame and leaves the track empty, so code waiting for its end does not hang.
    const RigTrackEntryPtr entry = stage.rig->Play("dance", false);
    RigFrame();
    EXPECT_EQ(Log::ErrorCount() - before, 1);
    EXPECT_EQ(stage.Count(RigNoticeKind::Complete, "dance"), 1);
    EXPECT_EQ(stage.Count(RigNoticeKind::End, "dance"), 1);
    EXPECT_EQ(stage.rig->State()->Current(0), nullptr);
}

TEST(RigPlayback, QueuedEntryFollowsTheCompletionAndStartOffsetSkipsEarlierEvents) {
    RigStage stage(ToffeeRig());
    stage.rig->Play("point", false);
    const RigTrackEntryPtr talk = stage.rig->Queue("talk", false);
    // The offset moves talk's start to 0.5 s, so the word at 0 is skipped and the one at 0.75
    // comes a quarter of a second after talk begins.
    talk->SetStartOffset(0.5f);   // past the first "word"
    RigFrames(1.4f + 0.1f);
    EXPECT_EQ(stage.Count(RigNoticeKind::Complete, "point"), 1);
    // Following on from the queue is not a replacement, so point ends without an Interrupt.
    EXPECT_EQ(stage.Count(RigNoticeKind::Interrupt, "point"), 0);
    EXPECT_EQ(stage.Count(RigNoticeKind::Start, "talk"), 1);
    RigFrames(1.5f);
    ASSERT_EQ(stage.Count(RigNoticeKind::Event, "talk"), 1);
    EXPECT_EQ(stage.Count(RigNoticeKind::Complete, "talk"), 1);
}

TEST(RigPlayback, TimeScaleZeroHoldsThePoseAndNeverCompletes) {
    RigStage stage(ToffeeRig());
    const RigTrackEntryPtr entry = stage.rig->Play("happy", false);
    // Set before the first frame, so the track time is exactly 0 and needs no tolerance.
    entry->timeScale = 0.f;
    RigFrames(2.f);
    EXPECT_EQ(entry->TrackTime(), 0.f);
    EXPECT_EQ(stage.Count(RigNoticeKind::Complete, "happy"), 0);
}

// The entry's own listener hears a notice before the state's. Once it destroys the node at the
// first word, the state's listener must not get even that same notice, which is why the count is 0
// and not 1.
TEST(RigPlayback, ListenerThatDestroysTheRigStopsFurtherNotices) {
    auto stage = std::make_unique<RigStage>(ToffeeRig());
    int heardAfter = 0;
    const RigTrackEntryPtr talk = stage->rig->Play("talk", false);
    talk->listeners.Add([&](const RigNotice& n) {
        if (n.kind == RigNoticeKind::Event) stage->node->Destroy();
    });
    stage->rig->State()->listeners.Add([&](const RigNotice& n) {
        if (n.kind == RigNoticeKind::Event) ++heardAfter;
    });
    RigFrame(2.f);   // both words and the completion fall due in this one step
    EXPECT_EQ(heardAfter, 0);
    // Another frame must run cleanly after the node has been destroyed, before the stage itself
    // goes.
    RigFrame();
    stage.reset();
}

namespace {

struct Waiter : Component {
    bool done = false;
    // Both parameters are taken by value, so the routine keeps its own copies while suspended;
    // references could outlive the temporaries passed by the callers.
    Routine WaitFor(RigTrackEntryPtr entry, std::string event) {
        co_await RigState::WaitForEvent(entry, event);
        // Reached however the wait ends, so `done` says that the routine went on, not that the
        // event was heard. The error count tells the two apart.
        done = true;
    }
};

} // namespace

TEST(RigPlayback, WaitForAnEventEndsWithItOrWithAnErrorWhenTheEntryGoes) {
    RigStage stage(ToffeeRig());
    auto& waiter = stage.node->AddComponent<Waiter>();

    // Heard: ends at the event, no error.
    waiter.StartRoutine(waiter.WaitFor(stage.rig->Play("happy", false), "land"));
    // "land" is at 0.5 s, so the checks at 0.4 and 0.6 s lie on either side of it.
    RigFrames(0.4f);
    EXPECT_FALSE(waiter.done);
    RigFrames(0.2f);
    EXPECT_TRUE(waiter.done);

    // Replaced before its event: ends, logging one error.
    waiter.done = false;
    waiter.StartRoutine(waiter.WaitFor(stage.rig->Play("point", false), "point"));
    // One frame is well short of point's event at 0.3 s, so the replacement comes first.
    RigFrame();
    Log::ExpectErrors(1);
    stage.rig->Play("idle", true);
    RigFrame();
    EXPECT_TRUE(waiter.done);

    // Completes without the event: ends, logging one error.
    waiter.done = false;
    // Talk has no event called "gift", so its completion is what releases the routine.
    waiter.StartRoutine(waiter.WaitFor(stage.rig->Play("talk", false), "gift"));
    Log::ExpectErrors(1);
    RigFrames(1.8f);
    EXPECT_TRUE(waiter.done);
}
