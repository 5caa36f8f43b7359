// Reports the engine log's errors to analytics: escaped exceptions as "engine_exception",
// resource loads that failed as "engine_error_res", every other error as "engine_error". Lines
// logged off the main thread wait for the next frame; a report never reports itself.
#pragma once

namespace brindle {

class EngineErrorReporter {
public:
    static void Install();
    static void Uninstall();
    // Sends the errors that arrived from other threads (every frame).
    static void Drain();
};

} // namespace brindle
