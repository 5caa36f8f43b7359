// Runs the Google Benchmark cases, then every frame case, and prints one table; the same
// figures go to build/bench.json for comparison between runs.
#include "FrameStats.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

    std::vector<FrameStats> frames;
    for (const auto& c : FrameCases()) frames.push_back(c.run());

    fmt::print("\n{:<44} {:>14}\n", "case", "cpu time (ns)");
    for (const auto& [name, ns] : reporter.rows) fmt::print("{:<44} {:>14.0f}\n", name, ns);

    fmt::print("\n{:<28} {:>7} {:>9} {:>9} {:>9} {:>6} {:>6} {:>9} {:>9}\n", "frame case", "frames", "median ms",
               "p99 ms", "worst ms", ">16.7", ">50", "RSS MiB", "x bare GL");
    for (const auto& s : frames)
        fmt::print("{:<28} {:>7} {:>9.3f} {:>9.3f} {:>9.3f} {:>6} {:>6} {:>9.1f} {:>9}\n", s.name, s.frames, s.medianMs,
                   s.p99Ms, s.worstMs, s.over16ms, s.over50ms, s.residentMiB,
                   s.bareFrameMs > 0 ? fmt::format("{:.2f}", s.RatioToBare()) : std::string("-"));

    nlohmann::json out;
    for (const auto& [name, ns] : reporter.rows) out["benchmarks"][name] = ns;
    for (const auto& s : frames)
        out["frames"][s.name] = {{"frames", s.frames}, {"median_ms", s.medianMs}, {"p99_ms", s.p99Ms},
                                 {"worst_ms", s.worstMs}, {"over_16ms", s.over16ms}, {"over_50ms", s.over50ms},
                                 {"rss_mib", s.residentMiB}, {"bare_ms", s.bareFrameMs}};
    std::ofstream(jsonPath) << out.dump(2) << '\n';
    return 0;
}
