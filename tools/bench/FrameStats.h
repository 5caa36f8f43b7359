// Frame-time statistics of one benchmark run: main-thread processor time per frame (other
// threads, such as the software rasteriser's, do not count), its median and 99th percentile,
// the worst frame, frames over the 60 and 20 frames-a-second budgets, and resident memory; and
// the wall time per frame until the back end finished it (what a player sees), with the
// frames a second it allows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brindle::bench {

// Processor time of the calling thread, in milliseconds.
double ThreadCpuMs();
// Resident set size of the process, in MiB.
double ResidentMiB();

struct FrameStats {
    std::string name;
    size_t frames = 0;
    double medianMs = 0, p99Ms = 0, worstMs = 0;
    int over16ms = 0, over50ms = 0;
    double residentMiB = 0;
    // Resident memory of the same process with the window and its GL back end up and nothing of
    // the game loaded; 0 when the case did not measure it.
    double bareWindowMiB = 0;
    int drawCalls = 0;        // the most draw calls of a measured frame
    double medianBuildMs = 0, medianDrawMs = 0;   // the renderer's share: building the draw list, handing it to GL
    double bareFrameMs = 0;   // the frame's own draw list replayed on the back end, when the case measures one
    double RatioToBare() const { return bareFrameMs > 0 ? p99Ms / bareFrameMs : 0; }
    // Wall time from the frame's start until the back end's Finish returned; 0 when not measured.
    double wallMedianMs = 0, wallP99Ms = 0;
    double framesPerSecond = 0;   // measured frames over their summed wall time
    bool HasWall() const { return framesPerSecond > 0; }
    void SetWall(std::vector<double> wallMs);

    static FrameStats FromSamples(std::string name, std::vector<double> samplesMs);
};

// Frame cases register here and run after the Google Benchmark cases, lowest `order` first
// (registration order across files is up to the linker).
struct FrameCase {
    std::string name;
    FrameStats (*run)();
    int order = 0;
};
std::vector<FrameCase>& FrameCases();
struct RegisterFrameCase {
    RegisterFrameCase(const char* name, FrameStats (*run)(), int order = 0) { FrameCases().push_back({name, run, order}); }
};

} // namespace brindle::bench
