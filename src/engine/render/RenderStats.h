// What a frame cost the renderer, and the yardstick the benchmarks compare it with: the same
// frame's finished draw list handed to the same back end again, with none of the work that
// built it.
#pragma once

#include <cstdint>

namespace brindle {

class RenderBackend;
struct FrameData;

struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
    int passes = 0;
    int graphics = 0;
    double buildCpuSeconds = 0;    // walking, sorting, batching (drawing on or off)
    double drawCpuSeconds = 0;     // handing the frame to the back end

    // Main-thread processor seconds spent handing `frame` (vertices, indices, batches with their
    // textures and materials, passes) to `backend` and waiting for the GPU to finish it.
    static double ReplayCpuSeconds(RenderBackend& backend, const FrameData& frame);
    // Processor time of the calling thread, in seconds.
    static double ThreadCpuSeconds();
};

} // namespace brindle
