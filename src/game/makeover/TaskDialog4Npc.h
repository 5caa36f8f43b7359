// The to-do list of the NPC gift event's own makeover story (form 10637): the chapter list's rows
// and bar over the event's task file and progress, priced in the event's token. A tap buys the
// task (charged once, also across a restart) and hands it to the event's dress screen; a bought
// story task moves the event on; a full bar pays its milestone and leads to the event's finish
// dialog and the next story part. TaskProgress4Npc is its bar.
#pragma once

#include "game/makeover/TaskDialog.h"
#include "game/makeover/TaskProgress.h"

namespace brindle {

class NPCGiftActivity;

class TaskProgress4Npc : public TaskProgress {
public:
    std::string_view TypeName() const override { return "TaskProgress4Npc"; }

    // Finished rows of an earlier part that the bar adds to the event's count (set on the template).
    int LastPartTaskCount = 0;

    void UpdateTaskCount() override;
    bool HasFinishPartOrNewLegendTask() const override;
    bool IsNoMoreTask() const override { return false; }

protected:
    int FinishedCount() const override;
    int ExtraFinished() const override { return LastPartTaskCount; }
    // The event's own story, not the main one: its list counts on whatever part the main story
    // has reached, and stops counting only once the event's story is at its last part.
    bool StoryEnded() const override;
    // After the event story's end the bar still shows and reports its end, so the list stays usable.
    void ShowStoryEnded(bool animation, std::function<void(bool)> completion) override;
};

class TaskDialog4Npc : public TaskListDialog {
public:
    static constexpr int kFormId = 10637;
    static constexpr int kNotEnoughForm = 11022;
    static constexpr int kDressForm = 10636;
    static constexpr int kFinishForm = 10639;
    static constexpr int kClaimForm = 10613;
    static constexpr int kCoinBarPool = 12004;
    static constexpr int kPiggyItem = 501;

    TaskDialog4Npc();
    std::string_view TypeName() const override { return "TaskDialog4Npc"; }

    static inline int LastFinishTaskNum = 0;

    std::vector<std::shared_ptr<ChangeSectionData>> GetTaskList() const;
    void GetTaskSlotReward();
    void GetCurTaskSlotReward();
    bool CanClaimReward() const;
    void ClickCell(std::shared_ptr<ChangeSectionData> cellData, TaskCell* cell) override;
    void SpawnCellInLast() override;
    void OnClickCloseBtn();
    void ShowRevealDialog();
    // The first reward of the list that fills the piggy bank (item 501), or none.
    static std::optional<ItemData> GetPiggyBank(const std::vector<ItemData>& rewards);
    // The transition into the event's next story part; `preChangeAction` runs before the change.
    static void Switch2Legend(std::function<void()> preChangeAction);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void BeforeScaleAnimation(const UserData& userData) override;

private:
    Routine IUpdateUI(bool spawnCell, bool progressAnimation);
    void OnBar(bool finished);
    void _ClickCell(std::shared_ptr<ChangeSectionData> task, Ref<TaskCell> cell);
    void ShowStarNotEnoughDlg();
    void ShowPartFinishDialog(std::function<void()> complete);
    void ShowRewardDialog(std::function<void()> complete);
    int FinishedCount() const;
};

} // namespace brindle
