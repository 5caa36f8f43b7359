// Plays every authored match-3 level headless on seeds 1 to R without boosters and prints one
// table: level, mode, win rate, median moves left when won, median goal left when lost. The same
// goes to a JSON file. It fails, naming the level, when a level is never won.
//
//   build/release/bin/levelbot [--seeds 200] [--levels 1,2,PVP:1] [--look 4] [--jobs 3]
//                              [--content content] [--tables build/content/DataTables]
//                              [--json build/levelbot.json] [--bands]
// --bands fails too when a normal level's win rate is outside the band of its stretch of road.
#include "BotLevels.h"
#include "BotTable.h"

#include "engine/core/Log.h"
#include "engine/io/FileIo.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

using namespace brindle;

namespace {

// "12" names a normal level, "PVP:3" a mode's.
std::string LevelName(const BotLevel& level) {
    return level.rules.mode == "Normal" ? std::to_string(level.id) : fmt::format("{}:{}", level.rules.mode, level.id);
}

// The runs of the levels a worker owns, one line a run: level index, won, stuck, moves, moves
// left, goal left.
void PlayShare(const std::vector<BotLevel>& levels, const LevelBot& bot, int seeds, size_t worker, size_t workers, FILE* out) {
    for (size_t i = worker; i < levels.size(); i += workers) {
        int won = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const BotRun run = bot.Play(levels[i], uint64_t(seed));
            won += run.won;
            fmt::print(out, "{} {} {} {} {} {}\n", i, int(run.won), int(run.stuck), run.moves, run.movesLeft, run.goalLeft);
        }
        fmt::print(stderr, "levelbot: {} won {} of {}\n", LevelName(levels[i]), won, seeds);
    }
    std::fflush(out);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli("Plays every authored match-3 level on many seeds and prints how often each is won");
    int seeds = 200, look = 4, jobs = 1;
    if (const char* env = std::getenv("BRINDLE_JOBS")) jobs = std::max(1, std::atoi(env));
    std::string content = "content", json = "build/levelbot.json", tables = "build/content/DataTables";
    std::vector<std::string> only;
    bool bands = false;
    cli.add_option("--seeds", seeds, "runs a level, on seeds 1 to N")->check(CLI::PositiveNumber);
    cli.add_option("--levels", only, "only these levels: 12 (normal) or MODE:ID (PVP:1, CoOp:101, HighScore:1, Rush:1)")->delimiter(',');
    cli.add_option("--look", look, "moves played out ahead at each rest (0: none)")->check(CLI::NonNegativeNumber);
    cli.add_option("--jobs", jobs, "levels played at once (default BRINDLE_JOBS or 1)")->check(CLI::PositiveNumber);
    cli.add_option("--content", content, "the content folder");
    cli.add_option("--tables", tables, "the compiled tables (the board's scores)");
    cli.add_option("--json", json, "where the table goes as JSON");
    cli.add_flag("--bands", bands, "fail when a normal level is outside its band");
    CLI11_PARSE(cli, argc, argv);

    std::vector<std::string> errors;
    if (std::string why; !BotLevels::LoadScores(tables, why)) {
        fmt::print(stderr, "levelbot: {}\n", why);
        return 1;
    }
    std::vector<BotLevel> levels = BotLevels::Load(content, errors);
    for (const std::string& e : errors) fmt::print(stderr, "{}\n", e);
    if (!only.empty()) {
        const std::set<std::string> wanted(only.begin(), only.end());
        std::erase_if(levels, [&](const BotLevel& l) { return !wanted.count(LevelName(l)); });
        if (levels.size() != wanted.size()) {
            fmt::print(stderr, "levelbot: {} of the {} levels named were found\n", levels.size(), wanted.size());
            return 1;
        }
    }
    if (levels.empty()) {
        fmt::print(stderr, "levelbot: no levels under {}\n", content);
        return 1;
    }

    // Each worker plays a share of the levels in a process of its own and writes its runs to a
    // file of its own; the board's state is per process, so the shares never meet.
    const LevelBot bot(look);
    const size_t workers = std::min(size_t(jobs), levels.size());
    std::vector<FILE*> outputs;
    std::vector<pid_t> children;
    for (size_t w = 0; w < workers; ++w) {
        FILE* out = std::tmpfile();
        if (!out) {
            fmt::print(stderr, "levelbot: no temporary file for the results\n");
            return 1;
        }
        outputs.push_back(out);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child < 0) {
            fmt::print(stderr, "levelbot: cannot start a worker\n");
            return 1;
        }
        if (child == 0) {
            PlayShare(levels, bot, seeds, w, workers, out);
            _exit(Log::UnexpectedErrorCount() > 0 ? 3 : 0);
        }
        children.push_back(child);
    }
    bool workersOk = true;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            workersOk = false;
            fmt::print(stderr, "levelbot: a worker ended badly ({}); errors were logged or it crashed\n", status);
        }
    }

    std::vector<BotTally> tallies(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) tallies[i] = BotTally{levels[i].id, levels[i].rules.mode, levels[i].file, {}};
    for (FILE* out : outputs) {
        std::rewind(out);
        size_t index = 0;
        int won = 0, stuck = 0;
        BotRun run;
        while (std::fscanf(out, "%zu %d %d %d %d %d", &index, &won, &stuck, &run.moves, &run.movesLeft, &run.goalLeft) == 6) {
            run.won = won != 0;
            run.stuck = stuck != 0;
            if (index < tallies.size()) tallies[index].runs.push_back(run);
        }
        std::fclose(out);
    }

    fmt::print("{}", BotTable::Text(tallies));
    if (!json.empty() && !FileIo::WriteAtomic(json, BotTable::Json(tallies, seeds))) fmt::print(stderr, "levelbot: cannot write {}\n", json);

    int failures = int(errors.size()) + (workersOk ? 0 : 1);
    for (const std::string& name : BotTable::NeverWon(tallies)) {
        fmt::print("FAIL {}\n", name);
        ++failures;
    }
    for (const BotTally& t : tallies)
        if (t.runs.size() != size_t(seeds)) {
            fmt::print("FAIL level {} ({}) has {} runs of {}\n", t.id, t.mode, t.runs.size(), seeds);
            ++failures;
        }
    if (bands)
        for (const BotTally& t : tallies)
            if (!t.InBand()) {
                fmt::print("FAIL level {} is won {:.1f}% of runs, outside its band\n", t.id, 100.f * t.WinRate());
                ++failures;
            }
    return failures ? 1 : 0;
}
