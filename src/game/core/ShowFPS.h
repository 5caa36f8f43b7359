// The frame-rate read-out of test mode: "FPS: 60.00" in red in the top right corner, measured on
// unscaled time (so it still moves while the game is paused) and renewed every half second.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace brindle {

class Label;

class FpsCounter {
public:
    explicit FpsCounter(float updateInterval);

    // One frame; only the real (unscaled) time counts.
    void Update(float elapseSeconds, float realElapseSeconds);
    void Reset();
    float UpdateInterval() const { return m_UpdateInterval; }
    // A value of 0 or less is ignored.
    void SetUpdateInterval(float interval);
    float CurrentFps() const { return m_CurrentFps; }
    // How many times the rate was measured.
    int64_t Measurements() const { return m_measurements; }

private:
    float m_UpdateInterval = 0.f;
    float m_CurrentFps = 0.f;
    int32_t m_Frames = 0;
    float m_Accumulator = 0.f;
    float m_TimeLeft = 0.f;
    int64_t m_measurements = 0;
};

class ShowFPS : public Component {
public:
    static constexpr float FrameInternal = 0.5f;
    static constexpr float kUpdateInterval = 0.5f;

    const FpsCounter& Counter() const { return m_FpsCounter; }
    // The text on screen.
    std::string Text() const;

    bool isShowUDPDelay = false;
    std::string udpDelayText;

protected:
    void OnCreate() override;
    void Update() override;

private:
    Label& MakeLabel(std::string name);

    FpsCounter m_FpsCounter{kUpdateInterval};
    int64_t m_shown = -1;
    Ref<Label> m_label;
    Ref<Label> m_delayLabel;
};

} // namespace brindle
