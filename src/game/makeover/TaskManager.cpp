/*
 * Keeps the story's task progress: which tasks are open, what they cost, and when the next group
 * or story part begins. Init copies the user's record into taskModel, and GenCurTaskList derives
 * curTaskList from it and the part's task file. RemoveTask records a finished task, and
 * CheckAndSwitchTaskList moves on once the list is empty. taskModel is a working copy, so a change
 * to it must be followed by SaveTaskModel, and a change of group or finished tasks by a new list.
 * Paid marks live in the user record instead.
 */
#include "game/makeover/TaskManager.h"

#include "game/home/UIHomeForm.h"

#include "game/core/AssetUtility.h"
#include "game/core/CoroutineHelper.h"
#include "game/core/EventManager.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/tables/rows/DRTaskSlotReward.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

constexpr float kTaskDialogDelay = 0.1f;
constexpr float kStoryTransitionDelay = 0.5f;
constexpr int kFirstBranch = 1;

// Null while no user proxy is registered. Callers must check it; the affordability tests then
// answer false and saving does nothing.
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Empty pieces are kept, so "3,,6" gives three pieces and an empty text gives one. The pieces are
// views into the given text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> pieces;
    while (true) {
        const auto at = text.find(by);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

// The whole text must be a number: "12" gives 12, while "12a", " 12", an empty text and a value
// too large for int give none.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Subtracts the price of every task of the file that has a row (and, with `finished`, is not
// done yet) from the budget; false once the budget falls below 0.
bool Afford(const ChangeJsonConfigModel& file, long long& budget, const std::vector<int>* finished) {
    for (const auto& section : file.sections)
        for (const auto& row : section.list) {
            const auto task = TaskHelper::GetTaskInfo(row.taskId);
            if (!task || (finished && Contains(*finished, row.taskId))) continue;
            budget -= TaskManager::Price(*task);
            // A budget of exactly 0 still affords everything. The budget is the caller's own
            // variable, so a second call goes on with what the first one left.
            if (budget < 0) return false;
        }
    return true;
}

} // namespace

// ---- TaskHelper ---------------------------------------------------------------------------------

std::shared_ptr<const DRTaskInfo> TaskHelper::GetTaskInfo(int taskId) { return DataTables::Main().GetDataRow<DRTaskInfo>(taskId); }

std::shared_ptr<const DRTaskSlotReward> TaskHelper::GetDRTaskSlotReward(int sectionId) {
    return DataTables::Main().GetDataRow<DRTaskSlotReward>(sectionId);
}

// Commas part the milestones, slashes their reward groups, semicolons the items of a group, and a
// comma an item's id and count. Milestones "3,6" with rewards "7,20/8,5;9,1" give 20 of item 7 at
// 3, and 5 of item 8 plus one of item 9 at 6. A malformed item or a repeated milestone rejects the
// whole row.
std::optional<TaskRewardMap> TaskHelper::GetSingleTaskSlot(const DRTaskSlotReward& row, bool GetAll) {
    if (DRExcelExtend::IsTableEmpty(row.TaskIndex()) || DRExcelExtend::IsTableEmpty(row.Rewards())) return std::nullopt;
    const std::size_t reached = TaskManager::Instance().taskModel.FinishTaskIDs.size();
    std::vector<int> milestones;
    for (std::string_view piece : Split(row.TaskIndex(), ',')) {
        const int milestone = ParseInt(piece).value_or(0);
        // Unless all are asked for, milestones not yet reached drop out here. The groups are
        // matched by position afterwards, so the row must list its milestones in ascending order.
        if (GetAll || static_cast<int>(reached) >= milestone) milestones.push_back(milestone);
    }
    const auto groups = Split(row.Rewards(), '/');
    TaskRewardMap rewards;
    // The shorter list decides: a milestone without a group, or a group without a milestone, is
    // ignored.
    for (std::size_t i = 0; i < milestones.size() && i < groups.size(); ++i) {
        std::vector<ItemData> items;
        for (std::string_view pair : Split(groups[i], ';')) {
            const auto parts = Split(pair, ',');
            if (parts.size() != 2) return std::nullopt;
            const auto id = ParseInt(parts[0]), count = ParseInt(parts[1]);
            if (!id || !count) return std::nullopt;
            items.emplace_back(*id, *count);
        }
        if (!rewards.emplace(milestones[i], std::move(items)).second) return std::nullopt;
    }
    return rewards;
}

// ---- TaskManager --------------------------------------------------------------------------------

int TaskManager::Price(const DRTaskInfo& task) { return DRExcelExtend::GetUnlockCost(task); }

void TaskManager::Init() {
    const UserProxy* user = User();
    taskModel = user && user->GetTaskData() ? *user->GetTaskData() : TaskModel{};
    // Has to follow the copy above, because the open tasks are filtered by the group and finished
    // ids in taskModel.
    GenCurTaskList();
    // Records, once, the section from which a legend player pays the second price.
    if (UserProxy::IsLegendPlayer())
        if (UserProxy* player = User()) player->CheckAndSetR11Task();
}

std::string TaskManager::GetCurTaskJsonPath() const { return LegendManager::Instance().GetCurTaskPath(); }

std::shared_ptr<const ChangeJsonConfigModel> TaskManager::Load(const std::string& path) {
    return ChangeJsonConfigModel::Load(path);
}

// An empty path means the current story part's file.
void TaskManager::GenCurTaskList(const std::string& jsonPath) {
    const std::string path = jsonPath.empty() ? GetCurTaskJsonPath() : jsonPath;
    curJsonModel = Load(path);
    // Cleared before the file is checked, so a failed load or a group outside the file leaves no
    // tasks of the former list behind.
    curTaskList.clear();
    if (!curJsonModel) {
        // Until the story's task files ship, no file is the normal case: readers answer 0 and false.
        Log::Warning("no makeover task file at '{}': no open tasks", path);
        return;
    }
    if (auto open = TaskHelper::OpenTasks(*curJsonModel, taskModel)) curTaskList = std::move(*open);
}

std::optional<std::vector<std::shared_ptr<ChangeSectionData>>> TaskHelper::OpenTasks(const ChangeJsonConfigModel& file, const TaskModel& model) {
    // No value means the group does not exist in the file; an empty list means the group exists
    // but has nothing left to do.
    if (model.TaskGroupID < 0 || model.TaskGroupID >= static_cast<int>(file.sections.size())) return std::nullopt;
    std::vector<std::shared_ptr<ChangeSectionData>> list;
    for (const auto& row : file.sections[static_cast<size_t>(model.TaskGroupID)].list) {
        const auto task = GetTaskInfo(row.taskId);
        // An id without a table row is skipped like a finished one, so it cannot keep its group
        // open.
        if (!task || Contains(model.FinishTaskIDs, row.taskId)) continue;
        auto open = std::make_shared<ChangeSectionData>();
        open->task = task;
        open->skins = DRExcelExtend::GetDRSkinInfos(*task);
        open->isToBeContinue = file.isToBeContinue;
        list.push_back(std::move(open));
    }
    return list;
}

void TaskManager::SaveTaskModel() {
    if (UserProxy* user = User()) user->SetTaskData(taskModel);
}

// The task is matched by pointer, so it must come from the present curTaskList; after the list is
// rebuilt an older pointer is ignored. Taking it by value keeps the task alive past the erase.
void TaskManager::RemoveTask(std::shared_ptr<ChangeSectionData> task) {
    const auto it = std::find(curTaskList.begin(), curTaskList.end(), task);
    if (it == curTaskList.end()) return;
    curTaskList.erase(it);
    const int id = task->task->Id();
    // An id that is already recorded only leaves the list: nothing is saved, charged or announced
    // again.
    if (Contains(taskModel.FinishTaskIDs, id)) return;
    taskModel.FinishTaskIDs.push_back(id);
    SaveTaskModel();
    // Before the merge tutorial ends the task is paid here; afterwards the task list charges it
    // at the tap, so it is never charged twice.
    const MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr;
    if (!(merge && merge->GuideFinish()) && !IsTaskPaid(id))
        if (UserProxy* user = User()) user->CostCoin(Price(*task->task), true, "task");
    EventManager::Instance().NotifyEvent(Constant::Event::TaskRefresh, {});
}

void TaskManager::SwitchPartOrTask(bool isChangePart) {
    // The reset comes first so that the new list starts at group 0 with nothing finished.
    if (isChangePart) ResetTaskData();
    GenCurTaskList();
    EventManager::Instance().NotifyEvent(Constant::Event::TaskRefresh, {});
}

void TaskManager::ResetTaskData() {
    taskModel.FinishTaskIDs.clear();
    taskModel.ClaimTaskIDs.clear();
    taskModel.TaskGroupID = 0;
    taskModel.ShowReDoBtn = false;
    // The paid marks go with the finished ids, because PayTask charges nothing for an id that is
    // still marked.
    if (UserProxy* user = User()) user->Model().PaidTaskIDs.clear();
    SaveTaskModel();
}

// Returns to the first group but keeps the finished and claimed ids. curTaskList stays as it was
// until the next GenCurTaskList.
void TaskManager::ResetTaskGroupID() {
    taskModel.TaskGroupID = 0;
    SaveTaskModel();
}

void TaskManager::ShowReChangeBtn() {
    taskModel.ShowReDoBtn = true;
    SaveTaskModel();
    EventManager::Instance().NotifyEvent(Constant::Event::UpdateReChangeBtn, {});
}

void TaskManager::ShowTaskDialog() {
    // The home form is looked up when the delay ends, not at the call, so one that closed in
    // between is not touched.
    CoroutineHelper::Instance().DoActionDelay(kTaskDialogDelay, [] {
        // The open home form opens the chapter task list.
        if (UIHomeForm* home = UIHomeForm::Current()) home->ShowTaskDialog();
    });
}

// Moves on by one step at most: to the next group, or past the last one to the next story part.
// While tasks are open, or at the part's end with switchPart false, it returns without running
// complete, so a caller can't rely on that callback.
void TaskManager::CheckAndSwitchTaskList(bool switchPart, std::function<void()> complete) {
    // Captures by reference, which holds only because it runs before this method returns. The
    // transition's callback runs later and therefore takes a copy.
    auto done = [&complete] {
        if (complete) complete();
    };
    if (!curTaskList.empty()) return;
    if (!curJsonModel) return done();
    // With three groups, 0 and 1 advance and 2 is the last. The size is cast before the
    // subtraction, so a file without groups gives -1 instead of wrapping around.
    if (taskModel.TaskGroupID < static_cast<int>(curJsonModel->sections.size()) - 1) {
        ++taskModel.TaskGroupID;
        SaveTaskModel();
        GenCurTaskList();
        return done();
    }
    if (!switchPart) return;
    if (LegendManager::Instance().Model().IsAllLegendEnd) return done();
    // A part with a reveal does not change story here; the task list is opened instead.
    if (curJsonModel->showPartReveal) {
        ShowTaskDialog();
        return done();
    }
    UIManager::PerformLeagendTransition(
        std::string(Constant::Config::SceneLegendScene), kStoryTransitionDelay,
        [](const std::string& sceneKey) {
            // Only a game procedure changes scene; outside one (the boot) the step stays where it is.
            if (ProcedureBase* procedure = ProcedureBase::Current())
                procedure->SwitchScene(sceneKey, true, false, Constant::Config::SceneHome, false, -1, -1, -1, false);
        },
        {},
        [complete] {
            // The caller's callback runs before the story status is switched, so it still sees the
            // state from before that call.
            if (complete) complete();
            LegendManager::Instance().CheckAndSwitchLegendStatus();
        });
}

// The result follows the order of the file, not the order in which tasks were finished, and leaves
// out finished ids that the file does not contain.
std::vector<std::shared_ptr<const DRTaskInfo>> TaskManager::GetTaskList4ReChange() const {
    std::vector<std::shared_ptr<const DRTaskInfo>> redo;
    if (!curJsonModel) return redo;
    for (const auto& section : curJsonModel->sections)
        for (const auto& row : section.list) {
            if (!Contains(taskModel.FinishTaskIDs, row.taskId)) continue;
            const auto task = TaskHelper::GetTaskInfo(row.taskId);
            if (!task) continue;
            // A task of type 0 qualifies with no listed skins or with at least two; exactly one
            // leaves nothing to choose between. Type 1 qualifies whatever its skins.
            const bool choice = task->TaskType() == 0 && (DRExcelExtend::IsEmptyArray(task->SkinsArr()) || task->SkinsArr().size() >= 2);
            if (task->TaskType() == 1 || choice) redo.push_back(task);
        }
    return redo;
}

// Tests each of the first needCheck open tasks on its own, not their sum. With 50 coins and prices
// 80 and 40, a check of 1 answers false and a check of 2 true.
bool TaskManager::CanDoTask(int needCheck) const {
    const UserProxy* user = User();
    if (!user || needCheck <= 0) return false;
    const int coins = user->CoinCount();
    for (int i = 0; i < needCheck && i < static_cast<int>(curTaskList.size()); ++i)
        if (coins >= Price(*curTaskList[i]->task)) return true;
    return false;
}

bool TaskManager::CanDoAllTask() const {
    const UserProxy* user = User();
    if (!user || !curJsonModel || curJsonModel->isToBeContinue) return false;
    // Coins still flying to the counter from a finished order count as held.
    long long budget = static_cast<long long>(user->CoinCount()) + user->flyingCoins;
    if (!curJsonModel->showPartReveal) {
        // The next part's first file counts only when it opens with a reveal.
        const LegendManager& legend = LegendManager::Instance();
        // The next part is charged to the same budget as this one: of 500 coins, a next file
        // costing 200 leaves 300 for the unfinished tasks here. The null list makes each of its
        // tasks count, finished or not.
        if (legend.CurPartInfo)
            if (const auto next = LegendManager::_GetLegendPart(legend.CurPartInfo->GetNextPartID(kFirstBranch)))
                if (const auto file = Load(next->GetTaskPath(kFirstBranch)); file && file->showPartReveal)
                    if (!Afford(*file, budget, nullptr)) return false;
    }
    return Afford(*curJsonModel, budget, &taskModel.FinishTaskIDs);
}

// Asks whether the first open task is affordable once the first orderNum orders have paid out.
// With 30 coins, orders worth 20 and 15 and a price of 60, one order gives 50 and fails, two give
// 65 and pass. An empty order slot adds 0.
bool TaskManager::FirstTaskCanDo(int orderNum) const {
    const UserProxy* user = User();
    if (!user || curTaskList.empty() || orderNum < 0) return false;
    long long budget = user->CoinCount();
    if (orderNum > 0)
        if (const MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr) {
            const auto& orders = merge->Model().orders;
            for (int i = 0; i < orderNum && i < static_cast<int>(orders.size()); ++i) budget += orders[i] ? orders[i]->totalCoins : 0;
        }
    return budget >= Price(*curTaskList.front()->task);
}

std::optional<TaskRewardMap> TaskManager::GetTaskReward() const {
    return curJsonModel ? GetTaskReward(curJsonModel->sectionId) : std::nullopt;
}

std::optional<TaskRewardMap> TaskManager::GetTaskReward(int id) const {
    const auto row = TaskHelper::GetDRTaskSlotReward(id);
    // Asks for all milestones, including those not reached yet, so the result does not depend on
    // progress.
    return row ? TaskHelper::GetSingleTaskSlot(*row, true) : std::nullopt;
}

void TaskManager::AddCliamTaskSlot(int id) {
    if (Contains(taskModel.ClaimTaskIDs, id)) return;
    taskModel.ClaimTaskIDs.push_back(id);
    SaveTaskModel();
}

void TaskManager::PayTask(const DRTaskInfo& task) {
    UserProxy* user = User();
    if (!user || IsTaskPaid(task.Id())) return;
    // The mark must be set before CostCoin, which does the saving. In the other order the record
    // could be saved with the charge but no mark, and the task would be charged again after a
    // restart. RemoveTask tests the same mark before it charges.
    user->Model().PaidTaskIDs.push_back(task.Id());
    // CostCoin saves the user record: the paid mark and the charge land in one commit.
    user->CostCoin(Price(task), true, "task");
}

bool TaskManager::IsTaskPaid(int taskId) const {
    const UserProxy* user = User();
    return user && Contains(user->Model().PaidTaskIDs, taskId);
}

bool TaskManager::HasCliamTaskSlot(int id) const { return Contains(taskModel.ClaimTaskIDs, id); }

} // namespace brindle
