// Actions run one after another, each keeping the queue busy for its own duration: the board's
// compliments and end-of-level bonuses come one at a time, 0.5 s or 1 s apart.
#pragma once

#include "game/core/Singleton.h"

#include <deque>
#include <functional>

namespace brindle {

struct SingleEvent {
    SingleEvent(std::function<void()> execute, float duraing) : m_Execute(std::move(execute)), m_Duraing(duraing) {}
    std::function<void()> m_Execute;
    float m_Duraing = 0.f;   // scaled seconds the queue stays busy after the action ran
};

class QueueActionHelper : public Singleton<QueueActionHelper> {
public:
    void AddQueueAction(float duration, std::function<void()> execute);
    // Runs the head entry and arms the timer that runs the next.
    void CheckExecute();
    bool IsExecuting() const { return m_isExecuting; }
    size_t Pending() const { return m_queues.size(); }

private:
    bool m_isExecuting = false;
    std::deque<SingleEvent> m_queues;
};

} // namespace brindle
