// The cost of saving: a player earning coins several times a second, with the user save written
// (0.3 s after the last change) and uploaded to a local game server, which this case starts on a
// temporary folder. Frames that write and upload the save are told apart from the others, and
// their 99th percentile is given as a ratio to the other frames' (main-thread processor time, as
// every frame case; the store's commit waits on the disk outside it).
#include "FrameRun.h"
#include "FrameStats.h"

#include "game/playerdata/BaseURL.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

extern char** environ;

namespace brindle::bench {

namespace {

constexpr int kFrames = 1200;
constexpr int kGrantEveryFrames = 25;   // a coin every 0.42 s: each grant's save is written on its own
constexpr int kCoinItem = 3;

// brindle-server on a folder of its own, for as long as the case runs.
class LocalServer {
public:
    explicit LocalServer(const std::string& folder) {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        const std::string binary = (error ? std::filesystem::path("build/release/bin") : self.parent_path()) / "brindle-server";
        const std::string data = folder + "/server";
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {binary, "--port", "0", "--data-dir", data, "--quiet"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            m_pid = -1;
            ::close(out[0]);
            return;
        }
        std::string pending;
        for (int tries = 0; tries < 100 && m_url.empty(); ++tries) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<size_t>(n));
            if (const size_t at = pending.find("listening "); at != std::string::npos) {
                const size_t end = pending.find('\n', at);
                if (end != std::string::npos) m_url = pending.substr(at + 10, end - at - 10);
            }
        }
        ::close(out[0]);
    }
    ~LocalServer() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    const std::string& Url() const { return m_url; }

private:
    pid_t m_pid = -1;
    std::string m_url;
};

void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

double Percentile99(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<size_t>(samples.size() * 0.99))];
}

FrameStats RunSaveCase() {
    FrameStats none;
    none.name = "save-upload";
    TempFolder folder;
    LocalServer server(folder.Path());
    if (server.Url().empty()) {
        Log::Error("save-upload: the local game server did not start");
        return none;
    }
    DataFolder::SetPath(folder.Path() + "/data");
    if (!KeyValueStore::Instance().Open(folder.Path() + "/settings.db")) return none;
    KeyValueStore::Attach();
    Http::Attach();
    Http::SetOffline(false);
    RequestManager::Attach();
    ProxyManager::Attach();
    BaseURL::SetAddresses(server.Url(), server.Url());
    const std::string items = "Coins|3|Coins|0|Coins|0|1|0|1|3|0|icon_coin|icon_coin|\n";
    DataTables::Main().LoadDataTable("Item", "Item.txt", {reinterpret_cast<const std::uint8_t*>(items.data()), items.size()});

    bool activated = false;
    RequestManager::Active(server.Url(), "bench-device", "bench", "English", "GooglePlay", "", "", "",
                           [&](const ReqActive&) { activated = true; }, [&](int, int64_t) { activated = true; });
    for (int i = 0; i < 600 && !activated; ++i) {
        Http::WaitForTransfers(0.01);
        Frame();
    }
    ProxyManager::Instance().RegisterProxy(std::make_unique<UserProxy>());
    UserProxy& user = *ProxyManager::userProxy();

    // Each grant logs its analytics record; the case's table is what matters here.
    Log::SetMinimumLevel(LogLevel::Warning);
    std::vector<double> saving, others, all, savingWall, othersWall;
    for (int i = 0; i < kFrames; ++i) {
        if (i % kGrantEveryFrames == 0) user.AddItem(kCoinItem, 1, true, "bench");
        const bool waiting = user.HasPendingSave();
        const auto wallStart = std::chrono::steady_clock::now();
        const double start = ThreadCpuMs();
        Frame();
        const double ms = ThreadCpuMs() - start;
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        // The frame whose wait ran out wrote the save and sent its upload.
        const bool wrote = waiting && !user.HasPendingSave();
        (wrote ? saving : others).push_back(ms);
        (wrote ? savingWall : othersWall).push_back(wallMs);
        all.push_back(ms);
        Http::WaitForTransfers(0.002);
    }
    Log::SetMinimumLevel(LogLevel::Info);
    Http::WaitForTransfers(2.0);
    ProxyManager::Instance().ClearForTests();
    KeyValueStore::Instance().Close();

    FrameStats stats = FrameStats::FromSamples("save-upload", all);
    const double savingP99 = Percentile99(saving), othersP99 = Percentile99(others);
    const double savingWallP99 = Percentile99(savingWall), othersWallP99 = Percentile99(othersWall);
    fmt::print("save-upload: {} frames wrote and uploaded the user save, {} did not. 99th percentile, processor time: "
               "{:.3f} ms against {:.3f} ms ({:.2f} x); wall time with the commit's disk wait: {:.3f} ms against {:.3f} ms "
               "({:.2f} x)\n",
               saving.size(), others.size(), savingP99, othersP99, othersP99 > 0 ? savingP99 / othersP99 : 0.0,
               savingWallP99, othersWallP99, othersWallP99 > 0 ? savingWallP99 / othersWallP99 : 0.0);
    return stats;
}

const RegisterFrameCase kSaveCase("save-upload", &RunSaveCase, 30);

} // namespace

} // namespace brindle::bench
