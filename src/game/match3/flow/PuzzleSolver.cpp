#include "game/match3/flow/PuzzleSolver.h"

#include "game/match3/controller/PuzzleGame.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveScript.h"
#include "engine/drive/DriveSolve.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace brindle {

namespace {
// Goal pieces a move matches weigh more than what it makes.
constexpr int kGoalPieceRank = 3;
// How long the board may take to come to rest, and to offer a move after a reshuffle.
constexpr int kRestFrames = 60 * 60;
constexpr int kNothingToDoFrames = 20 * 60;

// The forms of a level's end, and the buttons a player answers them with.
constexpr int kLevelFinishForm = 10622;
constexpr int kMoreMovesForm = 10618;
constexpr int kStakesForm = 10012;
constexpr int kLevelGoalForm = 10616;
constexpr int kGradeUpForm = 10612;
constexpr const char* kMoreMovesClose = "UIRoot/UI Group - Dialog-0/BuyMoreStepDialog/Panel/CloseBtn";
constexpr const char* kStakesClose = "UIRoot/UI Group - Dialog-0/StayContinueDialog/Panel/CloseBtn";
constexpr const char* kLevelGoalPlay = "UIRoot/UI Group - Dialog-0/LevelGoalDialog/Panel/PlayBtn";
constexpr const char* kGradeUpClose = "UIRoot/UI Group - Dialog-0/UserUpgradeDialog/Panel/CloseBtn";
constexpr int kDialogSettleFrames = 60;   // a dialog stands a second before it is answered
constexpr int kMostLosses = 5;

bool FormOpen(int formId) { return UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), formId); }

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
    // `solve level`: plays the open board to its end, one move at a time once the board rests:
    // the hint it shows, or the best-ranked move while it shows none. A win ends it (the win road
    // that follows is the script's to walk); a loss goes a player's way, as often as it takes:
    // the out-of-moves offer declined, the streak's reminder let go, and from home the level's
    // dialog played again. The other modes' boards end it as their moves or time run out.
    DriveSolve::Add("level", [](DriveArgs& args) -> DriveTask {
        args.End();
        struct State {
            enum class Phase { Play, Outcome, LossRoad } phase = Phase::Play;
            DriveSolve::SolveMove move;   // the move under way, as the finger makes it
            int waited = 0;               // frames since the last move ended, or in this phase
            int shown = 0;                // frames the dialog to answer has been open
            int moves = 0;
            int losses = 0;
            bool sawBoard = false;
        };
        auto state = std::make_shared<State>();
        return [state](DriveContext& ctx) -> DriveStep {
            State& s = *state;
            const bool moving = s.move.Active();
            if (auto step = s.move.Continue(ctx, s.moves)) return *step;
            if (moving) s.waited = 0;   // a move just ended
            std::string why;
            // A dialog's button, once the dialog has stood long enough to take a touch.
            auto answer = [&](int formId, const char* button) -> std::optional<DriveStep> {
                if (!FormOpen(formId)) return std::nullopt;
                if (++s.shown < kDialogSettleFrames) return DriveStep::Running();
                s.shown = 0;
                if (!s.move.Start(fmt::format("tap \"{}\"", button), why)) return DriveStep::Fail(why);
                return DriveStep::Running();
            };
            switch (s.phase) {
            case State::Phase::Play: break;
            case State::Phase::Outcome:
                // The last move's cascade may still finish the goals: the win's form or the
                // out-of-moves offer says which way it went.
                if (FormOpen(kLevelFinishForm)) return DriveStep::Done();
                if (auto step = answer(kMoreMovesForm, kMoreMovesClose)) {
                    if (!s.move.Active()) return *step;
                    s.phase = State::Phase::LossRoad;
                    s.waited = 0;
                    return *step;
                }
                if (++s.waited > kRestFrames) return DriveStep::Fail("the level ended in neither a win nor the out-of-moves offer");
                return DriveStep::Running();
            case State::Phase::LossRoad:
                if (auto step = answer(kStakesForm, kStakesClose)) return *step;
                // A lost level's score may still raise her grade: that comes before the map.
                if (auto step = answer(kGradeUpForm, kGradeUpClose)) return *step;
                if (auto step = answer(kLevelGoalForm, kLevelGoalPlay)) {
                    if (s.move.Active()) {
                        s.phase = State::Phase::Play;
                        s.sawBoard = false;
                        s.waited = 0;
                    }
                    return *step;
                }
                if (++s.waited > kRestFrames) return DriveStep::Fail("after a loss the level's dialog did not come back within a minute");
                return DriveStep::Running();
            }
            PuzzleGame* game = PuzzleGame::Instance();
            if (!game || !game->gameStarted) {
                if (!s.sawBoard && ++s.waited < kRestFrames) return DriveStep::Running();
                if (!s.sawBoard && s.losses > 0) return DriveStep::Fail("after a loss the level's Play started no board within a minute");
                return s.sawBoard ? DriveStep::Done() : DriveStep::Fail("no board is being played");
            }
            s.sawBoard = true;
            if (game->IsRoundMode()) {
                // The other modes' boards end their rounds by their own roads.
                if (game->gameFinished || game->goalCompleted || game->currentLimit < 1) return DriveStep::Done();
            } else {
                if (game->goalCompleted) return DriveStep::Done();
                if (game->gameFinished || game->currentLimit < 1) {
                    if (++s.losses > kMostLosses) return DriveStep::Fail(fmt::format("the level was lost {} times", kMostLosses));
                    s.phase = State::Phase::Outcome;
                    s.waited = s.shown = 0;
                    return DriveStep::Running();
                }
            }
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
            if (!s.move.Start(MoveLine(move), why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        };
    });
}

} // namespace brindle
