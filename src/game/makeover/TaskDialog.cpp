/*
 * Fills and runs the chapter's task list: rows with prices, the progress bar with its milestone
 * boxes, the charge for a tapped task and its handover to the listener. Opening starts either the
 * finish animation or IUpdateUI, which lays out boxes and rows and then starts the bar; the bar
 * reports to OnBar, which picks between claim, reveal and staying open. A tap goes through
 * ClickCell, the coin flight and then _ClickCell. IsPlayingAnimation, isConsumming and isRewarding
 * are shared locks on taps and closing, while needSwitchScene remembers that the bar ended.
 * Delayed callbacks hold a Ref and look the dialog up again.
 */
#include "game/home/UnlockFlowManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/makeover/TaskDialog.h"

#include "game/core/CoroutineHelper.h"
#include "game/core/EventManager.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/core/boot/SystemErrorDialog.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/home/UIHomeForm.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/TaskActivity.h"
#include "game/makeover/RevealDialog.h"
#include "game/makeover/TaskProgress.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/VibrateManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/FlyParams.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace brindle {

// Only the node and component references are bound by name. The model, ClickAction and the pulse
// sequence are run-time state and stay out of the list.
BRINDLE_REGISTER_COMPONENT(TaskCell, "TaskCell", [](FieldList<TaskCell>& f) {
    f.Add("Icon", &TaskCell::Icon)
        .Add("Title", &TaskCell::Title)
        .Add("ConfirmBtn", &TaskCell::ConfirmBtn)
        .Add("CoinLab", &TaskCell::CoinLab)
        .Add("CompletionImg", &TaskCell::CompletionImg)
        .Add("CompletionFx", &TaskCell::CompletionFx)
        .Add("CoinIcon", &TaskCell::CoinIcon);
});
BRINDLE_REGISTER_COMPONENT(TaskDialog, "TaskDialog", [](FieldList<TaskDialog>& f) {
    f.Add("TaskCellTemplate", &TaskDialog::TaskCellTemplate);
});

namespace {
// Item id given to both the currency bar and the coin flight, so the two must go on sharing it.
constexpr int kCoins = 3;
// This and the next two values go into the bag as DialogType. Only kNewChapter is sent together
// with a task.
constexpr int kNewChapter = 0;
constexpr int kNewUpdate = 1;
constexpr int kToBeContinue = 2;
constexpr float kRowSlideSeconds = 0.35f;
constexpr float kTransitionDelay = 0.5f;
constexpr float kClaimTransitionDelay = 0.1f;
constexpr float kFlyIconSize = 60.f;
constexpr const char* kFreeKey = "10236";

// Asks HasProxy first and returns null when the proxy is not registered, so callers have to test
// the result. Common() below follows the same rule.
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
CommonProxy* Common() { return ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr; }
// A missing merge proxy counts as an unfinished guide. ClickCell then calls no PayTask and accepts
// taps while the bar is still moving.
bool MergeGuideFinished() {
    const MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr;
    return merge && merge->GuideFinish();
}
void Feedback() {
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), GuiForm::UIClickSound);
    VibrateManager::Instance().PlayOnce();
}
void OpenDownload(int type, std::shared_ptr<ChangeSectionData> task, bool nextStage) {
    // The chapter download form is part of the content updates; without its row nothing opens.
    if (!UIComponentExtend::Row(TaskDialog::kChapterDownloadForm)) return;
    // Optional entries are added only when they carry something: SectionModel is absent for a null
    // task, and IsNextStage is absent rather than false.
    auto bag = GuiParams::Create();
    bag->AddValue("DialogType", type);
    if (task) bag->AddValue("SectionModel", task);
    if (nextStage) bag->AddValue("IsNextStage", true);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), TaskDialog::kChapterDownloadForm, GuiParams::AsUserData(bag), true, false);
}
} // namespace

// ---- TaskCell ----------------------------------------------------------------------------------------------

void TaskCell::OnCreate() {
    // A row without a button node simply gets no tap handler, and a node that lacks the Button
    // component is given one here.
    Node* button = ConfirmBtn.TryGet();
    if (!button) return;
    Button* b = button->GetComponent<Button>();
    if (!b) b = &button->AddComponent<Button>();
    // The handler reads ClickAction and model at the moment of the tap, so this one registration
    // keeps working when UpdateUI puts another task into the row.
    b->onClick.Add(*this, [this] {
        if (ClickAction) ClickAction(model, this);
    });
}

// Takes back what ComleteAnimation switched on and stops the pulse before it looks at the new
// model. A null model therefore still clears the old tick and effect, but leaves the previous
// icon, title and price in place. The row's alpha is not restored here; that is up to SetAlpha or
// SpawnAnimation.
void TaskCell::UpdateUI(std::shared_ptr<ChangeSectionData> m) {
    if (Node* fx = CompletionFx.TryGet()) fx->SetActive(false);
    if (Node* tick = CompletionImg.TryGet()) tick->SetActive(false);
    ShowConfirmBtn(true);
    StopBtnAnimation();
    model = std::move(m);
    if (!model || !model->task) return;
    const DRTaskInfo& task = *model->task;
    if (Image* icon = Icon.TryGet()) {
        const std::string name = "ChapterTask/" + task.TaskListSprite();
        // When the sprite does not exist the icon keeps the picture it had.
        if (Sprites::Exists(name)) icon->SetSprite(Sprites::Find(name));
    }
    if (Label* title = Title.TryGet()) {
        // A NameLocalID of -1 means there is no text id, so the table's Name is shown as it
        // stands. For other ids the same Name is handed to the lookup as its second argument.
        title->SetText(task.NameLocalID() == -1 ? task.Name() : LocalizationUtils::GetString(task.NameLocalID(), task.Name()));
        title->GetNode().SetActive(true);
    }
    const int price = TaskManager::Price(task);
    // Zero and negative prices both count as free: the coin icon is hidden and the label shows the
    // text under kFreeKey. A price of 3 shows the icon and the text "3".
    const bool free = price < 1;
    if (Image* coin = CoinIcon.TryGet()) coin->GetNode().SetActive(!free);
    if (Label* label = CoinLab.TryGet()) label->SetText(free ? LocalizationUtils::GetString(kFreeKey, "") : std::to_string(price));
}

void TaskCell::ComleteAnimation(std::function<void()> done) {
    ShowConfirmBtn(false);
    if (Node* fx = CompletionFx.TryGet()) fx->SetActive(true);
    Node* tick = CompletionImg.TryGet();
    // Without a tick there is nothing to animate, so done is called at once; otherwise whoever
    // waits for it would never go on.
    if (!tick) {
        if (done) done();
        return;
    }
    tick->SetActive(true);
    tick->SetLocalScale(Vec3(2.2f, 2.2f, 1.f));
    Ref<Node> t(*tick);
    Ref<Node> row(GetNode());
    auto seq = Tween::Sequence();
    seq.Append(Tween::Scale(t, 1.f, 0.15f));
    seq.Append(Tween::Scale(t, 1.25f, 0.1f));
    seq.Append(Tween::Scale(t, 1.f, 0.1f));
    seq.AppendInterval(0.25f);
    seq.Append(Tween::Fade(row, 0.f, 0.125f));
    seq.SetOwner(*this);
    if (done) seq.OnComplete(std::move(done));
}

void TaskCell::SpawnAnimation(std::function<void()> done) {
    Node& row = GetNode();
    row.SetLocalScale(Vec3(0.5f, 0.5f, 1.f));
    auto seq = Tween::Sequence();
    seq.Append(Tween::Scale(Ref<Node>(row), 1.f, 0.175f));
    // Join runs the fade alongside the scaling, so both take 0.175 seconds in total. The fade
    // starts from the alpha the row has now: a caller that wants it to appear from nothing must
    // call SetAlpha(0) first.
    seq.Join(Tween::Fade(Ref<Node>(row), 1.f, 0.175f));
    seq.SetOwner(*this);
    if (done) seq.OnComplete(std::move(done));
}

void TaskCell::BtnAnimation() {
    // The old pulse is stopped first, because two endless sequences would otherwise pull at the
    // same button's scale.
    StopBtnAnimation();
    Node* button = ConfirmBtn.TryGet();
    if (!button) return;
    sq = Tween::Sequence();
    sq.Append(Tween::Scale(Ref<Node>(*button), Vec3(1.07f, 1.07f, 1.f), 0.6f));
    sq.Append(Tween::Scale(Ref<Node>(*button), 1.f, 0.6f));
    // Minus one repeats without end, in cycles of 1.2 seconds, until StopBtnAnimation or UpdateUI
    // kills the sequence.
    sq.SetLoops(-1).SetOwner(*this);
}

void TaskCell::StopBtnAnimation() { sq.Kill(); }

void TaskCell::SetAlpha(float alpha) {
    CanvasGroup* group = GetNode().GetComponent<CanvasGroup>();
    // The group is added on first use, so the row's prefab need not carry one. It applies the
    // alpha to the row and its children together.
    if (!group) group = &GetNode().AddComponent<CanvasGroup>();
    group->alpha = alpha;
}

void TaskCell::ShowConfirmBtn(bool show) {
    if (Node* button = ConfirmBtn.TryGet()) button->SetActive(show);
}

// ---- TaskDialog: opening and refresh ----------------------------------------------------------------------

TaskDialog::TaskDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnClickCloseBtn(); });
    HandleClick("StartBtn", [this](Node*) { OnClickStart(); });
}

int TaskDialog::FinishedCount() const { return static_cast<int>(TaskManager::Instance().taskModel.FinishTaskIDs.size()); }

void TaskDialog::BeforeScaleAnimation(const UserData& userData) {
    // With data taken from the opener, the base class's finish animation runs in place of the
    // plain refresh.
    if (TakeData(userData)) {
        StartRoutine(PlayTaskFinishAnim(kRowSlideSeconds));
        return;
    }
    const int finished = FinishedCount();
    // LastFinishTaskNum is static and so outlives the dialog. With 2 stored and 3 tasks finished
    // now the bar animates; reopening at 3 shows it still. A count of 0, as at the start of a
    // section, is not animated either.
    StartRoutine(IUpdateUI(false, finished >= 1 && finished != LastFinishTaskNum));
}

void TaskDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    isConsumming = false;
    isRewarding = false;
    if (SystemErrorDialog::CheckHeroData()) {
        Close(true);
        return;
    }
    if (!LegendManager::Instance().Model().IsAllLegendEnd) {
        // Cleared here because IUpdateUI only ever sets it to true, when one of the rows marks the
        // end of the content.
        m_HasMaxChapter = false;
        GLog::popup_show("feature_show", "task_list");
        if (PoolManager* pools = PoolManager::Instance())
            if (CasualCurrencyGroup* bar = pools->Spawn<CasualCurrencyGroup>(kCoinBarPool)) {
                m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
                // The bar is optional: with no pool or nothing spawned, m_CasualCurrency stays
                // empty and ClickCell hands a null bar to the coin flight.
                bar->KeepLayout(GetRef("ContentPanel"), {kCoins}, true);
                bar->SetDepth(4);
                bar->GetNode().SetActive(true);
            }
        return;
    }
    // Reached only when the whole story is over. There are no tasks to list, so the player gets
    // the notice about a new client or about content to come, and this dialog closes again.
    const CommonProxy* common = Common();
    OpenDownload(common && common->HasNewClient ? kNewUpdate : kToBeContinue, nullptr, false);
    Close(true);
}

void TaskDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    // An index of -1 is enough to make CanClaimReward false, so a milestone found in this opening
    // cannot block taps in the next one.
    taskIndex = -1;
    curTaskSlotReward.reset();
    curTaskRewardCell = Ref<TaskRewardCell>();
    isConsumming = false;
    isRewarding = false;
    // The bar belongs to the pool and must go back on each close. The Ref is dropped afterwards so
    // that this dialog does not keep hold of a bar that another form may have spawned since.
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    m_CasualCurrency = Ref<CasualCurrencyGroup>();
}

// Ignores the tap while the bar runs, coins fly or a reward is on its way. _ClickCell closes
// through here too, which is why it clears its locks beforehand.
void TaskDialog::OnClickCloseBtn() {
    if (IsPlayingAnimation || isConsumming || isRewarding) return;
    Close();
}

void TaskDialog::OnClickStart() { Close(); }

std::vector<std::shared_ptr<ChangeSectionData>> TaskDialog::GetTaskList() const {
    const TaskManager& tasks = TaskManager::Instance();
    std::vector<std::shared_ptr<ChangeSectionData>> list;
    for (const auto& open : tasks.curTaskList) {
        // The limit counts rows already accepted, so finished entries use up no place. With a
        // limit of 2, open tasks 11, 12, 13 and 11 finished, the result is 12 and 13 in that
        // order.
        if (static_cast<int>(list.size()) >= MaxCellCount) break;
        const auto& done = tasks.taskModel.FinishTaskIDs;
        if (open->task && std::find(done.begin(), done.end(), open->task->Id()) == done.end()) list.push_back(open);
    }
    return list;
}

// Rebuilds the whole list from the manager's current state. Only a refresh that spawns a row waits
// for the end of the frame first; the others run through without a pause.
Routine TaskDialog::IUpdateUI(bool spawnCell, bool progressAnimation) {
    if (spawnCell) co_await EndOfFrame();
    needSwitchScene = false;
    TaskManager& tasks = TaskManager::Instance();
    // Has to come first: the title, the milestone boxes, the rows and the bar are all built from
    // the section file and task list that are current after this call.
    tasks.CheckAndSwitchTaskList(false, nullptr);
    if (Label* title = GetRef<Label>("Title"))
        if (const auto& file = tasks.curJsonModel) title->SetText(LocalizationUtils::GetString(file->titleLocalId, file->title));
    GetTaskSlotReward();
    const auto list = GetTaskList();
    if (Node* parent = GetRef("CellParent"))
        for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i).SetName("temp");
    ShowRows(list, spawnCell, [this](TaskCell&, const ChangeSectionData& task) {
        if (task.isToBeContinue) m_HasMaxChapter = true;
    });
    // At the end of what is here, the next tap needs to know whether newer content is out.
    if (m_HasMaxChapter || tasks.CurrentSectionId() == ResAutoDownloadManager::GetDownloadedTaskSectionId())
        if (CommonProxy* common = Common()) common->RequestSampleConfig();
    Ref<TaskDialog> self(*this);
    // The lock is set before the bar starts because OnBar releases it. Set afterwards, it would
    // stay on for good if the bar reported back within the call.
    if (progressAnimation) IsPlayingAnimation = true;
    if (TaskProgress* bar = GetRef<TaskProgress>("Process"))
        bar->UpdateUI(progressAnimation, [self](bool finished) {
            if (TaskDialog* dialog = self.TryGet()) dialog->OnBar(finished);
        });
    else IsPlayingAnimation = false;
    // Stored once the bar has been started, so the next opening with an unchanged count does not
    // play the same progress again.
    LastFinishTaskNum = FinishedCount();
}

void TaskDialog::OnBar(bool finished) {
    // Must be stored before the branches below, since ShowPartFinishDialog and ShowRewardDialog
    // read it to choose between staying in the list and going on to the reveal.
    needSwitchScene = finished;
    Ref<TaskDialog> self(*this);
    // A claimable milestone takes precedence over a finished bar. When both hold and the file
    // shows a part reveal, the reward is handled first and the reveal follows from there.
    if (CanClaimReward()) {
        const auto& file = TaskManager::Instance().curJsonModel;
        if (file && file->showPartReveal) {
            ShowPartFinishDialog([self] {
                if (TaskDialog* dialog = self.TryGet()) dialog->Close();
            });
        } else {
            Switch2Legend(nullptr);
            Close();
        }
    } else if (finished) {
        Close();
        _ShowRevealDialog();
    }
    // Released on every path, including the plain one where the bar has merely moved and the list
    // stays open for the next tap.
    IsPlayingAnimation = false;
}

// ---- Milestones ---------------------------------------------------------------------------------------------

void TaskDialog::GetTaskSlotReward() {
    // Runs on each refresh and again after a milestone has been paid. The boxes are placed from
    // taskRewards and the section's task total, 0 without a file, and the search for due
    // milestones comes last because it picks its box from taskRewardSlots.
    taskRewards = TaskManager::Instance().GetTaskReward();
    const auto& file = TaskManager::Instance().curJsonModel;
    PlaceMilestones(file ? file->GetTotalTask() : 0, false, true);
    ChangeAnchor();
    GetCurTaskSlotReward();
}

void TaskDialog::GetCurTaskSlotReward() {
    // Emptied before the search, so a box from an earlier round cannot keep CanClaimReward true
    // when nothing is due now.
    curTaskRewardCell = Ref<TaskRewardCell>();
    const int box = CollectDueMilestones(FinishedCount(), [](int threshold) { return TaskManager::Instance().HasCliamTaskSlot(threshold); });
    // A negative index means that no box is due. A slot without a cell also leaves the reference
    // empty.
    if (box >= 0)
        if (TaskRewardCell* cell = taskRewardSlots[box]) curTaskRewardCell = Ref<TaskRewardCell>(*cell);
}

// The box itself must be there too, since the reward flight starts from its icon.
bool TaskDialog::CanClaimReward() const { return taskIndex != -1 && curTaskSlotReward.has_value() && curTaskRewardCell.IsValid(); }

// ---- Buying a task ----------------------------------------------------------------------------------------------

bool TaskDialog::NeedsNextChapter(int sectionId, int coins, int price) {
    if (ResUpdateManager::Instance().HasCheckAll || coins < price) return false;
    const BuildInfo& build = GameEntry::BuiltinData().GetBuildInfo();
    const int downloaded = ResAutoDownloadManager::GetDownloadedChapter();
    const bool atEnd = sectionId == ResAutoDownloadManager::GetDownloadedTaskSectionId() ||
                       (sectionId == build.TriggerTaskId && downloaded < build.BuildInChapters + 1) ||
                       (sectionId == build.TriggerTaskId2 && downloaded < build.BuildInChapters + 3);
    return atEnd && ResAutoDownloadManager::GetUpdateChapter() > downloaded;
}

void TaskDialog::ClickCell(std::shared_ptr<ChangeSectionData> cellData, TaskCell* cell) {
    if (!cellData || !cellData->task || isConsumming || isRewarding || CanClaimReward()) return;
    // The moving bar blocks taps only after the merge guide. During the guide a tap is accepted at
    // any point of the animation.
    if (IsPlayingAnimation && MergeGuideFinished()) return;
    TutorialManager::Instance().SetFloat_LastClickTime(TutorialManager::RealNow());
    if (UIHomeForm* home = UIHomeForm::Current(); home && home->CurrentHomeTab() != static_cast<int>(UIHomeTab::Home))
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageScrollTo, {static_cast<int>(UIHomeTab::Home)});
    const DRTaskInfo& task = *cellData->task;
    const int price = TaskManager::Price(task);
    UserProxy* user = User();
    // Without a user proxy the balance counts as 0, which still covers a free task.
    const int coins = user ? user->CoinCount() : 0;
    const CommonProxy* common = Common();
    // A row that marks the end of the content is never bought. It leads to the chapter download if
    // a hot update is possible and the coins suffice, otherwise to a notice, and the list closes
    // in both cases.
    if (cellData->isToBeContinue) {
        if (common && common->CouldHotUpdate() && coins >= price) OpenDownload(kNewChapter, cellData, false);
        else OpenDownload(common && common->HasNewClient ? kNewUpdate : kToBeContinue, nullptr, false);
        Close();
        Feedback();
        return;
    }
    // Tested before the paid check, so even a task that was charged earlier waits for its chapter
    // as long as the balance covers the price.
    if (NeedsNextChapter(TaskManager::Instance().CurrentSectionId(), coins, price)) {
        // Nothing is charged: the task leaves the list once the chapter is in.
        Log::Info("==> task {} waits for the next chapter", task.Id());
        OpenDownload(kNewChapter, cellData, true);
        Close();
        Feedback();
        return;
    }
    // Dialog and row may both be gone when the coins land, so the flight's callback gets
    // references it can test and no raw pointers.
    Ref<TaskDialog> self(*this);
    Ref<TaskCell> row = cell ? Ref<TaskCell>(*cell) : Ref<TaskCell>();
    TaskManager& tasks = TaskManager::Instance();
    // A task charged before (the game stopped while it played) is handed on without a charge.
    if (tasks.IsTaskPaid(task.Id())) {
        _ClickCell(cellData, row);
        return;
    }
    if (coins < price) {
        ShowStarNotEnoughDlg(task);
        return;
    }
    // The charge comes before the flight. If the game stops while the coins are in the air, the
    // next tap finds the task paid and takes the branch above.
    if (MergeGuideFinished()) tasks.PayTask(task);
    // Holds back further taps and closing until _ClickCell clears it at the end of the flight, so
    // one tap cannot start two purchases.
    isConsumming = true;
    Node* target = cell && cell->CoinIcon.TryGet() ? &cell->CoinIcon->GetNode() : nullptr;
    EffectManager::Instance().ShowConsumeFly(kCoins, m_CasualCurrency.TryGet(), target, [self, cellData, row] {
        if (TaskDialog* dialog = self.TryGet()) dialog->_ClickCell(cellData, row);
    }, kFlyIconSize);
}

void TaskDialog::_ClickCell(std::shared_ptr<ChangeSectionData> task, Ref<TaskCell> cell) {
    // Released before the activity test, so a dialog hidden in the meantime is not left locked.
    isConsumming = false;
    if (!GetNode().ActiveInHierarchy()) return;
    Ref<TaskDialog> self(*this);
    // The rest runs from a delayed call, so the dialog's existence and visibility have to be
    // tested a second time inside it.
    CoroutineHelper::Instance().DoActionDelay(0.f, [self, task, cell] {
        TaskDialog* dialog = self.TryGet();
        if (!dialog || !dialog->GetNode().ActiveInHierarchy()) return;
        dialog->IsPlayingAnimation = false;
        if (TaskActivity* daily = ActivityManager::Task()) daily->DoTask(TaskActivity::TaskType::FinishChangeTask, 1);
        const int type = task->task->TaskType();
        const int id = task->task->Id();
        if (type == kTypeNewLegend) {
            dialog->LaskClickedCell = Ref<TaskCell>();
            TaskManager& tasks = TaskManager::Instance();
            // Story tasks are completed right here and not handed to the listener. The task is
            // removed before the bar runs, so the callback below sees the list without it.
            tasks.RemoveTask(task);
            GLog::episode_finish(id);
            GLog::gm_ua_episode(LegendManager::Instance().Model().PartID);
            if (CommonProxy* common = Common()) common->SetLastTaskId(id);
            dialog->OnProcessAnimation(true, [self] {
                TaskManager& manager = TaskManager::Instance();
                // Read before the switch, because CheckAndSwitchTaskList may put another list in
                // place. If the bought task was the last one, no refresh follows and the dialog
                // waits for the switch's callback to close it.
                const bool others = !manager.curTaskList.empty();
                manager.CheckAndSwitchTaskList(true, [self] {
                    if (TaskDialog* d = self.TryGet()) d->Close();
                });
                // Other tasks remain in the section: the rows refresh so the bought one is gone.
                if (others)
                    if (TaskDialog* d = self.TryGet()) d->StartRoutine(d->IUpdateUI(false, false));
            });
            return;
        }
        // Only types from 0 to kLastTaskType are handed to the listener.
        if (type < 0 || type > kLastTaskType) return;
        if (dialog->data && dialog->data->OnTaskCellClick) dialog->data->OnTaskCellClick(task);
        dialog->OnClickCloseBtn();
        dialog->LaskClickedCell = cell;
        if (CommonProxy* common = Common()) common->SetLastTaskId(id);
    });
}

void TaskDialog::ShowStarNotEnoughDlg(const DRTaskInfo& task) {
    auto bag = GuiParams::Create();
    // Closes the list by its form id and captures nothing, so it works no matter what became of
    // this object.
    bag->AddDelegage("PlayCB", [](const std::vector<std::any>&) {
        UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kFormId);
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kNotEnoughForm, GuiParams::AsUserData(bag), true, false);
    Feedback();
    GLog::makeover_task(task.Id(), "jump_match3_guide", -1);
}

void TaskDialog::SpawnCellInLast() {
    if (GetNode().ActiveInHierarchy()) StartRoutine(IUpdateUI(true, true));
}

// Moves the bar without OnBar: the finished flag is dropped, so this path by itself neither claims
// a milestone nor opens the reveal. Without a bar the callback runs at once, which keeps the
// caller's chain going and releases the lock.
void TaskDialog::OnProcessAnimation(bool isAnim, std::function<void()> completeCall) {
    if (isAnim) IsPlayingAnimation = true;
    TaskProgress* bar = GetRef<TaskProgress>("Process");
    Ref<TaskDialog> self(*this);
    auto done = [self, completeCall](bool) {
        if (completeCall) completeCall();
        if (TaskDialog* dialog = self.TryGet()) dialog->IsPlayingAnimation = false;
    };
    if (bar) bar->UpdateUI(isAnim, done);
    else done(false);
}

// ---- Milestone reward, reveal and story ------------------------------------------------------------------

void TaskDialog::ShowPartFinishDialog(std::function<void()> complete) {
    // An unclaimed milestone is paid first and takes complete along. If it was claimed before,
    // complete runs directly and the reveal follows when the bar had ended.
    if (!TaskManager::Instance().HasCliamTaskSlot(taskIndex)) {
        ShowRewardDialog(std::move(complete));
        return;
    }
    if (complete) complete();
    if (needSwitchScene) _ShowRevealDialog();
}

void TaskDialog::ShowRewardDialog(std::function<void()> complete) {
    const auto& file = TaskManager::Instance().curJsonModel;
    if (file)
        for (int id : file->GetUnlockActivitys())
            if (ActivityProxy* activities = ProxyManager::activity(); activities && !UnlockFlowManager::Instance().HasEnable(id))
                activities->UnlockActivity(id);
    // With nothing due this gives an empty list, and the code below then shows and owes no items.
    const std::vector<ItemData> items = curTaskSlotReward.value_or(std::vector<ItemData>{});
    const std::vector<int> milestones = dueMilestones;
    // Several thresholds may be due together: if dueMilestones holds 3 and 5, both are marked,
    // while the items are owed as a single grant.
    auto markClaimed = [milestones] {
        for (int milestone : milestones) TaskManager::Instance().AddCliamTaskSlot(milestone);
    };
    Ref<TaskDialog> self(*this);
    // At the end of the bar the reward goes through the claim form and on to the reveal. Before
    // that it flies out of its box, complete is not called and the list stays open.
    if (needSwitchScene) {
        // The milestones are marked and their items owed in one commit; the claim dialog settles the owe.
        markClaimed();
        const GrantId grant = Grants::Owe(items, "task_milestone");
        auto bag = GuiParams::Create();
        bag->AddValue("Rewards", items);
        bag->AddValue("Type", static_cast<int>(ClaimRewardType::Reward));
        bag->AddValue("NoPiggyBank", true);
        bag->AddValue("SceneType", std::any(0));
        bag->AddValue("attachOutline", false);
        bag->AddValue("ItemSize", 200);
        bag->AddValue("Grant", grant);
        bag->AddDelegage("CloseDelay", [self, complete](const std::vector<std::any>&) {
            UIManager::PerformLeagendTransition("", kClaimTransitionDelay, nullptr, [self, complete] {
                RevealDialog::IsOpenRevealWithTransition = true;
                UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kClaimForm);
                // Looked up before complete runs, because complete closes this dialog.
                TaskDialog* dialog = self.TryGet();
                if (complete) complete();
                if (dialog && dialog->needSwitchScene) dialog->_ShowRevealDialog();
                else if (!dialog) RevealDialog::Open(LegendManager::Instance().Model().PartID, [] { Switch2Legend(RevealDialog::CloseRevealDialog); });
            });
        });
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kClaimForm, GuiParams::AsUserData(bag), true, false);
        return;
    }
    TaskRewardCell* box = curTaskRewardCell.TryGet();
    std::vector<FlyObject> flies;
    for (const auto& item : items)
        flies.push_back(FlyObject{item.id, box && box->Icon.TryGet() ? Ref<Node>(box->Icon->GetNode()) : Ref<Node>(),
                                  FlyParams::GetFlyNum(item.id, item.num)});
    isRewarding = true;
    markClaimed();
    // Owed before the flight and settled in its callback ahead of the dialog test, so the grant is
    // settled even when the list has disappeared by then.
    const GrantId grant = Grants::Owe(items, "task_milestone");
    EffectManager::Instance().ShowRewardEffects(flies, [self, grant] {
        Grants::Settle(grant);
        if (TaskDialog* dialog = self.TryGet()) {
            // The boxes are refreshed and the next due milestone is looked for before taps are let
            // in again.
            dialog->GetTaskSlotReward();
            dialog->isRewarding = false;
        }
    }, nullptr, true, false);
}

void TaskDialog::_ShowRevealDialog() {
    // The reveal's own closing is passed on to Switch2Legend, so it happens inside the transition
    // and not before it.
    RevealDialog::Open(LegendManager::Instance().Model().PartID, [] { Switch2Legend(RevealDialog::CloseRevealDialog); });
}

void TaskDialog::Switch2Legend(std::function<void()> changeAction) {
    UIManager::PerformLeagendTransition(
        std::string(Constant::Config::SceneLegendScene), kTransitionDelay,
        [changeAction](const std::string& scene) {
            // Runs just before the scene switch, so the form it closes stays up until then. A null
            // action is allowed; OnBar passes one.
            if (changeAction) changeAction();
            if (ProcedureBase* procedure = ProcedureBase::Current())
                procedure->SwitchScene(scene, true, false, Constant::Config::SceneHome, false, -1, -1, -1, false);
        },
        {}, [] { LegendManager::Instance().CheckAndSwitchLegendStatus(); });
}

} // namespace brindle
