/*
 * Holds the listeners of all events in one list, in order of registration, and calls the matching
 * ones directly inside NotifyEvent. Entries are shared so that a delivery under way can outlast
 * changes its own listeners make to the list.
 */
#include "game/ui/UIEventBus.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace brindle {

UIEventBus& UIEventBus::Instance() {
    static UIEventBus bus;
    return bus;
}

bool UIEventBus::AddEventListener(int eventId, const UIEventDelegate& listener) {
    // Dead entries don't count as duplicates, since a new object may stand at a dead one's address
    // and would otherwise be refused.
    for (const auto& e : m_entries)
        if (!e->removed && e->eventId == eventId && e->listener.IsAlive() && e->listener.SameAs(listener)) return false;
    m_entries.push_back(std::make_shared<Entry>(Entry{eventId, listener}));
    return true;
}

bool UIEventBus::RemoveEventListener(int eventId, const UIEventDelegate& listener) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        return !e->removed && e->eventId == eventId && e->listener.SameAs(listener);
    });
    if (it == m_entries.end()) return false;
    (*it)->removed = true;
    m_entries.erase(it);
    return true;
}

void UIEventBus::NotifyEvent(int eventId, const EventArgs& args) {
    std::erase_if(m_entries, [](const auto& e) { return !e->listener.IsAlive(); });
    std::vector<std::shared_ptr<Entry>> now;
    for (const auto& e : m_entries)
        if (e->eventId == eventId) now.push_back(e);
    // The walk uses the copy because a listener may add or remove entries, which would invalidate
    // iterators into m_entries. The removed flag reaches entries already copied.
    for (const auto& e : now)
        if (!e->removed && e->listener.IsAlive()) Guarded("event listener", [&] { e->listener(args); });
}

int UIEventBus::ListenerCount(int eventId) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        return e->eventId == eventId && e->listener.IsAlive();
    }));
}

} // namespace brindle
