/*
 * Adds a script command that waits for the gift activity to exist and then tries once to start the
 * event with the given row id.
 */
#include "game/liveops/NpcDressDrive.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <fmt/format.h>

namespace brindle {

void RegisterNpcDressDrive(DriveRegistry& registry) {
    registry.AddCommand("npc-event", [](DriveArgs& args) -> DriveTask {
        const std::string word = args.Word("start");
        const int id = args.Integer("an activity row");
        args.End();
        if (word != "start") args.Fail("npc-event knows only start");
        // Only the id is carried into the step, which runs later, when args may be gone. A refused
        // start fails at once and is not retried.
        return [id](DriveContext&) {
            NPCGiftActivity* gift = ActivityManager::HasInstance() ? ActivityManager::NPCGift() : nullptr;
            if (!gift) return DriveStep::Running();   // the activities are not built yet
            if (!gift->StartEvent(id)) return DriveStep::Fail(fmt::format("event {} cannot start (one runs, or its rows are missing)", id));
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
