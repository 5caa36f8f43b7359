// Levels as they are authored: a short text with the moves, colours, goals and the board in the
// board notation (BoardText), extra cell kinds given by a legend. The content build compiles
// each source into the level document the game loads, and checks it against what the board's
// rules assume (docs/content.md lists the format).
#pragma once

#include "game/match3/board/PuzzleLevel.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class LevelSource {
public:
    // Errors are "FILE:LINE: message" lines; false when there is any.
    static bool Compile(std::string_view text, std::string_view fileName, PuzzleLevel& level, std::vector<std::string>& errors);
    // What shipped levels must hold beyond what the loader accepts: moves of 3 or more, no clock,
    // at most 9 x 10 cells, every board cell placing a piece, a phonograph with notes and a note
    // goal, the kinds that count only against their own goal, no goal asking for more chains,
    // ice, floorboards, boxes or carvings than the board holds.
    static bool CheckShipped(const PuzzleLevel& level, std::string_view fileName, std::vector<std::string>& errors);

private:
    static void CheckMovableGoals(const PuzzleLevel& level, const std::function<void(const std::string&)>& error);
};

} // namespace brindle
