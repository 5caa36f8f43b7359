// The monkey: random taps, drags, holds, keys, waits, clock jumps, time in the background,
// restarts and kills from the seeded stream, and, with the script's own game server, spells of
// that server offline, slow or failing one path, each with the errors it provokes declared for
// the spell alone. Every step is written to a script as it is sent, so a failure can be
// replayed line for line. When a step makes the game quit by itself (its exit dialog, a
// restart notice, an error dialog's one button) and it exits cleanly, the monkey writes
// `restart`, starts it again on the same data folder and server, and carries on; any other
// ending fails. A kill is followed by the check of the saves, as `expect saves` does.
#include "ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace brindle {

namespace {

constexpr int kCanvasWidth = 750;
constexpr int kCanvasHeight = 1624;
constexpr std::array<std::string_view, 4> kMonkeyKeys{"Escape", "Enter", "Space", "Backspace"};
constexpr int kMaxClockJumpSeconds = 2 * 24 * 3600;
constexpr int kMaxAwaySeconds = 20 * 60;
// The server paths a spell of failures picks from: the start's calls, the saves' mirror, the
// inbox, the purchase report and the match players.
constexpr std::array<std::string_view, 7> kFailPaths{"/activation", "/client-custom-data", "/universal/server/time",
                                                     "/hot-update/versions", "/messages", "/shop/buy", "/pvp/players"};
// What the failed calls of a spell log.
constexpr std::string_view kSpellErrors = "allow error \"=>> Err <<=\"";
// A step is hung when it is not answered this long after the frames it holds would take at
// 60 a second; while the server answers slowly each frame may wait that long for it.
constexpr int kHungMs = 10'000;
constexpr int kSlowServerMs = 30'000;

} // namespace

ScriptRunner::MonkeyMove ScriptRunner::MonkeyStep(bool withServer) {
    auto x = [&] { return m_random.Range(0, kCanvasWidth); };
    auto y = [&] { return m_random.Range(0, kCanvasHeight); };
    const int roll = m_random.Range(0, 1000);
    if (roll < 450) return {fmt::format("tap {},{}", x(), y()), 2};
    if (roll < 630) {
        const int ax = x(), ay = y(), bx = x(), by = y();
        const float over = m_random.Range(0.1f, 0.6f);
        const std::string text = fmt::format("drag {},{} {},{} over {:.2f}", ax, ay, bx, by, over);
        return {text, DriveScript::SecondsToFrames(*DriveScript::ParseNumber(fmt::format("{:.2f}", over))) + 2};
    }
    if (roll < 680) {
        const std::string seconds = fmt::format("{:.2f}", m_random.Range(0.3f, 1.5f));
        return {fmt::format("hold {},{} {}", x(), y(), seconds), DriveScript::SecondsToFrames(*DriveScript::ParseNumber(seconds)) + 1};
    }
    if (roll < 770) return {fmt::format("key {}", kMonkeyKeys[static_cast<size_t>(m_random.Range(0, int(kMonkeyKeys.size())))]), 2};
    if (roll < 810) return {fmt::format("clock +{}", m_random.Range(60, kMaxClockJumpSeconds)), 0};
    if (roll < 830) return {fmt::format("background {}", m_random.Range(5, kMaxAwaySeconds)), 1};
    if (roll < 835) return {"restart", 0, MonkeyMove::Kind::Restart};
    if (roll < 840) return {"kill", 1, MonkeyMove::Kind::Kill};
    if (roll < 860 && withServer) return {"", 0, MonkeyMove::Kind::Spell};
    const std::string seconds = fmt::format("{:.2f}", m_random.Range(0.05f, 1.f));
    return {"wait " + seconds, DriveScript::SecondsToFrames(*DriveScript::ParseNumber(seconds))};
}

// Starts a spell of the server offline, slow or failing one path, or ends the one running.
std::string ScriptRunner::MonkeySpell(std::ofstream& replay, MonkeySpellState& spell) {
    auto say = [&](const std::string& line) -> std::string {
        replay << line << '\n';
        replay.flush();
        if (line.starts_with("server ")) {
            const std::vector<DriveWord> words = DriveScript::SplitWords(line);
            return RunServer(ScriptLine{"monkey", 0, line, words});
        }
        return Send("run " + line);
    };
    if (!spell.end.empty()) {
        // The spell over: the server healthy again, and its errors no longer expected.
        if (std::string why = say(spell.end); !why.empty()) return why;
        std::erase(m_allowLines, std::string(kSpellErrors));
        if (std::string why = say("allow error off"); !why.empty()) return why;
        for (const std::string& allow : m_allowLines)
            if (std::string why = Send("run " + allow); !why.empty()) return why;
        spell = {};
        return {};
    }
    const int kind = m_random.Range(0, 3);
    std::string start;
    if (kind == 0) {
        start = "server offline on";
        spell.end = "server offline off";
    } else if (kind == 1) {
        start = "server slow 3";
        spell.end = "server slow 0";
        spell.slow = true;
    } else {
        start = fmt::format("server fail {}", kFailPaths[static_cast<size_t>(m_random.Range(0, int(kFailPaths.size())))]);
        spell.end = "server fail off";
    }
    if (std::string why = say(std::string(kSpellErrors)); !why.empty()) return why;
    m_allowLines.emplace_back(kSpellErrors);
    ++m_monkeyCounts.spells;
    return say(start);
}

std::string ScriptRunner::Monkey(const ScriptLine& line, long long count, bool countFrames) {
    const std::string path =
        (std::filesystem::path(m_options.outFolder) /
         fmt::format("monkey-{}-{}.play", std::filesystem::path(line.file).stem().string(), line.line))
            .string();
    std::ofstream replay(path);
    if (!replay) return "cannot write " + path;
    replay << fmt::format("# The monkey's {} {} from {}, seed {}; replay after the lines before it.\n", count,
                          countFrames ? "frames" : "steps", line.Where(), m_options.seed);
    m_monkeyCounts = {};
    MonkeySpellState spell;
    long long steps = 0, frames = 0;
    const bool withServer = m_options.server != nullptr;
    // The screens the run reaches, gathered after every step (when the game can say).
    const std::string formsFile = (std::filesystem::path(m_options.outFolder) / "monkey-forms.txt").string();
    std::filesystem::remove(formsFile);
    const bool gatherForms = m_game.Request("check forms-seen " + formsFile, m_options.replyTimeoutMs).kind == GameProcess::Reply::Kind::Ok;
    while (countFrames ? frames < count : steps < count) {
        ++steps;
        MonkeyMove move = MonkeyStep(withServer);
        std::string why;
        if (move.kind == MonkeyMove::Kind::Spell) {
            why = MonkeySpell(replay, spell);
            move.command = "a server spell";
        } else {
            replay << move.command << '\n';
            replay.flush();
            if (move.kind == MonkeyMove::Kind::Restart) {
                why = Restart();
                if (why.empty()) ++m_monkeyCounts.restarts;
            } else if (move.kind == MonkeyMove::Kind::Kill) {
                why = RunKill(ScriptLine{line.file, line.line, "kill", {DriveWord{"kill", false}}});
                if (why.empty()) {
                    ++m_monkeyCounts.kills;
                    m_uncheckedKill = false;
                    if (m_options.saves) why = m_options.saves->Check();
                }
            } else {
                const int timeoutMs = kHungMs + move.frames * 1000 / 60 + (spell.slow ? kSlowServerMs : 0);
                why = Send("run " + move.command, timeoutMs);
                if (!why.empty() && IsOwnQuit(why)) {
                    ++m_monkeyCounts.quits;
                    replay << "restart\n";
                    replay.flush();
                    why = Restart();
                    if (why.empty()) {
                        ++m_monkeyCounts.restarts;
                        continue;
                    }
                    why = "the game quit by itself and " + why;
                }
            }
        }
        frames += move.frames;
        if (why.empty() && gatherForms) why = Send("run forms-seen " + formsFile);
        if (!why.empty()) return fmt::format("monkey step {} ({}): {} (replay: {})", steps, move.command, why, path);
    }
    if (!spell.end.empty())
        if (std::string why = MonkeySpell(replay, spell); !why.empty()) return fmt::format("monkey, ending its server spell: {}", why);
    int screens = 0;
    if (std::ifstream list(formsFile); list)
        for (std::string name; std::getline(list, name);) screens += name.empty() ? 0 : 1;
    std::printf("monkey at %s: %lld steps, %lld frames, %d quits by the game, %d restarts, %d kills, %d server spells, "
                "%d screens reached\n",
                line.Where().c_str(), steps, frames, m_monkeyCounts.quits, m_monkeyCounts.restarts, m_monkeyCounts.kills,
                m_monkeyCounts.spells, screens);
    std::fflush(stdout);
    return {};
}

} // namespace brindle
