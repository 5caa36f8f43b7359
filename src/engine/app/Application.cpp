/*
 * Opens an SDL window with an OpenGL ES 3.0 context and drives the engine's singletons (Input,
 * Clock, World, Renderer) through one frame at a time. Open has to come first for real events and
 * drawing; Run, or an outside driver, then calls StepFrame until it returns false. The context and
 * back end are made through EnsureGl, which Open, DrawFrame, GlRenderer and CaptureFrame share, so
 * drawing can begin late or stay off. Shutdown is split: Run sends the quit hooks when its loop
 * ends, and the destructor sends them otherwise, then releases GL, window and SDL in that order.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdlib>

namespace brindle {

namespace {

// Step used in fixed-step mode and whenever no window has been opened.
constexpr float kFrameSeconds = 1.f / Clock::kFramesPerSecond;
// A long stall (a breakpoint, a suspended laptop) must not become one giant step.
constexpr float kLongestFrame = 0.25f;

// Reads two positive integers around the first separator. from_chars stops at the first character
// it cannot use, so each end pointer must reach the end of its half: "375x812" passes, while
// "375x812px", "x812" and "375x-1" fail. The outputs may already be written when false is
// returned, which is why both callers parse into locals.
bool ParsePair(std::string_view text, char separator, int& a, int& b) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    const std::string_view first = text.substr(0, at), second = text.substr(at + 1);
    auto r1 = std::from_chars(first.data(), first.data() + first.size(), a);
    auto r2 = std::from_chars(second.data(), second.data() + second.size(), b);
    return r1.ec == std::errc() && r1.ptr == first.data() + first.size() && r2.ec == std::errc() &&
           r2.ptr == second.data() + second.size() && a > 0 && b > 0;
}

// Several platform keys fold into one engine key, such as Android's back button into Escape and
// the keypad's enter into Enter. Keys not listed give Unknown, which PumpEvents drops.
Key KeyFromSdl(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_v: return Key::V;
    case SDLK_x: return Key::X;
    case SDLK_z: return Key::Z;
    default: break;
    }
    // Relies on F1 to F12 being consecutive in both enums: SDLK_F3 is two past SDLK_F1, so it
    // becomes the Key two past Key::F1.
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    return Key::Unknown;
}

} // namespace

bool AppSettings::ParseSize(std::string_view text) {
    int w = 0, h = 0;
    if (!ParsePair(text, 'x', w, h)) return false;
    // Both fields change together, and only after the whole text has parsed.
    width = w;
    height = h;
    return true;
}

bool AppSettings::ParseAspect(std::string_view text) {
    int across = 0, down = 0;
    if (!ParsePair(text, ':', across, down)) return false;
    if (!(across == 9 && (down == 16 || down == 21))) return false;
    width = kDefaultWidth;
    // Adding half the divisor rounds to nearest instead of down: 9:16 gives (6000 + 4) / 9 = 667,
    // and 9:21 gives (7875 + 4) / 9 = 875.
    height = (kDefaultWidth * down + across / 2) / across;
    return true;
}

Application::Application(AppSettings settings) : m_settings(std::move(settings)), m_null(std::make_unique<NullBackend>()) {}

Application::~Application() {
    // Covers a driver that calls StepFrame itself and never enters Run. The hooks run while the
    // window and context still exist.
    if (m_open && !m_quitSent) World::Instance().Quit();
    m_gl.reset();   // GL objects go while their context is current
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_open) {
        IMG_Quit();
        SDL_Quit();
    }
}

bool Application::Open() {
    if (m_open) return true;
    // Headless frames are for screenshots and golden images: draw them on the same software
    // rasteriser, with the same vector width, on every machine (settings already made win).
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string_view(driver) == "offscreen") {
        // Set ahead of SDL_Init and context creation, because Mesa reads these variables when its
        // driver starts.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        setenv("LP_NATIVE_VECTOR_WIDTH", "128", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Cannot start the window system: {}", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Requested before the window exists, so a context can be made for it later.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With high density allowed, the window's size in points and its size in pixels can differ, so
    // UpdateScreenSize asks for pixels and pointer events are converted.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    // A hidden window can still carry a GL context, so frames can be drawn and captured with
    // nothing on the desktop.
    if (!m_settings.showWindow) flags |= SDL_WINDOW_HIDDEN;
    m_window = SDL_CreateWindow(m_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_settings.width, m_settings.height, flags);
    if (!m_window) {
        Log::Error("Cannot open the window: {}", SDL_GetError());
        SDL_Quit();
        return false;
    }
    // Set before the context is tried, so the destructor shuts SDL down even when EnsureGl fails
    // below.
    m_open = true;
    SDL_StartTextInput();
    UpdateScreenSize();
    if (m_settings.drawing && !EnsureGl()) return false;
    // Taken last, so the time spent opening the window and context is not counted in the first
    // frame.
    m_lastTicks = SDL_GetPerformanceCounter();
    return true;
}

bool Application::EnsureGl() {
    if (m_gl) return true;
    // A failed context is remembered, so the error is logged once and not on each frame. A missing
    // window is not remembered; a call after Open can still succeed.
    if (m_glFailed || !m_window) return false;
    SDL_GLContext context = SDL_GL_CreateContext(m_window);
    if (!context) {
        Log::Error("Cannot make an OpenGL ES 3.0 context: {}", SDL_GetError());
        m_glFailed = true;
        return false;
    }
    m_context = context;
    SDL_GL_MakeCurrent(m_window, context);
    // Pacing comes from the swap when a window is shown; headless frames pace themselves.
    SDL_GL_SetSwapInterval(m_settings.showWindow && !m_settings.fixedStep ? 1 : 0);
    // Built only once the context is current, since GL calls need one.
    m_gl = std::make_unique<GlBackend>();
    return true;
}

bool Application::HasGlContext() const { return m_context != nullptr; }

RenderBackend* Application::GlRenderer() { return EnsureGl() ? m_gl.get() : nullptr; }

void Application::UpdateScreenSize() {
    // Without a window the screen takes the size from the settings. With one, SDL overwrites it
    // with pixels, so a 375x812 window at twice the density gives 750x1624.
    int w = m_settings.width, h = m_settings.height;
    if (m_window) SDL_GetWindowSizeInPixels(m_window, &w, &h);
    Screen::SetSize(w, h);
    // The offscreen driver and many desktops report no density; that reads as 0.
    float dotsPerInch = 0.f;
    const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : -1;
    if (display < 0 || SDL_GetDisplayDPI(display, &dotsPerInch, nullptr, nullptr) != 0) dotsPerInch = 0.f;
    Screen::SetDensity(dotsPerInch);
}

Vec2 Application::WindowToScreenPixels(Vec2 windowPoint, Vec2 windowSize, Vec2 pixelSize) {
    // A window side of zero scales by 1 instead of dividing by zero.
    const Vec2 scale(windowSize.x > 0.f ? pixelSize.x / windowSize.x : 1.f, windowSize.y > 0.f ? pixelSize.y / windowSize.y : 1.f);
    // Scales first, then flips y. With a 375x812 window of 750x1624 pixels, point (100, 200)
    // becomes (200, 1624 - 400) = (200, 1224).
    return {windowPoint.x * scale.x, pixelSize.y - windowPoint.y * scale.y};
}

void Application::PumpEvents() {
    Input& input = Input::Instance();
    int windowW = 1, windowH = 1;
    if (m_window) SDL_GetWindowSize(m_window, &windowW, &windowH);
    auto toPixels = [&](int x, int y) {
        return WindowToScreenPixels(Vec2(float(x), float(y)), Vec2(float(windowW), float(windowH)), Screen::Size());
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // Only sets the flag: the queue is still drained and the current frame runs to its end
        // before StepFrame reports the quit.
        case SDL_QUIT: m_quitRequested = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key feeds one press and one release. Repeated
            // characters still arrive as text input.
            if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::Unknown && !e.key.repeat) input.FeedKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: input.FeedText(e.text.text); break;
        case SDL_MOUSEMOTION: input.FeedPointerMove(toPixels(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                // The position goes in before the button, so a press lands where it happened even
                // if no motion event came first.
                input.FeedPointerMove(toPixels(e.button.x, e.button.y));
                input.FeedPointerButton(e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL: input.FeedWheel(e.wheel.preciseY); break;
        case SDL_APP_WILLENTERBACKGROUND: World::Instance().Pause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: World::Instance().Pause(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: World::Instance().Focus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: World::Instance().Focus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: World::Instance().Pause(true); break;
            case SDL_WINDOWEVENT_RESTORED: World::Instance().Pause(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
            default: break;
            }
            break;
        default: break;
        }
    }
}

bool Application::StepFrame(const std::function<void()>& feedInput) {
    if (m_quitRequested) return false;
    // Must come before events and scripted input are fed, so that both belong to the frame being
    // started.
    Input::Instance().BeginFrame();
    if (m_open) PumpEvents();
    if (feedInput) feedInput();

    float seconds = kFrameSeconds;
    if (!m_settings.fixedStep && m_open) {
        const uint64_t now = SDL_GetPerformanceCounter();
        seconds = float(double(now - m_lastTicks) / double(SDL_GetPerformanceFrequency()));
        // Updated even when the step is cut short, so lost time is dropped and not caught up: a 2
        // s stall advances the clock by 0.25 s and the other 1.75 s are gone.
        m_lastTicks = now;
        if (seconds > kLongestFrame) seconds = kLongestFrame;
    }
    // The clock moves before the update phases, so both see this frame's time.
    Clock::Instance().Advance(seconds);
    World& world = World::Instance();
    world.UpdatePhase();
    world.LateUpdatePhase();
    DrawFrame();
    world.EndFrame();
    return !m_quitRequested;
}

void Application::DrawFrame() {
    Renderer& renderer = Renderer::Instance();
    // The draw list is built whichever back end receives it, so a frame with drawing off does the
    // same work up to Submit.
    renderer.BuildFrame(Screen::Width(), Screen::Height());
    if (m_settings.drawing && EnsureGl()) {
        renderer.Submit(*m_gl);
        int w = 0, h = 0;
        // Asked again here because Present needs the window's real pixel size.
        SDL_GetWindowSizeInPixels(m_window, &w, &h);
        m_gl->Present(w, h);
        SDL_GL_SwapWindow(m_window);
    } else {
        renderer.Submit(*m_null);
    }
    m_stats = renderer.Stats();
}

void Application::Run() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t frameTicks = frequency / Clock::kFramesPerSecond;
    uint64_t next = SDL_GetPerformanceCounter();
    while (StepFrame()) {
        // Without a swap to wait on, keep to 60 frames a second by the clock.
        if (m_settings.fixedStep || !m_settings.drawing || !m_settings.showWindow) {
            // Deadlines are counted from the previous deadline, not from the wake-up, so small
            // sleep errors do not add up. The sleep is cut to whole milliseconds: 16.6 ms left
            // sleeps 16. A late frame restarts the schedule at the present time, so no burst of
            // short frames follows.
            next += frameTicks;
            const uint64_t now = SDL_GetPerformanceCounter();
            if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
            else next = now;
        }
    }
    World::Instance().Quit();
    // Keeps the destructor from sending the quit hooks a second time.
    m_quitSent = true;
}

bool Application::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!EnsureGl()) return false;
    const FrameData& frame = Renderer::Instance().Frame();
    // No frame has been built yet, for example when a capture is asked for before the first
    // StepFrame.
    if (frame.width <= 0 || frame.height <= 0) Renderer::Instance().BuildFrame(Screen::Width(), Screen::Height());
    // Submitted again because the last frame may have gone to the null back end. Nothing is
    // presented or swapped.
    Renderer::Instance().Submit(*m_gl);
    width = frame.width;
    height = frame.height;
    std::vector<uint8_t> bottomUp;
    if (!m_gl->ReadPixels(width, height, bottomUp)) {
        Log::Error("Cannot read the frame back");
        return false;
    }
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are copied in reverse: with a height of 812,
    // output row 0 comes from source row 811.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

bool Application::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!CaptureFrame(rgba, w, h)) return false;
    // The surface borrows the pixels without copying them, so rgba has to outlive it. Freeing the
    // surface leaves the vector's memory alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Cannot make the screenshot picture: {}", SDL_GetError());
        return false;
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error("Cannot write the screenshot '{}': {}", path, IMG_GetError());
        return false;
    }
    return true;
}

} // namespace brindle
