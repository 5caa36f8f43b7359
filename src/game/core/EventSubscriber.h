// Keeps the framework-event handlers one owner subscribed, so they can all be dropped at once (a
// screen that closes, a procedure that leaves). A subscriber is a pooled record: empty it with
// UnSubscribeAll before it goes back to the pool.
//
//   m_events = EventSubscriber::Create(this);
//   m_events->Subscribe(LoadSceneSuccessEventArgs::EventId, *this, &Home::OnSceneLoaded);
//   ...
//   m_events->UnSubscribeAll();
#pragma once

#include "framework/EventComponent.h"
#include "framework/GameFramework.h"
#include "framework/ReferencePool.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace brindle {

class EventSubscriber : public Reference {
public:
    static std::unique_ptr<EventSubscriber> Create(const Object* owner);

    // Fails (std::invalid_argument, "Event handler is invalid.") without an owner or a method.
    template <class Owner, class Args>
    void Subscribe(int id, Owner* owner, void (Owner::*method)(const Args&)) {
        if (!owner || !method) throw std::invalid_argument("Event handler is invalid.");
        Owner* target = owner;
        Events().Subscribe(id, *owner, method);
        m_handlers.push_back({id, Key(*owner, method), [id, target, method](EventComponent& events) { events.Unsubscribe(id, *target, method); }});
    }
    // Fails (std::invalid_argument, "Event '{id}' not exists specified handler.") when it is not held.
    template <class Owner, class Args>
    void UnSubscribe(int id, Owner& owner, void (Owner::*method)(const Args&)) {
        const HandlerKey key = Key(owner, method);
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            if (it->id == id && it->key == key) {
                m_handlers.erase(it);
                Events().Unsubscribe(id, owner, method);
                return;
            }
        }
        throw std::invalid_argument("Event '" + std::to_string(id) + "' not exists specified handler.");
    }
    // Unsubscribes every handler, ids in ascending order and each id's handlers as added.
    void UnSubscribeAll();
    // The pool's reset: forgets the handlers without unsubscribing them.
    void Clear() override;

    const Object* Owner() const { return m_owner; }
    size_t HandlerCount() const { return m_handlers.size(); }

private:
    struct HandlerKey {
        const void* owner = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 16> method{};
        bool operator==(const HandlerKey&) const = default;
    };
    struct Handler {
        int id;
        HandlerKey key;
        std::function<void(EventComponent&)> unsubscribe;
    };
    template <class Owner, class Method> static HandlerKey Key(Owner& owner, Method method) {
        static_assert(sizeof(Method) <= 16);
        HandlerKey key;
        key.owner = &owner;
        key.type = typeid(Owner);
        std::memcpy(key.method.data(), &method, sizeof(Method));
        return key;
    }
    static EventComponent& Events() { return GameFramework::Instance().Event(); }

    std::vector<Handler> m_handlers;
    const Object* m_owner = nullptr;
};

} // namespace brindle
