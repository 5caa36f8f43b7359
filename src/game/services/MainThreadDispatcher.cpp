/*
 * Collects work in a static queue and runs it from Update, with a routine wrapped as an action
 * that starts it.
 */
#include "game/services/MainThreadDispatcher.h"

#include <memory>
#include <stdexcept>

namespace brindle {

void MainThreadDispatcher::OnCreate() {
    // The first dispatcher stays the registered one, and only its own destruction clears the
    // pointer.
    if (!s_instance) s_instance = this;
}

void MainThreadDispatcher::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    if (!s_instance) throw std::logic_error("no MainThreadDispatcher exists");
    return *s_instance;
}

void MainThreadDispatcher::Enqueue(Routine routine) {
    // The queue holds copyable actions; the routine rides in a shared holder until it starts.
    auto holder = std::make_shared<Routine>(std::move(routine));
    Enqueue([this, holder] { StartRoutine(std::move(*holder)); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(s_lock);
    s_queue.push_back(std::move(action));
}

void MainThreadDispatcher::Update() {
    std::vector<std::function<void()>> actions;
    {
        // The lock covers just the swap, so an action may call Enqueue without deadlock; what it
        // adds waits for the next Update.
        std::lock_guard lock(s_lock);
        actions.swap(s_queue);
    }
    for (auto& action : actions)
        if (action) action();
}

} // namespace brindle
