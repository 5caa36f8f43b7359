// Timers fire on the right frame, repeat, run on real time when asked, and stop for good with
// their owner, like routines.
#include "TweenTestSupport.h"

#include "engine/routine/Timer.h"
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

using namespace brindle;
using brindle::testing::Frame;
using brindle::testing::RunFrames;
using brindle::testing::ScopedNode;

namespace {
// Needs no behaviour: it exists to be the component that the timers are tied to.
struct Owner : Component {};
} // namespace

TEST(TweenTimer, OnceAndRepeatFireOnTheirFrames) {
    ScopedNode node("timers");
    auto& owner = node->AddComponent<Owner>();
    const uint64_t start = Clock::Instance().FrameCount();
    std::vector<uint64_t> once, ticks;
    std::vector<float> fractions;
    auto single = Timer::Once(owner, 0.1f, [&] { once.push_back(Clock::Instance().FrameCount() - start); },
                              {.onFrame = [&](float f) { fractions.push_back(f); }});
    // The period is 3 frames and the count is 3, so it fires on frames 3, 6 and 9 and then ends by
    // itself. The frames left up to 12 would show a fourth call.
    Timer::Repeat(owner, 0.05f, [&] { ticks.push_back(Clock::Instance().FrameCount() - start); }, {.repeats = 3, .onFrame = {}});
    RunFrames(12);
    EXPECT_EQ(once, (std::vector<uint64_t>{6}));
    EXPECT_EQ(ticks, (std::vector<uint64_t>{3, 6, 9}));
    ASSERT_EQ(fractions.size(), 5u) << "the frame callback runs while it counts, not on its last frame";
    // The third of 6 frames gives 3/6.
    EXPECT_NEAR(fractions[2], 0.5f, 1e-3f);
    EXPECT_FALSE(single.IsRunning());
    // This counts the timers of the whole program, so a timer left running by an earlier test
    // would fail it as well.
    EXPECT_EQ(Timer::RunningCount(), 0u);
}

TEST(TweenTimer, RealTimeIgnoresTheTimeScaleAndCancelStops) {
    // The clock is shared by the whole test program, so the scale is set back at the end. The
    // checks here are EXPECT, which carry on after a failure and so still reach that line.
    Clock::Instance().SetTimeScale(0.25f);
    int real = 0, scaled = 0, cancelled = 0;
    Timer::OnceGlobal(0.1f, [&] { ++real; }, {.realTime = true, .repeats = -1, .onFrame = {}});
    Timer::OnceGlobal(0.1f, [&] { ++scaled; });
    auto doomed = Timer::RepeatGlobal(0.f, [&] { ++cancelled; });
    RunFrames(2);
    EXPECT_EQ(cancelled, 2) << "a zero period fires once a frame";
    doomed.Cancel();
    // Together with the first two this makes 6 frames: 0.1 s of real time, but 0.025 s of scaled
    // time.
    RunFrames(4);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(cancelled, 2);
    EXPECT_FALSE(doomed.IsRunning());
    RunFrames(18);
    EXPECT_EQ(scaled, 1) << "0.1 s at a quarter speed is 24 frames";
    Clock::Instance().SetTimeScale(1.f);
}

TEST(TweenTimer, DiesWithItsOwner) {
    const struct {
        const char* name;
        void (*end)(Node&, Owner&);
    } kCases[] = {
        {"component destroyed", [](Node&, Owner& o) { o.Destroy(); }},
        {"node destroyed", [](Node& n, Owner&) { n.Destroy(); }},
        {"component disabled and enabled again", [](Node&, Owner& o) { o.SetEnabled(false); o.SetEnabled(true); }},
        {"node deactivated", [](Node& n, Owner&) { n.SetActive(false); }},
    };
    for (const auto& c : kCases) {
        ScopedNode node("timer-owner");
        auto& owner = node->AddComponent<Owner>();
        int fired = 0, frames = 0, global = 0;
        // The first call falls on frame 3 and the next would fall on frame 6. Ending the owner
        // after frame 4 puts the cut between them.
        auto handle = Timer::Repeat(owner, 0.05f, [&] { ++fired; }, {.onFrame = [&](float) { ++frames; }});
        Timer::OnceGlobal(0.1f, [&] { ++global; });
        RunFrames(4);
        EXPECT_EQ(fired, 1) << c.name;
        c.end(*node, owner);
        // Checked before another frame runs, so the stop must happen within the ending call. In
        // the third case the component is enabled again by now, and that does not bring the timer
        // back.
        EXPECT_FALSE(handle.IsRunning()) << c.name << ": stopped at once";
        const int framesBefore = frames;
        RunFrames(10);
        EXPECT_EQ(fired, 1) << c.name;
        EXPECT_EQ(frames, framesBefore) << c.name;
        // It was due on frame 6, after the owner's end on frame 4, and has no owner to stop it.
        EXPECT_EQ(global, 1) << c.name << ": the application's timer goes on";
    }
}
