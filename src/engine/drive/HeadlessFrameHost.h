// Runs frames with no window and drawing off: the frame of the game, minus the platform's
// events and the drawing. Tests drive the world through it without opening the application.
#pragma once

#include "engine/drive/FrameHost.h"

namespace brindle {

class HeadlessFrameHost : public FrameHost {
public:
    explicit HeadlessFrameHost(Vec2 screenSize = {750.f, 1624.f}) : m_screen(screenSize) {}

    void StepFrame(float seconds, const std::function<void()>& feed) override;
    // There is nothing to draw with, so a shot fails and says so.
    std::string Shot(const std::string& path) override;
    Vec2 ScreenSize() const override { return m_screen; }
    void Quit() override;

private:
    Vec2 m_screen;
    bool m_quit = false;
};

} // namespace brindle
