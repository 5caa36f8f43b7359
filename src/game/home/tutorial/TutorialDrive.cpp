// Script words for the guides: `guide-step N` makes N the merge save's guide step, as a player who
// got that far on the guided road would have (35: the merge lesson and the first task are behind).
#include "game/home/tutorial/TutorialDrive.h"

#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/drive/DriveRegistry.h"

namespace brindle {

namespace {
constexpr int kMaxFramesWaiting = 3600;
} // namespace

void RegisterTutorialDrive(DriveRegistry& registry) {
    registry.AddCommand("guide-step", [](DriveArgs& args) -> DriveTask {
        const int step = args.Integer("a guide step");
        args.End();
        return [step, waited = 0](DriveContext&) mutable -> DriveStep {
            MergeProxy* merge = ProxyManager::Merge();
            if (!merge) return ++waited < kMaxFramesWaiting ? DriveStep::Running() : DriveStep::Fail("no merge save after a minute");
            merge->SetTutorialStep(step);
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
