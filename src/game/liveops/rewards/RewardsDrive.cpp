/*
 * Registers two conditions and one command through which a drive script can check rewards. Each
 * reads its arguments once, up front, and returns a function that looks at the game's state when
 * it is run.
 */
#include "game/liveops/rewards/RewardsDrive.h"

#include "game/competitions/MedalToast.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <string>

namespace brindle {

namespace {

// The arguments are read in order, id before count, and the count has to match exactly: 5 held
// against 3 wanted fails.
DriveCondition ItemCount(DriveArgs& args) {
    const int id = args.Integer("an item id");
    const int wanted = args.Integer("a count");
    args.End();
    return [id, wanted](DriveContext&) -> DriveCheck {
        const UserProxy* user = ProxyManager::userProxy();
        // Before the save is loaded the check fails with a reason, rather than taking the count as
        // 0.
        if (!user) return {false, "no user save yet"};
        const int count = user->ItemCount(id);
        return {count == wanted, "item " + std::to_string(id) + " is " + std::to_string(count)};
    };
}

DriveCondition OwedCount(DriveArgs& args) {
    const int wanted = args.Integer("a count");
    args.End();
    return [wanted](DriveContext&) -> DriveCheck {
        // Counts the open grants, not the items inside them.
        const int owed = static_cast<int>(Grants::Owed().size());
        return {owed == wanted, std::to_string(owed) + " owed"};
    };
}

} // namespace

void RegisterRewardsDrive(DriveRegistry& registry) {
    registry.AddCondition("item", ItemCount);
    registry.AddCondition("owed", OwedCount);
    // `medal-toast ID`: the toast an album cell shows for the medal it awards.
    registry.AddCommand("medal-toast", [](DriveArgs& args) -> DriveTask {
        const int medal = args.Integer("a medal item id");
        args.End();
        return [medal](DriveContext&) {
            MedalToast::Show(medal);
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
