/*
 * Reads the thread clock and the process's resident memory from Linux, and reduces a run's samples
 * to percentiles, budget counts and a frame rate; the list of registered cases lives here too.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace brindle::bench {

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

namespace {
// The q-quantile of sorted values, the nearest rank.
double At(const std::vector<double>& sorted, double q) {
    // Needs at least one value, since size() - 1 would wrap on none; both callers return early for
    // that. For 600 values and q = 0.99, 593.01 + 0.5 cuts to index 593.
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5))];
}
} // namespace

void FrameStats::SetWall(std::vector<double> wall) {
    if (wall.empty()) return;
    double total = 0;
    for (double v : wall) total += v;
    std::sort(wall.begin(), wall.end());
    wallMedianMs = At(wall, 0.5);
    wallP99Ms = At(wall, 0.99);
    // The rate comes from the summed time: 600 frames in 9000 ms give 66.7.
    framesPerSecond = total > 0 ? 1000.0 * static_cast<double>(wall.size()) / total : 0;
}

FrameStats FrameStats::FromSamples(std::string name, std::vector<double> samples) {
    FrameStats s;
    s.name = std::move(name);
    s.frames = samples.size();
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    s.medianMs = At(samples, 0.5);
    s.p99Ms = At(samples, 0.99);
    s.worstMs = samples.back();
    for (double v : samples) {
        // A 60 ms frame counts in both.
        if (v > 1000.0 / 60.0) ++s.over16ms;
        if (v > 50.0) ++s.over50ms;
    }
    s.residentMiB = ResidentMiB();
    return s;
}

std::vector<FrameCase>& FrameCases() {
    // Built on first use, so cases can register during static initialisation in any file order.
    static std::vector<FrameCase> cases;
    return cases;
}

} // namespace brindle::bench
