#include "game/core/EventManager.h"

namespace brindle {

bool EventManager::Matches(const EventEntity& entry, const EventDelegate& eventFunc, const Ref<Object>& uiGui) {
    if (!entry.func.SameAs(eventFunc)) return false;
    // No owner given (none, or a form already destroyed) matches any owner.
    if (!uiGui.IsValid()) return true;
    return entry.uiGui == uiGui;
}

bool EventManager::IsHasEventDelegate(const std::vector<EventEntity>& eventlist, const EventDelegate& eventFunc, const Ref<Object>& uiGui) {
    for (const EventEntity& entry : eventlist)
        if (Matches(entry, eventFunc, uiGui)) return true;
    return false;
}

bool EventManager::RemoveEventDelegate(int, std::vector<EventEntity>& eventlist, const EventDelegate& eventFunc, const Ref<Object>& uiGui) {
    for (size_t i = eventlist.size(); i-- > 0;) {
        if (Matches(eventlist[i], eventFunc, uiGui)) {
            eventlist.erase(eventlist.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void EventManager::AddEventListenerImpl(int eventId, const EventDelegate& eventFunc, const Ref<Object>& uiGui) {
    std::vector<EventEntity>& list = m_eventHash[eventId];
    if (IsHasEventDelegate(list, eventFunc, uiGui)) return;
    list.emplace_back(eventFunc, uiGui);
}

void EventManager::RemoveEventListenerImpl(int eventId, const EventDelegate& eventFunc, const Ref<Object>& uiGui) {
    auto it = m_eventHash.find(eventId);
    if (it == m_eventHash.end()) return;
    RemoveEventDelegate(eventId, it->second, eventFunc, uiGui);
}

void EventManager::NotifyEvent(int eventId, const EventArgs& args) {
    auto it = m_eventHash.find(eventId);
    if (it == m_eventHash.end()) return;
    // The map never drops a list, and its elements stay put while others are added, so this
    // reference holds through nested posts.
    const std::vector<EventEntity>& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        // Copied out: the listener may change the list under its own entry.
        const EventDelegate listener = list[i].func;
        listener(args);
    }
}

size_t EventManager::ListenerCount(int eventId) const {
    auto it = m_eventHash.find(eventId);
    return it == m_eventHash.end() ? 0 : it->second.size();
}

} // namespace brindle
