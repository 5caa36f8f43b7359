// Runs a built scene through the real application, drawing on, headless: warm-up frames, then
// measured frames at a fixed step, each timed by the main thread's processor clock and by the
// wall clock until the back end has finished drawing it. After the measured frames it hands the
// heaviest frame's own draw list to the same back end again and again (the bare frame), so a
// case is judged against the machine it runs on.
#pragma once

#include "FrameStats.h"

#include "engine/render/Renderer.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {
class Application;
struct AppSettings;
}

namespace brindle::bench {

// What the frames of a run measured, before their statistics: kept whole so the runs of one
// case made in several processes can be put together.
struct FrameSamples {
    std::vector<double> cpuMs, wallMs, buildMs, drawMs;
    int drawCalls = 0;        // the most draw calls of a frame
    double bareFrameMs = 0;   // the bare frame of the frame with the most draw calls
    // Appends another run's frames; the bare frame follows the heavier run's.
    void Add(const FrameSamples& other);
    FrameStats Stats(const std::string& name) const;
    std::string ToJson() const;
    static FrameSamples FromJson(const std::string& text);
};

// Times frames as every frame case does: each frame by the main thread's processor clock and by
// the wall clock until the back end has finished drawing it, and the draw list of the frame with
// the most draw calls kept for the bare frame. A case that steps the application's frames itself
// (a played script) wraps each frame in Begin and End.
class FrameMeter {
public:
    explicit FrameMeter(Application& app);
    void Begin();
    // `ownMs`: processor time of the case's own machinery inside the frame, taken off its times.
    void End(double ownMs = 0.0);
    size_t Frames() const { return m_samples.cpuMs.size(); }
    // Hands the heaviest frame's draw list to the same back end `bareFrames` times (the median is
    // the bare frame), lets the list go and answers everything measured.
    FrameSamples Finish(int bareFrames);

private:
    Application& m_app;
    FrameSamples m_samples;
    FrameData m_heaviest;
    double m_wallStart = 0, m_cpuStart = 0;
};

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
    // When above 0, that many frames are drawn with nothing in the world right after the
    // application opens, before `build`, and the resident memory then is the bare window's.
    int bareWindowFrames = 0;
};

// Sets the headless drawing environment (offscreen video, Mesa's software rasteriser) where the
// caller has not set it already.
void UseHeadlessEnvironment();

// The application every frame case opens: drawing on, fixed step, hidden, the whole canvas.
AppSettings BenchAppSettings();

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
// Starts this program again for case `name` with `extraEnv` ("NAME=value") added to its
// environment and waits for it: true when it ran to a clean end.
bool RunChild(const std::string& name, const std::vector<std::string>& extraEnv);
std::string ReadWhole(const std::string& path);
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
