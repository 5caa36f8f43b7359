#include "game/match3/flow/PuzzleSolver.h"

#include "game/competitions/MatchActivity.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/boosters/BuyMoreStepDialog.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveLocator.h"
#include "engine/scene/Node.h"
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
constexpr int kStillFrames = 6;

// The forms of a level's end, and the buttons a player answers them with.
constexpr int kLevelFinishForm = 10622;
constexpr int kMoreMovesForm = 10618;
constexpr int kStakesForm = 10012;
constexpr int kLevelGoalForm = 10616;
constexpr int kGradeUpForm = 10612;
constexpr int kReviveForm = 10007;
constexpr int kScoreBannerForm = 10310;
constexpr const char* kReviveClose = "UIRoot/UI Group - Dialog-0/HighScoreReviveDialog/Dialog/Close";
constexpr const char* kScoreBannerClose = "UIRoot/UI Group - Dialog-0/HighScoreBannerDialog/Dialog/Close";
constexpr int kClaimForm = 10613;
constexpr const char* kClaimTap = "UIRoot/UI Group - Dialog-0/ClaimRewardsDialog/Mask";
constexpr const char* kMoreMovesClose = "UIRoot/UI Group - Dialog-0/BuyMoreStepDialog/Panel/CloseBtn";
constexpr const char* kStakesClose = "UIRoot/UI Group - Dialog-0/StayContinueDialog/Panel/CloseBtn";
constexpr const char* kLevelGoalPlay = "UIRoot/UI Group - Dialog-0/LevelGoalDialog/Panel/PlayBtn";
constexpr const char* kGradeUpClose = "UIRoot/UI Group - Dialog-0/UserUpgradeDialog/Panel/CloseBtn";
constexpr int kSlotForm = 10643;
constexpr const char* kSlotTalk = "UIRoot/UI Group - Dialog-0/ZidorSlotDialog/GuidePanel";
constexpr const char* kSlotTalkNext = "UIRoot/UI Group - Dialog-0/ZidorSlotDialog/GuidePanel/TapToContinue";
constexpr int kEventWelcomeForm = 10095;
constexpr const char* kEventWelcomeSeeYou = "UIRoot/UI Group - Dialog-0/WinnerShareWelcomeDialog/Panel/Preview/SeeYouBtn";
constexpr const char* kEventWelcomeGreat = "UIRoot/UI Group - Dialog-0/WinnerShareWelcomeDialog/Panel/End/GreatBtn";
constexpr int kSlotEventForm = 10654;
constexpr const char* kSlotEventConfirm = "UIRoot/UI Group - Dialog-0/ZidorSlotEventDialog/Panel/ConfirmBtn";
constexpr int kDialogSettleFrames = 60;   // a dialog stands a second before it is answered
// A dialog answered while it still comes in (a grade-up) may not take the tap: one still open
// this long after its answer is answered again.
constexpr int kAnswerAgainFrames = 3 * 60;
// A player tries a hard level again and again; the solver, which plays without looking ahead,
// wins the harder boards of the road less often than the level bot that tunes them.
constexpr int kMostLosses = 12;
// A lost level ends the lucky ladder's round, and the ladder has only two: while it runs she
// takes the out-of-moves offer rather than lose, with what it asks that she holds (a moves
// ticket, an advert watched to its end, gems enough), a few times a board, as the price climbs.
constexpr const char* kMoreMovesTicket = "UIRoot/UI Group - Dialog-0/BuyMoreStepDialog/Panel/Pay/TicketsBtn";
constexpr const char* kMoreMovesAdvert = "UIRoot/UI Group - Dialog-0/BuyMoreStepDialog/Panel/Pay/AdBtn";
constexpr const char* kMoreMovesGems = "UIRoot/UI Group - Dialog-0/BuyMoreStepDialog/Panel/Pay/GemsBtn";
constexpr int kMostMovesTaken = 3;
constexpr int kMovesTakenFrames = 20 * 60;   // an advert runs five seconds, the offer's close and the moves' arrival after it

// The win's road: the advert's doubling passed up, the reward claimed, then what the win brings
// before the next level or home (a grade-up, a medal), each answered as it comes.
constexpr int kLevelMapForm = 10615;
constexpr int kMedalForm = 10656;
constexpr const char* kWinDoubleCancel = "UIRoot/UI Group - Dialog-0/LevelFinishDialog/Double/DoubleCancelBtn";
constexpr const char* kWinGet = "UIRoot/UI Group - Dialog-0/LevelFinishDialog/GetBtn";
constexpr const char* kMedalTap = "375,300";   // the medal goes on at a tap anywhere
constexpr const char* kHome = "UIRoot/UI Group - Default-0/UIHomeForm";
constexpr int kCollectForm = 10009;
constexpr const char* kCollectPlay = "UIRoot/UI Group - Dialog-0/CollectActivityDialog/Panel/PlayBtn";
constexpr const char* kCollectClose = "UIRoot/UI Group - Dialog-0/CollectActivityDialog/Panel/Close";
constexpr const char* kLevelGoalClose = "UIRoot/UI Group - Dialog-0/LevelGoalDialog/Panel/CloseBtn";
constexpr const char* kLevelMapClose = "UIRoot/UI Group - Dialog-0/LevelMapDialog/Header/CloseBtn";
constexpr int kWinRoadFrames = 60 * 60;
constexpr int kHomeCalmFrames = 5 * 60;   // home with nothing more coming: a grade-up opens within a second or two

bool FormOpen(int formId) { return UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), formId); }

// A tap's line: a node by its path, or a point of the canvas as "x,y".
bool IsPoint(const char* target) { return target[0] >= '0' && target[0] <= '9'; }
std::string TapLine(const char* target) {
    return IsPoint(target) ? fmt::format("tap {}", target) : fmt::format("tap \"{}\"", target);
}

bool Shown(DriveContext& ctx, const char* path) {
    const auto matches = ctx.Locator().Matches(TargetSpec{TargetSpec::Kind::Path, path});
    const Node* node = matches.empty() ? nullptr : matches.front().TryGet();
    return node && ctx.Locator().HiddenReason(*node).empty();
}

bool Uncovered(DriveContext& ctx, const char* path) {
    try {
        return ctx.Locator().AimAt(TargetSpec{TargetSpec::Kind::Path, path}).node.TryGet() != nullptr;
    } catch (const DriveError&) {
        return false;
    }
}

std::string Cell(int x, int y) { return fmt::format("Puzzle/Board/Cells/{}_{}", x, y); }

bool LadderAtStake() {
    const MatchActivity* match = ActivityManager::Match();
    return match && match->IsZidor() && match->SlotModel();
}

// Level 17's first opening gives a booster on the house, and Toffee's hint masks the level's
// dialog to point at it and then at Play; a player follows it. The control to tap for Play: Play
// itself, unless the hint masks the dialog and leaves Play covered; then the booster it leaves
// open that she has not taken yet, or none (the hint on its way from one to the next).
constexpr const char* kLevelGoalBoosters = "UIRoot/UI Group - Dialog-0/LevelGoalDialog/Panel/Boosters";

bool GuideMasks() {
    if (!TutorialManager::HasInstance()) return false;
    const TutorialForm* form = TutorialManager::Instance().tutorialForm();
    return form && form->IsMasking();
}

std::string LevelPlayTarget(DriveContext& ctx, const std::vector<std::string>& taken) {
    if (!GuideMasks() || Uncovered(ctx, kLevelGoalPlay)) return kLevelGoalPlay;
    const auto matches = ctx.Locator().Matches(TargetSpec{TargetSpec::Kind::Path, kLevelGoalBoosters});
    const Node* boosters = matches.empty() ? nullptr : matches.front().TryGet();
    if (!boosters) return {};
    for (const auto& child : boosters->Children()) {
        std::string path = std::string(kLevelGoalBoosters) + "/" + child->Name();
        if (std::find(taken.begin(), taken.end(), path) == taken.end() && Uncovered(ctx, path.c_str())) return path;
    }
    return {};
}

// The out-of-moves offer's way on that costs her nothing she lacks, or none.
const char* MoreMovesPay(DriveContext& ctx) {
    if (Uncovered(ctx, kMoreMovesTicket)) return kMoreMovesTicket;
    if (Uncovered(ctx, kMoreMovesAdvert)) return kMoreMovesAdvert;
    const UserProxy* user = ProxyManager::userProxy();
    if (user && user->DiamondCount() >= StepOffer::GemPrice(false) && Uncovered(ctx, kMoreMovesGems)) return kMoreMovesGems;
    return nullptr;
}
} // namespace

std::string PuzzleSolver::MoveLine(const PuzzleMove& move) {
    return move.tap ? "tap " + Cell(move.x, move.y) : "drag " + Cell(move.x, move.y) + " " + Cell(move.tx, move.ty);
}

bool PuzzleSolver::Still(const PuzzleGame& game) {
    return game.Motionless() && !game.isApplyGravity && !game.regenerating && game.TakesInput();
}

bool PuzzleSolver::Resting(const PuzzleGame& game) {
    return Still(game) && game.PendingActionCount() == 0 && !game.ExtrasCheckDue();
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

namespace {
// Blockers that give a piece of an obstacle goal each time a match beside them hits them.
constexpr std::pair<ObstacleType, SpecialBlockType> kObstacleBlocks[] = {
    {ObstacleType::GuitarNote, SpecialBlockType::Guitar},
    {ObstacleType::Mail, SpecialBlockType::MailBox},
};
} // namespace

std::vector<PuzzleMove> PuzzleSolver::AimedMoves(PuzzleGame& game) {
    std::vector<int> wanted, colours;
    for (const PuzzleGoal& goal : game.Level().goals) {
        if (goal.GetGoalNum(game.gameState) >= goal.amount) continue;
        if (goal.goalClass == GoalClass::SpecialPuzzle) wanted.push_back(goal.kind);
        if (goal.goalClass == GoalClass::ColorPuzzle) colours.push_back(goal.kind);
        if (goal.goalClass == GoalClass::Obstacle)
            for (auto [obstacle, block] : kObstacleBlocks)
                if (goal.kind == int(obstacle)) wanted.push_back(int(block));
    }
    if (wanted.empty()) return RankedMoves(game);
    std::vector<PuzzleMove> moves;
    for (const PuzzleGame::Swap& swap : game.GetPossibleSwaps()) {
        const Tile* a = swap.tileA.Get();
        const Tile* b = swap.tileB.Get();
        if (!a || !b) continue;
        PuzzleMove move{a->x, a->y, b->x, b->y, false, int(swap.priority)};
        for (const Tile* t : swap.matchTileList)
            if (t && t->IsPuzzle() && std::find(colours.begin(), colours.end(), int(t->color)) != colours.end()) move.rank += kGoalPieceRank;
        // The matched pieces and the blockers beside them, each counted once. The swap's first
        // piece matches in its partner's cell; the others stand where they are.
        std::vector<std::pair<int, int>> blockers;
        for (const Tile* t : swap.matchTileList) {
            if (!t) continue;
            const int x = t == a ? b->x : t->x, y = t == a ? b->y : t->y;
            for (auto [nx, ny] : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
                if (!game.InBoard(nx, ny)) continue;
                const Tile* n = game.GetTile(nx, ny);
                if (!n || !n->IsSpecialBlock() || std::find(wanted.begin(), wanted.end(), n->blockType) == wanted.end()) continue;
                if (std::find(blockers.begin(), blockers.end(), std::pair{nx, ny}) == blockers.end()) blockers.emplace_back(nx, ny);
            }
        }
        move.rank += kGoalPieceRank * int(blockers.size());
        moves.push_back(move);
    }
    if (moves.empty()) return RankedMoves(game);
    std::stable_sort(moves.begin(), moves.end(), [](const PuzzleMove& l, const PuzzleMove& r) { return l.rank > r.rank; });
    return moves;
}

namespace {

// The roads after a board: `solve win` from a won level's dialog, `solve home` at home after
// any board, `solve prizes` wherever she stands.
enum class Road { Win, Home, Prizes };

// `solve win`: from a won level's dialog to what comes next, as a player goes on: the advert's
// doubling passed up, the reward claimed, and a grade-up or a medal closed whenever the score
// brings one (which level raises her grade depends on the points the seed's boards gave). It
// ends at the next level's dialog or the level map, or at home once nothing more opens.
// `solve home` is its end alone, for the way home from any board: home reached, and what the
// points bring there answered until nothing more opens. `solve prizes` answers grade-ups and
// medals wherever she is, until nothing more opens.
DriveTask WinRoad(Road road) {
    struct State {
        DriveSolve::SolveMove move;
        int frames = 0;   // since the road began
        int shown = 0;    // frames the thing to answer has stood
        int calm = 0;     // frames with nothing open (at home, but for `solve prizes`)
        int taps = 0;
        int answered = 0;   // the form last answered, until it has closed
        int answeredFor = 0;   // frames it has stayed open since
        bool claimed = false;
    };
    auto state = std::make_shared<State>();
    const bool fromWin = road == Road::Win;
    state->claimed = !fromWin;
    return [state, road, fromWin](DriveContext& ctx) -> DriveStep {
        State& s = *state;
        if (auto step = s.move.Continue(ctx, s.taps)) return *step;
        if (++s.frames > kWinRoadFrames)
            return DriveStep::Fail(fromWin ? "the won level's road did not end within a minute"
                                           : road == Road::Home ? "home did not settle within a minute"
                                                                : "grade-ups and medals kept coming for a minute");
        std::string why;
        auto tapAfterSettle = [&](const std::string& line) -> DriveStep {
            if (++s.shown < kDialogSettleFrames) return DriveStep::Running();
            s.shown = 0;
            s.calm = 0;
            if (!s.move.Start(line, why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        };
        // A grade-up or a medal answered once is waited out as it closes.
        if (s.answered && !FormOpen(s.answered)) s.answered = 0;
        for (const auto& [form, target] : {std::pair{kGradeUpForm, kGradeUpClose}, std::pair{kMedalForm, kMedalTap}}) {
            if (!FormOpen(form)) continue;
            // A medal that came in over a grade-up is answered first: it covers the grade-up's close.
            if (form == kGradeUpForm && FormOpen(kMedalForm) && !Uncovered(ctx, kGradeUpClose)) continue;
            s.calm = 0;
            if (s.answered == form) {
                if (++s.answeredFor < kAnswerAgainFrames) return DriveStep::Running();
                s.answered = 0;
            }
            DriveStep step = tapAfterSettle(TapLine(target));
            if (s.move.Active()) {
                s.answered = form;
                s.answeredFor = 0;
            }
            return step;
        }
        // Home from the level map: the next level's dialog or the collect event's notice (which
        // greets the level that starts the event) put away, then the map, each once it has stood
        // a second.
        if (road == Road::Home) {
            bool standing = false;
            for (const auto& [form, close] : {std::pair{kLevelGoalForm, kLevelGoalClose}, std::pair{kCollectForm, kCollectClose},
                                              std::pair{kLevelMapForm, kLevelMapClose}}) {
                if (!FormOpen(form)) continue;
                standing = true;
                s.calm = 0;
                if (s.answered == form) {
                    if (++s.answeredFor < kAnswerAgainFrames) return DriveStep::Running();
                    s.answered = 0;
                }
                // Under another of them, it waits its turn.
                if (!Uncovered(ctx, close)) continue;
                DriveStep step = tapAfterSettle(TapLine(close));
                if (s.move.Active()) {
                    s.answered = form;
                    s.answeredFor = 0;
                }
                return step;
            }
            if (standing) {
                s.shown = 0;
                return DriveStep::Running();
            }
        }
        if (fromWin && FormOpen(kLevelFinishForm)) {
            if (s.claimed) return DriveStep::Running();
            if (Shown(ctx, kWinDoubleCancel)) return tapAfterSettle(TapLine(kWinDoubleCancel));
            if (Shown(ctx, kWinGet)) {
                DriveStep step = tapAfterSettle(TapLine(kWinGet));
                if (s.move.Active()) s.claimed = true;
                return step;
            }
            s.shown = 0;
            return DriveStep::Running();
        }
        if (!s.claimed) return DriveStep::Fail("no won level's dialog is open");
        if (fromWin && (FormOpen(kLevelGoalForm) || FormOpen(kLevelMapForm))) return DriveStep::Done();
        if (road == Road::Prizes || (!PuzzleGame::Instance() && Shown(ctx, kHome))) {
            if (++s.calm >= kHomeCalmFrames) return DriveStep::Done();
        } else {
            s.calm = 0;
        }
        return DriveStep::Running();
    };
}

void AddWinRoad(const char* word, Road road) {
    DriveSolve::Add(word, [road](DriveArgs& args) -> DriveTask {
        args.End();
        return WinRoad(road);
    });
}

// `solve levels until COND`: level after level from home, a player's way, until COND holds at
// home: the level button, the collect event's notice's Play when it stands in the way, the
// level's Play, the board by `solve level`, the win's road by `solve win`, and the next level's
// dialog (or the map) closed for home again.
constexpr int kMostLevels = 12;
constexpr const char* kLevelsButton = "UIRoot/UI Group - Default-0/UIHomeForm/LeftBar/Levels";

DriveTask LevelsUntil(DriveCondition condition, std::string text) {
    struct State {
        enum class Phase { Home, Entry, Board, Win, Leave } phase = Phase::Home;
        DriveSolve::SolveMove move;
        DriveTask part;   // the board's or the win's solver under way
        int waited = 0;   // frames in this phase
        int shown = 0;    // frames the button to tap has stood
        int calm = 0;     // frames at home with nothing over it
        int taps = 0;
        int levels = 0;
        std::vector<std::string> taken;   // the boosters Toffee's hint had her take on this level's dialog
    };
    auto state = std::make_shared<State>();
    return [state, condition, text](DriveContext& ctx) -> DriveStep {
        State& s = *state;
        if (auto step = s.move.Continue(ctx, s.taps)) return *step;
        std::string why;
        auto next = [&](State::Phase phase) {
            s.phase = phase;
            s.waited = s.shown = s.calm = 0;
        };
        auto tapAfterSettle = [&](const char* target) -> DriveStep {
            if (++s.shown < kDialogSettleFrames) return DriveStep::Running();
            s.shown = 0;
            if (!s.move.Start(TapLine(target), why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        };
        auto runPart = [&](const char* line, State::Phase after) -> DriveStep {
            if (!s.part) s.part = DriveRegistry::Instance().ParseCommand(DriveScript::SplitWords(line));
            const DriveStep step = s.part(ctx);
            if (step.status == DriveStep::Status::Running) return step;
            s.part = nullptr;
            if (step.status == DriveStep::Status::Failed)
                return DriveStep::Fail(fmt::format("level {} of the run, {}: {}", s.levels, line, step.message));
            next(after);
            return DriveStep::Running();
        };
        if (++s.waited > kWinRoadFrames && s.phase != State::Phase::Board && s.phase != State::Phase::Win)
            return DriveStep::Fail(fmt::format("level {} of the run: no way on within a minute", s.levels));
        switch (s.phase) {
        case State::Phase::Home: {
            // Home, with nothing over the level button for a moment; a win's road that ended at
            // the next level's dialog or the map puts it away first.
            if (FormOpen(kLevelGoalForm) || FormOpen(kLevelMapForm)) {
                next(State::Phase::Leave);
                return DriveStep::Running();
            }
            bool open = false;
            try {
                open = !PuzzleGame::Instance() && Shown(ctx, kHome) &&
                       ctx.Locator().AimAt(TargetSpec{TargetSpec::Kind::Path, kLevelsButton}).node.TryGet();
            } catch (const DriveError&) {
                open = false;
            }
            if (!open || ++s.calm < kDialogSettleFrames) {
                if (!open) s.calm = 0;
                return DriveStep::Running();
            }
            if (condition(ctx).holds) return DriveStep::Done();
            if (s.levels >= kMostLevels)
                return DriveStep::Fail(fmt::format("{} did not hold after {} levels: {}", text, kMostLevels, condition(ctx).detail));
            ++s.levels;
            s.taken.clear();
            if (!s.move.Start(TapLine(kLevelsButton), why)) return DriveStep::Fail(why);
            next(State::Phase::Entry);
            return DriveStep::Running();
        }
        case State::Phase::Entry:
            if (FormOpen(kLevelGoalForm) && Shown(ctx, kLevelGoalPlay)) {
                // Toffee's hint over the dialog is followed on the way to Play.
                const std::string target = LevelPlayTarget(ctx, s.taken);
                if (target.empty()) {
                    s.shown = 0;
                    return DriveStep::Running();
                }
                const DriveStep step = tapAfterSettle(target.c_str());
                if (s.move.Active()) {
                    if (target != kLevelGoalPlay) s.taken.push_back(target);
                    else next(State::Phase::Board);
                }
                return step;
            }
            if (FormOpen(kCollectForm) && Shown(ctx, kCollectPlay)) return tapAfterSettle(kCollectPlay);
            s.shown = 0;
            return DriveStep::Running();
        case State::Phase::Board: return runPart("solve level", State::Phase::Win);
        case State::Phase::Win:
            if (!s.part && !FormOpen(kLevelFinishForm)) {
                if (s.waited > kRestFrames) return DriveStep::Fail(fmt::format("level {} of the run: no won level's dialog", s.levels));
                return DriveStep::Running();
            }
            return runPart("solve win", State::Phase::Leave);
        case State::Phase::Leave:
            // The next level's dialog or the map is put away; home is checked again.
            if (FormOpen(kLevelGoalForm)) return Shown(ctx, kLevelGoalClose) ? tapAfterSettle(kLevelGoalClose) : DriveStep::Running();
            if (FormOpen(kLevelMapForm)) return Shown(ctx, kLevelMapClose) ? tapAfterSettle(kLevelMapClose) : DriveStep::Running();
            next(State::Phase::Home);
            return DriveStep::Running();
        }
        return DriveStep::Running();
    };
}
} // namespace

void PuzzleSolver::RegisterDrive(DriveRegistry&) {
    // `solve level`: plays the open board to its end, one move at a time once the board rests:
    // the hint it shows, or the best-ranked move while it shows none. A win ends it (the win road
    // that follows is the script's to walk); a loss goes a player's way, as often as it takes:
    // the out-of-moves offer declined (taken instead while the lucky ladder rests on the level),
    // the streak's reminder let go, and from home the level's dialog played again. The other modes' boards end it as their moves or time run out.
    DriveSolve::Add("level", [](DriveArgs& args) -> DriveTask {
        args.End();
        struct State {
            enum class Phase { Play, Outcome, MoreMoves, LossRoad } phase = Phase::Play;
            DriveSolve::SolveMove move;   // the move under way, as the finger makes it
            int waited = 0;               // frames since the last move ended, or in this phase
            int shown = 0;                // frames the dialog to answer has been open
            int moves = 0;
            int losses = 0;
            int movesTaken = 0;           // out-of-moves offers taken on this board
            int answered = 0;             // the form last answered, until it has closed
            int answeredFor = 0;          // frames it has stayed open since
            int still = 0;                // frames a rush board has stood still
            bool sawBoard = false;
            std::vector<std::string> taken;   // the boosters Toffee's hint had her take on the level's dialog
        };
        auto state = std::make_shared<State>();
        return [state](DriveContext& ctx) -> DriveStep {
            State& s = *state;
            const bool moving = s.move.Active();
            if (auto step = s.move.Continue(ctx, s.moves)) return *step;
            if (moving) s.waited = 0;   // a move just ended
            if (s.answered && !FormOpen(s.answered)) s.answered = 0;
            std::string why;
            // A dialog's button, once the dialog has stood long enough to take a touch. A form
            // answered once, or on its way out (no longer showing its button), is waited
            // out: a second tap would land as it closes.
            auto answer = [&](int formId, const char* button) -> std::optional<DriveStep> {
                if (!FormOpen(formId)) return std::nullopt;
                if (s.answered == formId && ++s.answeredFor >= kAnswerAgainFrames) s.answered = 0;
                if (s.answered == formId || (!IsPoint(button) && !Shown(ctx, button))) {
                    if (++s.waited > kRestFrames) return DriveStep::Fail(fmt::format("form {} showed no {} within a minute", formId, button));
                    return DriveStep::Running();
                }
                if (++s.shown < kDialogSettleFrames) return DriveStep::Running();
                s.shown = 0;
                s.answered = formId;
                s.answeredFor = 0;
                if (!s.move.Start(TapLine(button), why)) return DriveStep::Fail(why);
                return DriveStep::Running();
            };
            switch (s.phase) {
            case State::Phase::Play: break;
            case State::Phase::Outcome:
                // The last move's cascade may still finish the goals: the win's form or the
                // out-of-moves offer says which way it went.
                if (FormOpen(kLevelFinishForm)) return DriveStep::Done();
                if (FormOpen(kMoreMovesForm) && s.movesTaken < kMostMovesTaken && LadderAtStake())
                    if (const char* pay = MoreMovesPay(ctx)) {
                        if (auto step = answer(kMoreMovesForm, pay)) {
                            if (!s.move.Active()) return *step;
                            // Not a loss: the board goes on with the moves she took.
                            ++s.movesTaken;
                            --s.losses;
                            s.phase = State::Phase::MoreMoves;
                            s.waited = 0;
                            return *step;
                        }
                    }
                if (auto step = answer(kMoreMovesForm, kMoreMovesClose)) {
                    if (!s.move.Active()) return *step;
                    s.phase = State::Phase::LossRoad;
                    s.waited = 0;
                    return *step;
                }
                if (++s.waited > kRestFrames) return DriveStep::Fail("the level ended in neither a win nor the out-of-moves offer");
                return DriveStep::Running();
            case State::Phase::MoreMoves: {
                // The offer closes as the moves come (after the advert, if she watched one).
                const PuzzleGame* board = PuzzleGame::Instance();
                if (!FormOpen(kMoreMovesForm) && board && board->currentLimit > 0 && !board->gameFinished) {
                    s.phase = State::Phase::Play;
                    s.waited = 0;
                    return DriveStep::Running();
                }
                // An offer still open once the advert has had its time gave nothing: it is
                // answered again, taken or closed.
                if (++s.waited > kMovesTakenFrames) {
                    if (!FormOpen(kMoreMovesForm)) return DriveStep::Fail("the moves taken from the out-of-moves offer did not come");
                    ++s.losses;
                    s.answered = 0;
                    s.phase = State::Phase::Outcome;
                    s.waited = s.shown = 0;
                }
                return DriveStep::Running();
            }
            case State::Phase::LossRoad:
                if (auto step = answer(kStakesForm, kStakesClose)) return *step;
                // A lost level's score may still raise her grade: that comes before the map.
                if (auto step = answer(kGradeUpForm, kGradeUpClose)) return *step;
                // A loss ends the lucky ladder's round: Zidor's word on it is tapped through, the
                // next round joined from the event's dialog and his lesson on it tapped through,
                // before the map offers the level again.
                if (FormOpen(kSlotEventForm)) {
                    if (auto step = answer(kSlotEventForm, kSlotEventConfirm)) return *step;
                }
                if (FormOpen(kSlotForm) && Shown(ctx, kSlotTalkNext)) {
                    if (auto step = answer(kSlotForm, kSlotTalk)) return *step;
                }
                // The event that comes after the ladder may announce itself on the way back (its
                // preview's See you, or a round's end and its Great): she reads it and goes on.
                if (FormOpen(kEventWelcomeForm)) {
                    for (const char* button : {kEventWelcomeSeeYou, kEventWelcomeGreat})
                        if (Shown(ctx, button))
                            if (auto step = answer(kEventWelcomeForm, button)) return *step;
                }
                if (FormOpen(kLevelGoalForm)) {
                    // Toffee's hint, when it shows over the dialog, is followed on the way to Play.
                    const std::string target = LevelPlayTarget(ctx, s.taken);
                    if (target.empty()) {
                        s.shown = 0;
                        if (++s.waited > kRestFrames) return DriveStep::Fail("Toffee's hint over the level's dialog left nothing to tap for a minute");
                        return DriveStep::Running();
                    }
                    if (target != kLevelGoalPlay) {
                        auto step = answer(kLevelGoalForm, target.c_str());
                        if (s.move.Active()) {
                            s.taken.push_back(target);
                            s.answered = 0;   // the dialog stays: Play comes next
                        }
                        return *step;
                    }
                }
                if (auto step = answer(kLevelGoalForm, kLevelGoalPlay)) {
                    if (s.move.Active()) {
                        s.phase = State::Phase::Play;
                        s.sawBoard = false;
                        s.waited = 0;
                        s.movesTaken = 0;   // a new board, with the offer's first price again
                        s.taken.clear();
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
            if (game->puzzleMode == PuzzleMode::HighScore || game->puzzleMode == PuzzleMode::Rush) {
                // A score run ends at its result banner. Its moves (or seconds) may read 0 while
                // the last move's cascade still runs: the extra moves a score line brings come
                // once the board settles, so play goes on until the run itself says it is over.
                // A revive offered on the way is declined, and its close shows the banner, which
                // pays a new stage through the claim (and a medal it brings) before it offers
                // its buttons again.
                if (FormOpen(kScoreBannerForm)) {
                    if (auto step = answer(kClaimForm, kClaimTap)) return *step;
                    if (auto step = answer(kMedalForm, kMedalTap)) return *step;
                    if (Shown(ctx, kScoreBannerClose)) return DriveStep::Done();
                    if (++s.waited > kRestFrames) return DriveStep::Fail("the score run's banner offered no way on within a minute");
                    return DriveStep::Running();
                }
                if (auto step = answer(kReviveForm, kReviveClose)) return *step;
                s.shown = 0;
                if (game->gameRoundFinish || game->currentLimit < 1) {
                    if (++s.waited > kRestFrames) return DriveStep::Fail("the score run neither went on nor ended within a minute");
                    return DriveStep::Running();
                }
            } else if (game->IsRoundMode()) {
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
            // A rush board's clock is always a deferred step of its own, so there rest is the
            // board standing still for a moment, taking input.
            const bool rest = game->puzzleMode == PuzzleMode::Rush ? ++s.still >= kStillFrames : Resting(*game);
            if (!PuzzleSolver::Still(*game)) s.still = 0;
            if (!rest) {
                if (++s.waited > kRestFrames) return DriveStep::Fail("the board did not come to rest within a minute");
                return DriveStep::Running();
            }
            s.still = 0;
            PuzzleMove move;
            if (!HintMove(*game, move)) {
                const std::vector<PuzzleMove> moves = AimedMoves(*game);
                if (moves.empty()) {
                    // Nothing to do: the board reshuffles after a while, as for a player.
                    if (++s.waited > kNothingToDoFrames) return DriveStep::Fail("the board offers no move");
                    return DriveStep::Running();
                }
                move = moves.front();
            }
            // A dialog opening over the board (the win streak's, at the first move) takes the
            // touch: the move waits until nothing covers its cell, as a player's finger would.
            try {
                ctx.Locator().AimAt(TargetSpec{TargetSpec::Kind::Path, Cell(move.x, move.y)});
            } catch (const DriveError& covered) {
                if (++s.waited > kRestFrames) return DriveStep::Fail(fmt::format("the board stayed covered for a minute: {}", covered.what()));
                return DriveStep::Running();
            }
            if (!s.move.Start(MoveLine(move), why)) return DriveStep::Fail(why);
            // The move takes hold in this same frame, so nothing can open over its cells between
            // the look above and the finger coming down.
            if (auto step = s.move.Continue(ctx, s.moves)) return *step;
            return DriveStep::Running();
        };
    });
    // `solve play`: the open level dialog's Play, tapped as a player taps it. While Toffee's hint
    // masks the dialog, what it points at comes first (level 17's booster on the house), each a
    // second after it shows, and Play a second after that; with nothing over the dialog, Play is
    // tapped at once, as `tap` would. It ends as the tap on Play is made (the board opens after it).
    DriveSolve::Add("play", [](DriveArgs& args) -> DriveTask {
        args.End();
        struct State {
            DriveSolve::SolveMove move;
            std::vector<std::string> taken;   // the boosters the hint had her take
            int taps = 0;
            int waited = 0;
            int shown = 0;   // frames the hint's point has stood
            bool played = false;
        };
        auto state = std::make_shared<State>();
        return [state](DriveContext& ctx) -> DriveStep {
            State& s = *state;
            if (auto step = s.move.Continue(ctx, s.taps)) return *step;
            if (s.played) return DriveStep::Done();
            if (!FormOpen(kLevelGoalForm)) return DriveStep::Fail("no level's dialog is open");
            if (++s.waited > kRestFrames) return DriveStep::Fail("Toffee's hint over the level's dialog left nothing to tap for a minute");
            // Once she has followed the hint, Play waits for it too: between its points the hint
            // lifts its mask for a moment, and a tap then is lost.
            const std::string target = LevelPlayTarget(ctx, s.taken);
            if (target.empty() || ((GuideMasks() || !s.taken.empty()) && ++s.shown < kDialogSettleFrames)) {
                if (target.empty()) s.shown = 0;
                return DriveStep::Running();
            }
            s.shown = 0;
            std::string why;
            if (!s.move.Start(TapLine(target.c_str()), why)) return DriveStep::Fail(why);
            if (target == kLevelGoalPlay) s.played = true;
            else s.taken.push_back(target);
            // The tap takes hold in this same frame, as a script's next line would.
            if (auto step = s.move.Continue(ctx, s.taps)) return *step;
            return s.played && !s.move.Active() ? DriveStep::Done() : DriveStep::Running();
        };
    });
    AddWinRoad("win", Road::Win);
    AddWinRoad("home", Road::Home);
    AddWinRoad("prizes", Road::Prizes);
    DriveSolve::Add("levels", [](DriveArgs& args) -> DriveTask {
        args.Expect("until");
        std::string text = args.RestText();
        DriveCondition condition = DriveRegistry::Instance().ParseCondition(args);
        return LevelsUntil(std::move(condition), std::move(text));
    });
}

} // namespace brindle
