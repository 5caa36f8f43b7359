/*
 * Runs actions after a wait, as coroutines that either the caller drives or a form component
 * starts and owns.
 */
#include "game/ui/UIFormExtension.h"

#include "engine/scene/Component.h"

namespace brindle {

Routine UIFormExtension::DelayAction(float delay, std::function<void()> action) {
    co_await Wait(delay);
    if (action) action();
}

void UIFormExtension::StartDelayActionByFrame(Component& form, int frameCount, std::function<void()> action) {
    // Zero or negative counts run the action before this call returns, so callers must be ready
    // for its effects at once.
    if (frameCount <= 0) {
        if (action) action();
        return;
    }
    form.StartRoutine(DelayActionByFrame(frameCount, std::move(action)));
}

void UIFormExtension::StartDelayActionByFrame(Component& form, std::vector<DelayActionWithFrame> list) {
    form.StartRoutine(DelayActionByFrame(std::move(list)));
}

Routine UIFormExtension::DelayActionByFrame(int frameCount, std::function<void()> action) {
    co_await Frames(frameCount);
    if (action) action();
}

// The list is taken by value so that the coroutine keeps its own actions across the waits. Counts
// of 10 and 5 run the second action 15 frames after the start.
Routine UIFormExtension::DelayActionByFrame(std::vector<DelayActionWithFrame> list) {
    for (auto& entry : list) {
        co_await Frames(entry.frameCount);
        if (entry.action) entry.action();
    }
}

} // namespace brindle
