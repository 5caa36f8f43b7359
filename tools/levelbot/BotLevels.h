// The levels the bot plays, read from the content sources: every `levels/N.level` of a feature
// (normal levels) and every `levels/<Mode>/N.level` (the other modes' boards), each with the
// budget and fixed opponent record of its mode's stage row ("DiscoverMatch") and robot rows
// ("Rabot"):
//   knockout   the stage's rounds of moves, against the rival a first knockout meets (the
//              second robot row) playing its expected pieces a move;
//   co-op      one round's moves on the board, its goals reached by the player alone (a partner
//              whose record adds nothing: the hardest partner, where the robots' pace alone
//              would finish a board);
//   high score the stage's moves, to the first score stage;
//   rush       the stage's seconds at a move a second of thought, to the first score stage.
#pragma once

#include "LevelBot.h"

#include <string>
#include <vector>

namespace brindle {

// One row of a '|' table whose header is its last "# Remark|Id|..." comment, by column name.
struct TableRow {
    std::vector<std::string> names, cells;
    std::string Get(const std::string& name) const;
    int Int(const std::string& name, int fallback = 0) const;
    std::vector<int> Ints(const std::string& name) const;   // "3000,6000,9000"
};

class BotLevels {
public:
    // Reads every level below `content` (sorted by mode, normal first, then id) and the tables of
    // `content/tables`; a level that fails to compile or has no stage row is an error.
    static std::vector<BotLevel> Load(const std::string& content, std::vector<std::string>& errors);
    static std::vector<TableRow> ReadTable(const std::string& text);
    // The rules of a mode's board from its stage and robot rows; false with a reason without them.
    static bool Rules(const std::string& mode, const PuzzleLevel& level, const std::vector<TableRow>& stages,
                      const std::vector<TableRow>& robots, BotRules& rules, std::string& error);
    // A robot row's expected goal pieces over `moves`, as the knockout draws its rivals by.
    static int RobotPieces(const TableRow& robot, int moves);
    // Loads the compiled "PuzzleScore" table the board scores by; false with a reason.
    static bool LoadScores(const std::string& tablesFolder, std::string& error);
};

} // namespace brindle
