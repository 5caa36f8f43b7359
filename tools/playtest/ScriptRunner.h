// Plays a script through the game process. Commands the game answers go to its driver;
// the ones about the process itself are done here: kill (at once, at the next commit, at a
// write, within some seconds), restart, the monkey, the game server's switches (`server ...`),
// a player's time away (`away S`), start points (`fixture NAME`) and the check of the saves
// across kills (`expect saves`, `expect paid-once`). A kill starts the game again on the same data folder, with the
// device's calendar and zone as they were. The game's own quit (its exit or restart dialogs)
// followed by `restart`, or met by the monkey, is a clean exit and a new start.
#pragma once

#include "GameProcess.h"
#include "PaidOnce.h"
#include "SaveWatch.h"
#include "ServerProcess.h"

#include "engine/drive/DriveScript.h"
#include "engine/random/Random.h"

#include <cstdint>
#include <iosfwd>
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
    PaidOnce* paidOnce = nullptr;      // set when it checks its grants and purchases (`expect paid-once`)
    std::string dataDir, serverDir;    // the game's data folder; the server's (empty without one)
    std::string fixturesRoot = "tests/saves";
    bool writeFixtures = false;        // `fixture NAME` writes the fixture instead of comparing with it
    std::string script;                // the script's file, as `fixture` records it
    // Where the run starts: the device calendar, zone and server clock (a fixture's).
    int64_t startCalendarMs = 0;       // 0: the default start
    std::string startZone;
    double startServerClock = 0;
    bool lookAtShots = false;          // every shot is looked at by machine (`--look`)
    // The script's server keeps its clock on the device calendar, set after every line, so its
    // answers do not depend on how fast the run went ("#! server-clock calendar").
    bool serverFollowsCalendar = false;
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
    std::string Send(const std::string& request) { return Send(request, m_options.replyTimeoutMs); }
    std::string Send(const std::string& request, int timeoutMs);
    std::string StartGame();
    std::string Restart();
    std::string Finish(const ScriptLine& last);
    // One monkey step: the line it sends (or does itself) and the frames that line holds.
    struct MonkeyMove {
        std::string command;
        int frames = 0;
        enum class Kind { Game, Restart, Kill, Spell } kind = Kind::Game;
    };
    struct MonkeySpellState {
        std::string end;   // the line that ends the running server spell; empty when none runs
        bool slow = false;
    };
    struct MonkeyCounts {
        int quits = 0, restarts = 0, kills = 0, spells = 0;
    };
    // `monkey N` (steps) or `monkey N frames`.
    std::string Monkey(const ScriptLine& line, long long count, bool countFrames);
    MonkeyMove MonkeyStep(bool withServer);
    std::string MonkeySpell(std::ofstream& replay, MonkeySpellState& spell);
    // Whether a command's failure is the game quitting through its own quit (not a crash, not
    // an error, not the window closing under it).
    bool IsOwnQuit(const std::string& failure);
    std::string RunAway(const ScriptLine& line);
    std::string PaidOnceAndScene();
    std::string PinServerClock();
    std::string RunFixture(const ScriptLine& line);

    GameProcess& m_game;
    RunnerOptions m_options;
    RandomStream m_random;
    std::optional<ScriptLine> m_armedKill;   // the line that armed a kill still to come
    bool m_killFired = false;
    bool m_uncheckedKill = false;   // a kill came since the saves were last checked
    int64_t m_calendarMs = kStartCalendarMs;
    std::string m_zone;
    std::vector<std::string> m_allowLines;   // `allow error ...` lines, said again after each start
    double m_serverClock = 0;                // the server's clock offset in seconds, as last set
    MonkeyCounts m_monkeyCounts;
};

} // namespace brindle
