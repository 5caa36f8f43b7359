#include "game/minigames/flip/FlipSolver.h"

#include "game/minigames/flip/BrandCell.h"
#include "game/minigames/flip/UIFlipGame.h"
#include "game/competitions/MatchMedalManager.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveSolve.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <memory>

namespace brindle::FlipSolver {

namespace {
// How long the game may keep the cards from a touch (dealing, a match's flight, the round's
// banner), and how long a script may wait for the game to open.
constexpr int kBusyFrames = 30 * 60;

UIFlipGame* OpenGame() {
    UIFlipGame* found = nullptr;
    World::Instance().ForEachNode([&](Node& node) {
        if (found || !node.ActiveInHierarchy() || node.IsDestroying()) return;
        if (auto* game = node.GetComponent<UIFlipGame>()) found = game;
    });
    return found;
}

bool Playable(const BrandCell& cell) { return !cell.isDestorying && !cell.IsIdle(); }

bool Prize(const BrandCell& cell) { return cell.m_brandCellType != BrandCellType::Task; }

// The card to turn next: the twin of a card turned up, else the first face-down card in the
// board's order whose twin is still there (picture cards before prizes when prizesLast).
const BrandCell* NextCard(const UIFlipGame& game, bool prizesLast) {
    const BrandCell* up = game.currentClickCell.empty() ? nullptr : game.currentClickCell.back().TryGet();
    for (int pass = prizesLast ? 0 : 1; pass < 2; ++pass)
        for (const Ref<BrandCell>& ref : game.brandCells) {
            const BrandCell* cell = ref.TryGet();
            if (!cell || !Playable(*cell) || cell->isFront) continue;
            if (up) {
                if (cell != up && cell->currentIndex == up->currentIndex) return cell;
                continue;
            }
            if (pass == 0 && Prize(*cell)) continue;
            for (const Ref<BrandCell>& other : game.brandCells)
                if (const BrandCell* twin = other.TryGet(); twin && twin != cell && Playable(*twin) && twin->currentIndex == cell->currentIndex)
                    return cell;
        }
    return nullptr;
}

// Pairs still to be matched on the board: cards neither vanishing nor queued to vanish, halved.
int PairsLeft(const UIFlipGame& game) {
    int cards = 0;
    for (const Ref<BrandCell>& ref : game.brandCells)
        if (const BrandCell* cell = ref.TryGet(); cell && !cell->isDestorying) ++cards;
    return cards / 2;
}

bool LastRoundOver(const UIFlipGame& game) {
    if (!game.m_GameFinished) return false;
    const bool lost = game.RoundsWon() == game.m_CurrentRound;
    return lost || game.m_CurrentRound >= static_cast<int>(game.m_TimesConfig.size()) - 1;
}
} // namespace

void RegisterDrive(DriveRegistry& registry) {
    // `flip-wins N`: the card game's won rounds in the player record of the activation are N (the
    // server's sum after a start, the local count grown by each finished game since).
    registry.AddCondition("flip-wins", [](DriveArgs& args) -> DriveCondition {
        const int wins = args.Integer("a number of rounds");
        args.End();
        return [wins](DriveContext&) -> DriveCheck {
            const auto& record = MatchMedalManager::Instance().activationData;
            if (!record) return {false, "no player record of the activation"};
            return {record->shopaholicWins == wins, fmt::format("the record counts {} rounds won", record->shopaholicWins)};
        };
    });

    // `solve flip` plays to the last round's end; `solve flip leave N` plays the open round until N
    // pairs are left, turning the prize pairs last, and leaves them to the script; `solve flip
    // rounds N` plays until N rounds are won and the next one is dealt.
    DriveSolve::Add("flip", [](DriveArgs& args) -> DriveTask {
        int leave = -1, rounds = -1;
        if (args.PeekIs("leave")) {
            args.Word("leave");
            leave = args.Integer("a number of pairs");
            if (leave < 1) args.Fail("leave takes one pair or more");
        } else if (args.PeekIs("rounds")) {
            args.Word("rounds");
            rounds = args.Integer("a number of rounds");
            if (rounds < 1) args.Fail("rounds takes one round or more");
        }
        args.End();
        struct State {
            DriveSolve::SolveMove move;
            int waited = 0;
            int taps = 0;
            bool sawGame = false;
        };
        auto state = std::make_shared<State>();
        return [state, leave, rounds](DriveContext& ctx) -> DriveStep {
            State& s = *state;
            const bool moving = s.move.Active();
            if (auto step = s.move.Continue(ctx, s.taps)) return *step;
            if (moving) s.waited = 0;   // a move just ended
            UIFlipGame* game = OpenGame();
            if (!game) {
                if (!s.sawGame && ++s.waited < kBusyFrames) return DriveStep::Running();
                return s.sawGame ? DriveStep::Done() : DriveStep::Fail("no card game is open");
            }
            s.sawGame = true;
            if (rounds > 0 && game->m_CurrentRound >= rounds && game->m_GameStarted && !game->m_GameFinished) return DriveStep::Done();
            if (LastRoundOver(*game)) {
                if (rounds > 0 && game->RoundsWon() < rounds) return DriveStep::Fail("the game ended before the rounds to win were won");
                return DriveStep::Done();
            }
            if (leave > 0 && game->m_GameStarted && !game->m_IsMatching && game->currentClickCell.empty()) {
                if (game->m_GameFinished) return DriveStep::Fail("the round ended before the pairs to leave were reached");
                if (PairsLeft(*game) <= leave) return DriveStep::Done();
            }
            const BrandCell* next = game->CanOperation() && !game->m_UsingPreview ? NextCard(*game, leave > 0) : nullptr;
            if (!next) {
                if (++s.waited > kBusyFrames) return DriveStep::Fail("the cards took no touch for half a minute");
                return DriveStep::Running();
            }
            std::string why;
            if (!s.move.Start(fmt::format("tap \"{}\"", next->GetNode().Path()), why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        };
    });
}

} // namespace brindle::FlipSolver
