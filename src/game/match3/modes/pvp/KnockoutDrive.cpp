// Play-script words of the timed modes. `network off|on` takes the device's network away and back;
// `puzzle-swap`: the board makes one of its possible swaps
// as a finger would (down on one piece, over the other, up), so a script can play a timed round
// without knowing the board's colours. `solve round` plays the knockout or co-op round under way
// as a player would, by real drags and taps on the drawn cells, and `solve coop` a whole co-op
// floor, a lost one played again as a player plays it again; the conditions `match-round N`
// and `match-players N` hold while round N is in play and while N players are still in the match.
#include "game/match3/modes/pvp/KnockoutDrive.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleSolver.h"

#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveLocator.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveScript.h"
#include "engine/drive/DriveSolve.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace brindle {

namespace {
// How long a round may take to begin (banners, the knock-out of the round before), and the board
// to come to rest between moves.
constexpr int kRoundStartFrames = 60 * 60;
constexpr int kRestFrames = 60 * 60;

// The round's clock is always among the board's deferred actions, so a timed board rests when
// nothing moves and it takes a touch, for a few frames running.
constexpr int kStillFrames = 6;
constexpr const char* kBoosterButton = "Puzzle/HudPVP/Booster";
bool Still(const PuzzleGame& game) { return game.Motionless() && !game.isApplyGravity && !game.regenerating && game.TakesInput(); }

// The guided first knockout stops for Toffee's words (a round's start, the charged booster) until
// her talk is tapped, as a player taps it to go on. Its tap waits a moment: the talk takes none at
// once.
constexpr const char* kGuideTalk = "\"UIRoot/UI Group - Tutorial-0/TutorialForm/GuideMask\"";
constexpr int kGuideTalkFrames = 60;
bool GuideTalkWaits() {
    if (!TutorialManager::HasInstance()) return false;
    const TutorialForm* form = TutorialManager::Instance().tutorialForm();
    return form && form->IsMasking();
}

bool RoundInPlay(const PuzzleGame& game) {
    return game.gameStarted && !game.gameFinished && !game.gameRoundFinish && game.IsFlag(PuzzleConst::BIT_ChessboardReady);
}

int PlayersLeft(const PuzzleGame& game) {
    const auto& data = game.MatchData();
    if (!data) return 0;
    return static_cast<int>(std::count_if(data->PlayersWithYou.begin(), data->PlayersWithYou.end(),
                                          [](const auto& player) { return player && !player->Eliminate; }));
}

// `solve round`: waits for the round to begin, then plays it one move each time the board rests
// (the charged knockout booster, else the best-ranked move), until its moves are spent or its
// clock ends it. The board's hint is not waited for: the clock runs.
DriveTask SolveRound(DriveArgs& args) {
    args.End();
    struct State {
        DriveSolve::SolveMove move;
        int waited = 0;
        int moves = 0;
        int still = 0;
        int talk = 0;   // frames Toffee's talk has stopped the board
        bool began = false;
    };
    auto state = std::make_shared<State>();
    return [state](DriveContext& ctx) -> DriveStep {
        State& s = *state;
        const bool moving = s.move.Active();
        if (auto step = s.move.Continue(ctx, s.moves)) return *step;
        if (moving) s.waited = s.still = 0;
        PuzzleGame* game = PuzzleGame::Instance();
        s.talk = GuideTalkWaits() ? s.talk + 1 : 0;
        if (s.talk > kGuideTalkFrames) {
            s.talk = 0;
            s.waited = 0;
            std::string why;
            if (!s.move.Start(std::string("tap ") + kGuideTalk, why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        }
        if (!s.began) {
            // A round whose moves are spent is the one before, still settling (its last cascade,
            // its banner), not the round to play.
            if (game && RoundInPlay(*game) && game->currentLimit >= 1) {
                s.began = true;
                s.waited = 0;
            } else if (++s.waited > kRoundStartFrames) {
                return DriveStep::Fail("no knockout or co-op round began within a minute");
            } else {
                return DriveStep::Running();
            }
        }
        if (!game || !RoundInPlay(*game) || game->currentLimit < 1) return DriveStep::Done();
        s.still = Still(*game) ? s.still + 1 : 0;
        if (s.still < kStillFrames) {
            if (++s.waited > kRestFrames) return DriveStep::Fail("the board did not come to rest within a minute");
            return DriveStep::Running();
        }
        // A charged knockout booster is set off first, by its button, as a player racing the clock would.
        std::string line;
        if (game->CanUsePVPBooster()) {
            line = std::string("tap ") + kBoosterButton;
        } else {
            const std::vector<PuzzleMove> moves = PuzzleSolver::RankedMoves(*game);
            if (moves.empty()) return ++s.waited > kRestFrames ? DriveStep::Fail("the board offers no move") : DriveStep::Running();
            line = PuzzleSolver::MoveLine(moves.front());
        }
        std::string why;
        if (!s.move.Start(line, why)) return DriveStep::Fail(why);
        return DriveStep::Running();
    };
}

// `solve coop`: the co-op floor under way played to its end as a player plays it: a moment for
// the board to open, the first round by `solve round`, a moment for the next, the second round,
// and the floor's end. A lost floor (the failed dialog) is played again her way: a grade-up or a
// medal its points bring answered, Try again, a ticket bought with gems whenever the shop opens
// for want of one, the partner search waited out, and the floor's rounds from the first again.
// It ends when the won floor's list opens.
constexpr int kFloorListForm = 10005;
constexpr int kFloorFailedForm = 10008;
constexpr int kTicketShopForm = 10067;
constexpr int kPartnerSearchForm = 10006;
constexpr int kGradeUpForm = 10612;
constexpr int kMedalForm = 10656;
constexpr const char* kTryAgain = "UIRoot/UI Group - Dialog-0/LevelFailedDialog/Dialog/TryAgain";
constexpr const char* kTicketGems = "UIRoot/UI Group - Dialog-0/BuyDiscoverTicketDialog/Dialog/Layout/Ticket5/Gems";
constexpr const char* kGradeUpClose = "UIRoot/UI Group - Dialog-0/UserUpgradeDialog/Panel/CloseBtn";
constexpr const char* kMedalTap = "375,300";   // the medal goes on at a tap anywhere
// The floor's parts as a player goes through them: the waits are the moments she takes between.
constexpr std::array<const char*, 4> kFloorParts = {"wait 3", "solve round", "wait 5", "solve round"};
constexpr int kFloorEndFrames = 90 * 60;
constexpr int kDialogSettleFrames = 60;   // a dialog stands a second before it is answered
constexpr int kAnswerAgainFrames = 3 * 60;
constexpr int kRetryFrames = 60 * 60;     // from the failed dialog to the next floor's board
constexpr int kMostFloorLosses = 6;
constexpr int kMostTicketBuys = 4;

bool FormOpen(int formId) { return UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), formId); }

bool Uncovered(DriveContext& ctx, const char* path) {
    try {
        return ctx.Locator().AimAt(TargetSpec{TargetSpec::Kind::Path, path}).node.TryGet() != nullptr;
    } catch (const DriveError&) {
        return false;
    }
}

std::string TapLine(const char* target) {
    return target[0] >= '0' && target[0] <= '9' ? fmt::format("tap {}", target) : fmt::format("tap \"{}\"", target);
}

DriveTask SolveCoop(DriveArgs& args) {
    args.End();
    struct State {
        enum class Phase { Rounds, End, Retry, Search } phase = Phase::Rounds;
        DriveSolve::SolveMove move;
        DriveTask part;     // the floor's part under way
        size_t next = 0;    // the floor's part to run next
        int waited = 0;     // frames in this phase
        int shown = 0;      // frames the button to tap has stood
        int taps = 0;
        int losses = 0;
        int buys = 0;
        int answered = 0;   // the dialog last tapped, until it has closed
        int answeredFor = 0;   // frames it has stayed open since
    };
    auto state = std::make_shared<State>();
    return [state](DriveContext& ctx) -> DriveStep {
        State& s = *state;
        if (auto step = s.move.Continue(ctx, s.taps)) return *step;
        std::string why;
        auto enter = [&](State::Phase phase) {
            s.phase = phase;
            s.waited = s.shown = 0;
        };
        auto tapAfterSettle = [&](const char* target, int form) -> DriveStep {
            if (++s.shown < kDialogSettleFrames) return DriveStep::Running();
            s.shown = 0;
            s.answered = form;
            s.answeredFor = 0;
            if (!s.move.Start(TapLine(target), why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        };
        auto lost = [&]() -> DriveStep {
            s.part = nullptr;
            if (++s.losses > kMostFloorLosses) return DriveStep::Fail(fmt::format("the floor was lost {} times", kMostFloorLosses));
            enter(State::Phase::Retry);
            return DriveStep::Running();
        };
        // A dialog that stays open three seconds after its tap (one tapped while it still came
        // in) is answered again.
        if (s.answered && (!FormOpen(s.answered) || ++s.answeredFor > kAnswerAgainFrames)) s.answered = s.answeredFor = 0;
        switch (s.phase) {
        case State::Phase::Rounds: {
            // A lost round ends the floor: its failed dialog may open while the next part waits
            // for a round that will not come.
            if (FormOpen(kFloorFailedForm) && !s.move.Active()) return lost();
            if (s.next >= kFloorParts.size() && !s.part) {
                enter(State::Phase::End);
                return DriveStep::Running();
            }
            if (!s.part) s.part = DriveRegistry::Instance().ParseCommand(DriveScript::SplitWords(kFloorParts[s.next]));
            const DriveStep step = s.part(ctx);
            if (step.status == DriveStep::Status::Running) return step;
            const char* line = kFloorParts[s.next];
            s.part = nullptr;
            ++s.next;
            if (step.status == DriveStep::Status::Failed) return DriveStep::Fail(fmt::format("{}: {}", line, step.message));
            // The next part begins on this same frame, as the next line of a script would.
            if (s.next < kFloorParts.size()) {
                s.part = DriveRegistry::Instance().ParseCommand(DriveScript::SplitWords(kFloorParts[s.next]));
                const DriveStep first = s.part(ctx);
                if (first.status == DriveStep::Status::Failed) return DriveStep::Fail(fmt::format("{}: {}", kFloorParts[s.next], first.message));
                if (first.status == DriveStep::Status::Done) {
                    s.part = nullptr;
                    ++s.next;
                }
            }
            return DriveStep::Running();
        }
        case State::Phase::End:
            if (FormOpen(kFloorListForm)) return DriveStep::Done();
            if (FormOpen(kFloorFailedForm)) return lost();
            if (++s.waited > kFloorEndFrames) return DriveStep::Fail("the floor ended in neither its list nor the failed dialog");
            return DriveStep::Running();
        case State::Phase::Retry:
            if (++s.waited > kRetryFrames) return DriveStep::Fail("a lost floor's try again led to no board within a minute");
            if (FormOpen(kPartnerSearchForm)) {
                enter(State::Phase::Search);
                return DriveStep::Running();
            }
            // What the lost floor's points bring comes over the failed dialog: answered first.
            if (FormOpen(kMedalForm)) return s.answered == kMedalForm ? DriveStep::Running() : tapAfterSettle(kMedalTap, kMedalForm);
            if (FormOpen(kGradeUpForm))
                return s.answered == kGradeUpForm || !Uncovered(ctx, kGradeUpClose) ? DriveStep::Running()
                                                                                     : tapAfterSettle(kGradeUpClose, kGradeUpForm);
            if (FormOpen(kTicketShopForm)) {
                if (s.answered == kTicketShopForm || !Uncovered(ctx, kTicketGems)) return DriveStep::Running();
                if (s.buys >= kMostTicketBuys) return DriveStep::Fail("the ticket shop kept opening: tickets or gems run short");
                const DriveStep step = tapAfterSettle(kTicketGems, kTicketShopForm);
                if (s.move.Active()) ++s.buys;
                return step;
            }
            if (FormOpen(kFloorFailedForm) && s.answered != kFloorFailedForm && Uncovered(ctx, kTryAgain))
                return tapAfterSettle(kTryAgain, kFloorFailedForm);
            s.shown = 0;
            return DriveStep::Running();
        case State::Phase::Search:
            // The partner found, the board opens: the floor from its first round.
            if (FormOpen(kPartnerSearchForm) || FormOpen(kFloorFailedForm)) {
                if (++s.waited > kRetryFrames) return DriveStep::Fail("the partner search did not end within a minute");
                return DriveStep::Running();
            }
            s.next = 0;
            enter(State::Phase::Rounds);
            return DriveStep::Running();
        }
        return DriveStep::Running();
    };
}
} // namespace

void RegisterKnockoutDrive(DriveRegistry& registry) {
    // `network off|on`: the device loses and finds its network, as in airplane mode: every call
    // fails at once and the timed modes see no reachability.
    registry.AddCommand("network", [](DriveArgs& args) -> DriveTask {
        const std::string state = args.Choice({"on", "off"});
        args.End();
        return [state](DriveContext&) {
            Http::SetOffline(state == "off");
            return DriveStep::Done();
        };
    });
    DriveSolve::Add("round", SolveRound);
    DriveSolve::Add("coop", SolveCoop);
    registry.AddCondition("match-round", [](DriveArgs& args) -> DriveCondition {
        const int round = args.Integer("a round");
        args.End();
        return [round](DriveContext&) -> DriveCheck {
            const PuzzleGame* game = PuzzleGame::Instance();
            if (!game) return {false, "no board"};
            const bool holds = RoundInPlay(*game) && game->currentRound == round;
            return {holds, "round " + std::to_string(game->currentRound) + (RoundInPlay(*game) ? " in play" : " not in play")};
        };
    });
    registry.AddCondition("match-players", [](DriveArgs& args) -> DriveCondition {
        const int count = args.Integer("a count of players");
        args.End();
        return [count](DriveContext&) -> DriveCheck {
            const PuzzleGame* game = PuzzleGame::Instance();
            const int left = game ? PlayersLeft(*game) : 0;
            return {left == count, std::to_string(left) + " players in the match"};
        };
    });
    registry.AddCommand("puzzle-swap", [](DriveArgs& args) -> DriveTask {
        args.End();
        return [step = 0, from = Vec2{0.f}, to = Vec2{0.f}](DriveContext&) mutable -> DriveStep {
            PuzzleGame* game = PuzzleGame::Instance();
            if (!game || !game->gameStarted) return DriveStep::Fail("no board is being played");
            if (step == 0) {
                if (!game->TakesInput()) return DriveStep::Fail("the board takes no move now");
                const auto swaps = game->DetectPossibleSwaps();
                if (swaps.empty() || !swaps.front().tileA.Get() || !swaps.front().tileB.Get()) return DriveStep::Fail("the board has no swap");
                const Tile& a = *swaps.front().tileA.Get();
                const Tile& b = *swaps.front().tileB.Get();
                from = Vec2{float(a.x) + 0.5f, float(a.y) + 0.5f};
                to = Vec2{float(b.x) + 0.5f, float(b.y) + 0.5f};
                game->PointerDown(from);
                step = 1;
                return DriveStep::Running();
            }
            if (step == 1) {
                game->PointerHeld(to);
                step = 2;
                return DriveStep::Running();
            }
            game->PointerUp();
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
