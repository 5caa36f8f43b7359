// What every reader's fuzz program does first: the log keeps to itself, so a refused input's
// reason does not flood the fuzzer's output.
#pragma once

#include "engine/core/Log.h"

namespace brindle {

inline void FuzzQuiet() {
    static const bool quiet = [] {
        Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
}

} // namespace brindle
