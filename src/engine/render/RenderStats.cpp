/*
 * Times work by the calling thread's processor clock, which stands still while the thread sleeps.
 */
#include "engine/render/RenderStats.h"

#include "engine/render/RenderBackend.h"

#include <ctime>

namespace brindle {

double RenderStats::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double RenderStats::ReplayCpuSeconds(RenderBackend& backend, const FrameData& frame) {
    const double start = ThreadCpuSeconds();
    backend.DrawFrame(frame);
    // Inside the timed span: a busy wait counts, a sleeping one does not.
    backend.Finish();
    return ThreadCpuSeconds() - start;
}

} // namespace brindle
