// The makeover tasks of the current story step: loads the step's task file, keeps the open tasks
// of its current section, records finished ones in the user save, opens the next section when one
// is empty and, after the last, hands over to the story. It also answers the coin questions the
// rest of the game asks: can the player afford a task, and do the coins already cover the step.
#pragma once

#include "game/core/Singleton.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/playerdata/ProgressModels.h"
#include "game/tables/ItemData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class DRSkinInfo;
class DRTaskInfo;
class DRTaskSlotReward;

// One open task as the task list, the home form and the makeover screen pass it around.
struct ChangeSectionData {
    std::vector<std::shared_ptr<const DRSkinInfo>> skins;
    std::shared_ptr<const DRTaskInfo> task;
    bool IsUnlock = false;
    bool isToBeContinue = false;
};

using TaskRewardMap = std::map<int, std::vector<ItemData>>;

// Stateless lookups of task rows and the milestone reward table.
class TaskHelper {
public:
    static std::shared_ptr<const DRTaskInfo> GetTaskInfo(int taskId);
    static std::shared_ptr<const DRTaskSlotReward> GetDRTaskSlotReward(int sectionId);
    // Milestone -> rewards; none when the row's text is empty or does not parse.
    static std::optional<TaskRewardMap> GetSingleTaskSlot(const DRTaskSlotReward& row, bool GetAll);
    // The tasks of the file's section `TaskGroupID` that have a row and are not finished, in file
    // order; none when the section is out of range.
    static std::optional<std::vector<std::shared_ptr<ChangeSectionData>>> OpenTasks(const ChangeJsonConfigModel& file, const TaskModel& model);
};

class TaskManager : public Singleton<TaskManager> {
public:
    void Init();
    void GenCurTaskList(const std::string& jsonPath = {});
    std::string GetCurTaskJsonPath() const;
    int GetCurHeroAssetId() const { return curJsonModel ? curJsonModel->heroAssetId : 0; }
    // The current file's section number, and its to-be-continued flag; 0 and false without one.
    int CurrentSectionId() const { return curJsonModel ? curJsonModel->sectionId : 0; }
    bool IsToBeContinue() const { return curJsonModel && curJsonModel->isToBeContinue; }

    // Takes its own hold of the task, so that an entry of the open list itself may be passed.
    void RemoveTask(std::shared_ptr<ChangeSectionData> task);
    void SwitchPartOrTask(bool isChangePart);
    void ResetTaskData();
    void ResetTaskGroupID();
    void ShowReChangeBtn();
    void CheckAndSwitchTaskList(bool switchPart, std::function<void()> complete);
    std::vector<std::shared_ptr<const DRTaskInfo>> GetTaskList4ReChange() const;

    bool CanDoTask(int needCheck) const;
    bool CanDoAllTask() const;
    bool FirstTaskCanDo(int orderNum) const;
    std::optional<TaskRewardMap> GetTaskReward() const;
    std::optional<TaskRewardMap> GetTaskReward(int id) const;
    // A task charged at the tap: the id joins the saved paid list in the commit of the charge.
    void PayTask(const DRTaskInfo& task);
    bool IsTaskPaid(int taskId) const;
    void AddCliamTaskSlot(int id);
    bool HasCliamTaskSlot(int id) const;

    // The price of a task row.
    static int Price(const DRTaskInfo& task);

    TaskModel taskModel;   // the user save's progress, written back on every change
    std::shared_ptr<const ChangeJsonConfigModel> curJsonModel;
    std::vector<std::shared_ptr<ChangeSectionData>> curTaskList;

private:
    static std::shared_ptr<const ChangeJsonConfigModel> Load(const std::string& path);
    void SaveTaskModel();
    void ShowTaskDialog();
};

} // namespace brindle
