// Boards written as text, one character a cell, rows top to bottom separated by " / " (or line
// breaks). Tests draw boards this way and levels are authored in it:
//
//   B G O P R Y   candies: blue, green, orange, purple, red, yellow (lower case: colour-changing)
//   ?             a random candy          .   an empty cell
//   - |           horizontal and vertical rocket
//   *  +  @       bomb, firework, rainbow
//   X             unbreakable blocker     #   a hole (no board here)
//
// A first row of only `v` and `_` marks the generator cells of the top row (`v` generates).
#pragma once

#include "game/match3/board/PuzzleLevel.h"

#include <string>
#include <string_view>

namespace brindle {

class PuzzleGame;

class BoardText {
public:
    // The cells of a board; false with a reason for a character it does not know or uneven rows.
    static bool Parse(std::string_view text, PuzzleLevel& level, std::string& error);
    // A level of that board with the six candy colours, a limit of 30 and no goals.
    static PuzzleLevel Level(std::string_view text);
    // The board as it stands, in the same notation (rows joined by " / ").
    static std::string Draw(const PuzzleGame& game);
    static char CellChar(const class Tile* tile);
};

} // namespace brindle
