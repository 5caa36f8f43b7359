// Runs the Google Benchmark cases, then every frame case, and prints one table; the same
// figures go to build/bench.json for comparison between runs.
#include "FrameRun.h"
#include "FrameStats.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <fstream>
#include <iostream>

using brindle::bench::FrameCases;
using brindle::bench::FrameStats;

namespace {

// Gathers the benchmark results without printing them: ReportRuns does not call the base method,
// so the result lines the console reporter would print are left out, and main prints the rows in
// its own table once the runs are over.
class TableReporter : public benchmark::ConsoleReporter {
public:
    std::vector<std::pair<std::string, double>> rows;
    // Google Benchmark calls this once per batch of results, so rows are appended and never reset.
    // The time is per iteration, in the run's own time unit, which is nanoseconds by default, as
    // the table's heading says.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (!r.error_occurred) rows.emplace_back(r.benchmark_name(), r.GetAdjustedCPUTime());
    }
};

} // namespace

int main(int argc, char** argv) {
    // A case that owns the process runs alone here, started by the bench itself (FrameRun.h).
    if (const char* only = std::getenv("BRINDLE_BENCH_ONLY")) {
        // This branch returns before the benchmarks are initialised, so such a run prints no table
        // and leaves the JSON file alone. The exit code is 0 when at least one frame was measured.
        for (const auto& c : FrameCases()) {
            if (c.name != only) continue;
            const FrameStats stats = c.run();
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the process exits and its result is read.
            if (const char* out = std::getenv("BRINDLE_BENCH_OUT")) std::ofstream(out) << brindle::bench::FrameStatsToJson(stats);
            return stats.frames > 0 ? 0 : 1;
        }
        fmt::print(stderr, "no frame case {}\n", only);
        return 1;
    }
    std::string jsonPath = "build/bench.json";
    // Initialize takes the benchmark flags it knows out of argv, and has to come before the
    // benchmarks run.
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<brindle::bench::FrameCase> cases = FrameCases();
    // Sorting by order and then by name makes the sequence independent of the order in which
    // static objects registered the cases: order 0 runs before order 2, and two cases of order 2
    // run alphabetically.
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return std::tie(a.order, a.name) < std::tie(b.order, b.name); });
    std::vector<FrameStats> frames;
    bool allRan = true;
    for (const auto& c : cases) {
        frames.push_back(c.run());
        // A case with no frames counts as failed, but the loop goes on, so the other cases are
        // still measured and reported.
        allRan = allRan && frames.back().frames > 0;
    }

    fmt::print("\n{:<44} {:>14}\n", "case", "cpu time (ns)");
    for (const auto& [name, ns] : reporter.rows) fmt::print("{:<44} {:>14.0f}\n", name, ns);

    // Figures that were not measured show as a dash. The result is text, so its column sets a
    // width and no precision; fmt::runtime is needed because the format arrives as a parameter.
    auto figure = [](bool has, double v, const char* form) { return has ? fmt::format(fmt::runtime(form), v) : std::string("-"); };
    fmt::print("\n{:<28} {:>7} {:>9} {:>9} {:>9} {:>6} {:>6} {:>9} {:>9} {:>7} {:>9} {:>6} {:>9} {:>9}\n", "frame case", "frames",
               "median ms", "p99 ms", "worst ms", ">16.7", ">50", "wall ms", "wall p99", "fps", "RSS MiB", "draws", "bare ms", "x bare GL");
    for (const auto& s : frames)
        fmt::print("{:<28} {:>7} {:>9.3f} {:>9.3f} {:>9.3f} {:>6} {:>6} {:>9} {:>9} {:>7} {:>9.1f} {:>6} {:>9} {:>9}\n", s.name, s.frames,
                   s.medianMs, s.p99Ms, s.worstMs, s.over16ms, s.over50ms, figure(s.HasWall(), s.wallMedianMs, "{:.3f}"),
                   figure(s.HasWall(), s.wallP99Ms, "{:.3f}"), figure(s.HasWall(), s.framesPerSecond, "{:.1f}"), s.residentMiB,
                   s.drawCalls, figure(s.bareFrameMs > 0, s.bareFrameMs, "{:.3f}"), figure(s.bareFrameMs > 0, s.RatioToBare(), "{:.2f}"));
    fmt::print("median, p99 and worst: main-thread processor time per frame. wall: from the frame's start until the\n"
               "back end has finished drawing it, rasterising included; fps over the measured frames' wall time.\n"
               "bare ms: the heaviest frame's own draw list handed to the same back end again (median of 100);\n"
               "\"x bare GL\" is the processor 99th percentile over it. Goals: processor 99th percentile under 2 ms,\n"
               "at most 3x bare GL, wall 99th percentile under 16.7 ms.\n");

    nlohmann::json out;
    // The name is the key here, so when a name occurs twice the last figure stays, while the table
    // above prints both rows.
    for (const auto& [name, ns] : reporter.rows) out["benchmarks"][name] = ns;
    for (const auto& s : frames)
        out["frames"][s.name] = {{"frames", s.frames}, {"median_ms", s.medianMs}, {"p99_ms", s.p99Ms},
                                 {"worst_ms", s.worstMs}, {"over_16ms", s.over16ms}, {"over_50ms", s.over50ms},
                                 {"rss_mib", s.residentMiB}, {"draw_calls", s.drawCalls}, {"bare_ms", s.bareFrameMs},
                                 {"median_build_ms", s.medianBuildMs}, {"median_draw_ms", s.medianDrawMs},
                                 {"wall_median_ms", s.wallMedianMs}, {"wall_p99_ms", s.wallP99Ms}, {"fps", s.framesPerSecond}};
    // Added after the loop above, because that loop assigns a whole object to the case and would
    // wipe out a key set earlier.
    for (const auto& s : frames)
        if (s.bareWindowMiB > 0) out["frames"][s.name]["bare_window_mib"] = s.bareWindowMiB;
    std::ofstream(jsonPath) << out.dump(2) << '\n';
    if (!allRan) fmt::print(stderr, "a frame case could not run (see its error above)\n");
    return allRan ? 0 : 1;
}
