/*
 * Carries the panel's operations over to the game's own managers, saves and boards, so the panel
 * code needs none of their types. Things that come and go, such as the player's saves, the merge
 * board, the puzzle and the live-ops activities, are looked up again on every call; when one is
 * absent, a change does nothing and a question gets a neutral answer such as 0, false or none.
 * Where the order of calls matters, a value is put in place before the check, event or save that
 * reads it. The only object kept here is the installed DebugLinks that Instance hands out.
 */
#include "game/debug/DebugLinks.h"
#include "game/store/pass/GamePassActivity.h"

#include "game/debug/DebugDialog.h"
#include "game/debug/DebugWipe.h"

#include "game/competitions/MatchActivity.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/TestConfig.h"
#include "game/core/TimeUtils.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/CollectActivity.h"
#include "game/liveops/GradeManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/TaskActivity.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/match3/board/BoardTypes.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/merge/EnergyManager.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/playerdata/BaseURL.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/LoginEngine.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/Utility.h"
#include "game/services/VibrateManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/story/LegendManager.h"
#include "game/story/stage/ProcedureLegend.h"
#include "game/tables/Constant.h"
#include "game/tables/ItemData.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"
#include "framework/SettingComponent.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

namespace {

// The item table's type for timed items; EndTimedItem stores a time, not a quantity, as the count
// of such an item.
constexpr int kTimedItemType = 2;
constexpr int kClaimRewardsForm = 10613;
constexpr int kClaimTypeReward = 0;
// The activity types that SetActivityActiveTime handles; they must match the numbers typed into
// the panel.
constexpr int kActivityGamePass = 8;
constexpr int kActivityNpcGift = 15;
constexpr int kActivityMatch = 19;

// A function-local static is built on first use, so other static objects may ask for it during
// start-up without depending on initialisation order.
std::unique_ptr<DebugLinks>& Installed() {
    static std::unique_ptr<DebugLinks> links = std::make_unique<DebugLinks>();
    return links;
}

// This and the three lookups below return null until their proxy is registered. The methods of
// this file test the result before using it, and new ones must do the same.
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
MergeProxy* Merge() { return ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr; }
MatchProxy* MatchSave() { return ProxyManager::Instance().HasProxy(MatchProxy::kName) ? ProxyManager::matchProxy() : nullptr; }
CommonProxy* Common() { return ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr; }
// A board that exists but is not built yet counts as no board, so the debug operations never reach
// a half-made one.
MergeGame* Board() {
    MergeGame* game = MergeGame::Instance();
    return game && game->IsBuilt() ? game : nullptr;
}

// The events a changed stock raises, as a grant would.
void NotifyStock(int itemId) {
    // Every item raises the general currency event with its id; items 1, 2 and 3 also raise their
    // own event for energy, diamonds and stars. Setting item 2 thus raises UserCurrencyChange and
    // then UserDataDiamondChanged, while item 40 raises just the first.
    EventManager& events = EventManager::Instance();
    events.NotifyEvent(Constant::Event::UserCurrencyChange, {itemId});
    switch (itemId) {
    case 1: events.NotifyEvent(Constant::Event::UserDataEnergyChanged); break;
    case 2: events.NotifyEvent(Constant::Event::UserDataDiamondChanged); break;
    case 3: events.NotifyEvent(Constant::Event::UserDataStarChanged); break;
    default: break;
    }
}

} // namespace

DebugLinks& DebugLinks::Instance() { return *Installed(); }

// Replaces the object and destroys the old one, so a reference obtained earlier from Instance()
// must not be kept across this call. Passing null puts a default DebugLinks back, which keeps the
// pointer non-null for Instance to dereference.
void DebugLinks::Install(std::unique_ptr<DebugLinks> links) {
    Installed() = links ? std::move(links) : std::make_unique<DebugLinks>();
}

// ---- Messages -------------------------------------------------------------------------------------

void DebugLinks::Toast(const std::string& text) {
    UIManager::Toast(text);
    DebugDialog::ShowStatus(text);
}
// The logger is written with its namespace because the member function Log hides the name here.
// The line goes in as an argument of "{}", so braces within it are printed and not read as a
// format.
void DebugLinks::Log(const std::string& line) { brindle::Log::Info("{}", line); }
void DebugLinks::NotifyEvent(int eventId, std::vector<std::any> args) {
    EventManager::Instance().NotifyEvent(eventId, std::move(args));
}
void DebugLinks::OpenForm(int formId) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), formId, UserData{}, true, false);
}
bool DebugLinks::IsDebugBuild() const { return TestConfig::enableDebug; }

// ---- Items ----------------------------------------------------------------------------------------

int DebugLinks::ItemCount(int itemId) const {
    const UserProxy* user = User();
    return user ? user->ItemCount(itemId) : 0;
}

bool DebugLinks::IsTimedItem(int itemId) const { return ItemType(itemId) == kTimedItemType; }

void DebugLinks::AddItem(int itemId, int count) {
    if (UserProxy* user = User()) user->AddItem(itemId, count, true, {});
}

// Sets the stock outright, without adding, and then raises the stock events itself so that
// counters on screen follow the new value.
void DebugLinks::SetItemCount(int itemId, int count) {
    UserProxy* user = User();
    if (!user) return;
    user->SetItemCount(itemId, count);
    NotifyStock(itemId);
}

void DebugLinks::EndTimedItem(int itemId) {
    UserProxy* user = User();
    // An item with no time left is left alone. Otherwise the current time in seconds is stored as
    // its count, which for a timed item is the moment it ends, so no time remains. Storing 0 or a
    // quantity would not express "ends now".
    if (!user || user->GetTimelimitItem(itemId) <= 0) return;
    user->SetItemCount(itemId, GameManager::Instance().GetTimeStampOfSeconds());
    NotifyStock(itemId);
}

void DebugLinks::AddEnergy(int count) { EnergyManager::Instance().AddEnergy(count, {}); }

bool DebugLinks::ItemExists(int itemId) const { return DataTables::Main().GetDataRow<DRItem>(itemId) != nullptr; }

// An id without a row has type 0, so IsTimedItem answers false for an unknown item instead of
// failing.
int DebugLinks::ItemType(int itemId) const {
    const auto row = DataTables::Main().GetDataRow<DRItem>(itemId);
    return row ? row->Type() : 0;
}

// Turns the id and count pairs into the reward list the claim form takes, keeping their order and
// leaving repeated ids as separate entries. The parameter names "Type", "Rewards" and "Purchase"
// are the form's keys and must match it exactly.
void DebugLinks::OpenClaimRewards(const std::vector<std::pair<int, int>>& items) {
    std::vector<ItemData> rewards;
    for (const auto& [id, count] : items) rewards.emplace_back(id, count);
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Type", kClaimTypeReward).AddValue("Rewards", rewards).AddValue("Purchase", false);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kClaimRewardsForm, GuiParams::AsUserData(std::move(bag)),
                                  true, false);
}

// ---- Switches and server --------------------------------------------------------------------------

bool DebugLinks::RemoteConfigDebug() const { return StaticDataManager::Instance().IsRemoteConfig4Debug(); }
void DebugLinks::SetRemoteConfigDebug(bool on) { StaticDataManager::Instance().SetRemoteConfig4Debug(on); }
bool DebugLinks::UseServiceTime() const { return GameManager::Instance().UseServiceTime(); }
void DebugLinks::SetUseServiceTime(bool on) { GameManager::Instance().SetUseServiceTime(on); }

// Moves the activation time by the stored difference to server time, in the direction of sign.
// With a difference of 120, sign -1 takes 5000 to 4880 and sign 1 brings it back, provided the
// difference has not changed in between. The result is saved at once.
void DebugLinks::ShiftActivationTime(int sign) {
    UserProxy* user = User();
    if (!user) return;
    UserModel& model = user->Model();
    model.ActivateTimeStamp += sign * model.diffWithServeTime;
    user->Save();
}

bool DebugLinks::IsOfficialServer() const { return BaseURL::IsOffical(); }
void DebugLinks::SetOfficialServer(bool official) { BaseURL::SetIsOffical(official); }
bool DebugLinks::AnalyticsDebug() const { return TestConfig::EnableAnalyticsDebug(); }
void DebugLinks::SetAnalyticsDebug(bool on) { TestConfig::SetEnableAnalyticsDebug(on); }

// ---- Merge board ----------------------------------------------------------------------------------

bool DebugLinks::MergeBoardOpen() const { return Board() != nullptr; }

// None covers both no built board and a board with nothing selected; MergeBoardOpen tells the two
// apart.
std::optional<int> DebugLinks::SelectedTileType() const {
    const MergeGame* board = Board();
    const TileMovable* tile = board ? board->SelectedTile() : nullptr;
    if (!tile) return std::nullopt;
    return tile->mergeType();
}

void DebugLinks::ChangeSelectedToBubble() {
    if (MergeGame* board = Board()) board->DebugChange2Bubble();
}
void DebugLinks::CompleteMergeOrder() {
    if (MergeGame* board = Board()) board->DebugOrder();
}

// Flips the flag and returns its new state. False also comes back when there is no board, so a
// caller that reports the state should ask MergeBoardOpen first.
bool DebugLinks::ToggleMergeFlag(DebugMergeFlag flag) {
    MergeGame* board = Board();
    if (!board) return false;
    // Must be a reference: the flip has to land in the board's own field, not in a copy. Any flag
    // other than AutoMerge and AutoClick selects IsStarGM.
    bool& value = flag == DebugMergeFlag::AutoMerge ? board->autoMerge
                  : flag == DebugMergeFlag::AutoClick ? board->autoClick
                                                       : board->IsStarGM;
    value = !value;
    return value;
}

void DebugLinks::DeleteAllMergeItems() {
    if (MergeGame* board = Board()) board->DeleteAllMergeElement();
}
bool DebugLinks::IsMergeItem(int id) const { return DataTables::Main().GetDataRow<DRMergeCell>(id) != nullptr; }
void DebugLinks::PlaceMergeItem(int id) {
    if (MergeGame* board = Board()) board->DebugAddItem(id);
}
// Goes through the merge save and not the board, so unlike PlaceMergeItem it works while the board
// is closed.
void DebugLinks::AddPendingMergeItem(int id) {
    if (MergeProxy* merge = Merge()) merge->AddPendingItem(id);
}
void DebugLinks::RemoveBagPlaces(int count) {
    if (MergeProxy* merge = Merge()) merge->RemoveBagPlace(count);
}
void DebugLinks::LogMergeDifficulties() {
    if (MergeProxy* merge = Merge()) merge->LogDifficulties();
}
void DebugLinks::SetMergeTutorialStep(int step) {
    if (MergeProxy* merge = Merge()) merge->SetTutorialStep(step);
}
void DebugLinks::SetSoftGuideProgress(int progress) {
    if (UserProxy* user = User()) user->SetWeakGuideStatus(progress);
}

// ---- Match-3 --------------------------------------------------------------------------------------

bool DebugLinks::PuzzleSceneActive() const { return PuzzleGame::Instance() != nullptr; }

void DebugLinks::ArmBoardBooster(DebugBoardBooster booster) {
    PuzzleGame* game = PuzzleGame::Instance();
    if (!game) return;
    // Indexed by the numeric value of DebugBoardBooster, so the entries must stay in that enum's
    // order and its values must run from 0 to 4. A booster added to the enum needs its entry here
    // as well.
    static constexpr PuzzleBoosterType kTypes[] = {PuzzleBoosterType::BoardRainbow, PuzzleBoosterType::BoardFirework,
                                                   PuzzleBoosterType::BoardVerticalBomb, PuzzleBoosterType::BoardHorizontalBomb,
                                                   PuzzleBoosterType::BoardRoundBomb};
    game->EnableBoosterMode(kTypes[static_cast<int>(booster)], true);
}

// Starts the player's current level again as a new match, or level 1 when there is no match save.
// The match data is created first because entering the match plays the level it describes. Does
// nothing outside a puzzle.
void DebugLinks::ReloadPuzzle() {
    if (!PuzzleGame::Instance()) return;
    const MatchProxy* match = MatchSave();
    PuzzleMatchData::CreateLevelMatchData(match ? match->Model().CurrentLevel : 1, 0, false);
    ThreeMatchUtils::EnterMatch({}, nullptr, false);
}

// Resets the level within the running puzzle, whereas ReloadPuzzle creates new match data and
// enters the match again.
void DebugLinks::ReshufflePuzzle() {
    if (PuzzleGame* game = PuzzleGame::Instance()) game->ResetLevel(false);
}
void DebugLinks::SetMovesLeft(int moves) {
    if (PuzzleGame* game = PuzzleGame::Instance()) game->ResetMove(moves);
}
void DebugLinks::GreenScreen() {
    if (!PuzzleGame::Instance()) return;
    Node* backdrop = World::Instance().Find("Puzzle/Backdrop");
    Image* image = backdrop ? backdrop->GetComponent<Image>() : nullptr;
    if (!image) return;
    // The sprite is removed as well as the colour changed, since a tint over the picture would
    // leave it visible and not give one even green.
    image->SetSprite(nullptr);
    image->SetColor(Color(0.f, 1.f, 0.f, 1.f));
}

void DebugLinks::ForgetLevelsFrom(int level, int count) {
    if (MatchProxy* match = MatchSave()) match->ForgetLevels(level, count);
}
void DebugLinks::SetCurrentLevel(int level) {
    if (MatchProxy* match = MatchSave()) match->SetCurrentLevel(level, true);
}
void DebugLinks::SetRushLevel(int level) {
    if (MatchProxy* match = MatchSave()) match->SetCurrentRushLevel(level);
}
void DebugLinks::AddWinStreak(int count) {
    if (MatchProxy* match = MatchSave()) match->AddContinueWinCount(count);
}
// Clears the used tries and the stage of both the high score and the rush mode, so each starts
// again from 0.
void DebugLinks::ClearModeTries() {
    MatchProxy* match = MatchSave();
    if (!match) return;
    match->SetHSUseChallenges(0);
    match->SetRushUseFreeChallenges(0);
    match->SetRushStage(0);
    match->SetHighScoreStage(0);
}

// True only when the collect activity is enabled, a puzzle is on screen and its match data exists.
// AddCollected tests the match data alone, so this is the question to ask before calling it.
bool DebugLinks::CollectLevelRunning() const {
    const CollectActivity* collect = ActivityManager::CollectActivity();
    return collect && collect->IsEnabled() && PuzzleGame::Instance() && PuzzleMatchData::MatchData();
}
// Adds to the count in the running match's data and touches no save here; without a match the call
// is ignored.
void DebugLinks::AddCollected(int count) {
    if (const auto data = PuzzleMatchData::MatchData()) data->CollectItemNum += count;
}

bool DebugLinks::EndlessRunning() const { return EndlessManager::Instance() != nullptr; }
void DebugLinks::AddEndlessScore(int points) {
    if (EndlessManager* endless = EndlessManager::Instance()) endless->DebugAddScore(points);
}

bool DebugLinks::FinishKnockout() {
    // Only a knockout board being played can be ended from here.
    PuzzleGame* board = PuzzleGame::Instance();
    // The mode is checked besides the puzzle itself, since an ordinary level also has a
    // PuzzleGame. The result tells the caller whether the finish was really requested.
    if (!board || board->puzzleMode != PuzzleMode::PVP || !PuzzleMatchData::MatchData()) return false;
    board->DebugFinishPVP();
    return true;
}

// ---- Story and makeover ---------------------------------------------------------------------------

bool DebugLinks::StoryPartExists(int partId) const { return LegendManager::_GetLegendPart(partId) != nullptr; }
int DebugLinks::PreviousStoryPart(int partId) const { return LegendManager::Instance().FindPreId(partId); }
// Empties the list of open tasks in memory; the task group number is left as it is.
void DebugLinks::ClearOpenTasks() { TaskManager::Instance().curTaskList.clear(); }

// Moves the story to a part as if the parts in history had been played. The history is replaced
// whole, not added to, and this happens before the story line is moved to the new part.
void DebugLinks::JumpToStoryPart(int partId, const std::vector<int>& history) {
    LegendManager& story = LegendManager::Instance();
    LegendManager::ReplaceLegendHistroy(history);
    story.UpdateLegendLine(partId);
    story.SetLegendStatus(1);
    const auto row = LegendManager::_GetLegendPart(partId);
    // The flag that the whole story has ended is cleared when the target is not the last part, as
    // there is story left to play. For the last part the flag keeps its value. The row stays held
    // in a local while its raw pointer is in use.
    if (!story.IsLastPart(row.get())) story.SetIsAllLegendEnd(false);
}

bool DebugLinks::StoryRunning() const { return ProcedureLegend::Running() != nullptr; }
void DebugLinks::EndStoryPart() {
    if (ProcedureLegend* story = ProcedureLegend::Running()) story->LegendEnd();
}

// Empties both the played history and the saved story config before setting the version, so
// nothing of the old line remains under the new one.
void DebugLinks::ResetStoryLine(int version) {
    LegendManager& story = LegendManager::Instance();
    LegendManager::ReplaceLegendHistroy({});
    story.Model().LegendConfig.clear();
    story.SetLegendVersion(version);
}

int DebugLinks::OpenTaskCount() const { return static_cast<int>(TaskManager::Instance().curTaskList.size()); }

// Completes the first open task without its scene: grants its price, removes it, announces it and
// lets the task list move on. With no open task it does nothing.
void DebugLinks::DoFirstTask() {
    TaskManager& tasks = TaskManager::Instance();
    if (tasks.curTaskList.empty()) return;
    // Taken by value, because RemoveTask drops the list's entry while the task is still needed for
    // the event below; a reference to front() would dangle.
    const auto task = tasks.curTaskList.front();
    // Item 3 is the star stock. The grant matches the task's own price, and an entry without task
    // data is removed with no grant.
    if (task->task) AddItem(3, TaskManager::Price(*task->task));
    tasks.RemoveTask(task);
    EventManager::Instance().NotifyEvent(900, {task});
    // Comes last so that the check sees the list without the finished task and can switch once it
    // has run empty.
    tasks.CheckAndSwitchTaskList(false, {});
}

// Sections of the loaded chapter from the current task group on: 12 sections at group 9 leave 3,
// and a group number past the end gives 0, not a negative count. The size is cast to int first, as
// an unsigned subtraction would wrap round.
int DebugLinks::RemainingTaskSections() const {
    const TaskManager& tasks = TaskManager::Instance();
    if (!tasks.curJsonModel) return 0;
    const int sections = static_cast<int>(tasks.curJsonModel->sections.size());
    return std::max(0, sections - tasks.taskModel.TaskGroupID);
}

// ---- Live-ops, store, player ----------------------------------------------------------------------

void DebugLinks::AddExperience(int count) {
    // Adding experience and raising the grade are separate steps; the check has to follow the
    // addition to see the new total.
    GradeManager& grade = GradeManager::Instance();
    grade.AddExp(count, ExpSceneType::OTHER, false);
    grade.CheckAndUpgrade({});
}

void DebugLinks::SetGrade(int grade) {
    if (UserProxy* user = User()) user->SetGrade(grade);
}

// The item id of the gift activity's currency. None when the activity is missing, switched off or
// has no currency id above 0, so a returned id is always positive.
std::optional<int> DebugLinks::NpcGiftToken() const {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!gift || !gift->IsEnabled() || gift->CurrencyId() <= 0) return std::nullopt;
    return gift->CurrencyId();
}

bool DebugLinks::Vip() const {
    const UserProxy* user = User();
    return user && user->Model().isVip;
}

void DebugLinks::SetVip(bool on) {
    UserProxy* user = User();
    if (!user) return;
    // The time of the last VIP claim is cleared whichever way the switch goes, and before SetVip,
    // so an earlier claim does not carry over into the new state.
    user->Model().claimVipTS = 0;
    user->SetVip(on);
}

bool DebugLinks::CorePlayer() const { return UserProxy::IsCorePlayer(); }
// Resets the flag that the related dialog was shown along with the player mark, so both are back
// to false together.
void DebugLinks::ClearCorePlayer() {
    UserProxy::SetIsCorePlayer(false);
    if (CommonProxy* common = Common()) common->SetWeWantUShowed(false);
}

bool DebugLinks::SignedInWithAccount() const {
    const UserProxy* user = User();
    // The conditional yields a temporary optional, because its two branches differ in type;
    // binding it to a const reference keeps it alive to the end of the function. No user and no
    // login type both end up as an empty optional.
    const auto& type = user ? user->Model().loginType : std::nullopt;
    return type && (*type == "FACEBOOK" || *type == "APPLE");
}

void DebugLinks::SignOut() {
    const UserProxy* user = User();
    if (!user || !user->Model().loginType) return;
    // Every login type other than "APPLE" takes the Facebook route, so callers should first ask
    // SignedInWithAccount, which accepts just those two.
    const bool apple = *user->Model().loginType == "APPLE";
    LoginEngine::Instance().Logout(apple ? LoginEngine::LoginEngineType::Apple : LoginEngine::LoginEngineType::FaceBook, 3);
}

void DebugLinks::NextMatchEvent() {
    if (MatchActivity* match = ActivityManager::Match()) match->DebugNextActivity();
}
void DebugLinks::EndMatchEvent() {
    if (MatchActivity* match = ActivityManager::Match()) match->Close();
}
bool DebugLinks::MatchEventIsRace() const {
    const MatchActivity* match = ActivityManager::Match();
    return match && match->IsEnabled() && match->IsTussle();
}
void DebugLinks::AddRaceProgress(int count) {
    MatchActivity* match = ActivityManager::Match();
    if (!match) return;
    // Credits the count to whatever task type the race is on now, so the caller need not know it.
    // The dialog check follows, once the progress has been added.
    match->DoTussleTask(static_cast<MatchActivity::TaskType>(match->CurrentTaskType()), count);
    match->CheckTussleDialog();
}

void DebugLinks::SetPurchaseLevel(int level) { UserProxy::SetUserRLevel(level); }
void DebugLinks::AddTodayAdverts(int count) {
    if (CommonProxy* common = Common()) common->AddDebugADNum(count);
}
// The proxy offers an addition and no setter for debugging, so the difference is added: with 8
// adverts counted today and 5 wanted, it adds -3.
void DebugLinks::SetTodayAdverts(int count) {
    CommonProxy* common = Common();
    if (!common) return;
    common->AddDebugADNum(count - common->Model().AdsOneDay);
}
// Counts through the advert strategy activity, while AddTodayAdverts changes the number in the
// common save directly.
void DebugLinks::CountOneAdvert() {
    if (ADStrategyActivity* ads = ActivityManager::ADStrategy()) ads->AddADNum();
}
void DebugLinks::SetLifetimeAdverts(int count) { Utility::SetAdCountDebug(count); }
void DebugLinks::SetCountryCode(const std::string& code) {
    if (ADStrategyActivity* ads = ActivityManager::ADStrategy()) ads->SetCountryCode(code);
}
void DebugLinks::DoDailyTasks(int taskType, int count) {
    if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(static_cast<TaskActivity::TaskType>(taskType), count);
}
// Changes a static value in memory; the read-out shows the same one as BuyTimeOut.
void DebugLinks::SetPurchaseTimeout(int seconds) { LumoIAPManager::TIME_OUT_BUY = seconds; }

// Sets the active time of the match event, the NPC gift or the game pass and saves that activity
// straight away. Another type number, an absent activity or one without a model changes nothing.
void DebugLinks::SetActivityActiveTime(int activityType, int time) {
    if (activityType == kActivityMatch) {
        MatchActivity* match = ActivityManager::Match();
        const auto model = match ? match->MatchData() : nullptr;
        if (!model) return;
        model->ActiveTime = time;
        match->Save();
    } else if (activityType == kActivityNpcGift) {
        NPCGiftActivity* gift = ActivityManager::NPCGift();
        const auto model = gift ? gift->NpcGiftModel() : nullptr;
        if (!model) return;
        model->ActiveTime = time;
        gift->Save();
    } else if (activityType == kActivityGamePass) {
        GamePassActivity* pass = ActivityManager::GamePass();
        const auto model = pass ? pass->PassModel() : nullptr;
        if (!model) return;
        model->ActiveTime = time;
        // Unlike the other two, the game pass takes the model to save as an argument.
        pass->Save(model);
    }
}

void DebugLinks::SetSavedGameVersion(int version) {
    if (UserProxy* user = User()) user->SaveGameVersion(version);
}
void DebugLinks::SetIntPreference(const std::string& key, int value) { GameFramework::Instance().Setting().SetInt(key, value); }

// ---- Vibration and time texts ---------------------------------------------------------------------

void DebugLinks::SetVibration(const std::string& what, int value) {
    // The name must match one of the three fields exactly, capitals included; any other text
    // changes nothing. VibrateOnceTime is typed in thousandths because the input is a whole
    // number: 250 is stored as 0.25. The cast comes before the division, which would otherwise
    // lose the fraction for integers.
    VibrateManager& vibrate = VibrateManager::Instance();
    if (what == "androidAmplitude") vibrate.androidAmplitude = value;
    else if (what == "iOSAmplitude") vibrate.iOSAmplitude = value;
    else if (what == "VibrateOnceTime") vibrate.VibrateOnceTime = static_cast<float>(value) / 1000.f;
}

// Gives a number of seconds as days and hours, so that the time format can be tried with any
// value: 93600 seconds are one day and two hours.
std::string DebugLinks::FormatDaysHours(int seconds) const {
    return TimeUtils::TimeFormat(seconds, TimeFormatType::DD_HH, "{0}d {1}h", false, false);
}

// ---- Resources ------------------------------------------------------------------------------------

bool DebugLinks::ResourcesFromBundles() const { return ResUpdateManager::Instance().Enable(); }
void DebugLinks::SetUpdateAllResources(bool on) { ResUpdateManager::DEBUG_UpdateAllRes = on; }

// Checks the resource files one chapter needs and logs the outcome. Does nothing unless the game
// runs from resource packs and a version list is loaded, since the chapter's file list comes from
// it.
void DebugLinks::CheckChapterResources(int chapter) {
    ResUpdateManager& updates = ResUpdateManager::Instance();
    if (!ResourceExtension::PackMode() || !updates.Version) return;
    // The filter has to be in place before the check starts, as it limits the check to the
    // chapter's files.
    ResourceExtension::SetResourcesFiltrate(updates.Version->GetTargetResources(chapter), {});
    // The resources have now been checked for one chapter alone, so the mark of a complete check
    // is withdrawn.
    updates.HasCheckAll = false;
    brindle::Log::Info("==> DownloadRes 0");
    // The callback captures nothing, so it may run after this method has returned. "DownloadRes 0"
    // in the log marks the start and "DownloadRes 1" the result; a 0 without a 1 means the check
    // has not reported back.
    ResourceExtension::CheckResourcesHotBoot([](const PackCheckResult& result) {
        brindle::Log::Info("==> DownloadRes 1 : {}, {}, {} - {}, {}", result.moved, result.removed, result.updateCount,
                           result.totalLength, result.totalCompressedLength);
    });
}

// ---- Wipes ----------------------------------------------------------------------------------------

void DebugLinks::ClearAllData() { DebugWipe::ClearAll(); }

} // namespace brindle
