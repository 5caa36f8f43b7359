// Script words for the boosters' screens: `adverts used` spends the day's adverts, as a player who
// watched them all would have; `level N` makes N the saved current level, as winning up to it would.
#include "game/match3/boosters/BoosterDrive.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/drive/DriveRegistry.h"

#include <string>

namespace brindle {

namespace {
constexpr int kMaxFramesWaiting = 3600;
} // namespace

void RegisterBoosterDrive(DriveRegistry& registry) {
    registry.AddCommand("adverts", [](DriveArgs& args) -> DriveTask {
        if (args.Word("used") != "used") args.Fail("adverts used");
        args.End();
        return [waited = 0](DriveContext&) mutable -> DriveStep {
            CommonProxy* common = ProxyManager::common();
            const ADStrategyActivity* ads = ActivityManager::ADStrategy();
            if (!common || !ads) return ++waited < kMaxFramesWaiting ? DriveStep::Running() : DriveStep::Fail("no saves after a minute");
            common->Model().AdsOneDay = ads->GetADLimit();
            common->Save();
            return DriveStep::Done();
        };
    });
    registry.AddCommand("level", [](DriveArgs& args) -> DriveTask {
        const int level = args.Integer("a level");
        args.End();
        return [level, waited = 0](DriveContext&) mutable -> DriveStep {
            MatchProxy* match = ProxyManager::matchProxy();
            if (!match) return ++waited < kMaxFramesWaiting ? DriveStep::Running() : DriveStep::Fail("no match save after a minute");
            match->SetCurrentLevel(level, true);
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
