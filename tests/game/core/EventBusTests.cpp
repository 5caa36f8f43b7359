// The event bus: order of delivery, identity of listeners, owned registrations, and what a
// delivery does while listeners change under it.
#include "game/core/EventManager.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include "CoreFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brindle;

namespace {

// Each test uses event ids of its own: the bus is one per process.
std::vector<std::string> g_calls;

struct Listener : Object {
    std::string name;
    std::function<void()> during;   // what it does when called, after recording itself
    explicit Listener(std::string n) : name(std::move(n)) {}
    void On(const EventArgs&) {
        g_calls.push_back(name);
        if (during) during();
    }
    void Other(const EventArgs&) { g_calls.push_back(name + ".other"); }
    EventDelegate Handler() { return EventDelegate::Bind(*this, &Listener::On); }
};

EventManager& Bus() { return EventManager::Instance(); }

class CoreEventBus : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(CoreEventBus, NewestListenerIsCalledFirstAndEachOnce) {
    Listener a("A"), b("B"), c("C");
    for (Listener* l : {&a, &b, &c}) Bus().AddEventListener(1001, l->Handler());
    Bus().AddEventListener(1001, a.Handler());   // already there
    Bus().AddEventListener(1001, EventDelegate::Bind(a, &Listener::Other));   // another method
    Bus().NotifyEvent(1001);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.other", "C", "B", "A"}));
}

TEST_F(CoreEventBus, OwnedAndPlainRegistrationsFollowTheMatchingRule) {
    Node form("Form");
    Ref<Object> owner(form);
    Listener a("A");
    Bus().AddEventListener(1002, a.Handler());
    Bus().AddUIEventListener(owner, 1002, a.Handler());   // a second, owned registration
    Bus().AddUIEventListener(owner, 1002, a.Handler());   // refused: the form already holds it
    EXPECT_EQ(Bus().ListenerCount(1002), 2u);
    Bus().RemoveEventListener(1002, a.Handler());           // takes the newer one, whatever its owner
    EXPECT_EQ(Bus().ListenerCount(1002), 1u);
    Bus().RemoveUIEventListener(owner, 1002, a.Handler());  // the remaining one is plain: not the form's
    EXPECT_EQ(Bus().ListenerCount(1002), 1u);

    Listener b("B");
    Bus().AddUIEventListener(owner, 1003, b.Handler());
    Bus().AddEventListener(1003, b.Handler());               // refused: held under an owner
    EXPECT_EQ(Bus().ListenerCount(1003), 1u);
    Bus().RemoveEventListener(1002, a.Handler());
    Bus().RemoveEventListener(1003, b.Handler());
    Bus().NotifyEvent(1002);
    Bus().NotifyEvent(1003);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CoreEventBus, ADestroyedObjectIsNeverCalledAndADestroyedOwnerMatchesAsNone) {
    Node& holder = World::Instance().Launcher().CreateRoot("Holder");
    struct NodeListener : Component {
        void On(const EventArgs&) { g_calls.push_back("node"); }
    };
    auto& target = holder.AddComponent<NodeListener>();
    Bus().AddEventListener(1004, EventDelegate::Bind(target, &NodeListener::On));
    Node& form = World::Instance().Launcher().CreateRoot("Form");
    Listener a("A");
    Bus().AddUIEventListener(Ref<Object>(form), 1004, a.Handler());
    holder.Destroy();
    form.Destroy();
    CoreFrame();
    Bus().NotifyEvent(1004);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
    // With the form gone, an owned remove acts as a plain one.
    Bus().RemoveUIEventListener(Ref<Object>(), 1004, a.Handler());
    EXPECT_EQ(Bus().ListenerCount(1004), 1u);   // only the dead node's entry is left
}

TEST_F(CoreEventBus, DeliveryWalksIndexesWhileListenersChange) {
    Listener a("A"), b("B"), c("C"), d("D"), late("Late");
    // C removes itself and adds a listener; neither change disturbs this delivery.
    c.during = [&] {
        Bus().RemoveEventListener(1005, c.Handler());
        Bus().AddEventListener(1005, late.Handler());
    };
    for (Listener* l : {&a, &b, &c}) Bus().AddEventListener(1005, l->Handler());
    Bus().NotifyEvent(1005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "B", "A"}));
    g_calls.clear();
    Bus().NotifyEvent(1005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Late", "B", "A"}));

    // Removing an older listener shifts the rest down: the entry moving into the next index is
    // called, so D (now at that index) runs twice.
    g_calls.clear();
    Listener p("P"), q("Q");
    q.during = [&] {
        Bus().RemoveEventListener(1006, p.Handler());
        q.during = nullptr;
    };
    for (Listener* l : {&p, &d, &q}) Bus().AddEventListener(1006, l->Handler());
    Bus().NotifyEvent(1006);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Q", "Q", "D"}));
}

TEST_F(CoreEventBus, NestedPostsRunDepthFirstAndAFailureReachesThePoster) {
    Listener outerOld("outer-old"), outerNew("outer-new"), inner("inner");
    outerNew.during = [] { Bus().NotifyEvent(1008); };
    Bus().AddEventListener(1007, outerOld.Handler());
    Bus().AddEventListener(1007, outerNew.Handler());
    Bus().AddEventListener(1008, inner.Handler());
    Bus().NotifyEvent(1007);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer-new", "inner", "outer-old"}));

    g_calls.clear();
    Listener older("older"), failing("failing");
    failing.during = [] { throw std::runtime_error("listener failed"); };
    Bus().AddEventListener(1009, older.Handler());
    Bus().AddEventListener(1009, failing.Handler());
    EXPECT_THROW(Bus().NotifyEvent(1009), std::runtime_error);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"failing"}));
}

TEST_F(CoreEventBus, EveryListenerSeesTheSameArguments) {
    const void* seen[2] = {nullptr, nullptr};
    static const void** s_seen = seen;
    struct Reader {
        static void First(const EventArgs& args) { s_seen[0] = &args; }
        static void Second(const EventArgs& args) { s_seen[1] = &args; }
    };
    Bus().AddEventListener(1010, EventDelegate::Bind(&Reader::First));
    Bus().AddEventListener(1010, EventDelegate::Bind(&Reader::Second));
    Bus().AddEventListener(1010, EventDelegate::Bind(&Reader::First));
    EXPECT_EQ(Bus().ListenerCount(1010), 2u);
    const EventArgs args{std::any(7)};
    Bus().NotifyEvent(1010, args);
    EXPECT_EQ(seen[0], &args);
    EXPECT_EQ(seen[1], &args);
    Bus().NotifyEvent(999999);   // never used: nothing happens
}

} // namespace
