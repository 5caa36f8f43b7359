// Delayed actions run on a form: after scaled seconds, after a number of frames, or a list of
// actions each after its own frame count (counted from the previous one). Routines started on a
// form end with the form's routines.
#pragma once
#include "engine/routine/Routine.h"

#include <functional>
#include <vector>

namespace brindle {

class Component;

struct DelayActionWithFrame {
    int frameCount = 0;
    std::function<void()> action;
};

class UIFormExtension {
public:
    static Routine DelayAction(float delay, std::function<void()> action);
    // With 0 frames the action runs at once, during the call.
    static void StartDelayActionByFrame(Component& form, int frameCount, std::function<void()> action);
    static void StartDelayActionByFrame(Component& form, std::vector<DelayActionWithFrame> list);
    static Routine DelayActionByFrame(int frameCount, std::function<void()> action);
    static Routine DelayActionByFrame(std::vector<DelayActionWithFrame> list);
};

} // namespace brindle
