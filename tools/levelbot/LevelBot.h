// The level bot: plays an authored match-3 level headless, without boosters, the way a careful
// player would. At each rest it takes the swaps the board's hint chooses from, ranked by the
// board's solver (what they make and how many goal pieces they match), and looks one move ahead
// on the best few:
// each is played out on a copy of the board (a forked process) until the board rests again, and
// the one that moves the goals furthest is made. The other modes' levels are played on the same
// board with the mode's budget and a fixed opponent record (BotRules).
#pragma once

#include "game/match3/board/PuzzleLevel.h"
#include "game/match3/flow/PuzzleSolver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class PuzzleGame;

// How a level's run is budgeted and judged, by its mode.
struct BotRules {
    enum class Win {
        Goals,         // every goal done within the moves (normal levels)
        BeatRival,     // more goal pieces than the rival's record over the same moves (knockout)
        WithPartner,   // the goals reached by the own pieces and the partner's record together (co-op)
        Score,         // the points reach the first score stage (high score, rush)
    };
    std::string mode = "Normal";   // the level folder's mode: Normal, PVP, CoOp, HighScore, Rush
    Win win = Win::Goals;
    int moves = 0;                 // the move budget
    float seconds = 0.f;           // a time budget instead of moves (rush); 0 for none
    float thinkSeconds = 1.f;      // the player's pause before each move, counted against `seconds`
    int target = 0;                // the rival's or partner's pieces, or the score to reach
};

struct BotLevel {
    int id = 0;
    std::string file;
    std::shared_ptr<const PuzzleLevel> level;
    BotRules rules;
};

// One run of a level.
struct BotRun {
    bool won = false;
    bool stuck = false;   // the board offered nothing to do within the wait
    int moves = 0;
    int movesLeft = 0;    // moves (or, on a clock, whole seconds) left when won
    int goalLeft = 0;     // goal pieces (or points) short of the win when lost
};

class LevelBot {
public:
    // Moves looked ahead at each rest (0 plays on the rank alone).
    explicit LevelBot(int lookAhead = 4) : m_lookAhead(lookAhead) {}

    BotRun Play(const BotLevel& level, uint64_t seed) const;

    // The goal pieces done so far, each goal counted up to its amount.
    static int GoalProgress(const PuzzleGame& game);
    // What the run is judged by: goal pieces (capped for goals and co-op, whole for the
    // knockout) or points.
    static int Measure(const PuzzleGame& game, const BotRules& rules);
    static void Make(PuzzleGame& game, const PuzzleMove& move);
    // The move to make of the solver's ranked moves (PuzzleSolver::RankedMoves): the best of
    // the first `lookAhead` after one move played out.
    PuzzleMove Choose(PuzzleGame& game, const BotRules& rules, const std::vector<PuzzleMove>& moves) const;

private:
    int m_lookAhead;
};

} // namespace brindle
