/*
 * Fills a task list's rows and milestone bar, and plays the exchange of a finished row for a new
 * one. OnInit gathers anchors and binds the pools that ShowRows and PlaceMilestones fill later. A
 * tap travels from a row's ClickAction to the subclass's ClickCell; PlayTaskFinishAnim ends in the
 * subclass's SpawnCellInLast. The bar methods read taskRewards, so it must be set before they run.
 */
#include "game/makeover/TaskListDialog.h"

#include "game/makeover/TaskDialog.h"
#include "game/makeover/TaskProgress.h"
#include "game/tables/rows/DRTaskInfo.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace brindle {

// Anchors that are already set are kept. In the lookup a missing name is skipped, so the anchors
// after it move down one index.
void TaskListDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // One anchor per row, "Anchor0", "Anchor1", ... in the list area.
    if (CellTransforms.empty())
        if (Node* scroll = GetRef("Scroll"))
            for (int i = 0; i < MaxCellCount; ++i)
                if (Node* anchor = scroll->FindChild("Anchor" + std::to_string(i))) CellTransforms.emplace_back(*anchor);
    TaskList.Init(TaskCellTemplate.TryGet(), GetRef("CellParent"), false, true);
    if (TaskRewardCell* box = GetRef<TaskRewardCell>("TaskRewardCell")) taskRewardSlots.Init(box, GetRef("SlideParent"), true);
    if (TaskSlide* tick = GetRef<TaskSlide>("TaskSlide")) taskSlideSlots.Init(tick, GetRef("SlideParent"), true);
}

// The pointer form of any_cast gives null for a bag of another type, which leaves data null
// instead of throwing. The result depends only on whether the last clicked row is still alive.
bool TaskListDialog::TakeData(const UserData& userData) {
    const auto* given = std::any_cast<std::shared_ptr<TaskDialogData>>(&userData);
    data = given ? *given : nullptr;
    return LaskClickedCell.IsValid();
}

// Anchors and rows have different parents, so the position goes through world space into
// CellParent's local space. A missing anchor or parent gives (0, 0).
Vec2 TaskListDialog::AnchorPosition(size_t index) const {
    Node* parent = GetRef("CellParent");
    Node* anchor = index < CellTransforms.size() ? CellTransforms[index].TryGet() : nullptr;
    if (!parent || !anchor) return Vec2(0.f);
    const Vec3 local = parent->InverseTransformPoint(anchor->WorldPosition());
    return Vec2(local.x, local.y);
}

void TaskListDialog::ShowRows(const std::vector<std::shared_ptr<ChangeSectionData>>& list, bool spawnCell,
                              const std::function<void(TaskCell&, const ChangeSectionData&)>& prepare) {
    TaskList.SetCount(static_cast<int>(list.size()));
    Ref<TaskListDialog> self(*this);
    for (size_t i = 0; i < list.size(); ++i) {
        TaskCell* row = TaskList[static_cast<int>(i)];
        if (!row) continue;
        row->GetNode().SetName("TaskCell" + std::to_string(i));
        // Runs before the skip below, so on a spawn even an unchanged row is prepared again.
        if (prepare) prepare(*row, *list[i]);
        // A row that has shown nothing yet counts as changed. If row 0 still shows task 12 and the
        // list is now 12, 13, a spawn leaves row 0 alone and fills and animates only row 1.
        const bool changed = !row->model || !row->model->task || row->model->task->Id() != list[i]->task->Id();
        if (spawnCell && !changed) continue;
        if (!spawnCell) row->SetAlpha(1.f);
        row->UpdateUI(list[i]);
        row->ClickAction = [self](std::shared_ptr<ChangeSectionData> task, TaskCell* cell) {
            if (TaskListDialog* dialog = self.TryGet()) dialog->ClickCell(std::move(task), cell);
        };
        row->GetNode().SetLocalPosition(Vec3(AnchorPosition(i), 0.f));
        if (spawnCell) {
            IsPlayingAnimation = true;
            row->SpawnAnimation([self] {
                if (TaskListDialog* dialog = self.TryGet()) dialog->IsPlayingAnimation = false;
            });
        }
    }
}

// Ticks stand between tasks, not at the ends: a total of 5 gives four, at 0.2, 0.4, 0.6 and 0.8,
// and a milestone at 3 puts its box at 0.6. A total of 0 empties both pools before anything is
// divided by it.
void TaskListDialog::PlaceMilestones(int total, bool isActivity, bool boxesOnTop) {
    if (!taskRewards || total <= 0) {
        taskSlideSlots.SetCount(0);
        taskRewardSlots.SetCount(0);
        return;
    }
    taskSlideSlots.SetCount(std::max(0, total - 1));
    for (int k = 0; k < total - 1; ++k)
        if (TaskSlide* tick = taskSlideSlots[k]) {
            tick->Init(static_cast<float>(k + 1) / static_cast<float>(total), kBarWidth);
            tick->GetNode().SetName("TaskSlide_" + std::to_string(k));
        }
    taskRewardSlots.SetCount(static_cast<int>(taskRewards->size()));
    int index = 0;
    for (const auto& [threshold, items] : *taskRewards)
        if (TaskRewardCell* box = taskRewardSlots[index++]) {
            box->Init(items, static_cast<float>(threshold) / static_cast<float>(total), total, isActivity, kBarWidth);
            box->GetNode().SetName("TaskReward_" + std::to_string(threshold));
            if (boxesOnTop) box->GetNode().SetAsLastSibling();
        }
}

void TaskListDialog::ChangeAnchor() {
    const bool milestones = taskRewards.has_value() && !taskRewards->empty();
    if (Node* bar = GetRef("Process")) bar->SetAnchoredPosition(milestones ? processRewardVector2 : processNormalVector2);
    if (Node* scroll = GetRef("Scroll")) scroll->SetAnchoredPosition(milestones ? scrollRewardVector2 : scrollNormalVector2);
}

Routine TaskListDialog::PlayTaskFinishAnim(float rowSlideSeconds) {
    constexpr float kFinishPause = 0.6f;
    TaskCell* clicked = LaskClickedCell.TryGet();
    if (!clicked) co_return;
    IsPlayingAnimation = true;
    clicked->ShowConfirmBtn(false);
    co_await Wait(kFinishPause);
    // The row can be destroyed during the pause, so it is looked up again. Leaving here must also
    // release IsPlayingAnimation, or the list would stay marked as animating.
    clicked = LaskClickedCell.TryGet();
    if (!clicked) {
        IsPlayingAnimation = false;
        co_return;
    }
    auto finished = std::make_shared<bool>(false);
    clicked->ComleteAnimation([finished] { *finished = true; });
    co_await Until([finished] { return *finished; });
    int index = -1;
    for (int i = 0; i < TaskList.Count(); ++i)
        if (TaskList[i] == LaskClickedCell.TryGet()) index = i;
    // Counts the slides still running. With no row below the bought one it stays 0 and the wait
    // ends at once.
    auto moves = std::make_shared<int>(0);
    for (int j = index + 1; index >= 0 && j < TaskList.Count(); ++j)
        if (TaskCell* row = TaskList[j]) {
            ++*moves;
            const Vec2 to = AnchorPosition(static_cast<size_t>(j - 1));
            Tween::MoveLocal(Ref<Node>(row->GetNode()), Vec3(to, 0.f), rowSlideSeconds).SetOwner(*this).OnComplete([moves] { --*moves; });
        }
    co_await Until([moves] { return *moves <= 0; });
    IsPlayingAnimation = false;
    // Removed only after the slides: with row 0 bought, row 1 moves to anchor 0 and then takes
    // index 0, so index and anchor agree again.
    if (index >= 0) TaskList.RemovePrefab(TaskList[index]);
    LaskClickedCell = Ref<TaskCell>();
    SpawnCellInLast();
}

// With thresholds 3, 6 and 9, seven tasks finished and 3 claimed, only 6 is due: taskIndex becomes
// 6, while the result is box index 1, because claimed boxes are counted too.
int TaskListDialog::CollectDueMilestones(int finished, const std::function<bool(int)>& claimed) {
    taskIndex = -1;
    curTaskSlotReward.reset();
    dueMilestones.clear();
    if (!taskRewards) return -1;
    int index = 0, firstBox = -1;
    for (const auto& [threshold, items] : *taskRewards) {
        const int boxIndex = index++;
        if (threshold > finished || claimed(threshold)) continue;
        dueMilestones.push_back(threshold);
        if (taskIndex == -1) {
            taskIndex = threshold;
            firstBox = boxIndex;
            curTaskSlotReward = std::vector<ItemData>{};
        }
        for (const ItemData& item : items) {
            auto same = std::find_if(curTaskSlotReward->begin(), curTaskSlotReward->end(),
                                     [&item](const ItemData& i) { return i.id == item.id && i.cardType == item.cardType; });
            if (same == curTaskSlotReward->end()) curTaskSlotReward->push_back(item);
            else same->num += item.num;
        }
    }
    return firstBox;
}

} // namespace brindle
