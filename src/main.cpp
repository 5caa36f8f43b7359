// Puts the layers together and runs the game.
#include "engine/core/Log.h"
#include "engine/drive/DriveAgent.h"
#include "engine/drive/HeadlessFrameHost.h"
#include "engine/random/Random.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// The design canvas is 750 wide; the named aspects keep that width.
constexpr float kCanvasWidth = 750.f;
constexpr float kCanvasHeight = 1624.f;

struct GameOptions {
    std::string dataDir, outDir = ".", lang, deviceId, size, aspect;
    uint64_t seed = 1;
    bool offline = false, window = false, headless = false;
    int driveFd = -1;
};

brindle::Vec2 ScreenSize(const GameOptions& o) {
    if (!o.size.empty()) {
        const size_t x = o.size.find('x');
        return {std::stof(o.size.substr(0, x)), std::stof(o.size.substr(x + 1))};
    }
    if (o.aspect == "9:16") return {kCanvasWidth, 1334.f};
    if (o.aspect == "9:21") return {kCanvasWidth, 1750.f};
    return {kCanvasWidth, kCanvasHeight};
}

} // namespace

int main(int argc, char** argv) {
    using namespace brindle;
    CLI::App cli{"Brindle"};
    GameOptions o;
    cli.add_option("--data-dir", o.dataDir, "Folder for saves, settings and logs");
    cli.add_option("--out", o.outDir, "Folder for screenshots of a scripted run");
    cli.add_option("--seed", o.seed, "Seed of every random stream");
    cli.add_flag("--offline", o.offline, "Play without the network");
    cli.add_option("--lang", o.lang, "Language of the texts");
    cli.add_option("--size", o.size, "Screen size WxH in pixels")->check([](const std::string& s) {
        const size_t x = s.find('x');
        const bool ok = x != std::string::npos && x > 0 && x + 1 < s.size() &&
                        s.find_first_not_of("0123456789x") == std::string::npos && s.find('x', x + 1) == std::string::npos;
        return ok ? std::string() : std::string("expected WxH, e.g. 750x1624");
    });
    cli.add_option("--aspect", o.aspect, "Screen aspect")->check(CLI::IsMember({"9:16", "9:21"}));
    cli.add_option("--device-id", o.deviceId, "Device id instead of the stored one");
    cli.add_flag("--window", o.window, "Open a window");
    cli.add_flag("--headless", o.headless, "No window; drawing only for screenshots");
    cli.add_option("--drive-fd", o.driveFd, "Socket of the playtest driver");
    CLI11_PARSE(cli, argc, argv);

    Random::SetSeed(o.seed);
    if (!o.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(o.dataDir, error);
        std::filesystem::permissions(o.dataDir, std::filesystem::perms::owner_all, error);
        Log::OpenFile(o.dataDir);
    }
    // PENDING(engine/app): open the window (or the offscreen one) with these options and run the
    // main loop; language, device id and offline mode go to their services from there.
    HeadlessFrameHost host(ScreenSize(o));
    // A scripted run hears every log line from the very start.
    std::optional<DriveAgent> agent;
    if (o.driveFd >= 0) agent.emplace(host, o.outDir);
    Log::Info("Brindle starting");
    return agent ? agent->Serve(o.driveFd) : 0;
}
