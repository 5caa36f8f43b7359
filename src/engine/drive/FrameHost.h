// What the playtest driver needs from the program it drives: run one frame, take a shot, know
// the screen, quit cleanly. The application implements it over its window; HeadlessFrameHost
// implements it with no window at all.
#pragma once

#include "engine/math/Math.h"

#include <functional>
#include <string>

namespace brindle {

class FrameHost {
public:
    virtual ~FrameHost() = default;

    // One frame of `seconds`: Input.BeginFrame and the platform's events, then `feed` (the
    // driver's input for this frame), Clock.Advance, the world's update phases, drawing when
    // on, EndFrame.
    virtual void StepFrame(float seconds, const std::function<void()>& feed) = 0;

    // Draws the current frame and writes it as a PNG; empty on success, else why not.
    virtual std::string Shot(const std::string& path) = 0;

    // The screen in pixels.
    virtual Vec2 ScreenSize() const = 0;

    // Asks for a clean quit: quit hooks run and stores are flushed (at once, or as the host closes).
    virtual void Quit() = 0;
};

} // namespace brindle
