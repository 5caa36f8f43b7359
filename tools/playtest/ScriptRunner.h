// Plays a script through the game process. Commands the game answers go to its driver;
// the ones about the process itself are done here: kill (at once, at the next commit, at a
// write, within some seconds), restart, the monkey, the game server's switches (`server ...`)
// and the check of the saves across kills (`expect saves`). A kill starts the game again on the
// same data folder, with the device's calendar and zone as they were.
#pragma once

#include "GameProcess.h"
#include "SaveWatch.h"
#include "ServerProcess.h"

#include "engine/drive/DriveScript.h"
#include "engine/random/Random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

struct RunnerOptions {
    std::string outFolder;
    uint64_t seed = 1;
    int replyTimeoutMs = 300'000;   // a command not answered by then is a hang
    int startTimeoutMs = 60'000;
    ServerProcess* server = nullptr;   // the script's own game server, when its header asked for one
    SaveWatch* saves = nullptr;        // set when the script checks its saves (`expect saves`)
};

class ScriptRunner {
public:
    // Every run starts on the same device calendar: a Monday morning, 2026-01-05 09:00 UTC.
    static constexpr int64_t kStartCalendarMs = 1'767'603'600'000;

    ScriptRunner(GameProcess& game, RunnerOptions options);

    // Empty when the script passed, else "FILE:LINE: message".
    std::string Run(const std::vector<ScriptLine>& lines);

private:
    std::string CheckAll(const std::vector<ScriptLine>& lines);
    std::string CheckProcessCommand(const ScriptLine& line) const;
    static bool IsProcessCommand(const ScriptLine& line);
    std::string RunLine(const ScriptLine& line);
    std::string RunKill(const ScriptLine& line);
    std::string RunServer(const ScriptLine& line);
    static std::string ServerSwitches(const ScriptLine& line, std::string& json);
    std::string Send(const std::string& request);
    std::string StartGame();
    std::string Restart();
    std::string Finish(const ScriptLine& last);
    std::string Monkey(const ScriptLine& line, int steps);
    std::string MonkeyStep();

    GameProcess& m_game;
    RunnerOptions m_options;
    RandomStream m_random;
    std::optional<ScriptLine> m_armedKill;   // the line that armed a kill still to come
    bool m_killFired = false;
    bool m_uncheckedKill = false;   // a kill came since the saves were last checked
    int64_t m_calendarMs = kStartCalendarMs;
    std::string m_zone;
    std::vector<std::string> m_allowLines;   // `allow error ...` lines, said again after each start
};

} // namespace brindle
