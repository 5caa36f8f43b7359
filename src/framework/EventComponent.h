// The framework's event pool: typed results (loads, forms, scenes, web answers) go to the
// handlers subscribed to their id. Fire posts an event for the next update, so a requester is
// never called back inside its own request; FireNow delivers inside the call.
//
// A handler is a member function of an owner object, and that pair is its identity: subscribing
// the same pair to an id again changes nothing, unsubscribing names the pair, and an owner that
// was destroyed counts as subscribed to nothing (its entries are dropped, never called).
#pragma once
#include "framework/GameEventArgs.h"
#include "engine/object/Ref.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace brindle {

class EventComponent {
public:
    template <class Owner, class Args>
    bool Subscribe(Owner& owner, void (Owner::*method)(const Args&)) {
        return Subscribe(Args::EventId, owner, method);
    }

    // Under an explicit id, for handlers that take a base of the argument type.
    template <class Owner, class Args>
    bool Subscribe(int id, Owner& owner, void (Owner::*method)(const Args&)) {
        static_assert(std::is_base_of_v<Object, Owner>, "an event owner is an Object, so its end is known");
        static_assert(std::is_base_of_v<GameEventArgs, Args>);
        Owner* target = &owner;
        return Add(id, MakeIdentity(owner, method), [target, method](const GameEventArgs& e) {
            (target->*method)(static_cast<const Args&>(e));
        });
    }

    template <class Owner, class Args>
    bool Unsubscribe(Owner& owner, void (Owner::*method)(const Args&)) {
        return Unsubscribe(Args::EventId, owner, method);
    }
    template <class Owner, class Args>
    bool Unsubscribe(int id, Owner& owner, void (Owner::*method)(const Args&)) {
        return Remove(id, MakeIdentity(owner, method));
    }

    template <class Owner, class Args>
    bool IsSubscribed(Owner& owner, void (Owner::*method)(const Args&)) const {
        return Find(Args::EventId, MakeIdentity(owner, method)) >= 0;
    }

    // Live handlers of an id (destroyed owners not counted).
    int Count(int id) const;

    // Delivered at the next Update, in the order posted.
    void Fire(std::unique_ptr<GameEventArgs> args);
    // Delivered now, to the handlers subscribed when the call began.
    void FireNow(std::unique_ptr<GameEventArgs> args);

    // Delivers what was posted before this call; events posted meanwhile wait for the next one.
    void Update();
    size_t PendingCount() const { return m_posted.size(); }

    // Drops every handler and every posted event (shutdown).
    void Shutdown();

private:
    struct Identity {
        std::shared_ptr<LifeToken> life;
        const void* owner = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 16> method{};
        bool operator==(const Identity& o) const {
            return owner == o.owner && type == o.type && method == o.method;
        }
    };
    struct Entry {
        int id = 0;
        uint64_t serial = 0;
        Identity identity;
        std::function<void(const GameEventArgs&)> call;
    };

    template <class Owner, class Method>
    static Identity MakeIdentity(Owner& owner, Method method) {
        static_assert(sizeof(Method) <= 16);
        Identity identity;
        identity.life = owner.Life();
        identity.owner = &owner;
        identity.type = typeid(Owner);
        std::memcpy(identity.method.data(), &method, sizeof(Method));
        return identity;
    }

    bool Add(int id, Identity identity, std::function<void(const GameEventArgs&)> call);
    bool Remove(int id, const Identity& identity);
    int Find(int id, const Identity& identity) const;
    void Deliver(std::unique_ptr<GameEventArgs> args);
    void DropDead();

    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<GameEventArgs>> m_posted;
    uint64_t m_nextSerial = 1;
};

} // namespace brindle
