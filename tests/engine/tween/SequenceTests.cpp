// Sequences advanced frame by frame: where appended, joined and inserted pieces fall, the order
// of their callbacks, loops, nesting, and how killing a sequence ends what it holds.
#include "TweenTestSupport.h"

#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brindle;
using brindle::testing::Frame;
using brindle::testing::RunFrames;
using brindle::testing::ScopedNode;

namespace {

// Events as "frame:name", frames counted from the sequence's making.
struct Timeline {
    // Read when the Timeline is made, so make it in the same frame as the sequence, or the
    // expected frame numbers shift.
    uint64_t start = Clock::Instance().FrameCount();
    std::vector<std::string> events;
    // The callback keeps a pointer to this Timeline, which must therefore stay in place and
    // outlive the sequence that calls it.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(std::to_string(Clock::Instance().FrameCount() - start) + ":" + name); };
    }
};

// Linear easing makes the written value equal the fraction of time passed, which lets the tests
// work out values from frame counts. The tween writes through out, so the float must outlive it.
TweenHandle Counter(float seconds, float* out) {
    return Tween::Count(0.f, 1.f, seconds, [out](float v) { *out = v; }).SetEase(Ease::Linear);
}

} // namespace

TEST(TweenSequence, AppendJoinInsertIntervalAndCallbacksFallInOrder) {
    Timeline timeline;
    float a = 0.f, b = 0.f, c = 0.f;
    auto sequence = Tween::Sequence();
    // Append starts at the current end of the sequence, Join starts together with the piece
    // appended before it, and InsertCallback takes a time of its own without moving the end. A
    // frame is 1/60 s, so 0.05 s is 3 frames.
    sequence.Append(Counter(0.1f, &a).OnComplete(timeline.Mark("A")))        // 0 .. 0.1
        .Join(Counter(0.05f, &b).OnComplete(timeline.Mark("B")))             // 0 .. 0.05
        .AppendInterval(0.05f)                                               // to 0.15
        .AppendCallback(timeline.Mark("call at 0.15"))
        .Append(Counter(0.1f, &c).SetDelay(0.05f).OnComplete(timeline.Mark("C")))   // 0.2 .. 0.3
        .InsertCallback(0.05f, timeline.Mark("call at 0.05"));
    sequence.OnComplete(timeline.Mark("sequence"));
    // C's delay counts towards the length: 0.1 + 0.05 interval + 0.05 delay + 0.1 = 0.3 s.
    EXPECT_NEAR(sequence.Duration(), 0.3f, 1e-6f);

    // Two frames are 2/60 s: a third of A's 6 frames and two thirds of B's 3.
    RunFrames(2);
    EXPECT_NEAR(a, 1.f / 3.f, 1e-3f);
    EXPECT_NEAR(b, 2.f / 3.f, 1e-3f);
    RunFrames(9);
    EXPECT_EQ(c, 0.f) << "C starts at 0.2 s";
    // This reaches frame 15, or 0.25 s, which is halfway between C's start at 0.2 and its end at
    // 0.3.
    RunFrames(4);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    RunFrames(3);
    // Pieces that fall on the same frame keep an order too: B was added before the callback at
    // 0.05 and runs first, and the sequence completes after its last tween.
    const std::vector<std::string> expected = {"3:B", "3:call at 0.05", "6:A", "9:call at 0.15", "18:C", "18:sequence"};
    EXPECT_EQ(timeline.events, expected);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(TweenSequence, LoopsReplayTheTimeline) {
    const struct {
        const char* name;
        LoopType type;
        std::vector<float> everySixFrames;   // x after frames 6, 12, 18, 24
        int callbacks;                       // the callback at 0.15 runs on forward passes only
    } kCases[] = {
        {"restart", LoopType::Restart, {10.f, 20.f, 10.f, 20.f}, 2},
        {"yoyo", LoopType::Yoyo, {10.f, 20.f, 10.f, 0.f}, 1},
    };
    for (const auto& c : kCases) {
        ScopedNode node("looper");
        int calls = 0;
        int completes = 0;
        auto sequence = Tween::Sequence();
        sequence.Append(Tween::MoveLocal(*node, {10.f, 0.f, 0.f}, 0.1f).SetEase(Ease::Linear))
            .Append(Tween::MoveLocal(*node, {20.f, 0.f, 0.f}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }))
            .InsertCallback(0.15f, [&] { ++calls; });
        // One pass is two moves of 6 frames, so two loops take 24 frames, the four checks below.
        // Restart plays 0 to 20 twice; yoyo plays the second pass backwards and ends at 0.
        sequence.SetLoops(2, c.type);
        for (float x : c.everySixFrames) {
            RunFrames(6);
            EXPECT_NEAR(node->LocalPosition().x, x, 1e-3f) << c.name;
        }
        EXPECT_FALSE(sequence.IsActive()) << c.name;
        // Restart has two forward passes and yoyo one. The same number serves for the nested
        // tween's completions, since both happen once per forward pass.
        EXPECT_EQ(calls, c.callbacks) << c.name;
        EXPECT_EQ(completes, c.callbacks) << c.name << ": a nested tween completes on each forward pass";
    }
}

TEST(TweenSequence, NestedSequenceRunsOnItsParentsTime) {
    Timeline timeline;
    float inner = 0.f, outer = 0.f;
    auto child = Tween::Sequence();
    child.AppendInterval(0.05f).Append(Counter(0.05f, &inner).OnComplete(timeline.Mark("inner")));
    child.OnComplete(timeline.Mark("child"));
    auto parent = Tween::Sequence();
    // The child is 0.1 s long and sits at 0.05 to 0.15 in the parent, so the outer counter runs
    // from 0.15 to 0.2. Its inner counter ends at 0.15 s, frame 9, just before the child itself
    // completes.
    parent.AppendInterval(0.05f).Append(child).Append(Counter(0.05f, &outer).OnComplete(timeline.Mark("outer")));
    parent.OnComplete(timeline.Mark("parent"));
    EXPECT_NEAR(parent.Duration(), 0.2f, 1e-6f);
    RunFrames(5);
    EXPECT_EQ(inner, 0.f) << "the child's own interval runs after the parent's: the counter starts at 0.1 s";
    RunFrames(7);
    EXPECT_EQ(timeline.events, (std::vector<std::string>{"9:inner", "9:child", "12:outer", "12:parent"}));
}

TEST(TweenSequence, NestedSequenceReplaysWhenItsParentRestarts) {
    ScopedNode node("nested-looper");
    int calls = 0;
    auto child = Tween::Sequence();
    child.AppendInterval(0.05f)
        .AppendCallback([&] { ++calls; })
        .Append(Tween::MoveLocal(*node, {10.f, 0.f, 0.f}, 0.05f).SetEase(Ease::Linear));
    auto parent = Tween::Sequence();
    // The child brings the node to 10 by 0.1 s and this move takes it on to 20 by 0.2 s, so one
    // pass is 12 frames.
    parent.Append(child).Append(Tween::MoveLocal(*node, {20.f, 0.f, 0.f}, 0.1f).SetEase(Ease::Linear));
    parent.SetLoops(2, LoopType::Restart);
    RunFrames(12);
    EXPECT_NEAR(node->LocalPosition().x, 20.f, 1e-3f);
    // Frame 13 lies inside the child's opening interval, where no move is running. The node is at
    // 0 only because the restart puts back the value from before the first move.
    RunFrames(1);
    EXPECT_NEAR(node->LocalPosition().x, 0.f, 1e-3f) << "the second loop starts from the timeline's start";
    // Frame 18 is 6 frames into the second pass, the end of the child's move, so x is 10 again.
    RunFrames(5);
    EXPECT_NEAR(node->LocalPosition().x, 10.f, 1e-3f);
    RunFrames(6);
    EXPECT_NEAR(node->LocalPosition().x, 20.f, 1e-3f);
    EXPECT_EQ(calls, 2) << "the nested callback runs on each pass";
    EXPECT_FALSE(parent.IsActive());
}

TEST(TweenSequence, KillingEndsWhatItHolds) {
    std::vector<std::string> ends;
    float a = 0.f, b = 0.f;
    auto sequence = Tween::Sequence();
    sequence.Append(Counter(0.05f, &a).OnComplete([&] { ends.push_back("a complete"); }).OnKill([&] { ends.push_back("a kill"); }))
        .Append(Counter(0.1f, &b).OnComplete([&] { ends.push_back("b complete"); }).OnKill([&] { ends.push_back("b kill"); }))
        .AppendCallback([&] { ends.push_back("never"); });
    sequence.OnComplete([&] { ends.push_back("sequence complete"); }).OnKill([&] { ends.push_back("sequence kill"); });
    // Frame 5 lies after a's end at frame 3 and within b, which runs from frame 3 to 9.
    RunFrames(5);
    sequence.Kill();
    RunFrames(10);
    // A tween that already completed gets no kill, the running one is killed before its sequence
    // reports its own end, and the callback at 0.15 s is dropped.
    EXPECT_EQ(ends, (std::vector<std::string>{"a complete", "b kill", "sequence kill"}));
    EXPECT_LT(b, 1.f);
}

TEST(TweenSequence, CompletingPlaysEveryCallbackInOrder) {
    std::vector<std::string> order;
    float a = 0.f;
    auto sequence = Tween::Sequence();
    sequence.AppendCallback([&] { order.push_back("first"); })
        .Append(Counter(1.f, &a).OnComplete([&] { order.push_back("tween"); }))
        .AppendCallback([&] { order.push_back("last"); });
    sequence.OnComplete([&] { order.push_back("sequence"); });
    Frame();
    // No frame follows this call, so the checks below show that it sets the end values and runs
    // the remaining callbacks before it returns, in timeline order. The callback at time 0 is not
    // run twice.
    sequence.Complete();
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "tween", "last", "sequence"}));
}
