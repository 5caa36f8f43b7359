#include "engine/drive/AppFrameHost.h"

#include "engine/app/Application.h"
#include "engine/drive/DriveScript.h"
#include "engine/render/Screen.h"

namespace brindle {

// The application runs in fixed-step mode under the driver: each frame is exactly 1/60 s, the
// length the driver asks for.
void AppFrameHost::StepFrame(float, const std::function<void()>& feed) {
    if (!m_app.StepFrame(feed)) throw DriveError("the game was asked to quit (its window closed)");
}

std::string AppFrameHost::Shot(const std::string& path) {
    return m_app.SaveScreenshot(path) ? std::string() : "the screenshot could not be drawn or written";
}

Vec2 AppFrameHost::ScreenSize() const { return Screen::Size(); }

// The quit hooks run when the application closes, after the driver's last answer.
void AppFrameHost::Quit() { m_app.RequestQuit(); }

} // namespace brindle
