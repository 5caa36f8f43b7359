/*
 * Runs an action after a delay by suspending a routine until the wait ends; an empty action only
 * waits.
 */
#include "game/core/CoroutineHelper.h"

#include "game/core/YieldHepler.h"

namespace brindle {

RoutineHandle CoroutineHelper::DoActionDelay(float delay, std::function<void()> action) {
    return StartRoutine(ActionDelay(delay, std::move(action)));
}

// Both parameters are taken by value so that the coroutine frame owns them through the wait.
Routine CoroutineHelper::ActionDelay(float delay, std::function<void()> action) {
    co_await YieldHepler::WaitForSeconds(delay, false);
    if (action) action();
}

} // namespace brindle
