/*
 * Passes game speed to the shared Clock and timers to Timer's global calls, keeping here the frame
 * rate and the speed a resume brings back.
 */
#include "framework/BaseComponent.h"

#include "engine/time/Clock.h"

#include <algorithm>

namespace brindle {

void BaseComponent::SetFrameRate(int framesPerSecond) { m_frameRate = std::max(1, framesPerSecond); }

float BaseComponent::GameSpeed() const { return Clock::Instance().TimeScale(); }

void BaseComponent::SetGameSpeed(float speed) { Clock::Instance().SetTimeScale(speed); }

void BaseComponent::PauseGame() {
    // A second pause must not store 0 as the speed to restore, or ResumeGame would leave time
    // stopped.
    if (IsGamePaused()) return;
    m_speedBeforePause = GameSpeed();
    SetGameSpeed(0.f);
}

void BaseComponent::ResumeGame() {
    if (!IsGamePaused()) return;
    SetGameSpeed(m_speedBeforePause);
}

TimerHandle BaseComponent::Delay(float seconds, std::function<void()> onDone) {
    return Timer::OnceGlobal(seconds, std::move(onDone));
}

TimerHandle BaseComponent::Every(float period, std::function<void()> onTick) {
    return Timer::RepeatGlobal(period, std::move(onTick));
}

} // namespace brindle
