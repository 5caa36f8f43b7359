// A recorded game as the benchmark: the journey's own first five chapters from a fresh first
// start to the first makeover reveal (the first start's story part, the merge lesson and the
// merge board's orders, the way into a level from home and the levels won there, the makeover
// tasks bought with their coins and put on, and the finished look revealed), replayed line by
// line through the playtest language on the real game, drawing on at the full canvas, and every
// frame the replay steps timed. Each chapter runs as the journey runs it: a start of the game of
// its own (a child of the bench) on the data folder and the server folder the chapter before
// left, its own game server on that folder, guides on, the server's clock on the calendar the
// chapters hand on. The chapters' frames are put together into one row.
#include "FrameRun.h"
#include "ServerProcess.h"

#include "device/billing/SandboxBilling.h"
#include "device/drive/DeviceSwitches.h"
#include "device/signin/SandboxSignIn.h"
#include "game/competitions/MatchDrive.h"
#include "game/competitions/discover/DiscoverDrive.h"
#include "game/core/boot/GameBoot.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/debug/DebugDrive.h"
#include "game/home/tutorial/TutorialDrive.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/NpcDressDrive.h"
#include "game/liveops/TasksDrive.h"
#include "game/liveops/rewards/RewardsDrive.h"
#include "game/match3/boosters/BoosterDrive.h"
#include "game/match3/flow/PuzzleScene.h"
#include "game/match3/flow/PuzzleSolver.h"
#include "game/match3/modes/pvp/KnockoutDrive.h"
#include "game/merge/screen/MergeDrive.h"
#include "game/merge/screen/MergeSolver.h"
#include "game/minigames/endless/EndlessSolver.h"
#include "game/minigames/flip/FlipSolver.h"
#include "game/playerdata/BaseURL.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/services/ServicesDrive.h"
#include "game/store/SandboxPriceList.h"
#include "game/store/StoreDriveCommands.h"
#include "game/story/StoryDrive.h"
#include "game/ui/UIDriveCommands.h"

#include "engine/app/Application.h"
#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/drive/AppFrameHost.h"
#include "engine/drive/DriveEngineHooks.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveScript.h"
#include "engine/drive/DriveServer.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace brindle::bench {

namespace {

constexpr const char* kCase = "journey-segment";
// Up to the first reveal, at the end of chapter 5.
constexpr int kFirstChapter = 1, kLastChapter = 5;
constexpr const char* kChapterScript = "tests/play/long/journey-{}.play";
constexpr uint64_t kSeed = 1;
// The calendar a first start is played on, the playtest driver's own.
constexpr int64_t kStartCalendarMs = 1'767'603'600'000;
constexpr int kServerStartMs = 10'000;

// What a chapter's run hands to the next, and to the bench.
constexpr const char* kChapterEnv = "BRINDLE_BENCH_CHAPTER";
constexpr const char* kCalendarEnv = "BRINDLE_BENCH_CALENDAR";
constexpr const char* kFolderEnv = "BRINDLE_BENCH_FOLDER";
constexpr const char* kOutEnv = "BRINDLE_BENCH_CHAPTER_OUT";

std::string ServerBinary() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::path("build/release/bin") : self.parent_path()) / "brindle-server").string();
}

// Every play-script word the game's layers add, as the game's program registers them for a
// scripted run.
void RegisterDriveWords() {
    DriveRegistry& registry = DriveRegistry::Instance();
    DriveEngineHooks::Install();
    RegisterServicesDriveForms(registry);
    UIDriveCommands::Register(registry);
    RegisterRewardsDrive(registry);
    RegisterStoryDrive(registry);
    RegisterMatchDrive(registry);
    RegisterTasksDrive(registry);
    RegisterNpcDressDrive(registry);
    RegisterDiscoverDrive(registry);
    DeviceSwitches::RegisterDriveCommand(registry);
    StoreDriveCommands::Register(registry);
    PuzzleScene::RegisterDrive(registry);
    PuzzleSolver::RegisterDrive(registry);
    FlipSolver::RegisterDrive(registry);
    EndlessSolver::RegisterDrive(registry);
    MergeSolver::RegisterDrive(registry);
    RegisterKnockoutDrive(registry);
    RegisterBoosterDrive(registry);
    RegisterTutorialDrive(registry);
    RegisterMergeDrive(registry);
    RegisterDebugDrive(registry);
}

// The driver's frames, each one timed.
class MeteredHost final : public FrameHost {
public:
    MeteredHost(Application& app, FrameMeter& meter) : m_host(app), m_meter(meter) {}
    void StepFrame(float seconds, const std::function<void()>& feed) override {
        m_meter.Begin();
        m_host.StepFrame(seconds, feed);
        m_meter.End();
    }
    std::string Shot(const std::string& path) override { return m_host.Shot(path); }
    Vec2 ScreenSize() const override { return m_host.ScreenSize(); }
    void Quit() override { m_host.Quit(); }

private:
    AppFrameHost m_host;
    FrameMeter& m_meter;
};

// The lines the driver runs in the game; the others belong to the playtest process (a start
// point kept, the saves checked), which a replay has no use for.
bool GameLine(const ScriptLine& line) {
    if (line.words.empty()) return false;
    const std::string& verb = line.words.front().text;
    if (verb == "fixture") return false;
    if (verb == "expect" && line.words.size() == 2 && (line.words[1].text == "saves" || line.words[1].text == "paid-once")) return false;
    return true;
}

// One chapter in this process: the game set up as its program sets it up for a scripted run,
// the chapter's lines run, and the frames and the calendar reached written to `out`.
bool PlayChapter(int chapter, int64_t calendarMs, const std::string& folder, const std::string& out) {
    const std::string script = fmt::format(fmt::runtime(kChapterScript), chapter);
    std::vector<ScriptLine> lines;
    try {
        lines = DriveScript::Load(script);
    } catch (const DriveError& e) {
        Log::Error("{}: {}", kCase, e.what());
        return false;
    }
    ServerProcess server;
    if (std::string why = server.Start(ServerBinary(), folder + "/server", fmt::format("{}/server-{}.log", folder, chapter),
                                       kServerStartMs, {}, static_cast<unsigned>(kSeed));
        !why.empty()) {
        Log::Error("{}: the game server did not start: {}", kCase, why);
        return false;
    }
    auto pinServerClock = [&server] {
        return server.SetSwitches(fmt::format("{{\"calendar\": {}}}", Clock::Instance().UtcMilliseconds()));
    };

    UseHeadlessEnvironment();
    Random::SetSeed(kSeed);
    DataFolder::SetPath(folder + "/data");
    KeyValueStore::Attach();
    WorkerPool::Attach();
    Http::Attach();
    Http::SetOffline(false);
    TutorialManager::guidesOff = false;   // the journey's header asks for the guides
    RequestManager::Attach();
    ProxyManager::Attach();
    SandboxSignIn::Attach();
    BaseURL::SetAddresses(server.Url(), server.Url());
    ProcedureLaunch::PackStore() = "";
    ResUpdateManager::SetUpdatable(false);
    auto billing = std::make_unique<SandboxBilling>();
    billing->SetPriceSource(&SandboxPriceList::Find);
    billing->SetShowSheet(true);
    BillingService::Install(std::move(billing));

    bool played = true;
    {
        Application app(BenchAppSettings());
        RegisterDriveWords();
        if (!app.Open()) {
            Log::Error("{}: the application did not open", kCase);
            BillingService::Install(nullptr);
            return false;
        }
        FrameMeter meter(app);
        MeteredHost host(app, meter);
        DriveServer driver(host, folder + "/shots");
        Clock::Instance().SetUtcMilliseconds(calendarMs);
        if (std::string why = pinServerClock(); !why.empty()) {
            Log::Error("{}: the server's clock was not set: {}", kCase, why);
            played = false;
        }
        PuzzleScene::Register();
        GameBoot::Start([&app] { app.RequestQuit(); });
        for (size_t i = 0; played && i < lines.size(); ++i) {
            if (!GameLine(lines[i])) continue;
            std::string why = driver.Run(lines[i].text);
            if (why.empty()) why = pinServerClock();
            if (!why.empty()) {
                Log::Error("{}: {}: {}", kCase, lines[i].Where(), why);
                played = false;
            }
        }
        const FrameSamples samples = meter.Finish(FrameRunOptions{}.bareFrames);
        const nlohmann::json result = {{"samples", nlohmann::json::parse(samples.ToJson())},
                                       {"calendar_ms", Clock::Instance().UtcMilliseconds()},
                                       {"rss_mib", ResidentMiB()}};
        std::ofstream(out) << result.dump();
        // The chapter ends as a start point is kept: the game quits cleanly, its stores written.
        host.Quit();
    }
    BillingService::Install(nullptr);
    return played && Log::UnexpectedErrorCount() == 0;
}

std::optional<int64_t> EnvInteger(const char* name) {
    const char* text = std::getenv(name);
    if (!text) return std::nullopt;
    int64_t value = 0;
    const std::string_view view(text);
    if (std::from_chars(view.data(), view.data() + view.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

// In a chapter's own process: the chapter the bench asked for.
FrameStats RunChapterHere() {
    const auto chapter = EnvInteger(kChapterEnv);
    const auto calendar = EnvInteger(kCalendarEnv);
    const char* folder = std::getenv(kFolderEnv);
    const char* out = std::getenv(kOutEnv);
    if (!chapter || !calendar || !folder || !out) {
        Log::Error("{}: started without its chapter, calendar, folder or output", kCase);
        return FrameStats{kCase};
    }
    if (!PlayChapter(static_cast<int>(*chapter), *calendar, folder, out)) return FrameStats{kCase};
    FrameStats ran{kCase};
    ran.frames = 1;   // the figures went to the output file
    return ran;
}

// In the bench: the chapters one after another, each in a process of its own over what the last
// one left, and their frames put together.
FrameStats RunChapters() {
    TempFolder folder;
    std::error_code error;
    std::filesystem::create_directories(folder.Path() + "/data", error);
    std::filesystem::create_directories(folder.Path() + "/server", error);
    std::filesystem::create_directories(folder.Path() + "/shots", error);
    FrameSamples all;
    int64_t calendarMs = kStartCalendarMs;
    double residentMiB = 0;
    for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
        const std::string out = fmt::format("{}/chapter-{}.json", folder.Path(), chapter);
        const bool ran = RunChild(kCase, {fmt::format("{}={}", kChapterEnv, chapter), fmt::format("{}={}", kCalendarEnv, calendarMs),
                                          fmt::format("{}={}", kFolderEnv, folder.Path()), fmt::format("{}={}", kOutEnv, out)});
        const nlohmann::json result = nlohmann::json::parse(ReadWhole(out), nullptr, false);
        if (!ran || !result.is_object() || !result.contains("samples")) {
            Log::Error("{}: chapter {} did not play to its end", kCase, chapter);
            return FrameStats{kCase};
        }
        const FrameSamples samples = FrameSamples::FromJson(result["samples"].dump());
        fmt::print("{}: chapter {}, {} frames\n", kCase, chapter, samples.cpuMs.size());
        all.Add(samples);
        calendarMs = result.value("calendar_ms", calendarMs);
        residentMiB = std::max(residentMiB, result.value("rss_mib", 0.0));
    }
    FrameStats stats = all.Stats(kCase);
    stats.residentMiB = residentMiB;
    return stats;
}

FrameStats RunJourneySegment() { return InChildCase() ? RunChapterHere() : RunChapters(); }

const RegisterFrameCase kJourneySegment{kCase, &RunJourneySegment, 14};

} // namespace

} // namespace brindle::bench
