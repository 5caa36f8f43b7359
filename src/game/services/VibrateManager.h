// Turns vibration requests into pulses of the native layer, stepped by the game's main loop
// while vibration is not muted in the settings (a pulse asked for while muted waits). The game's
// everyday one-shot, PlayOnce, deliberately does nothing: boards, boosters and claims call it in
// many places and none of them vibrates. Merges and strong moments use the named pulses.
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>

namespace brindle {

class VibrateManager : public Singleton<VibrateManager> {
public:
    static constexpr float kLoopPause = 0.1f;
    static constexpr int kMergeAmplitude = 80;
    static constexpr int kStrongAmplitude = 140;

    float VibrateOnceTime = 0.015f;
    float VibrateInterval = 0.f;
    int androidAmplitude = kMergeAmplitude;
    int iOSAmplitude = 0;
    bool isPlaying = false;
    float timer = 0.f;
    float totalTime = 0.f;

    void PlayOnce() {}
    void PlayOnceIfNotPlaying() {}
    void PlayOnceMerge();
    void PlayOnceStrength();
    void PlayVibrateLoop();
    void StopVibrate();
    // One step of the pulses; `deltaSeconds` is the frame's time.
    void Update(float deltaSeconds);

private:
    void Pulse(int amplitude, int iosLevel);
};

} // namespace brindle
