/*
 * Registers two script commands, each of which reads its arguments up front and returns a step
 * that does the work: `dotask` feeds TaskActivity::DoTask, and `outfit-packs` opens a store gift
 * page for the listed rows.
 */
#include "game/liveops/TasksDrive.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/store/StoreLinks.h"
#include "game/store/cells/StoreCells.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

namespace brindle {

void RegisterTasksDrive(DriveRegistry& registry) {
    registry.AddCommand("dotask", [](DriveArgs& args) -> DriveTask {
        const int kind = args.Integer("a task kind");
        const int count = args.Integer("a count");
        args.End();
        return [kind, count](DriveContext&) {
            TaskActivity* tasks = ActivityManager::Task();
            // A missing or still locked activity also gives Running, so the count is not made
            // before there are lists to take it.
            if (!tasks || !tasks->IsEnabled()) return DriveStep::Running();   // the lists are not built yet
            tasks->DoTask(static_cast<TaskActivity::TaskType>(kind), count);
            return DriveStep::Done();
        };
    });
    registry.AddCommand("outfit-packs", [](DriveArgs& args) -> DriveTask {
        auto page = std::make_shared<StoreBannerPageData>();
        // Read outside the loop so that at least one row is asked for; `outfit-packs 4 7` lists 4,
        // then 7.
        page->items.push_back(args.Integer("an outfit row"));
        while (!args.AtEnd()) page->items.push_back(args.Integer("an outfit row"));
        return [page](DriveContext&) {
            StoreLinks::OpenNpcGiftPage(page, 0);
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
