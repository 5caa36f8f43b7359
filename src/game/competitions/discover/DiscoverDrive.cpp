/*
 * Adds a match-stage command that writes the saved pvp or co-op stage, and a condition of the same
 * name that compares it. Both read the mode and stage from the arguments first, then return the
 * function that runs later against the match save.
 */
#include "game/competitions/discover/DiscoverDrive.h"

#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

namespace brindle {

namespace {
constexpr int kMaxFramesWaiting = 3600;
} // namespace

void RegisterDiscoverDrive(DriveRegistry& registry) {
    registry.AddCommand("match-stage", [](DriveArgs& args) -> DriveTask {
        const std::string mode = args.Choice({"pvp", "coop"});
        const int stage = args.Integer("a stage");
        args.End();
        return [mode, stage, waited = 0](DriveContext&) mutable -> DriveStep {
            MatchProxy* match = ProxyManager::matchProxy();
            // The save may not be there yet, so the command tries again: the first 3599 calls
            // without it go on waiting and the 3600th fails.
            if (!match) return ++waited < kMaxFramesWaiting ? DriveStep::Running() : DriveStep::Fail("no match save after a minute");
            if (mode == "pvp") match->SetCurrentPVPLevel(stage);
            else match->SetCurrentCoOpLevel(stage);
            return DriveStep::Done();
        };
    });
    registry.AddCondition("match-stage", [](DriveArgs& args) -> DriveCondition {
        const std::string mode = args.Choice({"pvp", "coop"});
        const int stage = args.Integer("a stage");
        args.End();
        return [mode, stage](DriveContext&) -> DriveCheck {
            const MatchProxy* match = ProxyManager::matchProxy();
            // The condition does not wait; a missing save counts as not met.
            if (!match) return {false, "no match save"};
            const int saved = mode == "pvp" ? match->Model().CurrentPVPLevel : match->Model().CurrentCoOpLevel;
            return {saved == stage, "the saved " + mode + " stage is " + std::to_string(saved)};
        };
    });
}

} // namespace brindle
