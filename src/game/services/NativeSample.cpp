/*
 * Writes a log line for each toast, loading and vibration call.
 */
#include "game/services/NativeSample.h"

#include "engine/core/Log.h"

namespace brindle {

NativeSample& NativeSample::Instance() {
    static NativeSample instance;
    return instance;
}

void NativeSample::showNativeToast(const std::string& msg) { Log::Info("Native toast: {}", msg); }
void NativeSample::showNativeLoading() { Log::Info("Native loading shown"); }
void NativeSample::dismissNativeLoading() { Log::Info("Native loading hidden"); }

void NativeSample::Vibrate(int64_t milliseconds, int32_t amplitude) {
    // The count and the strength are static, so they cover the whole run; the length is only
    // logged.
    ++s_pulses;
    s_lastAmplitude = amplitude;
    Log::Info("Vibrate {} ms at {}", milliseconds, amplitude);
}

} // namespace brindle
