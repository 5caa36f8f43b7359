/*
 * Sets up the puzzle scene and the runs played in it, and registers drive commands that play or
 * finish a board from a script. A run starts from match data, which RunSetupOf turns into the
 * setup that the board view restarts with. OpenLevel can leave a seed in nextSeed for the next
 * setup, which uses it once. The drive commands change the live game's counters and then call its
 * own checks, so a level they end goes through the usual end hooks.
 */
#include "game/match3/flow/PuzzleScene.h"

#include "game/match3/board/PuzzleLevel.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "game/playerdata/ProxyManager.h"
#include "framework/GameFramework.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveScript.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace brindle {

// The builder runs when the scene is built, not at registration. If the template does not load,
// the scene is left without a root.
void PuzzleScene::Register() {
    World::Instance().RegisterScene(kSceneName, [](Scene& scene) {
        auto board = TemplateLibrary::Instance().Load(kTemplate);
        if (!board) return;
        // The scene adopts a copy, so play never changes the library's prototype and the next
        // build starts fresh. Texts are resolved on the copy for the same reason.
        auto copy = CloneDetached(board->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        scene.AdoptRoot(std::move(copy));
    });
}

// Gives nothing when the data or its level is absent, and in that case leaves a waiting nextSeed
// untouched.
std::optional<PuzzleRunSetup> PuzzleScene::RunSetupOf(const std::shared_ptr<PuzzleMatchData>& data) {
    if (!data || !data->puzzleLevel) return std::nullopt;
    PuzzleRunSetup setup;
    setup.level = data->puzzleLevel;
    // A seed left by OpenLevel wins over the random stream, and the reset after it makes it good
    // for one board only. Without the reset, later runs would all repeat the same board.
    setup.seed = nextSeed ? *nextSeed : Random::Stream("match.board").NextU32();
    nextSeed.reset();
    // One earlier success is enough. The gem amount below comes from the same config key that the
    // win flow pays for a repeated win.
    setup.wonBefore = data->match3SuccessTime >= 1;
    setup.test = data->Test;
    setup.historyMatchGems = GameFramework::Instance().Config().GetInt("HistoryMatchGems", 0);
    // Test runs and the other modes do not count as a play of the level.
    setup.countPlay = data->CandyMode == PuzzleMode::Normal && !data->Test;
    setup.matchData = data;
    return setup;
}

void PuzzleScene::OnSceneTransition(bool customMatchData) {
    PuzzleBoardView* view = PuzzleBoardView::Current();
    // Without a board view there is nothing to restart, and leaving here also avoids creating
    // match data for no board.
    if (!view) return;
    // A plain reload plays the saved current level again as a new run.
    auto data = customMatchData ? PuzzleMatchData::MatchData() : PuzzleMatchData::CreateLevelMatchData(0, 0, false);
    if (auto setup = RunSetupOf(data)) view->Restart(std::move(*setup));
}

// Sets the same record marks as the quit dialog. Marks are only ever set here, so stakes offered
// earlier in the run stay noted.
void PuzzleScene::MarkStakesOffered(const std::vector<ActivityType>& stakes) {
    PuzzleGame* game = PuzzleGame::Instance();
    if (!game) return;
    auto has = [&](ActivityType type) { return std::find(stakes.begin(), stakes.end(), type) != stakes.end(); };
    if (has(ActivityType::ContinueWin)) game->gameRecorder.fail_popup_zidod = 1;
    if (has(ActivityType::Collect)) game->gameRecorder.fail_popup_collect = 1;
}

bool PuzzleScene::OpenLevel(int levelId, unsigned long long seed) {
    // The match data must be in place before EnterMatch. The 0 and the empty cost list go
    // together: this entry charges no energy.
    PuzzleMatchData::CreateLevelMatchData(levelId, 0, false);
    nextSeed = seed;
    if (ThreeMatchUtils::EnterMatch({}, nullptr, true)) return true;
    // A level that did not open must not leave its seed behind, or the next ordinary run would
    // pick it up.
    nextSeed.reset();
    return false;
}

namespace {
// Counts every goal of the board as reached, as the last match of a level would.
void ReachGoals(PuzzleGame& game) {
    // Skips a kind that has no counter in the list, so an unusual goal cannot write out of bounds.
    auto add = [](auto& counters, int kind, int amount) {
        if (kind >= 0 && size_t(kind) < counters.size()) counters[size_t(kind)] += amount;
    };
    PuzzleGameState& s = game.gameState;
    for (const PuzzleGoal& goal : game.Level().goals) {
        // Adds only what is missing: a goal of 20 with 14 collected adds 6, and one with 23
        // collected adds 0 rather than taking 3 away.
        const int left = std::max(0, goal.amount - goal.GetGoalNum(s));
        switch (goal.goalClass) {
            case GoalClass::ColorPuzzle: add(s.collectedCandies, goal.kind, left); break;
            case GoalClass::Obstacle: add(s.collectedObstacle, goal.kind, left); break;
            case GoalClass::Element: add(s.collectedElements, goal.kind, left); break;
            case GoalClass::Cover: add(s.collectedCovers, goal.kind, left); break;
            case GoalClass::TopCover: add(s.collectedTopCovers, goal.kind, left); break;
            case GoalClass::SpecialPuzzle: add(s.collectedSpecialBlocks, goal.kind, left); break;
            case GoalClass::Gatherer: add(s.collectedGatherers, goal.kind, left); break;
            case GoalClass::MovablePuzzle:
                // Progress for a Flower goal is written to the Flower2 counter; the other movable
                // kinds use their own.
                add(s.collectedMovableBlocks, goal.kind == int(MovableBlockType::Flower) ? int(MovableBlockType::Flower2) : goal.kind, left);
                break;
            default: break;
        }
    }
    // Called after all counters are raised, so the display updates once, and before
    // CheckGameState, which may end the level.
    if (game.onGoalsChanged) game.onGoalsChanged();
    game.CheckGameState();
}
} // namespace

void PuzzleScene::RegisterDrive(DriveRegistry& registry) {
    // `puzzle-goals`: the board's goals are reached, as by its last match; the level's end follows.
    registry.AddCommand("puzzle-goals", [](DriveArgs& args) -> DriveTask {
        // Arguments are read when the command is parsed, so a surplus one is reported before the
        // step runs. The returned function does the work and checks for a started board at that
        // moment.
        args.End();
        return [](DriveContext&) {
            PuzzleGame* game = PuzzleGame::Instance();
            if (!game || !game->gameStarted) return DriveStep::Fail("no board is being played");
            ReachGoals(*game);
            return DriveStep::Done();
        };
    });
    // `puzzle-moves N`: the board has N moves left; 0 ends the level as out of moves.
    registry.AddCommand("puzzle-moves", [](DriveArgs& args) -> DriveTask {
        const int moves = args.Integer("a number of moves");
        args.End();
        return [moves](DriveContext&) {
            PuzzleGame* game = PuzzleGame::Instance();
            if (!game || !game->gameStarted) return DriveStep::Fail("no board is being played");
            game->ResetMove(moves);
            game->CheckGameState();
            return DriveStep::Done();
        };
    });

    // `puzzle LEVEL [SEED]`: plays that shipped level from home, as the level map does, without
    // charging its energy.
    registry.AddCommand("puzzle", [](DriveArgs& args) -> DriveTask {
        const int level = args.Integer("a level id");
        // Leaving out the seed means seed 1, not a random one, so repeating the command with the
        // same level starts from the same seed.
        const int seed = args.AtEnd() ? 1 : args.Integer("a seed");
        args.End();
        return [level, seed](DriveContext&) {
            if (!ProxyManager::matchProxy()) return DriveStep::Running();   // the saves are still loading
            if (!OpenLevel(level, static_cast<unsigned long long>(seed))) return DriveStep::Fail("level " + std::to_string(level) + " did not open");
            return DriveStep::Done();
        };
    });
    // `puzzle-score N`: the board's points rise by N as one move's matches would raise them, and the
    // move ends (the score modes' extra moves and round tests follow).
    registry.AddCommand("puzzle-score", [](DriveArgs& args) -> DriveTask {
        const int points = args.Integer("a number of points");
        args.End();
        return [points](DriveContext&) {
            PuzzleGame* game = PuzzleGame::Instance();
            if (!game || !game->gameStarted) return DriveStep::Fail("no board is being played");
            game->AddGameScore(points);
            // Round modes settle a move through their own handler, which takes the place of the
            // plain goal and move check.
            if (game->IsRoundMode()) game->OnRoundBoardSettled();
            else game->CheckGameState();
            return DriveStep::Done();
        };
    });
    // `puzzle-toast NAME`: shows one of the scene's toasts ("OutOfMoves", "Rank1", ...) for 1.2 s,
    // as the round-based modes do.
    registry.AddCommand("puzzle-toast", [](DriveArgs& args) -> DriveTask {
        const std::string name = args.Word("a toast name");
        args.End();
        const EnumName* type = FindEnumName(CandyToastNames::Table, name);
        // An unknown name fails here, while the command is parsed, and not later in the middle of
        // a run.
        if (!type) throw DriveError("no toast named " + name);
        return [toast = CandyToastType(type->value)](DriveContext&) {
            PuzzleToastManager* toasts = PuzzleToastManager::Instance();
            if (!toasts) return DriveStep::Fail("the puzzle scene shows no toasts");
            toasts->ShowToastPVP(toast, {}, PuzzleToastManager::kRankSeconds);
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
