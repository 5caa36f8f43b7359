// The shared runner of routines for code that is not a component itself. Its node lives across
// scene changes, so a delayed action started here survives the screen that started it.
#pragma once

#include "game/core/SceneSingleton.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <string_view>

namespace brindle {

class CoroutineHelper : public SceneSingleton<CoroutineHelper> {
public:
    static constexpr std::string_view kNodeName = "CoroutineHelper";

    // Runs the action after `delay` seconds of scaled time.
    RoutineHandle DoActionDelay(float delay, std::function<void()> action);
    static Routine ActionDelay(float delay, std::function<void()> action);
};

} // namespace brindle
