// Plays the shipped levels from their sources on the board's own hints, seed after seed, and
// prints one line a level: the hard mark of its "LevelInfo" row, how many runs won, the moves left
// on a win, the mean score of a win and how many runs reached one, two and three stars. The hint player is
// plainer than a person, so the rates read low; what matters is the shape of the curve.
//
//   build/release/bin/levelcurve [--seeds 20] [--first 1] [--last 60] [--content content]
//                                [--tables build/content/DataTables] [--boards]
// --boards prints the board at the end of every run lost, drawn as the tests draw boards.
// The scores come from the compiled "PuzzleScore" table (run contentc first).
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "game/match3/board/BoardText.h"
#include "game/match3/board/LevelSource.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"
#include "game/tables/io/DataTables.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <array>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace brindle;

namespace {

struct LevelRow {
    int difficulty = 0;
    std::array<int, 3> scores{};
};

// "LevelInfo" rows by id: Remark|Id|Difficulty|ShowNextLevelBtn|Score1|Score2|Score3|...
std::map<int, LevelRow> ReadRows(const std::string& path) {
    std::map<int, LevelRow> rows;
    std::istringstream in(FileIo::Read(path).value_or(""));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> cols;
        std::istringstream fields(line);
        for (std::string c; std::getline(fields, c, '|');) cols.push_back(c);
        if (cols.size() < 7) continue;
        LevelRow row;
        row.difficulty = std::stoi(cols[2]);
        for (size_t i = 0; i < 3; ++i) row.scores[i] = std::stoi(cols[4 + i]);
        rows[std::stoi(cols[1])] = row;
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli("Win rates of the shipped match-3 levels on the hint player");
    int seeds = 20, first = 1, last = 60;
    std::string content = "content", tables = "build/content/DataTables";
    cli.add_option("--seeds", seeds, "runs a level");
    cli.add_option("--first", first, "first level");
    cli.add_option("--last", last, "last level");
    cli.add_option("--content", content, "the content folder");
    cli.add_option("--tables", tables, "the compiled tables");
    bool boards = false;
    cli.add_flag("--boards", boards, "print the board of every run lost");
    CLI11_PARSE(cli, argc, argv);

    const std::optional<std::string> scoreTable = FileIo::Read(tables + "/PuzzleScore.bytes");
    const auto loaded = scoreTable ? DataTables::Main().LoadDataTable("PuzzleScore", "PuzzleScore.bytes",
                                                                      {reinterpret_cast<const std::uint8_t*>(scoreTable->data()), scoreTable->size()})
                                   : std::nullopt;
    if (!loaded || !loaded->ok) {
        fmt::print("no score table in {} (run contentc first)\n", tables);
        return 1;
    }

    const std::map<int, LevelRow> rows = ReadRows(content + "/tables/match3/LevelInfo.txt");
    fmt::print("level hard moves  won  left  score   1*  2*  3*\n");
    int failures = 0;
    for (int id = first; id <= last; ++id) {
        const std::string file = fmt::format("{}/match3/levels/{}.level", content, id);
        const std::optional<std::string> text = FileIo::Read(file);
        PuzzleLevel level;
        std::vector<std::string> errors;
        if (!text || !LevelSource::Compile(*text, file, level, errors) || !LevelSource::CheckShipped(level, file, errors)) {
            fmt::print("{:>5}  {}\n", id, text ? errors.front() : "no level file");
            ++failures;
            continue;
        }
        const auto row = rows.find(id);
        const auto shared = std::make_shared<const PuzzleLevel>(level);
        int won = 0, stuck = 0, leftOnWins = 0;
        long long scoreSum = 0;
        std::array<int, 3> starRuns{};
        for (int seed = 1; seed <= seeds; ++seed) {
            PuzzleGame game;
            PuzzleRunSetup setup;
            setup.level = shared;
            setup.seed = uint64_t(seed);
            game.ResetLevelData(setup);
            const PuzzleRunResult result = PuzzleRunner::PlayOnHints(game);
            stuck += result.stuck;
            if (boards && !result.goalsDone) fmt::print("level {} seed {} lost after {} moves:\n{}\n", id, seed, result.moves, BoardText::Draw(game));
            if (result.goalsDone) {
                ++won;
                leftOnWins += game.currentLimit;
            }
            const int score = game.gameState.Score;
            if (result.goalsDone) scoreSum += score;
            if (row != rows.end())
                for (size_t i = 0; i < 3; ++i) starRuns[i] += result.goalsDone && score >= row->second.scores[i];
        }
        fmt::print("{:>5} {:>4} {:>5} {:>3}%  {:>4.1f} {:>6}  {:>3} {:>3} {:>3}{}\n", id, row != rows.end() ? row->second.difficulty : -1, level.limit,
                   100 * won / seeds, won ? float(leftOnWins) / float(won) : 0.f, won ? scoreSum / won : 0, starRuns[0], starRuns[1], starRuns[2],
                   stuck ? fmt::format("  ({} stuck)", stuck) : std::string());
        failures += stuck;
    }
    if (Log::UnexpectedErrorCount() > 0) fmt::print("errors were logged; the last: {}\n", Log::LastError());
    return failures || Log::UnexpectedErrorCount() > 0 ? 1 : 0;
}
