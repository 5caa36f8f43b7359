/*
 * Checks a claim against the stored task list, marks it and owes its payment through Grants, then
 * returns what was owed. The caller shows the flights and sees to settling the ids; a refused
 * claim comes back with claimed false and nothing owed.
 */
#include "game/liveops/DailyTaskClaims.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/rows/DRGameTask.h"

#include "engine/io/KeyValueStore.h"

namespace brindle {

DailyTaskClaims::TaskClaim DailyTaskClaims::ClaimTask(int taskId, bool daily) {
    TaskClaim claim;
    TaskActivity* tasks = ActivityManager::Task();
    const auto list = tasks ? tasks->List(daily) : nullptr;
    const TaskData* task = list ? list->FindTask(taskId) : nullptr;
    // The check uses the stored task, not the caller's copy, so a second tap on an old drawing is
    // refused.
    if (!task || task->Claimed || !task->Finish()) return claim;
    const auto row = task->Task();
    claim.claimed = true;
    claim.rewards = StoreUtils::GetItems(row->Reward());
    // The mark and both owes land in one commit: a kill between the two owes would otherwise keep
    // the reward and lose the points of a task that can no longer be claimed.
    KeyValueStore& store = KeyValueStore::Instance();
    store.HoldCommits();
    tasks->ClaimTask(taskId, daily);
    if (!claim.rewards.empty()) claim.reward = Grants::Owe(claim.rewards, std::string(kTaskSource));
    if (row->Points() > 0)
        claim.points = Grants::Owe({ItemData(TaskActivity::kPointsItem, row->Points())}, std::string(kTaskSource));
    // Flushed before the release, so that the proxies' changes join the held commit.
    ProxyManager::Instance().FlushAll();
    store.ReleaseCommits();
    return claim;
}

bool DailyTaskClaims::CanClaimMilestone(bool daily, int index) {
    const TaskActivity* tasks = ActivityManager::Task();
    const auto list = tasks ? tasks->List(daily) : nullptr;
    // The range also keeps the index - 1 of ClaimMilestone within 0 to 4.
    if (!list || index < 1 || index > kLastMilestone) return false;
    return tasks->GetTotalPoints(daily) >= TaskActivity::kPointsPerMilestone * index && !list->IsMilestoneClaimed(index);
}

DailyTaskClaims::MilestoneClaim DailyTaskClaims::ClaimMilestone(bool daily, int index) {
    MilestoneClaim claim;
    if (!CanClaimMilestone(daily, index)) return claim;
    // Not null here: CanClaimMilestone answers false without a task activity.
    TaskActivity* tasks = ActivityManager::Task();
    claim.claimed = true;
    claim.rewards = StoreUtils::GetItems(tasks->ProgressRewards(daily)[index - 1]);
    tasks->ClaimRewardProcess(daily, index);
    claim.grant = Grants::Owe(claim.rewards, std::string(kMilestoneSource));
    return claim;
}

} // namespace brindle
