// Listener lists that change while they are being called.
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CallbackList.h"

#include <gtest/gtest.h>

using namespace brindle;

// Delivers to lists whose listeners remove themselves or others, add more, throw, or lose their
// owner, and records who was called. Each test invokes its list twice, since the second delivery
// shows which changes lasted.
TEST(UiCallbackList, ListenersChangedDuringDeliveryFollowTheRules) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    int second = 0;
    list.Add([&](int) {
        calls.push_back("first");
        // The handle is captured by reference because it is assigned only after this lambda was
        // made. On the second delivery it names a listener already gone.
        list.Remove(second);                                        // removed before its turn
        list.Add([&](int) { calls.push_back("added"); });           // waits for the next delivery
    });
    second = list.Add([&](int) { calls.push_back("second"); });
    int self = 0;
    self = list.Add([&](int) {
        calls.push_back("self");
        list.Remove(self);                                          // removes itself while running
    });
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(UiCallbackList, AListenerDiesWithItsOwnerAndAFailingOneDoesNotStopTheRest) {
    CallbackList<> list;
    Node& owner = World::Instance().Launcher().CreateRoot("owner");
    int owned = 0, after = 0;
    list.Add(owner, [&] { ++owned; });
    list.Add([] { throw std::runtime_error("listener failed"); });
    list.Add([&] { ++after; });
    Log::ExpectErrors(1);
    list.Invoke();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(after, 1);
    owner.Destroy();
    // The throwing listener is still in the list, so this delivery logs one error again.
    Log::ExpectErrors(1);
    list.Invoke();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(list.Count(), 2u);
}
