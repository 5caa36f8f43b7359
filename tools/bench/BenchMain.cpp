// Runs the Google Benchmark cases, then every frame case, and prints one table; the same
// figures go to build/bench.json for comparison between runs.
#include "FrameStats.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <tuple>
#include <fstream>
#include <iostream>

using brindle::bench::FrameCases;
using brindle::bench::FrameStats;

namespace {

class TableReporter : public benchmark::ConsoleReporter {
public:
    std::vector<std::pair<std::string, double>> rows;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (!r.error_occurred) rows.emplace_back(r.benchmark_name(), r.GetAdjustedCPUTime());
    }
};

} // namespace

int main(int argc, char** argv) {
    std::string jsonPath = "build/bench.json";
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<brindle::bench::FrameCase> cases = FrameCases();
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return std::tie(a.order, a.name) < std::tie(b.order, b.name); });
    std::vector<FrameStats> frames;
    bool allRan = true;
    for (const auto& c : cases) {
        frames.push_back(c.run());
        allRan = allRan && frames.back().frames > 0;
    }

    fmt::print("\n{:<44} {:>14}\n", "case", "cpu time (ns)");
    for (const auto& [name, ns] : reporter.rows) fmt::print("{:<44} {:>14.0f}\n", name, ns);

    fmt::print("\n{:<28} {:>7} {:>9} {:>9} {:>9} {:>6} {:>6} {:>9} {:>6} {:>9} {:>9}\n", "frame case", "frames",
               "median ms", "p99 ms", "worst ms", ">16.7", ">50", "RSS MiB", "draws", "bare ms", "x bare GL");
    for (const auto& s : frames)
        fmt::print("{:<28} {:>7} {:>9.3f} {:>9.3f} {:>9.3f} {:>6} {:>6} {:>9.1f} {:>6} {:>9.3f} {:>9}\n", s.name, s.frames,
                   s.medianMs, s.p99Ms, s.worstMs, s.over16ms, s.over50ms, s.residentMiB, s.drawCalls, s.bareFrameMs,
                   s.bareFrameMs > 0 ? fmt::format("{:.2f}", s.RatioToBare()) : std::string("-"));
    fmt::print("main-thread processor time per frame; \"x bare GL\" is the 99th percentile over a bare frame of the\n"
               "same draw count drawn in this run. Goals: 99th percentile under 2 ms and at most 3x bare GL.\n");

    nlohmann::json out;
    for (const auto& [name, ns] : reporter.rows) out["benchmarks"][name] = ns;
    for (const auto& s : frames)
        out["frames"][s.name] = {{"frames", s.frames}, {"median_ms", s.medianMs}, {"p99_ms", s.p99Ms},
                                 {"worst_ms", s.worstMs}, {"over_16ms", s.over16ms}, {"over_50ms", s.over50ms},
                                 {"rss_mib", s.residentMiB}, {"draw_calls", s.drawCalls}, {"bare_ms", s.bareFrameMs},
                                 {"median_build_ms", s.medianBuildMs}, {"median_draw_ms", s.medianDrawMs}};
    std::ofstream(jsonPath) << out.dump(2) << '\n';
    if (!allRan) fmt::print(stderr, "a frame case could not run (see its error above)\n");
    return allRan ? 0 : 1;
}
