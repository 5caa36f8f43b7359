/*
 * Adds a "pass" command and a "pass" condition to the drive registry, to advance the game pass and
 * to check its state. Arguments are parsed once, when the command or condition is built; the
 * returned closures keep the parsed values and look up the live objects at each call.
 */
#include "game/store/pass/GamePassDrive.h"

#include "game/liveops/ActivityManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/pass/GamePassActivity.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <fmt/format.h>

#include <string>

namespace brindle::GamePassDrive {

void Register(DriveRegistry& registry) {
    registry.AddCommand("pass", [](DriveArgs& args) -> DriveTask {
        args.Choice({"orders"});
        const int orders = args.Integer("a number of orders");
        args.End();
        return [orders](DriveContext&) {
            MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr;
            // Reports Running until the proxy is there, so the orders are added once, in the call
            // that returns Done.
            if (!merge) return DriveStep::Running();   // the saves are still loading
            // Adds to the count instead of setting it: 12 finished orders and an argument of 5
            // give 17.
            merge->Model().finishOrderCount += orders;
            merge->Save();
            return DriveStep::Done();
        };
    });
    registry.AddCondition("pass", [](DriveArgs& args) -> DriveCondition {
        const std::string first = args.Word("a level, bought or running");
        if (first == "running") {
            const std::string id = args.Word("a pass id or none");
            args.End();
            return [id](DriveContext&) -> DriveCheck {
                const GamePassActivity* pass = ActivityManager::HasInstance() ? ActivityManager::GamePass() : nullptr;
                const auto model = pass && pass->IsEnabled() ? pass->PassModel() : nullptr;
                // Compared as text, so "none" matches when no enabled pass has a model, and an id
                // has to be written exactly as std::to_string prints it.
                const std::string running = model ? std::to_string(model->ActivityId) : "none";
                return {running == id, fmt::format("the running pass is {}", running)};
            };
        }
        if (first == "bought") {
            args.End();
            return [](DriveContext&) -> DriveCheck {
                const GamePassActivity* pass = ActivityManager::HasInstance() ? ActivityManager::GamePass() : nullptr;
                const auto model = pass ? pass->PassModel() : nullptr;
                return {model && model->Purchased, "the pass is not bought"};
            };
        }
        // The digits are checked before std::stoi, which would throw on an empty word and read
        // "12a" as 12.
        if (first.empty() || first.find_first_not_of("0123456789") != std::string::npos) args.Fail("pass knows bought and LV free|paid STATE");
        const int lv = std::stoi(first);
        const std::string track = args.Choice({"free", "paid"});
        const std::string state = args.Choice({"claimable", "claimed", "locked"});
        args.End();
        return [lv, track, state](DriveContext&) -> DriveCheck {
            const GamePassActivity* pass = ActivityManager::HasInstance() ? ActivityManager::GamePass() : nullptr;
            // Without a ready pass the condition is false for each state, "locked" included.
            if (!pass || !pass->EnableAndReady()) return {false, "no pass runs"};
            const bool paid = track == "paid";
            const bool claimed = pass->HasClaimed(lv, paid);
            const bool claimable = pass->CanClaimed(lv, paid);
            // Claimed is tested first, then claimable; "locked" is whatever remains.
            const char* now = claimed ? "claimed" : claimable ? "claimable" : "locked";
            return {state == now, fmt::format("level {} {} is {} (current level {})", lv, track, now, pass->GetCurrentLv())};
        };
    });
}

} // namespace brindle::GamePassDrive
