/*
 * Plays one level from one seed until it is won, out of moves or time, stuck or at the move cap.
 * Play settles the board, tests for a win, then for a spent budget, ranks the moves and makes the
 * one Choose returns. Candidates are tried in forked children, so the caller's game changes only
 * by the move really made. One figure, Measure, ranks the tried moves and gives the shortfall of a
 * lost run.
 */
#include "LevelBot.h"

#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace brindle {

namespace {
// Long enough for a reshuffle (about 2.3 s) and the fall after it.
constexpr float kNothingToDoWait = 20.f;
constexpr float kWaitStep = 0.25f;
// Bounds the loop in Play even if neither the move limit nor the clock runs out; a run ended here
// counts as lost, not stuck.
constexpr int kMaxMoves = 1000;
// A move that finishes the goals beats any count of pieces.
constexpr int kFinishes = 1 << 20;

// Part seconds do not count as left: 12.75 gives 12.
int Seconds(float s) { return int(std::floor(s)); }

// The move played out on a copy of the board, in a child process: what the rules measure
// once the board rests again. The copy shares nothing with this one after the fork.
int PlayedOut(PuzzleGame& game, const BotRules& rules, const PuzzleMove& move) {
    int fds[2];
    // INT_MIN stands for a move that could not be tried. Choose only takes a value above its best,
    // which starts at INT_MIN, so such a move is never picked over a measured one.
    if (pipe(fds) != 0) return INT_MIN;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return INT_MIN;
    }
    if (child == 0) {
        close(fds[0]);
        LevelBot::Make(game, move);
        PuzzleRunner::Settle(game);
        int value = LevelBot::Measure(game, rules);
        if (rules.win == BotRules::Win::Goals && game.goalCompleted) value += kFinishes;
        const ssize_t written = write(fds[1], &value, sizeof value);
        // _exit skips the exit handlers and the flush of stdio buffers copied by the fork, which
        // would otherwise print the parent's pending output again.
        _exit(written == sizeof value ? 0 : 1);
    }
    // With the parent's write end closed, a child that dies before writing makes the read end at
    // once with no bytes; left open, the read would wait for ever.
    close(fds[1]);
    int value = INT_MIN;
    if (read(fds[0], &value, sizeof value) != sizeof value) value = INT_MIN;
    close(fds[0]);
    int status = 0;
    // Reaps the child; without it each tried move would leave a zombie process.
    waitpid(child, &status, 0);
    return value;
}

// A tie with the rival is no win: against a target of 40, 40 pieces fail and 41 win.
bool Reached(const PuzzleGame& game, const BotRules& rules) {
    switch (rules.win) {
    case BotRules::Win::Goals: return game.goalCompleted;
    case BotRules::Win::BeatRival: return LevelBot::Measure(game, rules) > rules.target;
    case BotRules::Win::WithPartner: return LevelBot::Measure(game, rules) + rules.target >= game.Level().GetTargetScore();
    case BotRules::Win::Score: return LevelBot::Measure(game, rules) >= rules.target;
    }
    return false;
}

// Against a rival's 40, 38 pieces are 3 short, since 41 are needed. The result can be negative, so
// Play clamps it at 0.
int Short(const PuzzleGame& game, const BotRules& rules) {
    const int have = LevelBot::Measure(game, rules);
    switch (rules.win) {
    case BotRules::Win::Goals: return game.Level().GetTargetScore() - have;
    case BotRules::Win::BeatRival: return rules.target + 1 - have;
    case BotRules::Win::WithPartner: return game.Level().GetTargetScore() - rules.target - have;
    case BotRules::Win::Score: return rules.target - have;
    }
    return 0;
}
} // namespace

// The cap keeps a surplus on one goal from hiding another: goals of 10 and 5 with 14 and 2 done
// give 12, not 16.
int LevelBot::GoalProgress(const PuzzleGame& game) {
    int sum = 0;
    for (const PuzzleGoal& goal : game.Level().goals)
        if (goal.HasAmount()) sum += std::min(goal.GetGoalNum(game.gameState), goal.amount);
    return sum;
}

int LevelBot::Measure(const PuzzleGame& game, const BotRules& rules) {
    switch (rules.win) {
    case BotRules::Win::Goals:
    case BotRules::Win::WithPartner: return GoalProgress(game);
    case BotRules::Win::BeatRival: return game.Level().GetScore(game.gameState);
    case BotRules::Win::Score: return game.gameState.Score;
    }
    return 0;
}

void LevelBot::Make(PuzzleGame& game, const PuzzleMove& move) {
    if (move.tap) PuzzleRunner::Tap(game, move.x, move.y);
    else PuzzleRunner::Drag(game, move.x, move.y, move.tx, move.ty);
}

// `moves` must not be empty. The strict comparison keeps the solver's higher-ranked move on a tie,
// and the first move if none could be tried.
PuzzleMove LevelBot::Choose(PuzzleGame& game, const BotRules& rules, const std::vector<PuzzleMove>& moves) const {
    const size_t looked = std::min(moves.size(), size_t(std::max(m_lookAhead, 0)));
    if (looked < 2) return moves.front();
    size_t best = 0;
    int bestValue = INT_MIN;
    for (size_t i = 0; i < looked; ++i) {
        const int value = PlayedOut(game, rules, moves[i]);
        if (value > bestValue) best = i, bestValue = value;
    }
    return moves[best];
}

BotRun LevelBot::Play(const BotLevel& level, uint64_t seed) const {
    const BotRules& rules = level.rules;
    PuzzleGame game;
    PuzzleRunSetup setup;
    setup.level = level.level;
    setup.seed = seed;
    game.ResetLevelData(setup);
    PuzzleRunner::Settle(game);

    BotRun run;
    const float start = game.Now();
    auto elapsed = [&] { return game.Now() - start + rules.thinkSeconds * float(run.moves); };
    while (run.moves < kMaxMoves) {
        PuzzleRunner::Settle(game);
        // Tested before the budget, so a win on the very last move still counts.
        if (Reached(game, rules)) {
            run.won = true;
            run.movesLeft = rules.seconds > 0.f ? Seconds(rules.seconds - elapsed()) : game.currentLimit;
            break;
        }
        if (game.currentLimit < 1 || game.gameFinished || (rules.seconds > 0.f && elapsed() >= rules.seconds)) break;
        std::vector<PuzzleMove> moves = PuzzleSolver::RankedMoves(game);
        // Nothing to swap or tap: the board reshuffles after a while, as it does for a player.
        for (float waited = 0.f; moves.empty() && waited < kNothingToDoWait; waited += kWaitStep) {
            PuzzleRunner::Step(game, kWaitStep);
            if (PuzzleRunner::Settle(game, PuzzleRunner::kFrame)) moves = PuzzleSolver::RankedMoves(game);
        }
        if (moves.empty()) {
            run.stuck = true;
            break;
        }
        Make(game, Choose(game, rules, moves));
        ++run.moves;
    }
    // The move cap can end the loop right after a move, so the board is settled again before the
    // shortfall is read.
    PuzzleRunner::Settle(game);
    if (!run.won) run.goalLeft = std::max(Short(game, rules), 0);
    return run;
}

} // namespace brindle
