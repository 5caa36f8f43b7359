// Runs a built scene through the real application, drawing on, headless: warm-up frames, then
// measured frames at a fixed step, each timed by the main thread's processor clock and by the
// wall clock until the back end has finished drawing it. After the measured frames it hands the
// heaviest frame's own draw list to the same back end again and again (the bare frame), so a
// case is judged against the machine it runs on.
#pragma once

#include "FrameStats.h"

#include <functional>
#include <string>

namespace brindle::bench {

struct FrameRunOptions {
    int warmupFrames = 60;
    int frames = 600;
    int bareFrames = 100;   // replays of the captured draw list timed; their median is the yardstick
    // When set, frames are stepped until it answers true (at most readyFrameLimit) before the
    // warm-up: a case that reaches its scene through the game's own start waits for it here.
    std::function<bool()> ready;
    int readyFrameLimit = 60 * 120;
    // When set, called before each measured frame, outside its timing: a case that plays the
    // game through its own steps (rounds of scene changes) takes them here.
    std::function<void()> beforeFrame;
    // When set, called after each measured frame: the milliseconds of processor time the case's
    // own machinery spent inside that frame (a bench player's search that could not wait for the
    // gap between frames), taken off both of the frame's times.
    std::function<double()> caseOwnMs;
    // When set, the measured frames end early once it answers true (checked after each frame).
    std::function<bool()> finished;
};

// Sets the headless drawing environment (offscreen video, Mesa's software rasteriser) where the
// caller has not set it already.
void UseHeadlessEnvironment();

// Opens an application with drawing on, calls `build` to make the scene, runs the frames and
// calls `teardown` (which removes the scene) before the application closes. Frames: 0 when the
// application could not open or `build` answered false.
FrameStats RunFrameCase(const std::string& name, const std::function<bool()>& build,
                        const std::function<void()>& teardown, FrameRunOptions options = {});

// A case that takes the whole process over (the game's own start, its singletons and its
// procedures) runs alone in a child of the bench: RunCaseInChild starts this program again for
// that case only and reads its figures back; InChildCase tells the child it is one.
FrameStats RunCaseInChild(const std::string& name);
bool InChildCase();
// The figures a child hands back, and their reading.
std::string FrameStatsToJson(const FrameStats& stats);
FrameStats FrameStatsFromJson(const std::string& name, const std::string& text);

// A folder under the system's temporary folder, removed with everything in it at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace brindle::bench
