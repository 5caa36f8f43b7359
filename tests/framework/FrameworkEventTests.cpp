// The framework's event pool: posted events arrive on the next update with the requester's
// user data, a handler is one (owner, method) pair, and a destroyed owner is never called.
#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brindle;

namespace {

// Checks when and to whom posted events are delivered, by comparing the lines each listener
// records with an expected list. Success takes arguments from the pool, fills them and hands
// ownership to Fire, which queues them until Update, or to FireNow, which delivers before it
// returns. The fixture puts two listeners on one node and points both at the same event component,
// so destroying that node ends both owners together.
struct Listener : Component {
    std::vector<std::string> heard;
    EventComponent* events = nullptr;
    void OnSuccess(const LoadConfigSuccessEventArgs& e) {
        heard.push_back("success " + e.assetName);
        // Empty user data gives a null pointer, so a post without a requester adds just the
        // success line.
        if (const int* requester = UserDataAs<int>(e.userData)) heard.push_back("from " + std::to_string(*requester));
    }
    void OnFailure(const LoadConfigFailureEventArgs& e) { heard.push_back("failure " + e.assetName); }
    // Posts another event from inside a delivery.
    void OnSuccessPostAgain(const LoadConfigSuccessEventArgs& e) {
        heard.push_back("repost " + e.assetName);
        // The name test ends the chain: "first" posts "second", and "second" is recorded but posts
        // nothing more.
        if (e.assetName == "first") events->Fire(Success("second"));
    }
    static std::unique_ptr<LoadConfigSuccessEventArgs> Success(std::string name, UserData data = {}) {
        auto args = ReferencePool::Acquire<LoadConfigSuccessEventArgs>();
        args->assetName = std::move(name);
        args->userData = std::move(data);
        return args;
    }
};

class FrameworkEvent : public ::testing::Test {
protected:
    void SetUp() override {
        m_node = &World::Instance().Launcher().CreateRoot("listeners");
        m_a = &m_node->AddComponent<Listener>();
        m_b = &m_node->AddComponent<Listener>();
        m_a->events = m_b->events = &m_events;
    }
    void TearDown() override {
        // A test may have destroyed the node already. It can still be asked, because its memory
        // lasts until EndFrame below.
        if (!m_node->IsDestroyed()) m_node->Destroy();
        World::Instance().EndFrame();
    }
    // Outlives both listeners, since TearDown destroys their node before the fixture's members go.
    EventComponent m_events;
    Node* m_node = nullptr;
    Listener* m_a = nullptr;
    Listener* m_b = nullptr;
};

TEST_F(FrameworkEvent, PostedEventArrivesOnTheNextUpdateWithTheRequestersUserData) {
    m_events.Subscribe(*m_a, &Listener::OnSuccess);
    int requester = 7;
    // The address of the local travels with the event, not its value, so the local has to live
    // until Update has delivered.
    m_events.Fire(Listener::Success("GlobalConfig", &requester));
    EXPECT_TRUE(m_a->heard.empty()) << "a posted event is not delivered inside the call";
    m_events.Update();
    EXPECT_EQ(m_a->heard, (std::vector<std::string>{"success GlobalConfig", "from 7"}));
    m_events.Update();
    EXPECT_EQ(m_a->heard.size(), 2u) << "delivered once";
}

TEST_F(FrameworkEvent, AHandlerIsOneOwnerAndMethodPair) {
    EXPECT_TRUE(m_events.Subscribe(*m_a, &Listener::OnSuccess));
    EXPECT_FALSE(m_events.Subscribe(*m_a, &Listener::OnSuccess)) << "the same pair registers once";
    EXPECT_TRUE(m_events.Subscribe(*m_b, &Listener::OnSuccess)) << "another owner is another handler";
    EXPECT_TRUE(m_events.Subscribe(*m_a, &Listener::OnFailure));
    // Three handlers are registered, but the count is per event id: m_a and m_b for success make
    // 2, and OnFailure belongs to another id.
    EXPECT_EQ(m_events.Count(LoadConfigSuccessEventArgs::EventId), 2);

    m_events.FireNow(Listener::Success("x"));
    EXPECT_EQ(m_a->heard, (std::vector<std::string>{"success x"}));
    EXPECT_EQ(m_b->heard, (std::vector<std::string>{"success x"}));

    EXPECT_TRUE(m_events.Unsubscribe(*m_a, &Listener::OnSuccess));
    // A second removal finds no such pair and returns false. The handler of m_b is untouched, so
    // "y" brings it to 2 lines while m_a stays at 1.
    EXPECT_FALSE(m_events.Unsubscribe(*m_a, &Listener::OnSuccess));
    m_events.FireNow(Listener::Success("y"));
    EXPECT_EQ(m_a->heard.size(), 1u);
    EXPECT_EQ(m_b->heard.size(), 2u);
}

TEST_F(FrameworkEvent, ADestroyedOwnerMatchesNoHandler) {
    m_events.Subscribe(*m_a, &Listener::OnSuccess);
    m_events.Fire(Listener::Success("late"));
    // Lets the test read the list after Destroy; the pointer is good until TearDown ends the
    // frame.
    Listener* gone = m_a;
    m_node->Destroy();   // memory lives to the end of the frame; the owner is dead now
    m_events.Update();
    EXPECT_TRUE(gone->heard.empty());
    EXPECT_EQ(m_events.Count(LoadConfigSuccessEventArgs::EventId), 0);
}

TEST_F(FrameworkEvent, APostFromAHandlerWaitsForTheNextUpdate) {
    m_events.Subscribe(*m_a, &Listener::OnSuccessPostAgain);
    m_events.Fire(Listener::Success("first"));
    m_events.Update();
    // "second" was posted while this update was delivering, so it stays queued and is not yet in
    // the list.
    EXPECT_EQ(m_a->heard, (std::vector<std::string>{"repost first"}));
    m_events.Update();
    EXPECT_EQ(m_a->heard, (std::vector<std::string>{"repost first", "repost second"}));
}

TEST_F(FrameworkEvent, DeliveredArgumentsGoBackToThePoolCleared) {
    m_events.Subscribe(*m_a, &Listener::OnSuccess);
    int requester = 1;
    m_events.FireNow(Listener::Success("pooled", &requester));
    // The pool is shared by the whole process and earlier tests may have left objects in it, hence
    // at least one and not exactly one.
    ASSERT_GE(ReferencePool::FreeCount<LoadConfigSuccessEventArgs>(), 1u);
    auto reused = ReferencePool::Acquire<LoadConfigSuccessEventArgs>();
    // If the name or user data stayed, a later event could carry the pointer of a requester that
    // is long gone.
    EXPECT_TRUE(reused->assetName.empty());
    EXPECT_FALSE(reused->userData.has_value());
}

} // namespace
