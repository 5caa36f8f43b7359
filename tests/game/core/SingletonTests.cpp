// The singleton bases, the pools and the timed helpers.
#include "game/core/CoroutineHelper.h"
#include "game/core/ListPool.h"
#include "game/core/QueueActionHelper.h"
#include "game/core/Singleton.h"
#include "game/core/YieldHepler.h"

#include "CoreFrame.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// Exercises the three singleton bases, the object pools and the helpers that act after some frames
// or seconds. Counter, Locked and Holder are minimal classes, one for each base, whose value
// fields show whether an instance is the old one or a new one. The timed tests start routines or
// queue actions and then drive time by hand with CoreFrame, so what has run depends on the frames
// stepped and not on real time.
struct Counter : Singleton<Counter> {
    static inline int made = 0;
    Counter() { ++made; }
    int value = 0;
};

// Counter's made is static and expected to be 0 here, so no other test may create a Counter first.
TEST(CoreSingleton, MakesOneInstanceLazilyAndAFreshOneAfterDestroy) {
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_EQ(Counter::made, 0);
    Counter::Instance().value = 5;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::made, 1);
    Counter::DestroyInstance();
    EXPECT_FALSE(Counter::HasInstance());
    // The Instance call in this check is what builds the second object; value is 0 again instead
    // of 5, and made reaches 2 for the next check.
    EXPECT_EQ(Counter::Instance().value, 0);
    EXPECT_EQ(Counter::made, 2);
}

class Locked : public TSingleton<Locked> {
    // The base creates the object, so it needs access to the private constructor.
    friend class TSingleton<Locked>;
    Locked() = default;
    Locked(const Locked&) = delete;

public:
    int value = 3;
};

TEST(CoreSingleton, TheLockGuardedOneIsMadeThroughItsPrivateConstructor) {
    EXPECT_EQ(Locked::Instance().value, 3);
    EXPECT_EQ(&Locked::Instance(), &Locked::Instance());
    // A class with a reachable constructor is refused by the compiler; this is that check.
    EXPECT_FALSE(std::is_default_constructible_v<Locked>);
}

struct Holder : SceneSingleton<Holder> {
    static constexpr std::string_view kNodeName = "Holder";
    int value = 0;
};

// The value 9 marks the first holder, so reading 0 later proves that a new one was built and the
// old one not reused.
TEST(CoreSingleton, ASceneSingletonIsRebuiltWhenItsNodeIsDestroyed) {
    Holder& first = Holder::Instance();
    first.value = 9;
    EXPECT_EQ(first.GetNode().Name(), "Holder");
    EXPECT_EQ(&Holder::Instance(), &first);
    first.GetNode().Destroy();
    // A frame runs after Destroy before the instance is asked for again; the reference first must
    // not be used from here on.
    CoreFrame();
    Holder& second = Holder::Instance();
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(second.GetNode().Name(), "Holder");
    EXPECT_TRUE(second.GetNode().ActiveInHierarchy());
}

// The pool works as a stack: a is released before b, so b's list comes out first and a's second.
// Both held a number when released, which makes the final empty check meaningful.
TEST(CoreListPool, HandsBackTheLastReleasedListEmptied) {
    auto a = ListPool<int>::Get();
    auto b = ListPool<int>::Get();
    a->push_back(1);
    b->push_back(2);
    // The addresses are noted before the moves, since a and b give up their lists on release.
    const auto* aAddress = a.get();
    const auto* bAddress = b.get();
    ListPool<int>::Release(std::move(a));
    ListPool<int>::Release(std::move(b));
    auto first = ListPool<int>::Get();
    auto second = ListPool<int>::Get();
    auto third = ListPool<int>::Get();
    EXPECT_EQ(first.get(), bAddress);
    EXPECT_EQ(second.get(), aAddress);
    EXPECT_TRUE(first->empty() && second->empty() && third->empty());

    ObjectPool<std::string> pool;
    auto x = pool.Get(), y = pool.Get(), z = pool.Get();
    EXPECT_EQ(pool.CountAll(), 3);
    EXPECT_EQ(pool.CountActive(), 3);
    // Three objects were made and one is back, so 3 - 1 = 2 are active and 1 is inactive.
    pool.Release(std::move(x));
    EXPECT_EQ(pool.CountActive(), 2);
    EXPECT_EQ(pool.CountInactive(), 1);
}

// The routine writes through done when it resumes, so the pointed-to int must outlive the wait.
Routine CountFrames(int frames, int* done) {
    co_await YieldHepler::WaitForFrame(frames);
    *done = 1;
}
Routine WaitSeconds(float seconds, int* done) {
    co_await YieldHepler::WaitForSeconds(seconds, false);
    *done = 1;
}

TEST(CoreYieldHelper, WaitsTakeTheFramesTheySay) {
    int zeroFrames = 0, threeFrames = 0, zeroSeconds = 0, halfSecond = 0;
    Routines::StartGlobal(CountFrames(0, &zeroFrames));
    Routines::StartGlobal(WaitSeconds(0.f, &zeroSeconds));
    Routines::StartGlobal(CountFrames(3, &threeFrames));
    Routines::StartGlobal(WaitSeconds(0.5f, &halfSecond));
    // A wait of zero ends inside StartGlobal, before any frame has run.
    EXPECT_EQ(zeroFrames, 1);
    EXPECT_EQ(zeroSeconds, 1);
    CoreFrame(0.1f);
    CoreFrame(0.1f);
    EXPECT_EQ(threeFrames, 0);
    CoreFrame(0.1f);
    EXPECT_EQ(threeFrames, 1);
    EXPECT_EQ(halfSecond, 0);
    // Three more frames bring the total to about 0.6 s, clearly past the 0.5 s wait, so float
    // rounding of 0.1 cannot decide the result.
    for (int i = 0; i < 3; ++i) CoreFrame(0.1f);
    EXPECT_EQ(halfSecond, 1);
}

TEST(CoreQueueAction, RunsQueuedActionsTheirDurationsApart) {
    std::vector<int> ran;
    auto& queue = QueueActionHelper::Instance();
    // The index is captured by value because the actions run after the loop has moved on.
    for (int i = 0; i < 3; ++i) queue.AddQueueAction(0.5f, [&ran, i] { ran.push_back(i); });
    // The first action runs inside AddQueueAction; its duration delays the next one, not itself.
    EXPECT_EQ(ran, std::vector<int>{0});
    int frames = 0;
    // The limit of 200 frames ends the loop if an action never comes, so the test fails instead of
    // hanging.
    while (ran.size() < 3 && frames < 200) {
        CoreFrame(0.05f);
        ++frames;
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    // Action 1 is due at 0.5 s and action 2 at 1.0 s, about 20 frames of 0.05 s; the tolerance
    // allows roughly two frames either way.
    EXPECT_NEAR(frames * 0.05f, 1.0f, 0.11f);
    // The queue stays busy until the last action's own duration has passed too, which puts the end
    // near 1.5 s. The frame count carries on from the first loop.
    EXPECT_TRUE(queue.IsExecuting());
    while (queue.IsExecuting() && frames < 200) {
        CoreFrame(0.05f);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.05f, 1.5f, 0.11f);
}

TEST(CoreCoroutineHelper, DelayedActionsRunOnScaledTime) {
    int done = 0;
    CoroutineHelper::Instance().DoActionDelay(0.3f, [&done] { ++done; });
    CoreFrame(0.2f);
    EXPECT_EQ(done, 0);
    CoreFrame(0.2f);
    CoreFrame(0.2f);
    // Counting with ++ instead of setting a flag also shows that the action did not run again in
    // the later frame.
    EXPECT_EQ(done, 1);
}

} // namespace
