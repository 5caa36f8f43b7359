/*
 * Load gathers the stage and robot rows first, then finds the level files and keys them by mode
 * and number, so the result's order does not depend on how the folders are listed. Each file is
 * then compiled, Rules turns its mode and rows into a budget and a target, and the budget is
 * written back into the level before it is shared as const. A level that fails adds one message to
 * the errors and is left out, while the rest carry on. LoadScores stands apart from this path and
 * fills the main data tables.
 */
#include "BotLevels.h"

#include "engine/io/FileIo.h"
#include "game/match3/board/LevelSource.h"
#include "game/tables/io/DataTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace brindle {

namespace fs = std::filesystem;

namespace {
// The modes by their folder name and their stage rows' "Type".
struct ModeInfo {
    const char* folder;
    PuzzleMode mode;
    LevelType levelType;
};
constexpr ModeInfo kModes[] = {
    {"PVP", PuzzleMode::PVP, LevelType::PVP},
    {"CoOp", PuzzleMode::CoOp, LevelType::CoOp},
    {"HighScore", PuzzleMode::HighScore, LevelType::HighScore},
    {"Rush", PuzzleMode::Rush, LevelType::Rush},
};
// Null means "no special mode", which covers both "Normal" and an unknown folder. Rules treats
// either as a normal level, so Load has to turn unknown folders away itself.
const ModeInfo* FindMode(const std::string& folder) {
    for (const ModeInfo& m : kModes)
        if (folder == m.folder) return &m;
    return nullptr;
}
// The knockout's rival: the stronger of the robot rows a player without a knockout history
// meets (the game draws later rivals around the player's own average, which a bot has not got).
constexpr int kRival = 2;
// A level without a stage row of its own number plays with no more than this many moves.
constexpr int kUnlimitedMoves = 999;

// Empty parts are kept so that cells stay lined up with their column names. std::getline yields
// nothing after a final separator, hence the extra part: "a|b|" gives "a", "b" and "". An empty
// text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    if (!text.empty() && text.back() == by) parts.emplace_back();
    return parts;
}

// The whole text must be a number: "12" parses, while "12a" stops after two characters and is
// refused. std::stoi throws on empty, non-numeric and out-of-range text, and those also end as no
// value.
std::optional<int> ParseInt(const std::string& text) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Every row of one table name across the features' table folders.
std::vector<TableRow> ReadTables(const fs::path& tables, const std::string& name) {
    std::vector<TableRow> rows;
    std::error_code ec;
    std::vector<fs::path> files;
    // With the error code passed, a tables folder that cannot be opened gives no rows instead of
    // throwing.
    for (const auto& dir : fs::directory_iterator(tables, ec))
        if (dir.is_directory() && fs::exists(dir.path() / (name + ".txt"))) files.push_back(dir.path() / (name + ".txt"));
    // Directory order is unspecified, and StageOf and RobotRow take the first matching row, so
    // sorting keeps their choice the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::vector<TableRow> part = BotLevels::ReadTable(FileIo::Read(file.string()).value_or(""));
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

// A co-op row lists its boards in "BoardConfig", so one row can serve several levels; in the other
// modes the row's "Level" must equal the id. The first match wins. The pointer leads into
// `stages`, which must outlive it unchanged.
const TableRow* StageOf(const std::vector<TableRow>& stages, PuzzleMode mode, int levelId) {
    for (const TableRow& row : stages) {
        if (row.Int("Type", -1) != int(mode)) continue;
        if (mode == PuzzleMode::CoOp) {
            const std::vector<int> boards = row.Ints("BoardConfig");
            if (std::find(boards.begin(), boards.end(), levelId) != boards.end()) return &row;
        } else if (row.Int("Level", -1) == levelId) {
            return &row;
        }
    }
    return nullptr;
}

// An exact id wins; otherwise the row with the highest id is returned, even when the wanted id
// lies in a gap: with rows 1 and 3, asking for 2 gives 3. Null comes back only for an empty table.
const TableRow* RobotRow(const std::vector<TableRow>& robots, int id) {
    const TableRow* last = nullptr;
    for (const TableRow& row : robots) {
        if (row.Int("Id", -1) == id) return &row;
        if (!last || row.Int("Id") > last->Int("Id")) last = &row;
    }
    return last;   // past the strongest row, the strongest
}
} // namespace

// A column that is not in the header and a row too short to reach it both read as empty text,
// which Int turns into its fallback and Ints into an empty list.
std::string TableRow::Get(const std::string& name) const {
    for (size_t i = 0; i < names.size() && i < cells.size(); ++i)
        if (names[i] == name) return cells[i];
    return {};
}

int TableRow::Int(const std::string& name, int fallback) const { return ParseInt(Get(name)).value_or(fallback); }

// Parts that are not whole numbers are dropped, and later values move up: "3000,x,9000" gives two
// values, with 9000 at index 1.
std::vector<int> TableRow::Ints(const std::string& name) const {
    std::vector<int> values;
    for (const std::string& part : Split(Get(name), ','))
        if (const auto v = ParseInt(part)) values.push_back(*v);
    return values;
}

std::vector<TableRow> BotLevels::ReadTable(const std::string& text) {
    std::vector<TableRow> rows;
    std::vector<std::string> names;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line.front() == '#') {
            const size_t header = line.find("Remark|");
            // Cuts off the "# " so that the first name is "Remark". Each row copies the names in
            // force when it is read, so a header must stand above its rows, and a later one
            // changes only the rows after it.
            if (header != std::string::npos) names = Split(line.substr(header), '|');
            continue;
        }
        rows.push_back(TableRow{names, Split(line, '|')});
    }
    return rows;
}

int BotLevels::RobotPieces(const TableRow& robot, int moves) {
    // As the knockout weighs its robots: the mean of the score range times the mean hit rate.
    const std::vector<int> rate = robot.Ints("MatchRate");
    if (rate.size() < 2) return 0;
    const float scores = float(robot.Int("MinScore") + robot.Int("MaxScore"));
    const float rates = float(rate[0] + rate[1]);
    // Dividing by 200 both averages the two rates and turns percent into a fraction. Scores 2 and
    // 4 with rates 50 and 70 over 20 moves give 6 * 0.5 * 120 / 200 * 20 = 36 pieces.
    return int(std::lround(scores * 0.5f * rates / 200.f * float(moves)));
}

bool BotLevels::Rules(const std::string& mode, const PuzzleLevel& level, const std::vector<TableRow>& stages,
                      const std::vector<TableRow>& robots, BotRules& rules, std::string& error) {
    // Starts from defaults so that nothing carries over from a reused object. When the result is
    // false, `rules` may be partly filled and should not be used.
    rules = BotRules{};
    rules.mode = mode;
    rules.moves = level.limit;
    const ModeInfo* info = FindMode(mode);
    if (!info) return true;   // a normal level: its own moves and goals
    const TableRow* stage = StageOf(stages, info->mode, level.id);
    if (!stage) {
        error = fmt::format("no \"DiscoverMatch\" row of type {} plays level {}", int(info->mode), level.id);
        return false;
    }
    // A missing or zero "Round" counts as one round. A missing "Steps" becomes 0 and is caught by
    // the check at the end.
    const int steps = stage->Int("Steps"), rounds = std::max(stage->Int("Round"), 1);
    switch (info->mode) {
    case PuzzleMode::PVP: {
        rules.win = BotRules::Win::BeatRival;
        rules.moves = steps * rounds;
        const TableRow* robot = RobotRow(robots, kRival);
        if (!robot) {
            error = "no \"Rabot\" row to play the rival";
            return false;
        }
        // Needs the full budget set above: 5 steps over 3 rounds are 15 moves, and the rival's
        // pieces are reckoned over all 15.
        rules.target = RobotPieces(*robot, rules.moves);
        break;
    }
    case PuzzleMode::CoOp:
        rules.win = BotRules::Win::WithPartner;
        rules.moves = steps;
        rules.target = 0;   // the partner's record adds no pieces
        break;
    case PuzzleMode::HighScore:
    case PuzzleMode::Rush: {
        rules.win = BotRules::Win::Score;
        const std::vector<int> marks = stage->Ints("ScoreStage");
        if (marks.empty()) {
            error = fmt::format("\"DiscoverMatch\" row {} has no score stages", stage->Int("Id"));
            return false;
        }
        // Only the first mark matters: "3000,6000,9000" sets a target of 3000.
        rules.target = marks.front();
        if (info->mode == PuzzleMode::Rush) {
            rules.seconds = float(stage->Int("Time"));
            rules.moves = kUnlimitedMoves;
        } else {
            rules.moves = steps;
        }
        break;
    }
    default: break;
    }
    // Missing or unreadable cells arrive here as 0, so a row without its budget becomes an error
    // instead of a level with no turns.
    if (rules.moves < 1 || (info->mode == PuzzleMode::Rush && rules.seconds <= 0.f)) {
        error = fmt::format("\"DiscoverMatch\" row {} gives no moves or time", stage->Int("Id"));
        return false;
    }
    return true;
}

bool BotLevels::LoadScores(const std::string& tablesFolder, std::string& error) {
    const std::string file = (fs::path(tablesFolder) / "PuzzleScore.bytes").string();
    const std::optional<std::string> bytes = FileIo::Read(file);
    const auto loaded = bytes ? DataTables::Main().LoadDataTable("PuzzleScore", "PuzzleScore.bytes",
                                                                 {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()})
                              : std::nullopt;
    // A file that cannot be read and a table that does not load end in the same message.
    if (loaded && loaded->ok) return true;
    error = "no score table in " + file + " (the content build writes it)";
    return false;
}

std::vector<BotLevel> BotLevels::Load(const std::string& content, std::vector<std::string>& errors) {
    const fs::path root(content);
    const std::vector<TableRow> stages = ReadTables(root / "tables", "DiscoverMatch");
    const std::vector<TableRow> robots = ReadTables(root / "tables", "Rabot");

    // (mode order, id) -> file; normal levels first, then the modes in their enumeration order.
    std::map<std::pair<int, int>, std::pair<std::string, fs::path>> found;
    std::error_code ec;
    for (const auto& feature : fs::directory_iterator(root, ec)) {
        const fs::path levels = feature.path() / "levels";
        if (!feature.is_directory() || !fs::is_directory(levels)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(levels, ec)) {
            if (entry.path().extension() != ".level") continue;
            const std::optional<int> id = ParseInt(entry.path().stem().string());
            const fs::path parent = entry.path().parent_path();
            // Only the immediate parent folder decides the mode: levels/5.level is normal and
            // levels/Rush/5.level is a rush board.
            const std::string mode = parent == levels ? "Normal" : parent.filename().string();
            const ModeInfo* info = FindMode(mode);
            // A file whose name is not a number, or whose folder names no mode, is passed over
            // without an error.
            if (!id || (mode != "Normal" && !info)) continue;
            found[{info ? int(info->mode) : 0, *id}] = {mode, entry.path()};
        }
    }

    std::vector<BotLevel> out;
    for (const auto& [key, value] : found) {
        const auto& [mode, path] = value;
        const std::string name = fs::relative(path, root).string();
        const std::optional<std::string> text = FileIo::Read(path.string());
        PuzzleLevel level;
        std::vector<std::string> compileErrors;
        if (!text || !LevelSource::Compile(*text, name, level, compileErrors)) {
            errors.push_back(text && !compileErrors.empty() ? compileErrors.front() : name + ": unreadable");
            continue;
        }
        BotLevel bot;
        // The id comes from the compiled level, and Rules looks up stage rows by that same id; the
        // file name's number serves only for sorting.
        bot.id = level.id;
        bot.file = name;
        std::string error;
        if (!Rules(mode, level, stages, robots, bot.rules, error)) {
            errors.push_back(name + ": " + error);
            continue;
        }
        // The board plays alone: the mode's own end rules stay out, so only the budget ends it.
        if (const ModeInfo* info = FindMode(mode)) level.levelType = info->levelType;
        // Must follow Rules, which reads the level's own limit as the budget of a normal level.
        level.limit = bot.rules.moves;
        bot.level = std::make_shared<const PuzzleLevel>(std::move(level));
        out.push_back(std::move(bot));
    }
    return out;
}

} // namespace brindle
