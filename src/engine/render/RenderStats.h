// What a frame cost the renderer, and the yardstick the benchmarks compare it with: a bare
// frame of plain quads, one draw call each, drawn by the same back end.
#pragma once

#include <cstdint>

namespace brindle {

class RenderBackend;

struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
    int passes = 0;
    int graphics = 0;
    double buildCpuSeconds = 0;    // walking, sorting, batching (drawing on or off)
    double drawCpuSeconds = 0;     // handing the frame to the back end

    // Main-thread processor seconds spent drawing `drawCalls` plain quads in as many draw
    // calls into a width x height frame, waiting for the GPU included.
    static double BareFrameCpuSeconds(RenderBackend& backend, int drawCalls, int width, int height);
    // Processor time of the calling thread, in seconds.
    static double ThreadCpuSeconds();
};

} // namespace brindle
