/*
 * Runs the task list and progress bar of the NPC gift event, with progress, prices and milestones
 * read from NPCGiftActivity. The bar class only answers the base's questions about counts and
 * story state; the dialog refreshes in IUpdateUI, hears from the bar in OnBar, and takes a tap
 * through ClickCell, the token flight and _ClickCell. Each step asks for the activity afresh and
 * treats a missing one as an event with nothing to show. Milestones are paid through the claim
 * form, and needSwitchScene decides whether the finish form and the story scene follow.
 */
#include "game/makeover/TaskDialog4Npc.h"

#include "game/core/CoroutineHelper.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/playerdata/Grants.h"
#include "game/services/GLog.h"
#include "game/services/VibrateManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRLegendExtraInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(TaskProgress4Npc, "TaskProgress4Npc", [](FieldList<TaskProgress4Npc>& f) {
    f.Add("ProgressSlider", &TaskProgress4Npc::ProgressSlider)
        .Add("ProgressText", &TaskProgress4Npc::ProgressText)
        .Add("ProgressBarParticle", &TaskProgress4Npc::ProgressBarParticle)
        .Add("GiftParticlesObj", &TaskProgress4Npc::GiftParticlesObj)
        .Add("nextSlider", &TaskProgress4Npc::nextSlider)
        .Add("nextSliderImage", &TaskProgress4Npc::nextSliderImage)
        .Add("LastPartTaskCount", &TaskProgress4Npc::LastPartTaskCount);
});
BRINDLE_REGISTER_COMPONENT(TaskDialog4Npc, "TaskDialog4Npc", [](FieldList<TaskDialog4Npc>& f) {
    f.Add("TaskCellTemplate", &TaskDialog4Npc::TaskCellTemplate);
});

namespace {
constexpr float kRowSlideSeconds = 0.5f;
constexpr float kTransitionDelay = 0.5f;
constexpr float kFlyIconSize = 60.f;

// Null when there is no activity manager. The result is fetched anew at each use and not stored,
// so a callback that runs late works with the event as it is then.
NPCGiftActivity* Gift() { return ActivityManager::HasInstance() ? ActivityManager::NPCGift() : nullptr; }

void Feedback() {
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), GuiForm::UIClickSound);
    VibrateManager::Instance().PlayOnce();
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
} // namespace

// ---- TaskProgress4Npc ------------------------------------------------------------------------------------------

int TaskProgress4Npc::FinishedCount() const {
    const NPCGiftActivity* gift = Gift();
    return gift ? static_cast<int>(gift->taskModel.FinishTaskIDs.size()) : 0;
}

void TaskProgress4Npc::UpdateTaskCount() {
    const NPCGiftActivity* gift = Gift();
    // Zero without an event or a current task file, which the bar then gets as its total.
    TotalTaskCount = gift && gift->curJsonModel ? gift->curJsonModel->GetTotalTask() : 0;
}

bool TaskProgress4Npc::StoryEnded() const {
    const NPCGiftActivity* gift = Gift();
    // A missing event counts as an ended story, so the bar takes the ShowStoryEnded way and not
    // that of a running part.
    return !gift || gift->IsLastPart(gift->LegendExtraInfo.get());
}

bool TaskProgress4Npc::HasFinishPartOrNewLegendTask() const {
    const NPCGiftActivity* gift = Gift();
    // Needs a running event that is not at its last part. For the same event state this and
    // StoryEnded are therefore never both true.
    return gift && !gift->IsLastPart(gift->LegendExtraInfo.get()) && HasStoryTask(gift->taskModel.FinishTaskIDs);
}

void TaskProgress4Npc::ShowStoryEnded(bool animation, std::function<void(bool)> completion) {
    // Past the event story's last task file the bar shows the earlier parts' rows and still
    // reports, so the list is never left busy.
    if (animation) UpdateProgress(0, std::move(completion));
    else UpdateProgressWithoutAnim(0, std::move(completion));
}

// ---- TaskDialog4Npc: opening and refresh ------------------------------------------------------------------------

TaskDialog4Npc::TaskDialog4Npc() {
    processRewardVector2 = {0.f, -140.f};
    scrollRewardVector2 = {0.f, -210.f};
    HandleClick("CloseBtn", [this](Node*) { OnClickCloseBtn(); });
}

int TaskDialog4Npc::FinishedCount() const {
    const NPCGiftActivity* gift = Gift();
    return gift ? static_cast<int>(gift->taskModel.FinishTaskIDs.size()) : 0;
}

void TaskDialog4Npc::BeforeScaleAnimation(const UserData& userData) {
    // Data from the opener selects the base's finish animation. Otherwise the list refreshes, and
    // the bar moves only if the count has changed: with 4 stored and 5 finished it animates, while
    // 5 and 5 or a count of 0 show it at rest.
    if (TakeData(userData)) {
        StartRoutine(PlayTaskFinishAnim(kRowSlideSeconds));
        return;
    }
    const int finished = FinishedCount();
    StartRoutine(IUpdateUI(false, finished >= 1 && finished != LastFinishTaskNum));
}

void TaskDialog4Npc::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    isConsumming = false;
    GLog::popup_show("feature_show", "task_list");
    const NPCGiftActivity* gift = Gift();
    // Without an event the id is 0. The bar is still spawned and laid out for that id, whereas the
    // rows skip it in IUpdateUI.
    const int token = gift ? gift->CurrencyId() : 0;
    if (PoolManager* pools = PoolManager::Instance())
        if (CasualCurrencyGroup* bar = pools->Spawn<CasualCurrencyGroup>(kCoinBarPool)) {
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
            bar->KeepLayout(GetRef("ContentPanel"), {token}, true);
            bar->SetDepth(4);
            bar->GetNode().SetActive(true);
        }
}

void TaskDialog4Npc::OnClose(bool isShutdown, const UserData& userData) {
    // The milestone fields are left as they are, because GetTaskSlotReward works them out again on
    // the next refresh.
    BaseDialog::OnClose(isShutdown, userData);
    // The bar returns to its pool, and the reference is emptied so that a later opening starts
    // with a bar of its own.
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    m_CasualCurrency = Ref<CasualCurrencyGroup>();
    isConsumming = false;
}

void TaskDialog4Npc::OnClickCloseBtn() {
    // Two locks are enough here: milestones are claimed in a form of their own, so no reward
    // flight over the list has to be waited for.
    if (IsPlayingAnimation || isConsumming) return;
    Close();
}

std::vector<std::shared_ptr<ChangeSectionData>> TaskDialog4Npc::GetTaskList() const {
    std::vector<std::shared_ptr<ChangeSectionData>> list;
    const NPCGiftActivity* gift = Gift();
    // No event gives an empty list, so the refresh shows no rows.
    if (!gift) return list;
    for (const auto& open : gift->curTaskList) {
        if (static_cast<int>(list.size()) >= MaxCellCount) break;
        // Empty entries and finished tasks are passed over without using a place, and the order of
        // the event's list is kept.
        if (open && open->task && !Contains(gift->taskModel.FinishTaskIDs, open->task->Id())) list.push_back(open);
    }
    return list;
}

Routine TaskDialog4Npc::IUpdateUI(bool spawnCell, bool progressAnimation) {
    if (spawnCell) co_await EndOfFrame();
    // Comes before the reads below, because the boxes, the rows and the bar must come from the
    // list that is current after the switch.
    if (NPCGiftActivity* gift = Gift()) gift->CheckAndSwitchTaskList(false);
    needSwitchScene = false;
    const NPCGiftActivity* gift = Gift();
    const int token = gift ? gift->CurrencyId() : 0;
    GetTaskSlotReward();
    // Every row is priced in the event's token.
    ShowRows(GetTaskList(), spawnCell, [token](TaskCell& row, const ChangeSectionData&) {
        // With a token id of 0 the icon is left alone, so the row shows the picture it already
        // had.
        if (Image* coin = row.CoinIcon.TryGet(); coin && token > 0) ItemIcons::Show(*coin, token);
    });
    Ref<TaskDialog4Npc> self(*this);
    // Set before the bar is started, since OnBar is what takes it back. Without a bar nothing
    // would report, so the else branch clears it directly.
    if (progressAnimation) IsPlayingAnimation = true;
    if (TaskProgress* bar = GetRef<TaskProgress>("Process"))
        bar->UpdateUI(progressAnimation, [self](bool finished) {
            if (TaskDialog4Npc* dialog = self.TryGet()) dialog->OnBar(finished);
        });
    else IsPlayingAnimation = false;
    LastFinishTaskNum = FinishedCount();
}

void TaskDialog4Npc::OnBar(bool finished) {
    // Stored first because ShowRevealDialog returns at once while it is false, and the claim
    // form's callback reads it later as well.
    needSwitchScene = finished;
    Ref<TaskDialog4Npc> self(*this);
    if (CanClaimReward()) {
        const NPCGiftActivity* gift = Gift();
        if (gift && gift->curJsonModel && gift->curJsonModel->showPartReveal) {
            ShowPartFinishDialog([self] {
                if (TaskDialog4Npc* dialog = self.TryGet()) dialog->OnClickCloseBtn();
            });
        } else {
            // The list is closed from within the transition and not before it, so it stays on
            // screen until the story scene is about to take over.
            Switch2Legend([] { UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kFormId); });
        }
    } else if (finished) {
        Close();
        ShowRevealDialog();
    }
    IsPlayingAnimation = false;
}

// ---- Milestones -------------------------------------------------------------------------------------------------

void TaskDialog4Npc::GetTaskSlotReward() {
    const NPCGiftActivity* gift = Gift();
    // Without an event there are no rewards and the total below is 0. The search for due
    // milestones has to stay last, after the boxes have been placed.
    taskRewards = gift ? gift->GetTaskReward() : std::nullopt;
    // The boxes keep the table's order.
    PlaceMilestones(gift && gift->curJsonModel ? gift->curJsonModel->GetTotalTask() : 0, true, false);
    ChangeAnchor();
    GetCurTaskSlotReward();
}

void TaskDialog4Npc::GetCurTaskSlotReward() {
    const NPCGiftActivity* gift = Gift();
    if (!gift) {
        // The search below is not reached without an event, so its results are emptied by hand.
        // Left over from before, they would keep CanClaimReward true and block each tap.
        taskIndex = -1;
        curTaskSlotReward.reset();
        dueMilestones.clear();
        return;
    }
    // The returned box index is not used: the claim form shows the items, so no box is needed as
    // the start of a flight.
    CollectDueMilestones(FinishedCount(), [gift](int threshold) { return gift->HasCliamTaskSlot(threshold); });
}

// A milestone can be claimed even if its box is not on screen, unlike in the chapter list.
bool TaskDialog4Npc::CanClaimReward() const { return taskIndex != -1 && curTaskSlotReward.has_value(); }

std::optional<ItemData> TaskDialog4Npc::GetPiggyBank(const std::vector<ItemData>& rewards) {
    // Returns a copy of the first match; later items with the same id are not added up.
    for (const auto& item : rewards)
        if (item.id == kPiggyItem) return item;
    return std::nullopt;
}

// ---- Buying a task ----------------------------------------------------------------------------------------------

void TaskDialog4Npc::ClickCell(std::shared_ptr<ChangeSectionData> cellData, TaskCell* cell) {
    // A milestone that waits to be claimed blocks buying, and so does the moving bar, here without
    // an exception for a guide.
    if (!cellData || !cellData->task || CanClaimReward() || IsPlayingAnimation || isConsumming) return;
    NPCGiftActivity* gift = Gift();
    if (!gift) return;
    const DRTaskInfo& task = *cellData->task;
    Ref<TaskDialog4Npc> self(*this);
    Ref<TaskCell> row = cell ? Ref<TaskCell>(*cell) : Ref<TaskCell>();
    // A task charged before (the game stopped while it played) is handed on without a charge.
    if (gift->IsTaskPaid(task.Id())) {
        _ClickCell(cellData, row);
        return;
    }
    // The order matters: PayTask takes effect only when the balance suffices, and a refusal by
    // PayTask ends in the same dialog as a shortage. With a cost of 5, a balance of 4 never
    // reaches PayTask, while 5 does.
    if (gift->CurrencyNum() < DRExcelExtend::GetUnlockCost(task) || !gift->PayTask(task)) {
        ShowStarNotEnoughDlg();
        GLog::main_page("info_check", 0);
        return;
    }
    // Set after the payment and cleared in _ClickCell, so no second tap or close gets through
    // while the tokens fly.
    isConsumming = true;
    const int taskId = task.Id();
    Node* target = cell && cell->CoinIcon.TryGet() ? &cell->CoinIcon->GetNode() : nullptr;
    EffectManager::Instance().ShowConsumeFly(gift->CurrencyId(), m_CasualCurrency.TryGet(), target, [self, cellData, row, taskId] {
        // The purchase goes on only if the list still exists. The log entry below is written in
        // any case, from the id copied beforehand.
        if (TaskDialog4Npc* dialog = self.TryGet()) dialog->_ClickCell(cellData, row);
        GLog::main_page("item_exchange", taskId);
    }, kFlyIconSize);
}

void TaskDialog4Npc::_ClickCell(std::shared_ptr<ChangeSectionData> task, Ref<TaskCell> cell) {
    // Cleared ahead of the visibility test, so an early return does not leave the list locked.
    isConsumming = false;
    if (!GetNode().ActiveInHierarchy()) return;
    Ref<TaskDialog4Npc> self(*this);
    CoroutineHelper::Instance().DoActionDelay(0.f, [self, task, cell] {
        TaskDialog4Npc* dialog = self.TryGet();
        if (!dialog || !dialog->GetNode().ActiveInHierarchy()) return;
        // Released here because OnClickCloseBtn further down refuses to close while the animation
        // lock is on.
        dialog->IsPlayingAnimation = false;
        const int type = task->task->TaskType();
        if (type == kTypeNewLegend) {
            if (NPCGiftActivity* gift = Gift()) {
                // A story task is finished on the spot: it leaves the event's list first, so the
                // switch that follows already works without it. Then the list closes, and no
                // listener is called.
                gift->RemoveTask(task);
                gift->CheckAndSwitchTaskList(true);
            }
            dialog->LaskClickedCell = cell;
            dialog->OnClickCloseBtn();
            GLog::episode_finish(task->task->Id());
            return;
        }
        if (type < 0 || type > kLastTaskType) return;
        // Other tasks go to whoever opened the list with a listener. Without one the dialog just
        // closes.
        if (dialog->data && dialog->data->OnTaskCellClick) dialog->data->OnTaskCellClick(task);
        dialog->OnClickCloseBtn();
        dialog->LaskClickedCell = cell;
    });
}

void TaskDialog4Npc::ShowStarNotEnoughDlg() {
    auto bag = GuiParams::Create();
    // Closes both the list and the kDressForm form by id. Nothing is captured, so it does not
    // depend on this dialog still being there.
    bag->AddDelegage("PlayCB", [](const std::vector<std::any>&) {
        UIComponent& ui = GameFramework::Instance().UI();
        UIComponentExtend::CloseUIForm(ui, kFormId);
        UIComponentExtend::CloseUIForm(ui, kDressForm);
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kNotEnoughForm, GuiParams::AsUserData(bag), true, false);
    Feedback();
}

void TaskDialog4Npc::SpawnCellInLast() {
    // A hidden dialog starts no refresh. A visible one waits for the end of the frame, spawns the
    // new row and animates the bar.
    if (GetNode().ActiveInHierarchy()) StartRoutine(IUpdateUI(true, true));
}

// ---- Milestone reward, finish and story -----------------------------------------------------------------------------

void TaskDialog4Npc::ShowPartFinishDialog(std::function<void()> complete) {
    const NPCGiftActivity* gift = Gift();
    // Only an unclaimed milestone of a present event goes to the claim form. In all other cases
    // complete runs and ShowRevealDialog decides by needSwitchScene whether anything opens.
    if (gift && !gift->HasCliamTaskSlot(taskIndex)) {
        ShowRewardDialog(std::move(complete));
        return;
    }
    if (complete) complete();
    ShowRevealDialog();
}

void TaskDialog4Npc::ShowRewardDialog(std::function<void()> complete) {
    NPCGiftActivity* gift = Gift();
    if (!gift) return;
    // An absent reward becomes an empty list, so the bag and the grant can be built without a
    // further test.
    const std::vector<ItemData> items = curTaskSlotReward.value_or(std::vector<ItemData>{});
    // The milestones are marked and their items owed in one commit; the claim dialog settles the
    // owe, so a kill before the claim's tap pays them once.
    for (int milestone : dueMilestones) gift->AddCliamTaskSlot(milestone);
    const GrantId grant = Grants::Owe(items, "npc_task_milestone");
    Ref<TaskDialog4Npc> self(*this);
    auto bag = GuiParams::Create([self, complete] {
        TaskDialog4Npc* dialog = self.TryGet();
        if (!dialog) return;
        // In mid-section the list stays open, so the boxes are refreshed and the next due
        // milestone is looked for. At the end of the bar complete closes the list and the finish
        // form takes over.
        if (!dialog->needSwitchScene) {
            dialog->GetTaskSlotReward();
            return;
        }
        if (complete) complete();
        dialog->ShowRevealDialog();
    });
    bag->AddValue("Rewards", items);
    bag->AddValue("Type", static_cast<int>(ClaimRewardType::Reward));
    bag->AddValue("NoPiggyBank", true);
    bag->AddValue("SceneType", std::any(0));
    bag->AddValue("attachOutline", false);
    bag->AddValue("ItemSize", 200);
    // The claim form needs this id to settle what was owed above; without it the debt would stay
    // open after the items were shown.
    bag->AddValue("Grant", grant);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kClaimForm, GuiParams::AsUserData(bag), true, false);
}

void TaskDialog4Npc::ShowRevealDialog() {
    // Callers need no test of their own: unless the bar reached its end, this does nothing.
    if (!needSwitchScene) return;
    const NPCGiftActivity* gift = Gift();
    auto bag = GuiParams::Create();
    bag->AddValue("ActivityId", gift && gift->ActivityInfo ? gift->ActivityInfo->Id() : 0);
    bag->AddDelegage("CloseDelay", [](const std::vector<std::any>&) {
        // The finish form is closed inside the transition, so it covers the screen until the story
        // is due. Being static, Switch2Legend does not need the list, which may be closed by now.
        Switch2Legend([] { UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kFinishForm); });
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kFinishForm, GuiParams::AsUserData(bag), true, false);
}

void TaskDialog4Npc::Switch2Legend(std::function<void()> preChangeAction) {
    const NPCGiftActivity* gift = Gift();
    // Taken now and copied into the callback, unlike the status, which is read only when the scene
    // changes. Without story data the part is -1.
    const int partId = gift && gift->LegendExtraInfo ? gift->LegendExtraInfo->Id() : -1;
    UIManager::PerformActivityTransition(
        std::string(Constant::Config::SceneLegendScene), kTransitionDelay,
        [partId](const std::string& scene) {
            // The status moved on before the change: the scene opens the part it names now.
            const NPCGiftActivity* event = Gift();
            const auto record = event ? event->NpcGiftModel() : nullptr;
            // A missing event or record falls back to status 1, and the log entry below reports
            // that same value.
            const int status = record ? record->LegendStatus : 1;
            if (ProcedureBase* procedure = ProcedureBase::Current())
                procedure->SwitchScene(scene, true, false, Constant::Config::SceneLegendScene, false, -1, partId, status, false);
            GLog::activity_plot(status, "start");
        },
        {},
        [preChangeAction] {
            // The form is closed first and the story status moves on after it. A null action is
            // allowed.
            if (preChangeAction) preChangeAction();
            if (NPCGiftActivity* event = Gift()) event->CheckAndSwitchLegendStatus();
        });
}

} // namespace brindle
