// Entities shown with their data, and a subscriber that drops all of an owner's framework-event
// handlers at once.
#include "game/core/Entity.h"
#include "game/core/EventSubscriber.h"

#include "framework/EntityComponent.h"
#include "framework/GameFramework.h"

#include "engine/scene/World.h"

#include "CoreFrame.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// Covers two helpers over the framework's shared components. A subscriber registers handlers with
// the event component on behalf of an owner and can drop them together; an entity takes its name,
// place and size from the data it is shown with. The event, entity and reference pool state
// belongs to the process, so the tests leave no handlers or nodes behind.
struct PingArgs : EventArgsOf<9901> {
    void Clear() override {}
};

// The handlers add 1 and 10, so the sum tells which of them ran: 11 means each ran once.
struct Listener : Object {
    int pings = 0;
    void OnPing(const PingArgs&) { ++pings; }
    void OnOtherPing(const PingArgs&) { pings += 10; }
};

TEST(CoreEventSubscriber, DropsEveryHandlerOfItsOwnerAtOnce) {
    EventComponent& events = GameFramework::Instance().Event();
    Listener listener;
    auto subscriber = EventSubscriber::Create(&listener);
    EXPECT_EQ(subscriber->Owner(), &listener);
    subscriber->Subscribe(PingArgs::EventId, &listener, &Listener::OnPing);
    subscriber->Subscribe(PingArgs::EventId, &listener, &Listener::OnOtherPing);
    EXPECT_EQ(events.Count(PingArgs::EventId), 2);
    events.FireNow(std::make_unique<PingArgs>());
    EXPECT_EQ(listener.pings, 11);

    subscriber->UnSubscribe(PingArgs::EventId, listener, &Listener::OnOtherPing);
    // Removing a handler that is no longer held throws, so a removal has to match an earlier
    // Subscribe.
    EXPECT_THROW(subscriber->UnSubscribe(PingArgs::EventId, listener, &Listener::OnOtherPing), std::invalid_argument);
    // The null needs a type of its own for the template to work out the listener's class.
    Listener* none = nullptr;
    EXPECT_THROW(subscriber->Subscribe(PingArgs::EventId, none, &Listener::OnPing), std::invalid_argument);
    subscriber->UnSubscribeAll();
    EXPECT_EQ(events.Count(PingArgs::EventId), 0);
    EXPECT_EQ(subscriber->HandlerCount(), 0u);
    // Release takes the subscriber over, and Create may hand the same object out again. It must
    // then come without handlers or owner.
    ReferencePool::Release(std::move(subscriber));
    auto reused = EventSubscriber::Create(nullptr);
    EXPECT_EQ(reused->HandlerCount(), 0u);
    EXPECT_EQ(reused->Owner(), nullptr);
}

TEST(CoreEntity, ShowsWithItsDataAndCountsSerialIdsDown) {
    // The count starts at -1 for the process, so this holds only while nothing has asked for a
    // serial id earlier.
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -1);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -2);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -3);

    // A type the asset table does not know shows nothing, and says nothing.
    EntityComponent& entities = GameFramework::Instance().Entity();
    auto unknown = std::make_shared<EntityData>(5, 424242);
    // The refusal leaves no trace: null comes back and the entity count stays at zero.
    EXPECT_EQ(EntityExtension::ShowEntity<Entity>(entities, "Effects", 0, unknown), nullptr);
    EXPECT_EQ(entities.EntityCount(), 0u);

    Node& node = World::Instance().Launcher().CreateRoot("Piece");
    // The entity is put on a node directly, without the entity component, so the test itself calls
    // OnInit and then OnShow.
    Entity& entity = node.AddComponent<Entity>();
    auto data = std::make_shared<EntityData>(7, 1);
    data->Position = Vec3(1.f, 2.f, 3.f);
    data->Size = Vec3(2.f);
    entity.OnInit(7, data);
    entity.OnShow(std::any(data));
    EXPECT_EQ(node.Name(), "[Entity 7]");
    EXPECT_EQ(node.LocalPosition(), Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(node.LocalScale(), Vec3(2.f));
    EXPECT_EQ(entity.Data(), data);
    // The earlier data is dropped and not kept when the argument holds another type.
    entity.OnShow(std::any(42));   // not entity data: kept as none
    EXPECT_EQ(entity.Data(), nullptr);
    node.Destroy();
    CoreFrame();
}

} // namespace
