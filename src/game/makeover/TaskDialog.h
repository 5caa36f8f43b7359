// The chapter to-do list (form 10603): at most two open makeover tasks of the current section,
// each with its coin price; a tap buys the task (charged once, also across a restart) and hands
// it to the makeover screen. It drives the chapter progress bar with its milestone boxes, pays
// reached milestones, and when the bar reaches its end leads to the part reveal and the story.
#pragma once

#include "game/makeover/TaskListDialog.h"

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class Image;
class Label;
class TaskCell;
class TaskProgress;
class TaskRewardCell;
class TaskSlide;

class TaskCell : public Component {
public:
    std::string_view TypeName() const override { return "TaskCell"; }

    Ref<Image> Icon;
    Ref<Label> Title;
    Ref<Node> ConfirmBtn;
    Ref<Label> CoinLab;
    Ref<Node> CompletionImg;
    Ref<Node> CompletionFx;
    Ref<Image> CoinIcon;
    std::shared_ptr<ChangeSectionData> model;
    std::function<void(std::shared_ptr<ChangeSectionData>, TaskCell*)> ClickAction;

    void UpdateUI(std::shared_ptr<ChangeSectionData> model);
    void ComleteAnimation(std::function<void()> done);
    void SpawnAnimation(std::function<void()> done);
    void BtnAnimation();
    void StopBtnAnimation();
    void SetAlpha(float alpha);
    void ShowConfirmBtn(bool show);

protected:
    void OnCreate() override;

private:
    SequenceHandle sq;
};

class TaskDialog : public TaskListDialog {
public:
    static constexpr int kFormId = 10603;
    static constexpr int kNotEnoughForm = 10601;
    static constexpr int kChapterDownloadForm = 10200;
    static constexpr int kRevealForm = 10606;
    static constexpr int kClaimForm = 10613;
    static constexpr int kCoinBarPool = 12004;

    TaskDialog();
    std::string_view TypeName() const override { return "TaskDialog"; }

    static inline int LastFinishTaskNum = 0;
    bool m_HasMaxChapter = false;
    bool isRewarding = false;
    Ref<TaskRewardCell> curTaskRewardCell;

    std::vector<std::shared_ptr<ChangeSectionData>> GetTaskList() const;
    void GetTaskSlotReward();
    void GetCurTaskSlotReward();
    bool CanClaimReward() const;
    void ClickCell(std::shared_ptr<ChangeSectionData> cellData, TaskCell* cell) override;
    void SpawnCellInLast() override;
    void OnProcessAnimation(bool isAnim, std::function<void()> completeCall);
    void OnClickCloseBtn();
    void OnClickStart();
    // Closes form 10606 when it is open (the reveal's end calls it).
    static void Switch2Legend(std::function<void()> changeAction);
    // Whether a tap on an affordable task of that section must first fetch the next chapter: in a
    // run whose resource check was filtered to the downloaded chapters, at the downloaded
    // chapter's last section, or at a build trigger section while that trigger's chapters are
    // missing. Only while a later chapter is there to fetch: past the last chapter (or with
    // nothing newer to reach) the task would leave the list unplayed for no download at all.
    static bool NeedsNextChapter(int sectionId, int coins, int price);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void BeforeScaleAnimation(const UserData& userData) override;

private:
    Routine IUpdateUI(bool spawnCell, bool progressAnimation);
    void OnBar(bool finished);
    void _ClickCell(std::shared_ptr<ChangeSectionData> task, Ref<TaskCell> cell);
    void ShowStarNotEnoughDlg(const DRTaskInfo& task);
    void ShowPartFinishDialog(std::function<void()> complete);
    void ShowRewardDialog(std::function<void()> complete);
    void _ShowRevealDialog();
    int FinishedCount() const;
};

} // namespace brindle
