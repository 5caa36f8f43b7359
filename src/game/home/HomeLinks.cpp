#include "game/home/HomeLinks.h"
#include "game/story/catalog/LegendCatalog.h"

#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/makeover/TaskManager.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

namespace {
std::unique_ptr<HomeLinks>& Installed() {
    static std::unique_ptr<HomeLinks> links = std::make_unique<HomeLinks>();
    return links;
}
} // namespace

HomeLinks& HomeLinks::Instance() { return *Installed(); }

void HomeLinks::Install(std::unique_ptr<HomeLinks> links) {
    Installed() = links ? std::move(links) : std::make_unique<HomeLinks>();
}

int HomeLinks::FinishedTaskCount() const {
    return static_cast<int>(TaskManager::Instance().taskModel.FinishTaskIDs.size());
}
int HomeLinks::TotalTaskCount() const {
    const auto& file = TaskManager::Instance().curJsonModel;
    return file ? file->GetTotalTask() : 0;
}
bool HomeLinks::CanDoTask() const { return TaskManager::Instance().CanDoTask(1); }
bool HomeLinks::ShowReDoBtn() const { return TaskManager::Instance().taskModel.ShowReDoBtn; }
int HomeLinks::CurrentSectionId() const { return TaskManager::Instance().CurrentSectionId(); }
void HomeLinks::ShowTaskDialog(std::function<void(int)>) {
    // PENDING(makeover): opens the chapter task list 10603 (enqueued) with a TaskDialogData whose
    // from is "home" and whose cell callback is the one given.
}

void HomeLinks::InitOutfitTopBar() {
    // PENDING(makeover): HeroHomeUI.InitOutfitTopBar.
}
void HomeLinks::DestroyOutfitTopBar() {
    // PENDING(makeover): HeroHomeUI.DestroyOutfitTopBar.
}
void HomeLinks::DestroyHeroForeground() {
    // PENDING(makeover): HeroHomeUI.DestroyHeroForeground.
}
void HomeLinks::PreHideHeroForeground() {
    // PENDING(makeover): HeroHomeUI.PreHideHeroForeground.
}
void HomeLinks::ShowOutfitTopBar(bool) {
    // PENDING(makeover): HeroHomeUI.ShowOutfitTopBar.
}
void HomeLinks::ShowTaskUI(int, std::function<void()>, std::function<void()> cancel, std::function<void()>) {
    // PENDING(makeover): HeroHomeUI.ShowTaskUI plays the task on the heroine; without the screen
    // the task is cancelled at once, so the hub comes back.
    if (cancel) cancel();
}
void HomeLinks::ShowTaskUI4ReChange(int, std::function<void()>, std::function<void()> cancel) {
    // PENDING(makeover): HeroHomeUI.ShowTaskUI4ReChange; cancelled at once without the screen.
    if (cancel) cancel();
}
void HomeLinks::UpdateReChangeBar(std::function<void(int)>) {
    // PENDING(makeover): HeroHomeUI.UpdateReChangeBar fills the redo bar with the redoable tasks.
}
Node* HomeLinks::ReChangeBar() const {
    return nullptr; // PENDING(makeover): HeroHomeUI.reChangeBar.
}
bool HomeLinks::BottomBarShowing() const {
    return false; // PENDING(makeover): HeroHomeUI.bottomBarGo is showing.
}
void HomeLinks::OnCloseClick() {
    // PENDING(makeover): HeroHomeUI.OnCloseClick.
}
void HomeLinks::OnBackFromReChange(std::function<void()> done) {
    // PENDING(makeover): HeroHomeUI.OnBackFromReChange moves the camera back first.
    if (done) done();
}

void HomeLinks::CatalogUpdateUI(int orderBy) {
    if (LegendCatalogPage* page = LegendCatalogPage::Current()) page->UpdateUI(orderBy);
}
void HomeLinks::CatalogOnLeavePage() {
    if (LegendCatalogPage* page = LegendCatalogPage::Current()) page->OnLeavePageWithUpdateUI();
}
void HomeLinks::AlbumUpdateUI(bool) {
    // PENDING(makeover): ChangeAlbumPage.UpdateUI.
}
void HomeLinks::AlbumScrollToTop() {
    // PENDING(makeover): ChangeAlbumPage.ScrollToTop.
}

std::optional<HomeActivityState> HomeLinks::Activity(int activityType) const {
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
    // PENDING(liveops): the game pass's ready flag and level (GamePassActivity), the match event's
    // wait for a round (MatchActivity) and the full piggy bank (PiggyBankActivity.Full).
    return state;
}
std::optional<int> HomeLinks::OperatingGiftPack(int) const {
    return std::nullopt; // PENDING(liveops): OperatingGiftActivity.GetEnableActivity(activity id).
}

void HomeLinks::EnterMergeMatch() { ThreeMatchUtils::EnterMergeMatch(nullptr, true, nullptr); }

} // namespace brindle
