/*
 * Runs a scene through a real Application and turns its frames into figures. RunFrameCase opens
 * the application, builds, waits, warms up, then puts each measured frame between FrameMeter's
 * Begin and End; Finish replays the heaviest frame and moves the samples out, and
 * FrameSamples::Stats reduces them to a FrameStats. The other path starts this same program again:
 * RunCaseInChild names the case and a result file in the child's environment, waits, and reads the
 * file back as JSON. A failure on either path gives a FrameStats with the name and 0 frames.
 */
#include "FrameRun.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace brindle::bench {

namespace {

constexpr int kCanvasWidth = 750, kCanvasHeight = 1624;

// Takes a copy because it sorts. With an even count it answers the upper of the two middle values:
// {1, 2, 3, 4} gives index 2, so 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void UseHeadlessEnvironment() {
    // The same settings as the build scripts' headless runs; overwrite=0 keeps the caller's.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Mesa reads these as the GL driver comes up, so they have to be set before an Application
    // opens. The vector width and the two rasteriser threads then do not follow the host's
    // processor, which keeps wall times closer between machines.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    setenv("LP_NATIVE_VECTOR_WIDTH", "128", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
}

FrameMeter::FrameMeter(Application& app) : m_app(app) {
    if (!app.GlRenderer()) Log::Warning("no GL back end, so no wall time to the finished frame and no bare frame");
}

namespace {
double WallMs() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
} // namespace

void FrameMeter::Begin() {
    m_wallStart = WallMs();
    m_cpuStart = ThreadCpuMs();
}

void FrameMeter::End(double ownMs) {
    // Read before the back end's Finish below, so waiting for the rasteriser does not count as
    // this thread's work.
    m_samples.cpuMs.push_back(ThreadCpuMs() - m_cpuStart - ownMs);
    // What a player waits for: the frame rasterised, on whatever threads the driver uses.
    RenderBackend* gl = m_app.GlRenderer();
    if (gl) {
        gl->Finish();
        m_samples.wallMs.push_back(WallMs() - m_wallStart - ownMs);
    }
    const RenderStats& last = m_app.LastStats();
    // The strict comparison keeps the first of equally heavy frames. The empty test lets the first
    // frame in even with 0 draw calls.
    if (last.drawCalls > m_samples.drawCalls || m_heaviest.passes.empty()) {
        m_samples.drawCalls = std::max(m_samples.drawCalls, last.drawCalls);
        m_heaviest = Renderer::Instance().Frame();
    }
    m_samples.buildMs.push_back(last.buildCpuSeconds * 1000.0);
    m_samples.drawMs.push_back(last.drawCpuSeconds * 1000.0);
}

FrameSamples FrameMeter::Finish(int bareFrames) {
    // The bare frame of the same work: that frame's own draw list handed to the same back end
    // again, without the scene, the layout or the batching that produced it.
    RenderBackend* gl = m_app.GlRenderer();
    if (gl && !m_heaviest.passes.empty()) {
        std::vector<double> bare;
        for (int i = 0; i < bareFrames; ++i) bare.push_back(RenderStats::ReplayCpuSeconds(*gl, m_heaviest) * 1000.0);
        m_samples.bareFrameMs = Median(std::move(bare));
    }
    m_heaviest = FrameData{};
    // Moving empties the sample vectors but leaves drawCalls as it was, so a meter serves one run
    // and Finish is its last call.
    return std::move(m_samples);
}

void FrameSamples::Add(const FrameSamples& other) {
    auto append = [](std::vector<double>& to, const std::vector<double>& from) { to.insert(to.end(), from.begin(), from.end()); };
    append(cpuMs, other.cpuMs);
    append(wallMs, other.wallMs);
    append(buildMs, other.buildMs);
    append(drawMs, other.drawMs);
    // Count and bare time move together: 120 calls at 2.0 ms joined by a run of 150 at 2.5 ms
    // gives 150 and 2.5. While the bare time is still 0 the other run's is taken whatever its
    // count, and the max keeps the larger count.
    if (other.drawCalls > drawCalls || bareFrameMs == 0) {
        drawCalls = std::max(drawCalls, other.drawCalls);
        bareFrameMs = other.bareFrameMs;
    }
}

FrameStats FrameSamples::Stats(const std::string& name) const {
    FrameStats stats = FrameStats::FromSamples(name, cpuMs);
    stats.drawCalls = drawCalls;
    stats.medianBuildMs = Median(buildMs);
    stats.medianDrawMs = Median(drawMs);
    stats.SetWall(wallMs);
    stats.bareFrameMs = bareFrameMs;
    return stats;
}

std::string FrameSamples::ToJson() const {
    const nlohmann::json out = {{"cpu_ms", cpuMs}, {"wall_ms", wallMs}, {"build_ms", buildMs}, {"draw_ms", drawMs},
                                {"draw_calls", drawCalls}, {"bare_ms", bareFrameMs}};
    return out.dump();
}

FrameSamples FrameSamples::FromJson(const std::string& text) {
    FrameSamples s;
    // With exceptions off, broken text parses to a discarded value, which is no object, so the
    // caller gets empty samples. A missing key falls back to its default below.
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    if (!in.is_object()) return s;
    s.cpuMs = in.value("cpu_ms", std::vector<double>{});
    s.wallMs = in.value("wall_ms", std::vector<double>{});
    s.buildMs = in.value("build_ms", std::vector<double>{});
    s.drawMs = in.value("draw_ms", std::vector<double>{});
    s.drawCalls = in.value("draw_calls", 0);
    // The default's type sets the type read: 0.0 keeps 2.7 whole, where a plain 0 would cut it to
    // 2.
    s.bareFrameMs = in.value("bare_ms", 0.0);
    return s;
}

AppSettings BenchAppSettings() {
    AppSettings settings;
    settings.title = "Brindle bench";
    settings.drawing = true;
    settings.fixedStep = true;
    settings.showWindow = false;
    // The whole design canvas, one pixel a unit: the size a player's phone draws at.
    settings.width = kCanvasWidth;
    settings.height = kCanvasHeight;
    return settings;
}

FrameStats RunFrameCase(const std::string& name, const std::function<bool()>& build,
                        const std::function<void()>& teardown, FrameRunOptions options) {
    UseHeadlessEnvironment();
    Application app(BenchAppSettings());
    FrameStats empty;
    empty.name = name;
    if (!app.Open()) return empty;
    double bareWindowMiB = 0;
    if (options.bareWindowFrames > 0) {
        for (int i = 0; i < options.bareWindowFrames; ++i) app.StepFrame();
        bareWindowMiB = ResidentMiB();
    }
    // teardown also runs after a failed build, so it must cope with a scene made only in part. It
    // is not called when the application did not open.
    if (!build()) {
        teardown();
        app.StepFrame();
        return empty;
    }
    if (options.ready) {
        // The count passes the limit only if `ready` was still false after the last allowed step.
        // With a limit of 3, a scene ready after three steps leaves stepped at 3; one that is not
        // leaves it at 4 and fails.
        int stepped = 0;
        while (!options.ready() && stepped++ < options.readyFrameLimit) app.StepFrame();
        if (stepped > options.readyFrameLimit) {
            Log::Error("{}: the scene was not ready after {} frames", name, options.readyFrameLimit);
            teardown();
            app.StepFrame();
            return empty;
        }
    }

    for (int i = 0; i < options.warmupFrames; ++i) app.StepFrame();
    FrameMeter meter(app);
    for (int i = 0; i < options.frames; ++i) {
        if (options.beforeFrame) options.beforeFrame();
        meter.Begin();
        app.StepFrame();
        meter.End(options.caseOwnMs ? options.caseOwnMs() : 0.0);
        if (options.finished && options.finished()) break;
    }
    // Finish drops the kept draw list before Stats reads the resident memory, and both come before
    // teardown, so that figure still covers the scene.
    FrameStats stats = meter.Finish(options.bareFrames).Stats(name);   // its textures go before the scene
    stats.bareWindowMiB = bareWindowMiB;
    teardown();
    app.StepFrame();   // lets deferred destruction finish inside the application's frame
    return stats;
}

namespace {
constexpr const char* kOnlyCase = "BRINDLE_BENCH_ONLY";
constexpr const char* kChildOut = "BRINDLE_BENCH_OUT";
} // namespace

bool InChildCase() { return std::getenv(kOnlyCase) != nullptr; }

// The name is left out, since the reader gets it from its caller. A key changed here must change
// in FrameStatsFromJson too, or the figure quietly reads as 0 there.
std::string FrameStatsToJson(const FrameStats& s) {
    const nlohmann::json out = {{"frames", s.frames}, {"median_ms", s.medianMs}, {"p99_ms", s.p99Ms}, {"worst_ms", s.worstMs},
                                {"over_16ms", s.over16ms}, {"over_50ms", s.over50ms}, {"rss_mib", s.residentMiB},
                                {"bare_window_mib", s.bareWindowMiB}, {"draw_calls", s.drawCalls}, {"bare_ms", s.bareFrameMs},
                                {"median_build_ms", s.medianBuildMs}, {"median_draw_ms", s.medianDrawMs}, {"wall_median_ms", s.wallMedianMs},
                                {"wall_p99_ms", s.wallP99Ms}, {"fps", s.framesPerSecond}};
    return out.dump();
}

FrameStats FrameStatsFromJson(const std::string& name, const std::string& text) {
    FrameStats s;
    s.name = name;
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    if (!in.is_object()) return s;
    s.frames = in.value("frames", size_t{0});
    s.medianMs = in.value("median_ms", 0.0);
    s.p99Ms = in.value("p99_ms", 0.0);
    s.worstMs = in.value("worst_ms", 0.0);
    s.over16ms = in.value("over_16ms", 0);
    s.over50ms = in.value("over_50ms", 0);
    s.residentMiB = in.value("rss_mib", 0.0);
    s.bareWindowMiB = in.value("bare_window_mib", 0.0);
    s.drawCalls = in.value("draw_calls", 0);
    s.bareFrameMs = in.value("bare_ms", 0.0);
    s.medianBuildMs = in.value("median_build_ms", 0.0);
    s.medianDrawMs = in.value("median_draw_ms", 0.0);
    s.wallMedianMs = in.value("wall_median_ms", 0.0);
    s.wallP99Ms = in.value("wall_p99_ms", 0.0);
    s.framesPerSecond = in.value("fps", 0.0);
    return s;
}

bool RunChild(const std::string& name, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    env.push_back(std::string(kOnlyCase) + "=" + name);
    std::vector<char*> envp;
    // Pointers are taken only once env is complete, as a later push_back could move the strings
    // and leave them dangling.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Matches no benchmark name, so the child skips the Google Benchmark cases.
    std::string noBenchmarks = "--benchmark_filter=^$";
    char* argv[] = {self.data(), noBenchmarks.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        Log::Error("{}: could not start the bench again for this case", name);
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal counts as failed too. The log shows the raw wait status, so exit
    // code 1 appears as 256.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    Log::Error("{}: the case's own run failed (status {})", name, status);
    return false;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

FrameStats RunCaseInChild(const std::string& name) {
    FrameStats empty;
    empty.name = name;
    TempFolder folder;
    const std::string out = folder.Path() + "/stats.json";
    if (!RunChild(name, {std::string(kChildOut) + "=" + out})) return empty;
    const std::string text = ReadWhole(out);
    if (text.empty()) {
        Log::Error("{}: the case's own run handed back no figures", name);
        return empty;
    }
    return FrameStatsFromJson(name, text);
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brindle-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place; if it fails the path stays empty and the destructor
    // removes nothing.
    if (::mkdtemp(pattern.data())) m_path = pattern;
}

TempFolder::~TempFolder() {
    if (m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace brindle::bench
