/*
 * Works out task progress from the saved numbers and the task table, and carries finished gift
 * runs over to a new model.
 */
#include "game/liveops/ActivityModel.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRGameTask.h"

#include <algorithm>

namespace brindle {

std::shared_ptr<const DRGameTask> TaskData::Task() const { return DataTables::Main().GetDataRow<DRGameTask>(TaskId); }

bool TaskData::Finish() const {
    const auto row = Task();
    // A task whose row is missing never counts as finished.
    return row && Progress >= row->Target();
}

float TaskData::fillAmount() const {
    const auto row = Task();
    if (!row || row->Target() <= 0) return 0.f;
    return std::clamp(static_cast<float>(Progress) / static_cast<float>(row->Target()), 0.f, 1.f);
}

// Finished but unclaimed gives 100, unfinished 0 and claimed -100.
int TaskData::SortIndex() const {
    if (!Finish()) return 0;
    return Claimed ? -100 : 100;
}

// Appends the old list, then the old run's id unless present: 3, 5 and run 7 add 3, 5, 7.
void NPCGiftModel::CopySerializableData(const NPCGiftModel& previous) {
    FinishActivity.insert(FinishActivity.end(), previous.FinishActivity.begin(), previous.FinishActivity.end());
    if (std::find(FinishActivity.begin(), FinishActivity.end(), previous.ActivityId) == FinishActivity.end())
        FinishActivity.push_back(previous.ActivityId);
}

// The pointer refers into Tasks, so adding or removing tasks can invalidate it.
TaskData* GameTaskModel::FindTask(int id) {
    for (TaskData& task : Tasks)
        if (task.TaskId == id) return &task;
    return nullptr;
}

void GameTaskModel::ClaimTask(int id) {
    if (TaskData* task = FindTask(id)) task->Claimed = true;
}

} // namespace brindle
