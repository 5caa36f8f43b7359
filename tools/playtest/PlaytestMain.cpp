// playtest: starts the game and plays a script through it, headless unless --window. Prints
// "PASS SCRIPT" and exits 0, or "FILE:LINE: message" and exits 1.
#include "GameProcess.h"
#include "ScriptRunner.h"

#include "engine/drive/DriveScript.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iostream>
#include <iterator>

namespace fs = std::filesystem;
using namespace brindle;

namespace {

std::vector<ScriptLine> ReadScript(const std::string& script) {
    if (script != "-") return DriveScript::Load(script);
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    return DriveScript::Parse(text, "-", fs::current_path().string());
}

std::string GameNextToUs() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (error ? fs::path("build/release/bin") : self.parent_path()).append("brindle").string();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays a script through the game"};
    std::string script, out, game = GameNextToUs(), dataDir, lang, size, aspect, deviceId;
    uint64_t seed = 1;
    bool offline = false, window = false;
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
    std::vector<std::string> gameArgs;
    cli.add_option("--game-arg", gameArgs, "An argument handed on to the game, e.g. --game-arg=--engine-demo");
    CLI11_PARSE(cli, argc, argv);

    std::vector<ScriptLine> lines;
    try {
        lines = ReadScript(script);
    } catch (const DriveError& e) {
        std::printf("%s\n", e.what());
        return 1;
    }

    if (out.empty()) out = (fs::path("build/play") / fs::path(script == "-" ? "stdin" : script).stem()).string();
    std::error_code error;
    fs::create_directories(out, error);
    if (dataDir.empty()) {
        // A fresh data folder each run, so the same script gives the same game.
        dataDir = (fs::path(out) / "data").string();
        fs::remove_all(dataDir, error);
    }

    GameLaunch launch{game, {"--data-dir", dataDir, "--out", out, "--seed", std::to_string(seed)}, window};
    auto pass = [&](const char* option, const std::string& value) {
        if (!value.empty()) launch.arguments.insert(launch.arguments.end(), {option, value});
    };
    pass("--lang", lang);
    pass("--size", size);
    pass("--aspect", aspect);
    pass("--device-id", deviceId);
    if (offline) launch.arguments.push_back("--offline");
    if (window) launch.arguments.push_back("--window");
    launch.arguments.insert(launch.arguments.end(), gameArgs.begin(), gameArgs.end());
    // A script may name game arguments of its own on its first line: "#! game --engine-demo".
    if (script != "-") {
        std::ifstream file(script);
        std::string first;
        if (std::getline(file, first) && first.rfind("#! game ", 0) == 0) {
            std::istringstream words(first.substr(8));
            for (std::string word; words >> word;) launch.arguments.push_back(word);
        }
    }

    GameProcess process(launch);
    ScriptRunner runner(process, RunnerOptions{out, seed});
    const std::string failure = runner.Run(lines);
    if (!failure.empty()) {
        std::printf("%s\n", failure.c_str());
        return 1;
    }
    std::printf("PASS %s\n", script.c_str());
    return 0;
}
