#include "game/match3/flow/PuzzleSolver.h"

#include "game/match3/controller/PuzzleGame.h"

#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveScript.h"
#include "engine/drive/DriveSolve.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace brindle {

namespace {
// Goal pieces a move matches weigh more than what it makes.
constexpr int kGoalPieceRank = 3;
// How long the board may take to come to rest, and to offer a move after a reshuffle.
constexpr int kRestFrames = 60 * 60;
constexpr int kNothingToDoFrames = 20 * 60;

std::string Cell(int x, int y) { return fmt::format("Puzzle/Board/Cells/{}_{}", x, y); }
} // namespace

std::string PuzzleSolver::MoveLine(const PuzzleMove& move) {
    return move.tap ? "tap " + Cell(move.x, move.y) : "drag " + Cell(move.x, move.y) + " " + Cell(move.tx, move.ty);
}

bool PuzzleSolver::Resting(const PuzzleGame& game) {
    return game.Motionless() && !game.isApplyGravity && !game.regenerating && game.PendingActionCount() == 0 && game.TakesInput();
}

bool PuzzleSolver::HintMove(const PuzzleGame& game, PuzzleMove& move) {
    const auto& hint = game.SuggestedMatch();
    const Tile* first = hint.empty() ? nullptr : hint.front().Get();
    if (!first) return false;
    move = PuzzleMove{first->x, first->y, first->x, first->y, false, 0};
    switch (first->hintDirection) {
    case 1: move.tx -= 1; break;
    case 2: move.tx += 1; break;
    case 3: move.ty -= 1; break;
    case 4: move.ty += 1; break;
    default: move.tap = true; break;
    }
    return true;
}

std::vector<PuzzleMove> PuzzleSolver::RankedMoves(PuzzleGame& game) {
    std::vector<int> wanted;
    for (const PuzzleGoal& goal : game.Level().goals)
        if (goal.goalClass == GoalClass::ColorPuzzle && goal.GetGoalNum(game.gameState) < goal.amount) wanted.push_back(goal.kind);
    std::vector<PuzzleMove> moves;
    for (const PuzzleGame::Swap& swap : game.GetPossibleSwaps()) {
        const Tile* a = swap.tileA.Get();
        const Tile* b = swap.tileB.Get();
        if (!a || !b) continue;
        PuzzleMove move{a->x, a->y, b->x, b->y, false, int(swap.priority)};
        for (const Tile* t : swap.matchTileList)
            if (t && t->IsPuzzle() && std::find(wanted.begin(), wanted.end(), int(t->color)) != wanted.end()) move.rank += kGoalPieceRank;
        moves.push_back(move);
    }
    if (moves.empty())
        for (int y = 0; y < game.Height(); ++y)
            for (int x = 0; x < game.Width(); ++x) {
                const Tile* t = game.GetTile(x, y);
                if (t && t->CanClickExplode() && !game.IsCoveredTile(x, y) && !game.IsTileAllCover(x, y))
                    moves.push_back(PuzzleMove{x, y, x, y, true, int(SwapPriority::SingleBoosterSwap)});
            }
    // Best first; equal ranks keep the board's order.
    std::stable_sort(moves.begin(), moves.end(), [](const PuzzleMove& l, const PuzzleMove& r) { return l.rank > r.rank; });
    return moves;
}

void PuzzleSolver::RegisterDrive(DriveRegistry&) {
    // `solve level`: plays the open board to its end (its goals done, or its moves spent), one
    // move at a time once the board rests: the hint it shows, or the best-ranked move while it
    // shows none. The win or out-of-moves road that follows is the script's to walk.
    DriveSolve::Add("level", [](DriveArgs& args) -> DriveTask {
        args.End();
        struct State {
            DriveSolve::SolveMove move;   // the move under way, as the finger makes it
            int waited = 0;               // frames since the last move ended
            int moves = 0;
            bool sawBoard = false;
        };
        auto state = std::make_shared<State>();
        return [state](DriveContext& ctx) -> DriveStep {
            State& s = *state;
            const bool moving = s.move.Active();
            if (auto step = s.move.Continue(ctx, s.moves)) return *step;
            if (moving) s.waited = 0;   // a move just ended
            PuzzleGame* game = PuzzleGame::Instance();
            if (!game || !game->gameStarted) {
                if (!s.sawBoard && ++s.waited < kRestFrames) return DriveStep::Running();
                return s.sawBoard ? DriveStep::Done() : DriveStep::Fail("no board is being played");
            }
            s.sawBoard = true;
            if (game->gameFinished || game->goalCompleted || game->currentLimit < 1) return DriveStep::Done();
            if (!Resting(*game)) {
                if (++s.waited > kRestFrames) return DriveStep::Fail("the board did not come to rest within a minute");
                return DriveStep::Running();
            }
            PuzzleMove move;
            if (!HintMove(*game, move)) {
                const std::vector<PuzzleMove> moves = RankedMoves(*game);
                if (moves.empty()) {
                    // Nothing to do: the board reshuffles after a while, as for a player.
                    if (++s.waited > kNothingToDoFrames) return DriveStep::Fail("the board offers no move");
                    return DriveStep::Running();
                }
                move = moves.front();
            }
            std::string why;
            if (!s.move.Start(MoveLine(move), why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        };
    });
}

} // namespace brindle
