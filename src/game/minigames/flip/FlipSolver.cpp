#include "game/minigames/flip/FlipSolver.h"

#include "game/minigames/flip/BrandCell.h"
#include "game/minigames/flip/UIFlipGame.h"

#include "engine/drive/DriveContext.h"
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

// The card to turn next: the twin of a card turned up, else the first face-down card in the
// board's order whose twin is still there.
const BrandCell* NextCard(const UIFlipGame& game) {
    const BrandCell* up = game.currentClickCell.empty() ? nullptr : game.currentClickCell.back().TryGet();
    for (const Ref<BrandCell>& ref : game.brandCells) {
        const BrandCell* cell = ref.TryGet();
        if (!cell || !Playable(*cell) || cell->isFront) continue;
        if (up) {
            if (cell != up && cell->currentIndex == up->currentIndex) return cell;
            continue;
        }
        for (const Ref<BrandCell>& other : game.brandCells)
            if (const BrandCell* twin = other.TryGet(); twin && twin != cell && Playable(*twin) && twin->currentIndex == cell->currentIndex)
                return cell;
    }
    return nullptr;
}

bool LastRoundOver(const UIFlipGame& game) {
    if (!game.m_GameFinished) return false;
    const bool lost = game.RoundsWon() == game.m_CurrentRound;
    return lost || game.m_CurrentRound >= static_cast<int>(game.m_TimesConfig.size()) - 1;
}
} // namespace

void RegisterDrive(DriveRegistry&) {
    DriveSolve::Add("flip", [](DriveArgs& args) -> DriveTask {
        args.End();
        struct State {
            DriveSolve::SolveMove move;
            int waited = 0;
            int taps = 0;
            bool sawGame = false;
        };
        auto state = std::make_shared<State>();
        return [state](DriveContext& ctx) -> DriveStep {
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
            if (LastRoundOver(*game)) return DriveStep::Done();
            const BrandCell* next = game->CanOperation() && !game->m_UsingPreview ? NextCard(*game) : nullptr;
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
