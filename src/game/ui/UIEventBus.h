// The game's event bus as the forms use it: numbered events with an argument list, delivered at
// once to the listeners registered for the number. A listener is a member function of a live
// object, and that pair is its identity: registering the pair again changes nothing, and a
// listener whose owner is gone is dropped, never called.
#pragma once
#include "engine/object/Ref.h"

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace brindle {

using EventArgs = std::vector<std::any>;

class UIEventDelegate {
public:
    UIEventDelegate() = default;
    template <class T>
    static UIEventDelegate Bind(T& target, void (T::*method)(const EventArgs&)) {
        static_assert(std::is_base_of_v<Object, T>);
        UIEventDelegate d;
        T* self = &target;
        d.m_call = [self, method](const EventArgs& args) { (self->*method)(args); };
        d.m_target = &target;
        d.m_life = target.Life();
        d.m_type = std::type_index(typeid(T));
        static_assert(sizeof(method) <= sizeof(MethodBytes));
        std::memcpy(d.m_method.data(), &method, sizeof(method));
        return d;
    }
    bool IsAlive() const { return m_call && m_life && m_life->alive; }
    bool SameAs(const UIEventDelegate& o) const {
        return m_target == o.m_target && m_type == o.m_type && m_method == o.m_method;
    }
    void operator()(const EventArgs& args) const { m_call(args); }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    std::function<void(const EventArgs&)> m_call;
    const void* m_target = nullptr;
    std::shared_ptr<LifeToken> m_life;
    std::type_index m_type = std::type_index(typeid(void));
    MethodBytes m_method{};
};

class UIEventBus {
public:
    static UIEventBus& Instance();

    // False when the same listener already hears the event.
    bool AddEventListener(int eventId, const UIEventDelegate& listener);
    bool RemoveEventListener(int eventId, const UIEventDelegate& listener);
    // Delivers to the listeners registered when the call began that are still registered.
    void NotifyEvent(int eventId, const EventArgs& args = {});
    int ListenerCount(int eventId) const;
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        int eventId;
        UIEventDelegate listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
};

} // namespace brindle
