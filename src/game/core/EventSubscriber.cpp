#include "game/core/EventSubscriber.h"

#include <algorithm>

namespace brindle {

std::unique_ptr<EventSubscriber> EventSubscriber::Create(const Object* owner) {
    auto subscriber = ReferencePool::Acquire<EventSubscriber>();
    subscriber->m_owner = owner;
    return subscriber;
}

void EventSubscriber::UnSubscribeAll() {
    // The order of a map from id to handlers: ids ascending, each id's handlers as added.
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const Handler& a, const Handler& b) { return a.id < b.id; });
    const std::vector<Handler> handlers = std::move(m_handlers);
    m_handlers.clear();
    for (const Handler& h : handlers) h.unsubscribe(Events());
}

void EventSubscriber::Clear() {
    m_handlers.clear();
    m_owner = nullptr;
}

} // namespace brindle
