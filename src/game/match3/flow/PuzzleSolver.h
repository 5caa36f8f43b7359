// The board's solver: the moves a resting board offers a player, ranked, and the scripted
// command `solve level`, which plays the open board until it is won, one move at a time, each the
// board's own hint or, while none shows, the best-ranked move, and after a loss walks a player's
// road back to the level and plays it again; and `solve win`, which walks a won level's road on
// to the next level or home, answering a grade-up or a medal whenever one comes (`solve home`: the
// same at home, after any board; `solve prizes`: the grade-ups and medals alone, wherever she
// stands); `solve levels until COND`, level after level from home until COND holds there; and
// `solve play`, the level dialog's Play by way of Toffee's hint when one masks the dialog.
// Each move goes out as a finger
// would make it, a drag (or a tap) on the board's cells with the cover checks of `tap`, and is
// written to the run's replay script (OUT/solve-replay.play). The level bot ranks its moves the
// same way.
#pragma once

#include <string>
#include <vector>

namespace brindle {

class DriveRegistry;
class PuzzleGame;

// A move on the board: a swap of the piece at (x, y) with its neighbour (tx, ty), or a tap on the
// special at (x, y).
struct PuzzleMove {
    int x = 0, y = 0, tx = 0, ty = 0;
    bool tap = false;
    int rank = 0;   // what the move makes and the goal pieces it matches
};

class PuzzleSolver {
public:
    // The swaps the board's hint chooses from, ranked best first by what they make and how many
    // pieces of the colours a goal still wants they match; with no swap, the specials a tap sets
    // off. Call on a resting board.
    static std::vector<PuzzleMove> RankedMoves(PuzzleGame& game);
    // The same, as a player without look-ahead aims them: a goal blocker still wanted beside a
    // match (which breaks it, or, a guitar or a mailbox, gives the goal a piece) weighs as a goal
    // piece matched. `solve level` plays these; the
    // level bot, which plays each move out ahead, keeps the plain ranking its bands were tuned on.
    static std::vector<PuzzleMove> AimedMoves(PuzzleGame& game);
    // The board's own hint as a move, when one shows.
    static bool HintMove(const PuzzleGame& game, PuzzleMove& move);
    // The board stands still and takes a touch; rests when, as well, nothing is left to happen.
    static bool Still(const PuzzleGame& game);
    static bool Resting(const PuzzleGame& game);
    // The move as the script line a finger would play: a drag between two cells or a tap.
    static std::string MoveLine(const PuzzleMove& move);
    static void RegisterDrive(DriveRegistry& registry);
};

} // namespace brindle
