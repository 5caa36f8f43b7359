// Single tweens on the clock: when they start and end, how they loop, how they end (completed
// or killed, never both), and that they die with their target or owner without an error.
#include "TweenTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace brindle;
using brindle::testing::BlankGraphic;
using brindle::testing::Frame;
using brindle::testing::RunFrames;
using brindle::testing::ScopedNode;

namespace {

// Counts rather than flags, so that a callback run twice shows up.
struct Ends {
    int completed = 0;
    int killed = 0;
};

// Both callbacks hold a reference to ends, so the counts must live until the tween has ended. The
// handle comes back so a test can attach the counters and keep the handle in one expression.
TweenHandle Watch(TweenHandle tween, Ends& ends) {
    tween.OnComplete([&ends] { ++ends.completed; }).OnKill([&ends] { ++ends.killed; });
    return tween;
}

} // namespace

TEST(TweenBasic, StartsNextFrameReadsItsStartThenAndEndsOnTheRightFrame) {
    ScopedNode node("mover");
    Ends ends;
    auto tween = Watch(Tween::MoveLocal(*node, {60.f, 0.f, 0.f}, 0.1f).SetEase(Ease::Linear), ends);
    // The start is read on the tween's first update, not when it is made. Halfway is therefore 45,
    // between 30 and 60; a start read at creation would give 30.
    node->SetLocalPosition({30.f, 0.f, 0.f});   // set after making it: this is where it starts
    EXPECT_EQ(node->LocalPosition().x, 30.f) << "nothing moves before the next frame";
    RunFrames(3);
    EXPECT_NEAR(node->LocalPosition().x, 45.f, 1e-3f);
    EXPECT_NEAR(tween.ElapsedFraction(), 0.5f, 1e-3f);
    EXPECT_TRUE(tween.IsPlaying());
    // Frame 5 is one short of the end, which pins the completion to the next frame and not merely
    // to some frame before it.
    RunFrames(2);
    EXPECT_EQ(ends.completed, 0);
    Frame();
    EXPECT_EQ(node->LocalPosition().x, 60.f) << "0.1 s at 60 frames a second ends on frame 6, exactly at the target";
    EXPECT_EQ(ends.completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // The late kill and the frames before it must change neither count: a completed tween has no
    // second end.
    RunFrames(3);
    tween.Kill();   // safe on an ended tween
    EXPECT_EQ(ends.completed, 1);
    EXPECT_EQ(ends.killed, 0);
}

TEST(TweenBasic, KilledRunsOnKillAndCompletedRunsOnComplete) {
    const struct {
        const char* name;
        void (*end)(TweenHandle&, Node&);
        bool completes;
    } kCases[] = {
        {"handle kill", [](TweenHandle& t, Node&) { t.Kill(); }, false},
        {"kill by target", [](TweenHandle&, Node& n) { EXPECT_EQ(Tweens::KillTarget(n), 1); }, false},
        {"kill by object id", [](TweenHandle&, Node& n) { EXPECT_EQ(Tweens::KillTarget(n.InstanceId()), 1); }, false},
        {"kill by ref", [](TweenHandle&, Node& n) { EXPECT_EQ(Tweens::KillTarget(Ref<Node>(n)), 1); }, false},
        {"kill by number", [](TweenHandle&, Node&) { EXPECT_EQ(Tweens::KillId(7), 1); }, false},
        {"kill by name", [](TweenHandle&, Node&) { EXPECT_EQ(Tweens::KillId("fly"), 1); }, false},
        {"handle complete", [](TweenHandle& t, Node&) { t.Complete(); }, true},
        {"complete by target", [](TweenHandle&, Node& n) { EXPECT_EQ(Tweens::CompleteTarget(n), 1); }, true},
        {"complete by number", [](TweenHandle&, Node&) { EXPECT_EQ(Tweens::CompleteId(7), 1); }, true},
        {"complete by name", [](TweenHandle&, Node&) { EXPECT_EQ(Tweens::CompleteId("fly"), 1); }, true},
    };
    // The end functions hold checks of their own: the calls in Tweens return how many tweens they
    // ended. That must be 1, although a second tween is running as well.
    for (const auto& c : kCases) {
        ScopedNode node("ender");
        ScopedNode bystander("bystander");
        Ends ends, other;
        // The number and the name do not replace each other: the tween is found by 7 in some cases
        // and by "fly" in others.
        auto tween = Watch(Tween::MoveLocal(*node, {10.f, 0.f, 0.f}, 1.f).SetId(7).SetId("fly"), ends);
        auto untouched = Watch(Tween::MoveLocal(*bystander, {10.f, 0.f, 0.f}, 1.f).SetId(8), other);
        // Two of 60 frames leave the node strictly between 0 and 10, so a kill that jumped to
        // either end would be noticed below.
        RunFrames(2);
        c.end(tween, *node);
        EXPECT_EQ(ends.completed, c.completes ? 1 : 0) << c.name;
        EXPECT_EQ(ends.killed, c.completes ? 0 : 1) << c.name;
        // Read before another frame runs, so both the position and the counts above show what the
        // ending call did by itself.
        const float x = node->LocalPosition().x;
        if (c.completes) EXPECT_EQ(x, 10.f) << c.name << ": completing jumps to the end";
        else EXPECT_TRUE(x > 0.f && x < 10.f) << c.name << ": a kill leaves it where it was, " << x;
        EXPECT_FALSE(tween.IsActive()) << c.name;
        RunFrames(2);
        EXPECT_EQ(ends.completed + ends.killed, 1) << c.name << ": a tween ends once";
        EXPECT_TRUE(untouched.IsActive()) << c.name << ": other tweens go on";
        // Has to happen inside the loop body. Locals die in reverse order, so other is gone before
        // the bystander node is destroyed, and a tween still alive then would run its kill
        // callback on a dead counter.
        untouched.Kill();
    }
}

TEST(TweenBasic, DiesWithItsTargetNodeWithoutAnError) {
    ScopedNode parent("parent");
    Node& child = parent->AddChild("child");
    auto& graphic = child.AddComponent<BlankGraphic>();
    Ends move, fade;
    auto moving = Watch(Tween::MoveLocal(child, {100.f, 0.f, 0.f}, 0.5f), move);
    // Given a node, the fade works on the graphic it carries, as the alpha check below shows.
    auto fading = Watch(Tween::Fade(child, 0.f, 0.5f), fade);
    RunFrames(2);
    EXPECT_LT(graphic.Alpha(), 1.f);
    // The count runs on through the whole program, so the test compares it with its value from
    // just before the node goes.
    const int errors = Log::UnexpectedErrorCount();
    // From here on the test uses the handles and counters and no longer touches child or graphic,
    // whose references do not outlast the node.
    child.Destroy();
    RunFrames(2);
    EXPECT_EQ(Log::UnexpectedErrorCount(), errors);
    EXPECT_FALSE(moving.IsActive());
    EXPECT_FALSE(fading.IsActive());
    // Losing the target counts as a kill, so code waiting in OnComplete is not told that the move
    // arrived.
    EXPECT_EQ(move.killed, 1);
    EXPECT_EQ(fade.killed, 1);
    EXPECT_EQ(move.completed + fade.completed, 0);
}

TEST(TweenBasic, DiesWithItsOwnerComponent) {
    struct Panel : Component {};
    ScopedNode node("owner");
    auto& panel = node->AddComponent<Panel>();
    std::vector<int> shown;
    Ends ends;
    // A counter has no node to die with, so the owner is what ties it to the panel. The handle is
    // dropped here and the tween runs on without it.
    Watch(Tween::Count(0, 100, 1.f, [&shown](int v) { shown.push_back(v); }).SetOwner(panel), ends);
    RunFrames(3);
    const size_t seen = shown.size();
    // The setter is called once a frame, from the first frame on.
    EXPECT_EQ(seen, 3u);
    // The node stays alive, so it is the component's end alone that stops the tween.
    panel.Destroy();
    RunFrames(3);
    EXPECT_EQ(shown.size(), seen) << "no step after its owner died";
    EXPECT_EQ(ends.killed, 1);
}

TEST(TweenBasic, ZeroLengthCompletesOnTheNextUpdate) {
    ScopedNode node("instant");
    Ends ends;
    // Even with no length it does not end inside the call that makes it. That leaves time to
    // attach callbacks, which would otherwise miss the completion.
    auto tween = Watch(Tween::Scale(*node, 2.f, 0.f), ends);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(ends.completed, 0);
    Frame();
    EXPECT_EQ(node->LocalScale(), Vec3(2.f));
    EXPECT_EQ(ends.completed, 1);
    EXPECT_EQ(ends.killed, 0);
}

TEST(TweenBasic, LoopsRestartYoyoAndEndless) {
    const struct {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> everyThreeFrames;   // value after frames 3, 6, 9, 12
        bool endsAt12;
    } kCases[] = {
        {"restart twice", 2, LoopType::Restart, {0.5f, 1.f, 0.5f, 1.f}, true},
        {"yoyo twice", 2, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f}, true},
        {"yoyo endless", -1, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f}, false},
        {"restart endless", -1, LoopType::Restart, {0.5f, 1.f, 0.5f, 1.f}, false},
    };
    for (const auto& c : kCases) {
        float value = -1.f;
        Ends ends;
        // One pass is 6 frames, so checks 3 frames apart see the middle and the end of each pass.
        // At a boundary the value is the end of the pass just finished, not the start of the next:
        // restart shows 1 after frame 6, not 0.
        auto tween = Watch(Tween::Count(0.f, 1.f, 0.1f, [&value](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type), ends);
        for (float expected : c.everyThreeFrames) {
            RunFrames(3);
            EXPECT_NEAR(value, expected, 1e-3f) << c.name;
        }
        EXPECT_EQ(ends.completed, c.endsAt12 ? 1 : 0) << c.name;
        if (!c.endsAt12) {
            // These 60 frames bring the total to 72, or 12 passes. A yoyo is then back near 0, yet
            // completing it still gives 1.
            RunFrames(60);
            EXPECT_TRUE(tween.IsPlaying()) << c.name << " plays on";
            // Nothing else would end an endless tween here. Without this it would go on writing to
            // value and ends after the loop body has left them.
            tween.Complete();
            EXPECT_EQ(value, 1.f) << c.name << ": completing an endless tween ends its loop at the end value";
            EXPECT_EQ(ends.completed, 1) << c.name;
        }
    }
}

TEST(TweenBasic, DelayScaledAndRealTimeAndPause) {
    // Half speed on the shared clock: a 1/60 s frame counts as 1/120 s for scaled tweens, so 0.1 s
    // takes 12 frames for them and 6 for real-time ones. It is set back at the end, as later tests
    // count on normal speed.
    Clock::Instance().SetTimeScale(0.5f);
    float scaled = 0.f, real = 0.f, delayed = 0.f, paused = 0.f;
    auto slow = Tween::Count(0.f, 1.f, 0.1f, [&](float v) { scaled = v; });
    auto fast = Tween::Count(0.f, 1.f, 0.1f, [&](float v) { real = v; }).SetRealTime();
    auto late = Tween::Count(0.f, 1.f, 0.05f, [&](float v) { delayed = v; }).SetDelay(0.05f);
    // On real time, so that the pause alone explains why it stands still while fast runs to its
    // end.
    auto held = Tween::Count(0.f, 1.f, 0.1f, [&](float v) { paused = v; }).SetRealTime();
    RunFrames(2);
    held.Pause();
    EXPECT_FALSE(held.IsPlaying());
    const float heldAt = paused;
    // Frame 6 in total: fast has just ended, slow is halfway, and late has used up its delay but
    // not yet moved.
    RunFrames(4);
    EXPECT_EQ(real, 1.f) << "real time ignores the time scale";
    EXPECT_FALSE(fast.IsActive());
    EXPECT_LT(scaled, 1.f);
    EXPECT_NEAR(delayed, 0.f, 1e-4f) << "the delay runs on scaled time too: 0.05 s is 6 frames at half speed";
    EXPECT_EQ(paused, heldAt);
    held.Play();
    // Frame 9 is halfway through the 6 frames late takes after its delay. The range is wide
    // because the exact value depends on the ease.
    RunFrames(3);
    EXPECT_TRUE(delayed > 0.1f && delayed < 1.f) << delayed;
    RunFrames(3);
    EXPECT_EQ(scaled, 1.f) << "12 frames at half speed";
    EXPECT_FALSE(slow.IsActive());
    EXPECT_EQ(paused, 1.f) << "2 frames before the pause, 4 after it";
    EXPECT_EQ(delayed, 1.f);
    EXPECT_FALSE(late.IsActive());
    Clock::Instance().SetTimeScale(1.f);
}

TEST(TweenBasic, RoutineAwaitsItsEnd) {
    struct Waiter : Component {
        int stage = 0;
        // The handle is taken by value, so the coroutine keeps its own copy while it waits; a
        // reference could outlive the caller's temporary.
        Routine Run(TweenHandle tween) {
            stage = 1;
            co_await tween.Finished();
            stage = 2;
            co_await Tween::Scale(GetNode(), 0.5f, 0.05f);   // a handle is awaitable itself
            stage = 3;
        }
    };
    ScopedNode node("awaiter");
    auto& waiter = node->AddComponent<Waiter>();
    // StartRoutine runs the body up to its first co_await before it returns, so stage is 1 without
    // a frame.
    waiter.StartRoutine(waiter.Run(Tween::MoveLocal(*node, {1.f, 0.f, 0.f}, 0.1f)));
    EXPECT_EQ(waiter.stage, 1);
    // The tween ends on frame 6 after the routines stepped; the routine goes on at frame 7.
    RunFrames(6);
    EXPECT_EQ(waiter.stage, 1);
    Frame();
    EXPECT_EQ(waiter.stage, 2);
    // The scale tween is made in frame 7 and takes its first step in frame 8, so its 3 frames end
    // on frame 10. The routine sees that on frame 11, one frame late as before.
    RunFrames(3);
    EXPECT_EQ(node->LocalScale(), Vec3(0.5f));
    EXPECT_EQ(waiter.stage, 2);
    Frame();
    EXPECT_EQ(waiter.stage, 3);
}

TEST(TweenKinds, EachReachesItsEndValue) {
    ScopedNode node("kinds");
    node->SetRect(true);
    auto& graphic = node->AddComponent<BlankGraphic>();
    Node& bar = node->AddChild("bar");
    auto& image = bar.AddComponent<Image>();
    image.type = ImageType::Filled;
    auto& canvasGroup = bar.AddComponent<CanvasGroup>();
    float group = 1.f, fill = 0.f, any = 0.f;
    std::vector<int> counted;
    Tween::MoveAnchored(*node, {12.f, -7.f}, 0.2f).SetEase(Ease::OutBack);
    Tween::Size(*node, {300.f, 80.f}, 0.2f).SetEase(Ease::InOutSine);
    Tween::Rotate(*node, {0.f, 0.f, 90.f}, 0.2f);
    // Elastic goes past its target on the way, as OutBack does above, yet both must land exactly:
    // the checks below compare without a tolerance.
    Tween::Scale(*node, {2.f, 3.f, 1.f}, 0.2f).SetEase(Ease::OutElastic);
    Tween::ColorTo(graphic, Color(1.f, 0.f, 0.5f, 0.25f), 0.2f);
    // This form belongs to no object: the tween reads its start through the first function and
    // writes through the second. Both refer to locals, so it must end before the test returns.
    Tween::Fade([&] { return group; }, [&](float a) { group = a; }, 0.f, 0.2f);
    Tween::Fill([&] { return fill; }, [&](float v) { fill = v; }, 0.75f, 0.2f).SetEase(Ease::OutBounce);
    Tween::Fill(image, 0.25f, 0.2f);
    Tween::Fade(canvasGroup, 0.5f, 0.2f);
    // A keyed curve can stand in for a named ease. This one goes from 0 to 1 with flat ends, so
    // the tween still arrives at its full end value.
    Tween::To([&] { return any; }, [&](float v) { any = v; }, -3.f, 0.2f).SetEase(Curve({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}}));
    // Repeats are left out, as the setter can get the same number on several frames. Linear easing
    // moves 3/12 = 0.25 a frame, too little to skip a whole number.
    Tween::Count(0, 3, 0.2f, [&](int v) { if (counted.empty() || counted.back() != v) counted.push_back(v); }).SetEase(Ease::Linear);
    // 12 frames are exactly the 0.2 s that all of these tweens last, with none to spare.
    RunFrames(12);
    EXPECT_EQ(node->AnchoredPosition(), Vec2(12.f, -7.f));
    EXPECT_EQ(node->SizeDelta(), Vec2(300.f, 80.f));
    EXPECT_NEAR(node->LocalEuler().z, 90.f, 1e-3f);
    EXPECT_EQ(node->LocalScale(), Vec3(2.f, 3.f, 1.f));
    EXPECT_EQ(graphic.GetColor(), Color(1.f, 0.f, 0.5f, 0.25f));
    EXPECT_EQ(group, 0.f);
    EXPECT_EQ(fill, 0.75f);
    EXPECT_EQ(image.FillAmount(), 0.25f);
    EXPECT_EQ(canvasGroup.alpha, 0.5f);
    EXPECT_EQ(any, -3.f);
    EXPECT_EQ(counted, (std::vector<int>{0, 1, 2, 3})) << "an integer counter steps through every value";
    // Covers the whole program, so it also fails if an earlier test left a tween running.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(TweenKinds, MoveWorldUnderAMovedParent) {
    ScopedNode parent("world-parent");
    parent->SetLocalPosition({100.f, 50.f, 0.f});
    Node& child = parent->AddChild("world-child");
    Tween::MoveWorld(child, {10.f, 10.f, 0.f}, 0.1f);
    RunFrames(6);
    EXPECT_NEAR(child.WorldPosition().x, 10.f, 1e-3f);
    // The tween's target is in world space and the parent stands at x = 100, so the child's local
    // x must come out as 10 - 100 = -90.
    EXPECT_NEAR(child.LocalPosition().x, -90.f, 1e-3f);
}

TEST(TweenKinds, ShapedTweensFollowTheirShapeAndLandWhereTheyShould) {
    ScopedNode node("shapes");
    // Jump: two hops to x = 10, high in the middle of each hop, on the ground between them.
    float midHopY = 0.f, betweenHopsY = -1.f;
    // The update callback sees the position already set for that frame. Linear x moves 10/12 a
    // frame, so frame 3 is at 2.5, the top of the first hop, and frame 6 at 5, between the hops.
    // betweenHopsY starts at -1, so the check below fails if no frame lands there.
    Tween::Jump(*node, {10.f, 0.f, 0.f}, 4.f, 2, 0.2f).SetEase(Ease::Linear).OnUpdate([&] {
        const float x = node->LocalPosition().x;
        if (std::abs(x - 2.5f) < 0.5f) midHopY = std::max(midHopY, node->LocalPosition().y);
        if (std::abs(x - 5.f) < 1e-3f) betweenHopsY = node->LocalPosition().y;
    });
    RunFrames(12);
    EXPECT_EQ(node->LocalPosition(), Vec3(10.f, 0.f, 0.f));
    EXPECT_GT(midHopY, 3.5f);
    EXPECT_NEAR(betweenHopsY, 0.f, 1e-3f);

    // Path: through every point, ending at the last.
    std::vector<Vec3> visited;
    // The path sets out from where the jump left the node, x = 10, and the list holds just the
    // points still to come.
    Tween::Path(*node, {{10.f, 10.f, 0.f}, {20.f, 0.f, 0.f}}, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { visited.push_back(node->LocalPosition()); });
    RunFrames(30);
    // One update for each of the 30 frames, the last included, so the final entry is the landing
    // position.
    ASSERT_EQ(visited.size(), 30u);
    EXPECT_EQ(visited.back(), Vec3(20.f, 0.f, 0.f));
    float closest = 1e9f;
    for (const Vec3& p : visited) closest = std::min(closest, glm::length(p - Vec3(10.f, 10.f, 0.f)));
    // Frames need not fall exactly on the middle point, so the nearest one only has to be close.
    // The route is at least 24 units long, an average of about 0.8 or more a frame.
    EXPECT_LT(closest, 0.6f) << "the curve passes through its middle point";

    // Shake and punch move away from the start and come back to it.
    const Vec3 start = node->LocalPosition();
    float furthest = 0.f;
    Tween::Shake(*node, 0.3f, Vec3(5.f, 5.f, 0.f)).OnUpdate([&] { furthest = std::max(furthest, glm::length(node->LocalPosition() - start)); });
    RunFrames(18);
    EXPECT_GT(furthest, 0.5f);
    // Compared without a tolerance: the node must be put back exactly, with no small offset left
    // to add up over repeated shakes.
    EXPECT_EQ(node->LocalPosition(), start);
    float biggest = 0.f;
    // This one acts on the scale, not the position. It starts at 1 and is pushed by 0.5, so
    // passing 1.2 shows a real swing.
    Tween::Punch(*node, Vec3(0.5f), 0.3f).OnUpdate([&] { biggest = std::max(biggest, node->LocalScale().x); });
    RunFrames(18);
    EXPECT_GT(biggest, 1.2f) << "a punch first swings towards its direction";
    EXPECT_EQ(node->LocalScale(), Vec3(1.f));
}

TEST(TweenKinds, KeyedCurveGivesTheCurvesValues) {
    const Curve pulse({{0.f, 0.f, 0.f, 0.f}, {0.5f, 2.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
    std::vector<float> values;
    // The curve's values go to the setter as they are, even above 1, without a start and end value
    // to blend between.
    Tween::Keyed(pulse, [&](float v) { values.push_back(v); }, 0.1f);
    RunFrames(6);
    ASSERT_EQ(values.size(), 6u);
    // The third of 6 frames is the time 0.5, where the key holds 2.
    EXPECT_NEAR(values[2], 2.f, 1e-4f) << "the key in the middle";
    EXPECT_EQ(values.back(), 1.f);
    // With both slopes 0 the curve between two keys is symmetric, so halfway in time from 0 to 2
    // gives 1.
    EXPECT_NEAR(pulse.Evaluate(0.25f), 1.f, 1e-5f) << "flat keys meet halfway";
}
