/*
 * Builds waits and delayed calls as coroutines that suspend between frames; the starting forms
 * wrap the matching routine and hand it to the global runner. Callbacks are taken by value, so the
 * suspended routine owns them, but whatever they capture by reference must outlive the wait.
 */
#include "game/core/YieldHepler.h"

#include "engine/time/Clock.h"

namespace brindle {

// The delta is added before the yield, so the starting frame counts: 0.05 seconds at 0.02 a frame
// sums 0.02, 0.04, 0.06 and yields three times.
Routine YieldHepler::WaitForSeconds(float totalTime, bool ignoreScaleTime) {
    float elapsed = 0.f;
    while (elapsed < totalTime) {
        const Clock& clock = Clock::Instance();
        elapsed += ignoreScaleTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        co_await NextFrame();
    }
}

Routine YieldHepler::WaitForFrame(int frame) {
    for (int i = 0; i < frame; ++i) co_await NextFrame();
}

Routine YieldHepler::CallAfterOnFrameIE(Action action) {
    co_await NextFrame();
    if (action) action();
}

Routine YieldHepler::CallAfterOnSecondsIE(Action action, float times) {
    co_await Wait(times);
    if (action) action();
}

Routine YieldHepler::CallUntilTrueIE(std::function<bool()> func, Action action) {
    co_await Until(std::move(func));
    if (action) action();
}

RoutineHandle YieldHepler::CallAfterOnFrame(Action action) { return Routines::StartGlobal(CallAfterOnFrameIE(std::move(action))); }
RoutineHandle YieldHepler::CallAfterOnSeconds(Action action, float times) {
    return Routines::StartGlobal(CallAfterOnSecondsIE(std::move(action), times));
}
RoutineHandle YieldHepler::CallUntilTrue(std::function<bool()> func, Action action) {
    return Routines::StartGlobal(CallUntilTrueIE(std::move(func), std::move(action)));
}

} // namespace brindle
