// What the two task lists (the chapter's, form 10603, and the NPC event's, form 10637) share: at
// most two rows at the list's anchors, the bought row's tick, fade and the rows sliding up into
// its place, the ticks and milestone boxes along the bar, and where bar and rows stand with and
// without milestones. Each list reads and pays its own tasks.
#pragma once

#include "game/makeover/TaskManager.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class TaskCell;
class TaskRewardCell;
class TaskSlide;

using TaskCellCallBack = std::function<void(std::shared_ptr<ChangeSectionData>)>;

// The user data of the two task lists (forms 10603 and 10637).
struct TaskDialogData {
    TaskCellCallBack OnTaskCellClick;
    std::string from;
};

class TaskListDialog : public BaseDialog {
public:
    static constexpr float kBarWidth = 499.f;
    // Task kinds both lists test: the one that moves the story on, and the highest they know.
    static constexpr int kTypeNewLegend = 3;
    static constexpr int kLastTaskType = 7;

    Ref<TaskCell> TaskCellTemplate;
    std::vector<Ref<Node>> CellTransforms;
    std::shared_ptr<TaskDialogData> data;
    int MaxCellCount = 2;
    Ref<TaskCell> LaskClickedCell;
    SlotList<TaskCell> TaskList;
    bool IsPlayingAnimation = false;
    bool isConsumming = false;
    SlotList<TaskRewardCell> taskRewardSlots;
    std::optional<std::vector<ItemData>> curTaskSlotReward;
    std::optional<TaskRewardMap> taskRewards;
    int taskIndex = -1;
    bool needSwitchScene = false;
    Vec2 processRewardVector2{0.f, -176.1f};
    Vec2 processNormalVector2{0.f, -124.f};
    Vec2 scrollRewardVector2{0.f, -242.f};
    Vec2 scrollNormalVector2{0.f, -187.f};
    Ref<CasualCurrencyGroup> m_CasualCurrency;
    SlotList<TaskSlide> taskSlideSlots;

    // Every milestone reached and not yet claimed, lowest first; one claim pays them all.
    std::vector<int> dueMilestones;

    void ChangeAnchor();
    // Refreshes the list with a row appearing in the freed place.
    virtual void SpawnCellInLast() = 0;
    virtual void ClickCell(std::shared_ptr<ChangeSectionData> cellData, TaskCell* cell) = 0;

protected:
    void OnInit(const UserData& userData) override;
    // Takes the bag's list data; true when a bought row's finished animation is to play.
    bool TakeData(const UserData& userData);
    Vec2 AnchorPosition(size_t index) const;
    // Shows `list` in the rows at their anchors (a spawn animates only the rows that changed);
    // `prepare` runs on each row just before it shows its task.
    void ShowRows(const std::vector<std::shared_ptr<ChangeSectionData>>& list, bool spawnCell,
                  const std::function<void(TaskCell&, const ChangeSectionData&)>& prepare);
    // Finds the milestones of `taskRewards` that `finished` tasks reached and `claimed` does not
    // name: their thresholds into `dueMilestones`, the first into `taskIndex`, their items summed
    // into `curTaskSlotReward`; the first one's box index, or -1 when none is due. Several come
    // due between two openings when tasks finish while the list is shut, and are claimed together
    // so none is left holding the rows back.
    int CollectDueMilestones(int finished, const std::function<bool(int)>& claimed);
    // The ticks and milestone boxes of `taskRewards` along a bar of `total` tasks.
    void PlaceMilestones(int total, bool isActivity, bool boxesOnTop);
    // The bought row ticks and fades, the rows under it slide up in `rowSlideSeconds`, then the
    // list refreshes with a new row.
    Routine PlayTaskFinishAnim(float rowSlideSeconds);
};

} // namespace brindle
