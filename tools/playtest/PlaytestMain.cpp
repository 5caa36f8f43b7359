// playtest: starts the game and plays a script through it, headless unless --window. Prints
// "PASS SCRIPT" and exits 0, or "FILE:LINE: message" and exits 1.
#include "Fixture.h"
#include "GameProcess.h"
#include "PaidOnce.h"
#include "SaveWatch.h"
#include "ScriptRunner.h"
#include "ServerProcess.h"

#include "engine/drive/DriveScript.h"
#include "framework/Language.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using namespace brindle;

namespace {

// The text of `-` is drained from standard input in one go and cannot be read a second time, so
// ReadHeader finds no header for such a script. Parse is handed "-" where a file name would stand,
// and the working folder as a third argument.
std::vector<ScriptLine> ReadScript(const std::string& script) {
    if (script != "-") return DriveScript::Load(script);
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    return DriveScript::Parse(text, "-", fs::current_path().string());
}

// On Linux /proc/self/exe links to the running program, so a driver at /work/bin/playtest yields
// /work/bin. When the link can't be read, the fallback is a path relative to the working folder,
// which then has to be the top of the source tree.
fs::path FolderOfUs() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("build/release/bin") : self.parent_path();
}

std::string GameNextToUs() { return (FolderOfUs() / "brindle").string(); }

// The script's header: its first lines that begin with "#!". "#! game ARGS" hands arguments to
// the game; "#! server" asks for a game server of the script's own; "#! server-clock calendar"
// keeps that server's clock on the device calendar; "#! from NAME" starts the run on a copy of
// fixture NAME.
struct ScriptHeader {
    std::vector<std::string> gameArguments;
    bool server = false;
    std::string serverContent;   // "#! server DIR": the content folder the server offers
    std::string from;            // "#! from NAME"
    bool serverCalendar = false; // "#! server-clock calendar"
};

// Reading stops at the first line that does not start with "#!", so a blank line or an ordinary
// comment ends the header and a "#!" line below it has no effect. Arguments of several `game`
// lines add up in order, while a later `from` replaces an earlier one. For "#! server content/b"
// the first word picks the kind and the second becomes serverContent; a bare "#! server" leaves
// that empty.
ScriptHeader ReadHeader(const std::string& script) {
    ScriptHeader header;
    if (script == "-") return header;
    std::ifstream file(script);
    for (std::string line; std::getline(file, line) && line.rfind("#!", 0) == 0;) {
        std::istringstream words(line.substr(2));
        std::string kind;
        words >> kind;
        if (kind == "server") {
            header.server = true;
            words >> header.serverContent;
        }
        if (kind == "game")
            for (std::string word; words >> word;) header.gameArguments.push_back(word);
        if (kind == "from") words >> header.from;
        if (kind == "server-clock") {
            std::string mode;
            words >> mode;
            // Only the exact word "calendar" turns this on. It starts no server by itself: main
            // also asks for header.server before it lets the clock follow.
            header.serverCalendar = mode == "calendar";
        }
    }
    return header;
}

// The item ids the script grants (`grant ID N`), which the save check follows.
std::set<int> GrantedItems(const std::vector<ScriptLine>& lines) {
    std::set<int> items;
    for (const ScriptLine& line : lines)
        if (line.words.size() >= 2 && line.words[0].text == "grant")
            if (const auto id = DriveScript::ParseInteger(line.words[1].text)) items.insert(static_cast<int>(*id));
    return items;
}

// Matches the two-word form alone, `expect saves` or `expect paid-once`. main sets up the matching
// check only when this is true, and the runner gets a null pointer otherwise.
bool Expects(const std::vector<ScriptLine>& lines, std::string_view what) {
    for (const ScriptLine& line : lines)
        if (line.words.size() == 2 && line.words[0].text == "expect" && line.words[1].text == what) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays a script through the game"};
    std::string script, out, game = GameNextToUs(), dataDir, lang, size, aspect, deviceId;
    uint64_t seed = 1;
    bool offline = false, window = false, look = false;
    cli.add_option("script", script, "Script file, or - for standard input")->required();
    cli.add_option("--out", out, "Folder for shots, logs and the monkey's scripts (default build/play/NAME)");
    cli.add_option("--game", game, "The game program")->capture_default_str();
    cli.add_option("--data-dir", dataDir, "The game's data folder (default OUT/data, emptied first)");
    cli.add_option("--seed", seed, "Seed of the game's random streams and of the driver's own draws");
    cli.add_flag("--offline", offline, "Start the game offline");
    cli.add_option("--lang", lang, "Language of the game");
    cli.add_option("--size", size, "Screen size WxH");
    cli.add_option("--aspect", aspect, "Screen aspect")->check(CLI::IsMember({"9:16", "9:21"}));
    cli.add_option("--device-id", deviceId, "Device id");
    cli.add_flag("--window", window, "Open a window instead of playing headless");
    cli.add_flag("--look", look, "Look at every shot by machine: its findings go to OUT/NAME.look beside it");
    std::vector<std::string> gameArgs;
    cli.add_option("--game-arg", gameArgs, "An argument handed on to the game, e.g. --game-arg=--engine-demo");
    std::string fixtures = "tests/saves";
    bool writeFixtures = false;
    cli.add_option("--fixtures", fixtures, "The folder of start points (`fixture NAME`, `#! from NAME`)")->capture_default_str();
    cli.add_flag("--write-fixtures", writeFixtures, "`fixture NAME` writes the start point instead of comparing with it");
    // The macro returns from main by itself on a bad option or on --help, with the exit code CLI11
    // chooses.
    CLI11_PARSE(cli, argc, argv);
    // The game would refuse it too, but only after the driver had made its folders.
    if (!lang.empty() && !ParseCommandLineLanguage(lang)) {
        std::fprintf(stderr, "--lang: unknown language '%s'; use one of: %s\n", lang.c_str(), KnownLanguageNames().c_str());
        return 2;
    }

    // The script is read before any folder is made or emptied, so one that fails to parse leaves
    // the last run's output as it was.
    std::vector<ScriptLine> lines;
    try {
        lines = ReadScript(script);
    } catch (const DriveError& e) {
        std::printf("%s\n", e.what());
        return 1;
    }

    // Only the stem of the script's name counts: tests/play/login.txt plays in build/play/login,
    // and standard input in build/play/stdin. Scripts with the same stem in different folders
    // share one output folder.
    if (out.empty()) out = (fs::path("build/play") / fs::path(script == "-" ? "stdin" : script).stem()).string();
    std::error_code error;
    fs::create_directories(out, error);
    // Only the default folder is emptied. One named with --data-dir is left alone here, so a run
    // can go on from the saves it already holds.
    if (dataDir.empty()) {
        // A fresh data folder each run, so the same script gives the same game.
        dataDir = (fs::path(out) / "data").string();
        fs::remove_all(dataDir, error);
    }

    GameLaunch launch{game, {"--data-dir", dataDir, "--out", out, "--seed", std::to_string(seed)}, window};
    // An option left empty is not handed on at all, so the game falls back to its own default
    // instead of getting an empty value.
    auto pass = [&](const char* option, const std::string& value) {
        if (!value.empty()) launch.arguments.insert(launch.arguments.end(), {option, value});
    };
    pass("--lang", lang);
    pass("--size", size);
    pass("--aspect", aspect);
    pass("--device-id", deviceId);
    if (offline) launch.arguments.push_back("--offline");
    if (window) launch.arguments.push_back("--window");
    // The order on the game's command line is the driver's own options, then each --game-arg, then
    // the script header's arguments.
    launch.arguments.insert(launch.arguments.end(), gameArgs.begin(), gameArgs.end());
    const ScriptHeader header = ReadHeader(script);
    launch.arguments.insert(launch.arguments.end(), header.gameArguments.begin(), header.gameArguments.end());

    // A start point: the fixture's data folder and server state, its calendar, zone and clock.
    const std::string serverData = (fs::path(out) / "server").string();
    FixtureState from;
    if (!header.from.empty()) {
        const std::string why = Fixture::ValidName(header.from)
                                    ? Fixture::Load(Fixture::Folder(fixtures, header.from), dataDir, header.server ? serverData : "", from)
                                    : "#! from needs a fixture name";
        if (!why.empty()) {
            std::printf("%s:1: %s\n", script.c_str(), why.c_str());
            return 1;
        }
    }

    // A server of the script's own, on a fresh folder (or the fixture's copy), for as long as the driver runs.
    ServerProcess server;
    if (header.server) {
        // With a fixture, Fixture::Load was given this folder to fill, so emptying it here would
        // throw the start point's server state away.
        if (header.from.empty()) fs::remove_all(serverData, error);
        fs::create_directories(serverData, error);
        if (std::string why = server.Start((FolderOfUs() / "brindle-server").string(), serverData,
                                           (fs::path(out) / "server.log").string(), 10'000, header.serverContent,
                                           static_cast<unsigned>(seed));
            !why.empty()) {
            std::printf("%s:1: %s\n", script.c_str(), why.c_str());
            return 1;
        }
        // The address is asked for after Start succeeded, and it must join the arguments before
        // GameProcess is built from the launch below.
        launch.arguments.insert(launch.arguments.end(), {"--server", server.Url()});
        if (from.serverClockSeconds != 0)
            if (std::string why = server.SetSwitches("{\"clock\": " + std::to_string(from.serverClockSeconds) + "}"); !why.empty()) {
                std::printf("%s:1: %s\n", script.c_str(), why.c_str());
                return 1;
            }
    }

    RunnerOptions options;
    options.outFolder = out;
    options.seed = seed;
    // Stays unset without a "#! server" line. CheckProcessCommand tests this pointer to turn down
    // `server` commands in such a script.
    if (header.server) options.server = &server;
    options.serverFollowsCalendar = header.server && header.serverCalendar;
    options.dataDir = dataDir;
    options.serverDir = header.server ? serverData : "";
    options.fixturesRoot = fixtures;
    options.writeFixtures = writeFixtures;
    options.script = script;
    options.startCalendarMs = from.calendarMs;
    options.startZone = from.zone;
    options.startServerClock = from.serverClockSeconds;
    options.lookAtShots = look;
    // Both checks live in main and the runner only borrows them by pointer, so they must be
    // declared before the runner to outlive it.
    std::optional<SaveWatch> saves;
    std::optional<PaidOnce> paidOnce;
    if (Expects(lines, "paid-once")) {
        // The sandbox's ledger lies beside the data folder, where the game keeps it.
        paidOnce.emplace((fs::path(dataDir) / "settings.db").string(),
                         (fs::absolute(dataDir).parent_path() / "billing" / "billing-sandbox.json").string());
        options.paidOnce = &*paidOnce;
    }
    if (Expects(lines, "saves")) {
        const std::string commits = (fs::path(out) / "commits.log").string();
        // SaveWatch opens this log for appending, so without the removal the counts of an earlier
        // run would stand above those of this one.
        fs::remove(commits, error);
        saves.emplace((fs::path(dataDir) / "settings.db").string(), commits, GrantedItems(lines));
        options.saves = &*saves;
    }

    GameProcess process(launch);
    ScriptRunner runner(process, options);
    // Run returns an empty text on success, else a message that already carries its file and line,
    // so it is printed as it is.
    const std::string failure = runner.Run(lines);
    if (!failure.empty()) {
        std::printf("%s\n", failure.c_str());
        return 1;
    }
    std::printf("PASS %s\n", script.c_str());
    return 0;
}
