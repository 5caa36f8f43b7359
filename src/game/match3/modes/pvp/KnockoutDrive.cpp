// Play-script words of the timed modes. `network off|on` takes the device's network away and back;
// `puzzle-swap`: the board makes one of its possible swaps
// as a finger would (down on one piece, over the other, up), so a script can play a timed round
// without knowing the board's colours.
#include "game/match3/modes/pvp/KnockoutDrive.h"

#include "game/match3/controller/PuzzleGame.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/net/Http.h"

namespace brindle {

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
