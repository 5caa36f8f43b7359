/*
 * Requests only set fields, and Update does the sending: a one-shot has a budget of exactly one
 * step, a loop a budget that steps don't wear down.
 */
#include "game/services/VibrateManager.h"

#include "game/services/NativeSample.h"

#include <cmath>
#include <limits>

namespace brindle {

void VibrateManager::Pulse(int amplitude, int iosLevel) {
    androidAmplitude = amplitude;
    iOSAmplitude = iosLevel;
    VibrateInterval = 0.f;
    totalTime = VibrateOnceTime;
    timer = 0.f;
    isPlaying = true;
}

void VibrateManager::PlayOnceMerge() { Pulse(kMergeAmplitude, 0); }
void VibrateManager::PlayOnceStrength() { Pulse(kStrongAmplitude, 1); }

void VibrateManager::PlayVibrateLoop() {
    // At the strength last set, until stopped.
    VibrateInterval = kLoopPause;
    totalTime = std::numeric_limits<float>::max();
    timer = 0.f;
    isPlaying = true;
}

void VibrateManager::StopVibrate() {
    isPlaying = false;
    timer = 0.f;
    totalTime = 0.f;
}

void VibrateManager::Update(float deltaSeconds) {
    if (!isPlaying) return;
    if (timer > 0.f) {
        timer -= deltaSeconds;
        if (timer > 0.f) return;
    }
    const float step = VibrateOnceTime + VibrateInterval;
    timer = step;
    totalTime -= step;
    // A one-shot's budget goes from 0.015 to 0, which still vibrates, and then to -0.015, which
    // ends it. The loop's maximum float is too large for a step to change it.
    if (totalTime < 0.f) {
        isPlaying = false;
        return;
    }
    NativeSample::Vibrate(static_cast<int64_t>(std::lround(VibrateOnceTime * 1000.f)), androidAmplitude);
}

} // namespace brindle
