// What a tap on a finished task or a reached milestone pays. The claim is marked and its payment
// owed in one commit before anything flies, so closing the dialog, leaving the scene, a quit or a
// kill in mid-flight pays it exactly once; each flight's end settles its own owe.
#pragma once

#include "game/playerdata/Grants.h"

#include <string>
#include <vector>

namespace brindle {

class DailyTaskClaims {
public:
    static constexpr std::string_view kTaskSource = "daily_task";
    static constexpr std::string_view kMilestoneSource = "daily_task_box";
    static constexpr int kLastMilestone = 5;

    // A task's reward and its points, owed apart so that each flight settles its own.
    struct TaskClaim {
        bool claimed = false;
        GrantId reward = Grants::kNone;   // none for a task with an empty reward
        GrantId points = Grants::kNone;
        std::vector<ItemData> rewards;
    };
    // Claims the task of `daily`'s list when it is finished and not yet claimed.
    static TaskClaim ClaimTask(int taskId, bool daily);

    struct MilestoneClaim {
        bool claimed = false;
        GrantId grant = Grants::kNone;
        std::vector<ItemData> rewards;
    };
    // Claims milestone `index` (1 to 5) of the list shown at the tap, when its points are reached
    // and it is not claimed yet.
    static MilestoneClaim ClaimMilestone(bool daily, int index);
    static bool CanClaimMilestone(bool daily, int index);
};

} // namespace brindle
