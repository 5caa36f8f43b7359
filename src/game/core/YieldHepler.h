// Waits and delayed calls for routines that span frames. The *IE forms hand back the routine for
// the caller to await or start; the others start it on the application's runner, so it outlives
// the screen that asked.
//
//   co_await YieldHepler::WaitForSeconds(0.5f);          // scaled frame time
//   YieldHepler::CallAfterOnFrame([] { Refresh(); });     // on the next frame
#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <string>

namespace brindle {

class YieldHepler {
public:
    using Action = std::function<void()>;

    // The shared end-of-frame wait.
    static WaitAwaiter WaitForEndOfFrame() { return EndOfFrame(); }

    // Sums frame time (scaled unless ignoreScaleTime) until it reaches totalTime; 0 or less takes no frame.
    static Routine WaitForSeconds(float totalTime, bool ignoreScaleTime = false);
    // Yields `frame` frames; 0 or less takes none.
    static Routine WaitForFrame(int frame);

    static RoutineHandle CallAfterOnFrame(Action action);
    static RoutineHandle CallAfterOnSeconds(Action action, float times);
    static RoutineHandle CallUntilTrue(std::function<bool()> func, Action action);

    static Routine CallAfterOnFrameIE(Action action);
    static Routine CallAfterOnSecondsIE(Action action, float times);
    static Routine CallUntilTrueIE(std::function<bool()> func, Action action);
};

// A list of these runs one after another: wait frameCount frames (none when 0 or less), then act.
struct DelayActionWithFrame {
    int frameCount = 0;
    std::function<void()> action;
};

// Completion callbacks shared by lists, books and downloads.
using Callback = std::function<void()>;
using StringCallBack = std::function<void(const std::string& result)>;

} // namespace brindle
