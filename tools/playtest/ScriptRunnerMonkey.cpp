// The monkey: random taps, drags, keys, waits and clock jumps from the seeded stream, each
// written to a script as it is sent, so a failure can be replayed line for line. When a step
// makes the game quit by itself (its exit dialog, a restart notice, an error dialog's one
// button) and it exits cleanly, the monkey writes `restart`, starts it again on the same data
// folder and server, and carries on; any other ending fails.
#include "ScriptRunner.h"

#include <fmt/format.h>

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

} // namespace

std::string ScriptRunner::MonkeyStep() {
    auto x = [&] { return m_random.Range(0, kCanvasWidth); };
    auto y = [&] { return m_random.Range(0, kCanvasHeight); };
    const int roll = m_random.Range(0, 100);
    if (roll < 50) return fmt::format("tap {},{}", x(), y());
    if (roll < 70) {
        const int ax = x(), ay = y(), bx = x(), by = y();
        return fmt::format("drag {},{} {},{} over {:.2f}", ax, ay, bx, by, m_random.Range(0.1f, 0.6f));
    }
    if (roll < 80) return fmt::format("key {}", kMonkeyKeys[static_cast<size_t>(m_random.Range(0, int(kMonkeyKeys.size())))]);
    if (roll < 85) return fmt::format("clock +{}", m_random.Range(60, kMaxClockJumpSeconds));
    return fmt::format("wait {:.2f}", m_random.Range(0.05f, 1.f));
}

std::string ScriptRunner::Monkey(const ScriptLine& line, int steps) {
    const std::string path =
        (std::filesystem::path(m_options.outFolder) /
         fmt::format("monkey-{}-{}.play", std::filesystem::path(line.file).stem().string(), line.line))
            .string();
    std::ofstream replay(path);
    if (!replay) return "cannot write " + path;
    replay << fmt::format("# The monkey's {} steps from {}, seed {}; replay after the lines before it.\n", steps,
                          line.Where(), m_options.seed);
    int restarts = 0;
    for (int step = 1; step <= steps; ++step) {
        const std::string command = MonkeyStep();
        replay << command << '\n';
        replay.flush();
        std::string why = Send("run " + command);
        if (!why.empty() && IsOwnQuit(why)) {
            replay << "restart\n";
            replay.flush();
            why = Restart();
            if (why.empty()) {
                ++restarts;
                continue;
            }
            why = "the game quit by itself and " + why;
        }
        if (!why.empty()) return fmt::format("monkey step {} ({}): {} (replay: {})", step, command, why, path);
    }
    std::printf("monkey at %s: %d steps, %d restarts after the game's own quit\n", line.Where().c_str(), steps, restarts);
    std::fflush(stdout);
    return {};
}

} // namespace brindle
