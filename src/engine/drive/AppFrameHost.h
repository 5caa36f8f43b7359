// The driver's frames on the real application: its window (hidden and offscreen when headless),
// its fixed-step frame, and its screenshots, which draw even when drawing is off.
#pragma once

#include "engine/drive/FrameHost.h"

namespace brindle {

class Application;

class AppFrameHost : public FrameHost {
public:
    explicit AppFrameHost(Application& app) : m_app(app) {}

    // Throws DriveError once the application has been asked to quit (its window closed).
    void StepFrame(float seconds, const std::function<void()>& feed) override;
    std::string Shot(const std::string& path) override;
    Vec2 ScreenSize() const override;
    void Quit() override;

private:
    Application& m_app;
};

} // namespace brindle
