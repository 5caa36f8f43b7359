/*
 * Runs queued actions in the order added, with a timer after each one that starts the next.
 */
#include "game/core/QueueActionHelper.h"

#include "engine/routine/Timer.h"

namespace brindle {

void QueueActionHelper::AddQueueAction(float duration, std::function<void()> execute) {
    m_queues.emplace_back(std::move(execute), duration);
    if (!m_isExecuting) CheckExecute();
}

void QueueActionHelper::CheckExecute() {
    if (m_queues.empty()) return;
    SingleEvent head = std::move(m_queues.front());
    m_queues.pop_front();
    if (head.m_Execute) head.m_Execute();
    m_isExecuting = true;
    // The application owns the timer: the queue belongs to no screen.
    Timer::OnceGlobal(head.m_Duraing, [] {
        auto& self = Instance();
        // Cleared before the check, so if the queue is empty the flag stays false and the next
        // AddQueueAction starts its action at once.
        self.m_isExecuting = false;
        self.CheckExecute();
    });
}

} // namespace brindle
