// The game's own event bus: any code posts an integer event id (Constant::Event) with a list of
// arguments, and every listener of that id runs at once, newest registration first, before the
// post returns. Features keep each other current through it: counts changed, a form opened, a new
// day began.
//
// A listener is an object and one of its methods, so the same pair registers once and removes by
// naming it again; a listener whose object was destroyed is never called. A form registers its
// listeners as owned ones and removes them when it closes.
//
//   EventManager::Instance().AddEventListener(Constant::Event::NextDayCome, EventDelegate::Bind(*this, &Home::OnNewDay));
//   EventManager::Instance().NotifyEvent(Constant::Event::NextDayCome, {});
#pragma once

#include "game/core/Singleton.h"

#include "engine/object/Ref.h"

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace brindle {

using EventArgs = std::vector<std::any>;

class EventDelegate {
public:
    EventDelegate() = default;

    // A method of an object. An Object target is watched: once it is destroyed the listener is gone.
    template <class T>
    static EventDelegate Bind(T& target, void (T::*method)(const EventArgs&)) {
        EventDelegate d;
        d.m_call = [target = &target, method](const EventArgs& args) { (target->*method)(args); };
        d.m_target = &target;
        if constexpr (std::is_base_of_v<Object, T>) d.m_life = target.Life();
        d.m_type = std::type_index(typeid(T));
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer too wide");
        std::memcpy(d.m_method.data(), &method, sizeof(method));
        return d;
    }
    // A free function or static method.
    static EventDelegate Bind(void (*function)(const EventArgs&)) {
        EventDelegate d;
        d.m_call = function;
        d.m_type = std::type_index(typeid(void));
        static_assert(sizeof(function) <= sizeof(MethodBytes));
        std::memcpy(d.m_method.data(), &function, sizeof(function));
        return d;
    }

    // Bound to a target that still exists (or to a function).
    bool IsAlive() const { return m_call && (!m_life || m_life->alive); }
    // The same object (by identity, not address reuse) and the same method.
    bool SameAs(const EventDelegate& other) const {
        return m_type == other.m_type && m_target == other.m_target && m_life == other.m_life && m_method == other.m_method;
    }
    void operator()(const EventArgs& args) const {
        if (IsAlive()) m_call(args);
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    std::function<void(const EventArgs&)> m_call;
    const void* m_target = nullptr;
    std::shared_ptr<LifeToken> m_life;
    std::type_index m_type = std::type_index(typeid(void));
    MethodBytes m_method{};
};

// One registration: the listener and the form that owns it (none for a plain registration).
struct EventEntity {
    EventEntity(EventDelegate func, Ref<Object> uiGui) : func(std::move(func)), uiGui(std::move(uiGui)) {}
    EventDelegate func;
    Ref<Object> uiGui;
};

class EventManager : public Singleton<EventManager> {
public:
    void AddEventListener(int eventId, const EventDelegate& eventFunc) { AddEventListenerImpl(eventId, eventFunc, nullptr); }
    void AddUIEventListener(const Ref<Object>& uiGui, int eventId, const EventDelegate& eventFunc) {
        AddEventListenerImpl(eventId, eventFunc, uiGui);
    }
    // Removes one registration of the listener, whatever its owner (the newest first).
    void RemoveEventListener(int eventId, const EventDelegate& eventFunc) { RemoveEventListenerImpl(eventId, eventFunc, nullptr); }
    void RemoveUIEventListener(const Ref<Object>& uiGui, int eventId, const EventDelegate& eventFunc) {
        RemoveEventListenerImpl(eventId, eventFunc, uiGui);
    }

    // Calls the id's listeners, newest first, each with the same argument list. A listener added
    // meanwhile waits for the next post; a failing listener ends this post and its failure
    // reaches the poster.
    void NotifyEvent(int eventId, const EventArgs& args = {});

    void AddEventListenerImpl(int eventId, const EventDelegate& eventFunc, const Ref<Object>& uiGui);
    void RemoveEventListenerImpl(int eventId, const EventDelegate& eventFunc, const Ref<Object>& uiGui);
    static bool IsHasEventDelegate(const std::vector<EventEntity>& eventlist, const EventDelegate& eventFunc, const Ref<Object>& uiGui);
    static bool RemoveEventDelegate(int eventId, std::vector<EventEntity>& eventlist, const EventDelegate& eventFunc, const Ref<Object>& uiGui);

    // Registrations held for an id (0 when the id was never used).
    size_t ListenerCount(int eventId) const;

private:
    static bool Matches(const EventEntity& entry, const EventDelegate& eventFunc, const Ref<Object>& uiGui);
    std::unordered_map<int, std::vector<EventEntity>> m_eventHash;
};

} // namespace brindle
