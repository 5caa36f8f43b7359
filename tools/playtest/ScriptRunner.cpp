/*
 * Plays a parsed script line by line against a running game process. Run starts the game, has
 * every line checked, runs them in order and then asks for a clean quit. Lines about the process,
 * the server or the store are handled here; the others go to the game as requests through Send.
 * Send is also where an armed kill is noticed: it starts the game again and lets the script go on.
 * What must outlive a process (calendar, zone, server clock, allowed errors) is kept in members,
 * and StartGame gives the game its part of it after each start.
 */
#include "ScriptRunner.h"

#include "Fixture.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <cstdio>

namespace brindle {

namespace {

std::string At(const ScriptLine& line, const std::string& message) { return line.Where() + ": " + message; }

// What a command meets when the game asked to quit in one of its frames.
constexpr std::string_view kAskedToQuit = "the game was asked to quit (its window closed)";

// A quoted word never matches, so `expect "saves"` is not taken for the driver's own command and
// goes to the game.
bool Is(const ScriptLine& line, size_t i, std::string_view word) {
    return line.words.size() > i && !line.words[i].quoted && line.words[i].text == word;
}

} // namespace

ScriptRunner::ScriptRunner(GameProcess& game, RunnerOptions options)
    : m_game(game), m_options(std::move(options)), m_random(m_options.seed * 2654435761u + 17u) {
    // Only a calendar above 0 replaces the member's initial value, so a run without a start point
    // keeps that value.
    if (m_options.startCalendarMs > 0) m_calendarMs = m_options.startCalendarMs;
    m_zone = m_options.startZone;
    m_serverClock = m_options.startServerClock;
}

// A command named here must also have its branch in CheckProcessCommand and in RunLine. Other
// forms of `expect` belong to the game.
bool ScriptRunner::IsProcessCommand(const ScriptLine& line) {
    return Is(line, 0, "kill") || Is(line, 0, "restart") || Is(line, 0, "monkey") || Is(line, 0, "server") ||
           Is(line, 0, "away") || Is(line, 0, "fixture") || (Is(line, 0, "expect") && (Is(line, 1, "saves") || Is(line, 1, "paid-once")));
}

// `server 403|whitelist|offline|bad-envelope on|off`, `server slow S`, `server clock S`,
// `server fail PATH...` and `server fail off` as the control listener's JSON.
std::string ScriptRunner::ServerSwitches(const ScriptLine& line, std::string& json) {
    const auto& w = line.words;
    const std::string usage = "server 403|whitelist|offline|bad-envelope on|off, server slow S, server clock S, "
                              "server fail PATH... or server fail off, server force-update on|off, "
                              "server damage|oversize NAME... or off, server serve N, server messages|bundles FILE|off";
    if (w.size() < 3) return usage;
    const std::string& name = w[1].text;
    if (name == "403" || name == "whitelist" || name == "offline" || name == "bad-envelope") {
        if (w.size() != 3 || (w[2].text != "on" && w[2].text != "off")) return usage;
        json = "{\"" + name + "\": " + (w[2].text == "on" ? "true" : "false") + "}";
        return {};
    }
    if (name == "slow" || name == "clock") {
        // A negative `clock` is allowed, a negative `slow` is not. `server slow 2` gives {"slow":
        // 2.000000}.
        const auto seconds = w.size() == 3 ? DriveScript::ParseNumber(w[2].text) : std::nullopt;
        if (!seconds || (name == "slow" && *seconds < 0.f)) return usage;
        json = "{\"" + name + "\": " + std::to_string(*seconds) + "}";
        return {};
    }
    if (name == "force-update") {
        if (w.size() != 3 || (w[2].text != "on" && w[2].text != "off")) return usage;
        json = std::string("{\"force-update\": ") + (w[2].text == "on" ? "true" : "false") + "}";
        return {};
    }
    if (name == "damage" || name == "oversize") {
        std::string packs;
        // "off" clears the list only when it stands alone: `server damage off` gives {"damage":
        // []}, while `server damage a b` gives {"damage": ["a", "b"]}. Names are put between
        // quotes unescaped, so one holding a quote or backslash is refused.
        if (!(w.size() == 3 && w[2].text == "off"))
            for (size_t i = 2; i < w.size(); ++i) {
                if (w[i].text.find_first_of("\"\\") != std::string::npos) return "server " + name + " takes pack names";
                packs += (packs.empty() ? "\"" : ", \"") + w[i].text + "\"";
            }
        json = "{\"" + name + "\": [" + packs + "]}";
        return {};
    }
    if (name == "messages" || name == "bundles") {
        // The inbox messages or the bundle windows of a JSON file (a list), or off for the
        // configured ones.
        if (w.size() != 3) return "server " + name + " FILE or server " + name + " off";
        if (w[2].text == "off") {
            json = "{\"" + name + "\": null}";
            return {};
        }
        std::ifstream file(w[2].text);
        std::stringstream text;
        text << file.rdbuf();
        const std::string list = text.str();
        // Only the first character that is not white space is tested here; the rest of the text
        // goes into the JSON as it stands. An empty or missing file fails the same test.
        const size_t first = list.find_first_not_of(" \t\r\n");
        if (!file || first == std::string::npos || list[first] != '[') return "server " + name + ": " + w[2].text + " is no JSON list";
        json = "{\"" + name + "\": " + list + "}";
        return {};
    }
    if (name == "serve") {
        const auto version = w.size() == 3 ? DriveScript::ParseInteger(w[2].text) : std::nullopt;
        if (!version || *version < 0) return usage;
        json = "{\"serve\": " + std::to_string(*version) + "}";
        return {};
    }
    if (name == "fail") {
        std::string paths;
        // `server fail /login /save` gives {"fail": ["/login", "/save"]}, and a lone "off" gives
        // an empty list, so no path fails any more.
        if (!(w.size() == 3 && w[2].text == "off")) {
            for (size_t i = 2; i < w.size(); ++i) {
                const std::string& path = w[i].text;
                if (!path.starts_with("/") || path.find_first_of("\"\\") != std::string::npos) return "server fail takes paths such as /login";
                paths += (paths.empty() ? "\"" : ", \"") + path + "\"";
            }
        }
        json = "{\"fail\": [" + paths + "]}";
        return {};
    }
    return usage;
}

// Expects a line that IsProcessCommand accepted, which is why w[1] exists for `expect` and why
// whatever is left at the end must be a `kill`. RunLine and the methods it calls read words and
// numbers without testing them again, so a form let through here must be one they can run.
std::string ScriptRunner::CheckProcessCommand(const ScriptLine& line) const {
    const auto& w = line.words;
    if (Is(line, 0, "server")) {
        if (!m_options.server) return "this script has no game server: its header needs the line \"#! server\"";
        std::string json;
        return ServerSwitches(line, json);
    }
    if (Is(line, 0, "expect")) return w.size() == 2 ? "" : "expect " + w[1].text + " takes no more words";
    if (Is(line, 0, "away")) {
        const auto s = w.size() == 2 ? DriveScript::ParseNumber(w[1].text) : std::nullopt;
        return s && *s > 0.f ? "" : "away needs a number of seconds above 0";
    }
    if (Is(line, 0, "fixture"))
        return w.size() == 2 && Fixture::ValidName(w[1].text) ? "" : "fixture needs a name of letters, digits, - and _";
    if (Is(line, 0, "restart")) return w.size() == 1 ? "" : "restart takes no words";
    if (Is(line, 0, "monkey")) {
        const auto n = w.size() >= 2 ? DriveScript::ParseInteger(w[1].text) : std::nullopt;
        const bool form = w.size() == 2 || (w.size() == 3 && Is(line, 2, "frames"));
        return n && *n > 0 && form ? "" : "monkey needs a number of steps, or of frames (monkey N frames)";
    }
    if (w.size() == 1) return {};
    if (Is(line, 1, "at") && w.size() == 3 && Is(line, 2, "commit")) return {};
    if (Is(line, 1, "at") && w.size() == 4 && Is(line, 2, "write")) return {};
    if (Is(line, 1, "within") && w.size() == 3) {
        const auto s = DriveScript::ParseNumber(w[2].text);
        return s && *s > 0.f ? "" : "kill within needs a number of seconds above 0";
    }
    return "kill, kill at commit, kill at write NAME or kill within S";
}

// The whole script is checked before its first line runs, so a mistyped last line fails at once
// and not after minutes of play. The game knows its own commands, so it must be up by now. The
// request bypasses Send, as no kill can be armed yet and a death here is simply a failure.
std::string ScriptRunner::CheckAll(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        if (IsProcessCommand(line)) {
            if (std::string why = CheckProcessCommand(line); !why.empty()) return At(line, why);
            continue;
        }
        const auto reply = m_game.Request("check " + line.text, m_options.replyTimeoutMs);
        if (reply.kind != GameProcess::Reply::Kind::Ok) return At(line, reply.text);
    }
    return {};
}

std::string ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
    const ScriptLine start{lines.empty() ? "-" : lines.front().file, lines.empty() ? 0 : 1, "", {}};
    if (std::string why = StartGame(); !why.empty()) return At(start, why);
    if (std::string why = CheckAll(lines); !why.empty()) return why;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string why = RunLine(lines[i]);
        // A line that made the game quit by itself, and a `restart` next, which starts it again.
        if (!why.empty() && i + 1 < lines.size() && Is(lines[i + 1], 0, "restart") && IsOwnQuit(why)) why.clear();
        if (!why.empty()) return At(lines[i], why);
    }
    return Finish(lines.empty() ? start : lines.back());
}

// The question goes to the game only when the failure is exactly that message; any other failure
// is kept without asking.
bool ScriptRunner::IsOwnQuit(const std::string& failure) {
    // Errors logged on the way would follow the message; the game's own quit counts its calls.
    return failure == kAskedToQuit && Send("run expect quit-asked").empty();
}

// The driver's own commands return early and so never reach LogCommitted; counts are logged only
// after lines the game ran itself.
std::string ScriptRunner::RunLine(const ScriptLine& line) {
    if (Is(line, 0, "kill")) return RunKill(line);
    if (Is(line, 0, "restart")) return Restart();
    if (Is(line, 0, "monkey")) return Monkey(line, *DriveScript::ParseInteger(line.words[1].text), line.words.size() == 3);
    if (Is(line, 0, "server")) return RunServer(line);
    if (Is(line, 0, "away")) return RunAway(line);
    if (Is(line, 0, "fixture")) return RunFixture(line);
    if (Is(line, 0, "expect") && Is(line, 1, "saves")) {
        // From here on commits may be logged again, since the check on this line compares against
        // what was logged before the kill.
        m_uncheckedKill = false;
        return m_options.saves ? m_options.saves->Check() : "";
    }
    if (Is(line, 0, "expect") && Is(line, 1, "paid-once")) return m_options.paidOnce ? PaidOnceAndScene() : "";
    if (std::string why = Send("run " + line.text); !why.empty()) return why;
    // The line may have moved the calendar, which Send took from the reply, so the server is
    // brought up to it before the next line.
    if (std::string why = PinServerClock(); !why.empty()) return why;
    // The zone is the device's: it outlives a kill or restart of the game.
    if (Is(line, 0, "zone") && line.words.size() == 2) m_zone = line.words[1].text;
    // So are the errors a script expects: a new start hears them before its first frame.
    if (Is(line, 0, "allow")) {
        if (line.words.size() == 3 && Is(line, 2, "off")) m_allowLines.clear();
        else m_allowLines.push_back(line.text);
    }
    // What the store holds now is committed; a later start must find no less.
    // (Not after a kill that no check has looked at yet: that would hide what the kill lost.)
    if (m_options.saves && !m_uncheckedKill) m_options.saves->LogCommitted(line.Where());
    return {};
}

// Every grant and purchase paid once, and the start on the scene its save names.
std::string ScriptRunner::PaidOnceAndScene() {
    // The payments are judged first, from the store alone. Without a user save there is no scene
    // to wait for, and the check ends well.
    if (std::string why = m_options.paidOnce->Check(); !why.empty()) return why;
    const std::optional<int> scene = m_options.paidOnce->SavedScene();
    if (!scene) return {};
    constexpr int kStory = 1;
    const std::string reached = *scene == kStory ? "scene Scenes/Legend.scene" : "node \"UIRoot/UI Group - Default-0/UIHomeForm\" visible";
    if (std::string why = Send("run until " + reached + " within 40"); !why.empty())
        return "the start did not reach the scene its save names: " + why;
    return {};
}

// Does nothing unless the header asked for a server clock on the calendar. It has to follow
// whatever may change m_calendarMs: a start, a game line or time away. The doubled braces are
// fmt's escapes, so a calendar of 5000 is sent as {"calendar": 5000}.
std::string ScriptRunner::PinServerClock() {
    if (!m_options.serverFollowsCalendar || !m_options.server) return {};
    return m_options.server->SetSwitches(fmt::format("{{\"calendar\": {}}}", m_calendarMs));
}

std::string ScriptRunner::RunServer(const ScriptLine& line) {
    std::string json;
    if (std::string why = ServerSwitches(line, json); !why.empty()) return why;
    if (std::string why = m_options.server->SetSwitches(json); !why.empty()) return why;
    // Remembered only once the server took it. RunAway adds to this value and RunFixture stores it
    // with the start point.
    if (Is(line, 1, "clock")) m_serverClock = *DriveScript::ParseNumber(line.words[2].text);
    return {};
}

// A player away for S seconds: the game in the background that long, and the script's server
// clock moved alike, so the game's clock does not fall back to an unmoved server's.
std::string ScriptRunner::RunAway(const ScriptLine& line) {
    const std::string seconds = line.words[1].text;
    if (m_options.serverFollowsCalendar) {
        // The server's clock follows the calendar, which the time away moves.
        if (std::string why = Send("run background " + seconds); !why.empty()) return why;
        return PinServerClock();
    }
    if (m_options.server) {
        // With the clock at 100, `away 3600` sets it to 3700, and a second one to 7300. The server
        // moves before the game goes to the background, so the game already meets the later time
        // when it comes back.
        const double moved = m_serverClock + *DriveScript::ParseNumber(seconds);
        if (std::string why = m_options.server->SetSwitches(fmt::format("{{\"clock\": {}}}", moved)); !why.empty()) return why;
        m_serverClock = moved;
    }
    return Send("run background " + seconds);
}

// A start point: the game quits cleanly (its saves written and the store committed), its data
// folder and the server's state are kept as fixture NAME, or found the same as the kept one,
// and the game starts again on the same folder.
std::string ScriptRunner::RunFixture(const ScriptLine& line) {
    // The clean quit below saves and commits, which could set off a kill that is still armed.
    if (m_armedKill) return "a kill armed at " + m_armedKill->Where() + " is still to come";
    if (std::string why = Send("quit"); !why.empty()) return why;
    // The folders may be copied or compared only after the process has ended, as a running game
    // could still write to them.
    if (const int status = m_game.WaitExit(m_options.startTimeoutMs); status != 0)
        return "the game did not quit cleanly (" + m_game.Ending() + ")";
    const std::string folder = Fixture::Folder(m_options.fixturesRoot, line.words[1].text);
    // Saves alone do not make a start point: calendar, zone and server clock go with them, so a
    // run that begins from it has the same time as this one.
    const FixtureState state{m_calendarMs, m_zone, m_serverClock, m_options.script};
    const std::string serverDir = m_options.server ? m_options.serverDir : std::string();
    if (m_options.writeFixtures) {
        if (std::string why = Fixture::Write(folder, m_options.dataDir, serverDir, state); !why.empty()) return why;
        std::printf("fixture %s written\n", folder.c_str());
    } else if (std::string why = Fixture::Compare(folder, m_options.dataDir, serverDir, state); !why.empty()) {
        return "not the saves of fixture " + line.words[1].text + ": " + why + " (rebuild it with --write-fixtures)";
    }
    return StartGame();
}

std::string ScriptRunner::RunKill(const ScriptLine& line) {
    if (m_armedKill) return "a kill armed at " + m_armedKill->Where() + " is still to come";
    // A bare `kill` is the one form that finishes on its own line. The death shows up inside the
    // second Send, which restarts the game and sets m_killFired; if the wait ends normally, the
    // flag is still false and the line fails.
    if (line.words.size() == 1) {
        // At once: during the very next frame, which a wait makes happen.
        m_armedKill = line;
        m_killFired = false;
        if (std::string why = Send("arm frames 1"); !why.empty()) return why;
        if (std::string why = Send("run wait 1"); !why.empty()) return why;
        return m_killFired ? "" : "the game was not killed";
    }
    std::string request;
    if (Is(line, 1, "within")) {
        // The frame is drawn from m_random, which is seeded from the run's seed. A time so short
        // that it comes to 0 frames is lifted to 1, so the call becomes Range(1, 2).
        const int frames = DriveScript::SecondsToFrames(*DriveScript::ParseNumber(line.words[2].text));
        request = "arm frames " + std::to_string(m_random.Range(1, std::max(1, frames) + 1));
    } else if (Is(line, 2, "commit")) {
        request = "arm commit";
    } else {
        request = "arm write " + line.words[3].text;
    }
    // Set before the request goes out, so a kill that strikes at once is known as armed. The line
    // then ends, and the death is met by the Send of some later line.
    m_armedKill = line;
    m_killFired = false;
    return Send(request);
}

// An empty result means the game did the request, or died from the armed kill and was started
// again. In the second case the request is not repeated, and the script carries on with its next
// line.
std::string ScriptRunner::Send(const std::string& request, int timeoutMs) {
    const auto reply = m_game.Request(request, timeoutMs);
    switch (reply.kind) {
    case GameProcess::Reply::Kind::Ok:
        // A reply that begins with a number gives the game's calendar in milliseconds; any other
        // text leaves the last known one. StartGame hands that value to the next process, so time
        // does not jump back after a kill.
        if (int64_t ms = 0; std::from_chars(reply.text.data(), reply.text.data() + reply.text.size(), ms).ec == std::errc())
            m_calendarMs = ms;
        return {};
    case GameProcess::Reply::Kind::Failed:
    case GameProcess::Reply::Kind::Hung: return reply.text;
    case GameProcess::Reply::Kind::Died: break;
    }
    // Both must hold: a kill was armed, and the process ended by it. A crash while a kill is armed
    // still fails the script.
    if (!m_armedKill || !m_game.EndedByKill()) return "the game died (" + reply.text + ")";
    std::printf("killed as armed at %s; starting again\n", m_armedKill->Where().c_str());
    std::fflush(stdout);
    // Cleared before StartGame, which itself calls Send: a death during the new start is then a
    // failure and not a second kill. The unchecked mark stops RunLine from logging lower counts
    // over the ones that `expect saves` has yet to compare.
    m_armedKill.reset();
    m_killFired = true;
    m_uncheckedKill = true;
    return StartGame();
}

// A new process knows nothing of the last one's settings, so they are all sent again before the
// next script line. The calendar goes first, because the server clock is pinned to the value the
// reply may have updated.
std::string ScriptRunner::StartGame() {
    if (std::string why = m_game.Start(m_options.startTimeoutMs); !why.empty()) return why;
    if (std::string why = Send("calendar " + std::to_string(m_calendarMs)); !why.empty()) return why;
    if (std::string why = PinServerClock(); !why.empty()) return why;
    // The grants' and purchases' oracle reads every commit from the store's own journal.
    if (m_options.paidOnce)
        if (std::string why = Send("journal on"); !why.empty()) return why;
    if (m_options.lookAtShots)
        if (std::string why = Send("look on"); !why.empty()) return why;
    if (!m_zone.empty())
        if (std::string why = Send("run zone " + m_zone); !why.empty()) return why;
    for (const std::string& allow : m_allowLines)
        if (std::string why = Send("run " + allow); !why.empty()) return why;
    return {};
}

std::string ScriptRunner::Restart() {
    if (m_armedKill) return "a kill armed at " + m_armedKill->Where() + " is still to come";
    if (std::string why = Send("quit"); !why.empty()) return why;
    // The old process must be gone before the new one opens the same data folder. A status other
    // than 0 fails the script even when the game answered "quit".
    const int status = m_game.WaitExit(m_options.startTimeoutMs);
    if (status != 0) return "the game did not quit cleanly (" + m_game.Ending() + ")";
    return StartGame();
}

std::string ScriptRunner::Finish(const ScriptLine& last) {
    // Reported at the line that armed the kill and not at the last one, since a kill that never
    // struck means the script did not test what it set out to.
    if (m_armedKill) return At(*m_armedKill, "the kill armed here never came");
    if (std::string why = Send("quit"); !why.empty()) return At(last, "on quitting: " + why);
    if (m_game.WaitExit(m_options.startTimeoutMs) != 0)
        return At(last, "the game did not quit cleanly (" + m_game.Ending() + ")");
    return {};
}

} // namespace brindle
