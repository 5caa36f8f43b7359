// The application: the portrait window, the GL ES 3.0 context, and the frame loop
//   input and window events -> clock -> update phase -> late update phase -> draw -> end of frame
// at 60 frames a second. With drawing off the frame is the same except that the finished draw
// list goes to the silent back end: no GL context exists until a screenshot asks for one. In
// fixed-step mode (tests, the playtest driver) each frame advances the clock by exactly 1/60 s.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/RenderStats.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace brindle {

class GlBackend;
class NullBackend;
class RenderBackend;

struct AppSettings {
    // The 750 x 1624 design canvas at half size.
    static constexpr int kDefaultWidth = 375;
    static constexpr int kDefaultHeight = 812;

    std::string title = "Brindle";
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool drawing = true;
    bool fixedStep = false;
    bool showWindow = true;

    // "WxH", e.g. "375x812"; false (settings untouched) when malformed.
    bool ParseSize(std::string_view text);
    // "9:16" or "9:21": the default width with the height the aspect gives.
    bool ParseAspect(std::string_view text);
};

class Application {
public:
    explicit Application(AppSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window (and, with drawing on, the context); false with an error logged on failure.
    bool Open();
    // Runs frames until quit is asked (window closed or RequestQuit), then sends the quit hooks.
    void Run();
    // One frame, for an outside driver; false once quit has been asked. `feedInput` runs after
    // the platform's events, so scripted input lands on the frame as a player's would.
    bool StepFrame(const std::function<void()>& feedInput = {});
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    bool Drawing() const { return m_settings.drawing; }
    void SetDrawing(bool on) { m_settings.drawing = on; }
    const AppSettings& Settings() const { return m_settings; }

    // Draws the last built frame with GL (creating the context if drawing is off) and writes it
    // as a PNG file; false with an error logged on failure. The game state does not move.
    bool SaveScreenshot(const std::string& path);
    // The same frame as RGBA rows from the top down.
    bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height);

    // A window point (points from the upper left) as drawable pixels from the lower left, where
    // the pointer lives; a high-density window has more pixels than points.
    static Vec2 WindowToScreenPixels(Vec2 windowPoint, Vec2 windowSize, Vec2 pixelSize);

    const RenderStats& LastStats() const { return m_stats; }
    // Whether a GL context exists yet (never, with drawing off, until a screenshot).
    bool HasGlContext() const;
    // The GL back end, created on demand; null when no context can be made.
    RenderBackend* GlRenderer();

private:
    void PumpEvents();
    void DrawFrame();
    bool EnsureGl();
    void UpdateScreenSize();

    AppSettings m_settings;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<GlBackend> m_gl;
    std::unique_ptr<NullBackend> m_null;
    bool m_open = false;
    bool m_quitRequested = false;
    bool m_quitSent = false;
    bool m_glFailed = false;
    uint64_t m_lastTicks = 0;
    RenderStats m_stats;
};

} // namespace brindle
