/*
 * Holds subscriptions in one list and posted events in another, and brings them together in
 * Deliver. Fire only queues, Update hands over the queue, and FireNow goes straight to Deliver.
 * Handlers run in the order they subscribed.
 */
#include "framework/EventComponent.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

bool EventComponent::Add(int id, Identity identity, std::function<void(const GameEventArgs&)> call) {
    // Entries of destroyed owners go first, so a new object at a reused address starts without
    // them.
    DropDead();
    if (Find(id, identity) >= 0) return false;
    m_entries.push_back({id, m_nextSerial++, std::move(identity), std::move(call)});
    return true;
}

bool EventComponent::Remove(int id, const Identity& identity) {
    const int index = Find(id, identity);
    if (index < 0) return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

int EventComponent::Find(int id, const Identity& identity) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        // Identity equality ignores the life token, so the alive test is what keeps a dead owner's
        // entry from matching a new object at the same address.
        if (e.id == id && e.identity.life && e.identity.life->alive && e.identity == identity) return static_cast<int>(i);
    }
    return -1;
}

int EventComponent::Count(int id) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) {
        return e.id == id && e.identity.life && e.identity.life->alive;
    }));
}

void EventComponent::DropDead() {
    std::erase_if(m_entries, [](const Entry& e) { return !e.identity.life || !e.identity.life->alive; });
}

void EventComponent::Fire(std::unique_ptr<GameEventArgs> args) {
    if (args) m_posted.push_back(std::move(args));
}

void EventComponent::FireNow(std::unique_ptr<GameEventArgs> args) {
    if (args) Deliver(std::move(args));
}

void EventComponent::Update() {
    // Only what was posted before this update; a handler's own posts wait for the next one.
    std::vector<std::unique_ptr<GameEventArgs>> batch;
    // The swap leaves m_posted empty for new posts. With A and B queued, a C posted by A's handler
    // lands there and is delivered by the next Update.
    batch.swap(m_posted);
    for (auto& args : batch) Deliver(std::move(args));
}

void EventComponent::Deliver(std::unique_ptr<GameEventArgs> args) {
    const int id = args->Id();
    // Copies of the entries, so handlers may subscribe and unsubscribe while this runs; each copy
    // is called only while its entry is still subscribed and its owner alive.
    std::vector<Entry> targets;
    for (const Entry& e : m_entries)
        if (e.id == id) targets.push_back(e);
    if (targets.empty()) Log::Debug("framework event {} has no handler", id);
    for (const Entry& target : targets) {
        if (!target.identity.life || !target.identity.life->alive) continue;
        // The serial is compared, not the identity: a handler removed and added again during
        // delivery has a new serial, so its old copy is skipped.
        const bool stillSubscribed = std::any_of(m_entries.begin(), m_entries.end(),
                                                 [&](const Entry& e) { return e.serial == target.serial; });
        if (!stillSubscribed) continue;
        Guarded("framework event handler", [&] { target.call(*args); });
    }
    // Waits until the loop is over, to clear out owners that handlers destroyed.
    DropDead();
    ReferencePool::Release(std::move(args));
}

// Posted events go back to the pool undelivered.
void EventComponent::Shutdown() {
    m_entries.clear();
    for (auto& args : m_posted) ReferencePool::Release(std::move(args));
    m_posted.clear();
}

} // namespace brindle
