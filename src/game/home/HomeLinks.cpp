/*
 * Forwards the home screen's questions and requests to the singletons, screens and pages that own
 * the answers. Callers go through Instance, whose object Install can replace, and the virtual
 * methods let a replacement override single answers. The screen and page pointers are looked up
 * again on each call and not kept, since a page may be absent at any time. Where one is absent,
 * plain requests do nothing, queries return an empty value, and the task and return requests run a
 * callback so that the caller can go on.
 */
#include "game/home/HomeLinks.h"
#include "game/makeover/albums/ChangeAlbumPage.h"
#include "game/competitions/MatchActivity.h"
#include "game/competitions/discover/DiscoverPage.h"
#include "game/competitions/rank/RankPage.h"
#include "game/home/UIHomeForm.h"
#include "game/story/catalog/LegendCatalog.h"

#include "game/liveops/AbstractActivity.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/makeover/HeroHomeUI.h"
#include "game/makeover/TaskDialog.h"
#include "game/makeover/TaskManager.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

namespace {
// Holds the one installed object. It is a function-local static, so it is created on first use and
// does not depend on the order in which other globals are initialised.
std::unique_ptr<HomeLinks>& Installed() {
    static std::unique_ptr<HomeLinks> links = std::make_unique<HomeLinks>();
    return links;
}
} // namespace

HomeLinks& HomeLinks::Instance() { return *Installed(); }

// The assignment destroys the previous object, so a reference taken from Instance before this call
// must not be used after it. Null installs a fresh default object, hence Instance can dereference
// the pointer without a check.
void HomeLinks::Install(std::unique_ptr<HomeLinks> links) {
    Installed() = links ? std::move(links) : std::make_unique<HomeLinks>();
}

int HomeLinks::FinishedTaskCount() const {
    return static_cast<int>(TaskManager::Instance().taskModel.FinishTaskIDs.size());
}
int HomeLinks::TotalTaskCount() const {
    // No task file is loaded while this pointer is null; the total is then 0.
    const auto& file = TaskManager::Instance().curJsonModel;
    return file ? file->GetTotalTask() : 0;
}
bool HomeLinks::CanDoTask() const { return TaskManager::Instance().CanDoTask(1); }
bool HomeLinks::ShowReDoBtn() const { return TaskManager::Instance().taskModel.ShowReDoBtn; }
int HomeLinks::CurrentSectionId() const { return TaskManager::Instance().CurrentSectionId(); }
void HomeLinks::ShowTaskDialog(std::function<void(int)> onTaskCellClick) {
    auto data = std::make_shared<TaskDialogData>();
    data->from = "home";
    // The dialog reports a whole task record, while the home form expects only an id. The callback
    // is captured by value because the dialog can call it long after this function has returned; a
    // cell without a task is ignored.
    data->OnTaskCellClick = [onTaskCellClick](std::shared_ptr<ChangeSectionData> task) {
        if (onTaskCellClick && task && task->task) onTaskCellClick(task->task->Id());
    };
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), TaskDialog::kFormId, UserData(data), true, false);
}

void HomeLinks::InitOutfitTopBar() {
    if (HeroHomeUI* screen = HeroHomeUI::Current()) screen->InitOutfitTopBar();
}
void HomeLinks::DestroyOutfitTopBar() {
    if (HeroHomeUI* screen = HeroHomeUI::Current()) screen->DestroyOutfitTopBar();
}
void HomeLinks::DestroyHeroForeground() {
    if (HeroHomeUI* screen = HeroHomeUI::Current()) screen->DestroyHeroForeground();
}
void HomeLinks::PreHideHeroForeground() {
    if (HeroHomeUI* screen = HeroHomeUI::Current()) screen->PreHideHeroForeground();
}
void HomeLinks::ShowOutfitTopBar(bool show) {
    if (HeroHomeUI* screen = HeroHomeUI::Current()) screen->ShowOutfitTopBar(show);
}
// Looks the id up among the currently open tasks and hands the whole record to the makeover
// screen. The callbacks are moved on only after the checks, so cancel is still usable in the early
// return.
void HomeLinks::ShowTaskUI(int taskId, std::function<void()> complete, std::function<void()> cancel, std::function<void()> selected) {
    HeroHomeUI* screen = HeroHomeUI::Current();
    std::shared_ptr<ChangeSectionData> open;
    for (const auto& task : TaskManager::Instance().curTaskList)
        if (task->task && task->task->Id() == taskId) open = task;
    // Without the screen or the open task the hub comes back at once.
    if (!screen || !open) {
        if (cancel) cancel();
        return;
    }
    screen->ShowTaskUI(open, std::move(complete), std::move(cancel), std::move(selected), ChangeTaskState::Chapter);
}
// Unlike ShowTaskUI this looks the id up through TaskHelper instead of the open task list, since a
// task to be redone need not be open. It passes no selected callback, and it too runs cancel when
// the screen or the row is absent.
void HomeLinks::ShowTaskUI4ReChange(int taskId, std::function<void()> complete, std::function<void()> cancel) {
    HeroHomeUI* screen = HeroHomeUI::Current();
    const auto task = TaskHelper::GetTaskInfo(taskId);
    if (!screen || !task) {
        if (cancel) cancel();
        return;
    }
    screen->ShowTaskUI4ReChange(task, std::move(complete), std::move(cancel), nullptr, ChangeTaskState::Chapter);
}
// Adapts the screen's callback, which carries a task row, to one that carries the id. The inner
// function keeps its own copy of onCellClicked, as taps come after this call has ended. Without
// the screen nothing is filled and the callback is not kept.
void HomeLinks::UpdateReChangeBar(std::function<void(int)> onCellClicked) {
    if (HeroHomeUI* screen = HeroHomeUI::Current())
        screen->UpdateReChangeBar([onCellClicked](std::shared_ptr<const DRTaskInfo> task) {
            if (onCellClicked && task) onCellClicked(task->Id());
        });
}
Node* HomeLinks::ReChangeBar() const {
    HeroHomeUI* screen = HeroHomeUI::Current();
    return screen ? screen->reChangeBar.TryGet() : nullptr;
}
bool HomeLinks::BottomBarShowing() const {
    HeroHomeUI* screen = HeroHomeUI::Current();
    return screen && screen->BottomBarShowing();
}
void HomeLinks::OnCloseClick() {
    if (HeroHomeUI* screen = HeroHomeUI::Current()) screen->OnCloseClick();
}
// Without the screen there is no camera move to wait for, so done runs before this returns.
// Callers must therefore be ready for it to run synchronously.
void HomeLinks::OnBackFromReChange(std::function<void()> done) {
    if (HeroHomeUI* screen = HeroHomeUI::Current()) screen->OnBackFromReChange(std::move(done));
    else if (done) done();
}

void HomeLinks::CatalogUpdateUI(int orderBy) {
    if (LegendCatalogPage* page = LegendCatalogPage::Current()) page->UpdateUI(orderBy);
}
void HomeLinks::CatalogOnLeavePage() {
    if (LegendCatalogPage* page = LegendCatalogPage::Current()) page->OnLeavePageWithUpdateUI();
}
void HomeLinks::AlbumUpdateUI(bool autoSwitch) {
    if (ChangeAlbumPage* page = ChangeAlbumPage::Current()) page->UpdateUI(autoSwitch);
}
void HomeLinks::AlbumScrollToTop() {
    if (ChangeAlbumPage* page = ChangeAlbumPage::Current()) page->ScrollToTop();
}
// The page is reached through the home form's node tree, so both the form and a DiscoverPage below
// it must exist for anything to happen. RankUpdateUI works the same way.
void HomeLinks::DiscoverUpdateUI() {
    if (UIHomeForm* home = UIHomeForm::Current())
        if (DiscoverPage* page = home->GetNode().GetComponentInChildren<DiscoverPage>(true)) page->UpdateUIDirectly();
}
void HomeLinks::RankUpdateUI() {
    if (UIHomeForm* home = UIHomeForm::Current())
        if (RankPage* page = home->GetNode().GetComponentInChildren<RankPage>(true)) page->RefreshCurrent();
}

// Takes a snapshot of the activity: the result does not follow later changes, so callers ask again
// when they refresh. An empty optional means there is no manager or no such activity, which
// differs from a state with enabled false. Row ids are 0 where the activity has no row.
std::optional<HomeActivityState> HomeLinks::Activity(int activityType) const {
    // Asked first so that Instance is not used before a manager exists.
    if (!ActivityManager::HasInstance()) return std::nullopt;
    const AbstractActivity* activity = ActivityManager::Instance().GetActivity(static_cast<ActivityType>(activityType));
    if (!activity) return std::nullopt;
    HomeActivityState state;
    state.enabled = activity->IsEnabled();
    state.currentRowId = activity->ActivityInfo ? activity->ActivityInfo->Id() : 0;
    state.previewEnabled = activity->PreviewEnable();
    state.previewRowId = activity->PreviewActivity ? activity->PreviewActivity->Id() : 0;
    state.needBubble = activity->NeedBubble();
    state.redPointNum = activity->GetRedPointNum();
    state.hasPurchase = activity->HasPurchase();
    state.remainSeconds = activity->RemainTime();
    // The fields from here on belong to particular activity classes; for other classes they keep
    // their defaults. The match data is read only while the event is enabled.
    if (const auto* match = dynamic_cast<const MatchActivity*>(activity); match && match->IsEnabled())
        state.waitingRound = match->MatchData()->IsWaitRound;
    if (const auto* pass = dynamic_cast<const GamePassActivity*>(activity)) {
        state.ready = pass->EnableAndReady();
        // The level is read only when the pass is ready, so a level of 0 with ready false says
        // nothing about the player's progress.
        state.currentLevel = state.ready ? pass->GetCurrentLv() : 0;
    }
    if (const auto* bank = dynamic_cast<const PiggyBankActivity*>(activity)) state.full = bank->Full();
    return state;
}
// The pack can be found only through gifts, so once pack is not null, gifts is not null either and
// the last line may dereference it.
std::optional<int> HomeLinks::OperatingGiftPack(int activityId) const {
    const OperatingGiftActivity* gifts = ActivityManager::OperatingGift();
    const BundlePack* pack = gifts ? gifts->FindActivity(activityId) : nullptr;
    if (!pack) return std::nullopt;
    return gifts->GetRemainTime(pack);
}

void HomeLinks::EnterMergeMatch() { ThreeMatchUtils::EnterMergeMatch(nullptr, true, nullptr); }

} // namespace brindle
