/*
 * Builds, counts and reports on the two task lists, which live in the ActivityProxy model and not
 * in this class. Daily and Weekly hand out shared pointers from that model, so tasks are edited in
 * place and Save then passes both lists back. Initial has to run first, since list building needs
 * its task rows and the unlock test needs its activity row. After that Activate makes missing
 * lists, OnNewDay renews them, DoTask brings in progress, and points and claims are worked out
 * from the tasks at each call.
 */
#include "game/liveops/TaskActivity.h"

#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRGameTask.h"
#include "game/tables/rows/DRLegendTaskInfo.h"

#include "engine/core/Log.h"
#include "engine/core/StableSort.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

namespace {

constexpr int kDailyType = 1;
constexpr int kWeeklyType = 2;

ActivityProxy* Proxy() {
    return ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr;
}

// Drops saved tasks whose row a content update removed; every reader of a task expects its row.
bool DropTasksWithoutRow(GameTaskModel* list, const char* name) {
    if (!list) return false;
    const auto gone = std::remove_if(list->Tasks.begin(), list->Tasks.end(), [&](const TaskData& task) {
        if (task.Task()) return false;
        Log::Warning("{} task {} has no row any more and is dropped", name, task.TaskId);
        return true;
    });
    // False tells Initial that the list is untouched, so a start with nothing to drop does not
    // save.
    if (gone == list->Tasks.end()) return false;
    list->Tasks.erase(gone, list->Tasks.end());
    return true;
}

} // namespace

std::shared_ptr<GameTaskModel> TaskActivity::Daily() const {
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().DailyTask : nullptr;
}

std::shared_ptr<GameTaskModel> TaskActivity::Weekly() const {
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().WeeklyTask : nullptr;
}

void TaskActivity::Save() const {
    if (ActivityProxy* proxy = Proxy()) proxy->SetGameTaskModel(Daily(), Weekly());
}

void TaskActivity::Initial() {
    DailyTaskList.clear();
    WeeklyTaskList.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRGameTask>()) {
        DailyTaskList = table->GetDataRows([](const DRGameTask& row) { return row.Type() == kDailyType; });
        WeeklyTaskList = table->GetDataRows([](const DRGameTask& row) { return row.Type() == kWeeklyType; });
    }
    // The config keys count from 1 and the arrays from 0: "DailyReward1" lands in slot 0 and
    // "DailyReward5" in slot 4.
    for (int k = 1; k <= kMilestones; ++k) {
        dailyProgressRewards[k - 1] = PlayerDataLinks::ConfigString(fmt::format("DailyReward{}", k));
        weeklyProgressRewards[k - 1] = PlayerDataLinks::ConfigString(fmt::format("WeeklyReward{}", k));
    }
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    // Both results are taken before they are combined. Calling the two inside one || would skip
    // the weekly clean-up whenever the daily list had dropped something.
    const bool dailyDropped = DropTasksWithoutRow(Daily().get(), "daily");
    const bool weeklyDropped = DropTasksWithoutRow(Weekly().get(), "weekly");
    if (dailyDropped || weeklyDropped) Save();
    // Comes after the rows and ActivityInfo are set, because it may call Activate, which builds
    // the lists from them.
    CheckActivity();
    if (IsEnabled()) DoTask(TaskType::Login, 1);
}

// The section must be past the row's value, not equal to it: with a value of 5, section 5 is still
// locked and section 6 is open. Without an activity row it stays locked.
bool TaskActivity::IsUnlock() const {
    return ActivityInfo && TaskManager::Instance().CurrentSectionId() > ActivityInfo->Unlock2ByChange();
}

bool TaskActivity::IsEnabled() const { return IsUnlock() && Daily() && Weekly(); }

void TaskActivity::CheckActivity() {
    AbstractActivity::CheckActivity();
    if (IsUnlock() && !Daily()) Activate();
}

std::shared_ptr<GameTaskModel> TaskActivity::RefreshTask(bool daily) const {
    auto model = std::make_shared<GameTaskModel>();
    model->ActiveTime = static_cast<int>(TimeUtils::NowTimeStamp());
    for (const auto& row : daily ? DailyTaskList : WeeklyTaskList) model->Tasks.push_back({row->Id(), 0, false});
    return model;
}

// One task kind is removed per call. Only daily lists pass through here; a weekly list keeps both
// kinds.
void TaskActivity::ExcludeTask(GameTaskModel& model) const {
    // While the story waits at its last chapter no part can be reached, so story tasks go;
    // otherwise energy-spending tasks go, since they would push the player to spend.
    const LegendManager& legend = LegendManager::Instance();
    // A missing current part counts as not waiting, so energy tasks are the ones removed then.
    const bool storyWaits = TaskManager::Instance().IsToBeContinue() && legend.CurPartInfo &&
                            legend.CurPartInfo->Id() == PlayerDataLinks::ConfigInt("MaxChapter");
    const TaskType excluded = storyWaits ? TaskType::Episode : TaskType::CostEnergy;
    std::erase_if(model.Tasks, [excluded](const TaskData& task) {
        const auto row = task.Task();
        return row && row->TaskType() == static_cast<int>(excluded);
    });
}

int TaskActivity::StartOfWeek() { return static_cast<int>(TimeUtils::ConvertDateTimeLong(TimeUtils::GetStartOfMondy())); }

// Stamps the list with Monday's midnight in place of the current time. A list made on a Thursday
// carries the Monday before it, so until the next Monday StartOfWeek() equals the stamp and the
// strict comparison in OnNewDay keeps the list.
std::shared_ptr<GameTaskModel> TaskActivity::NewWeekly() const {
    auto weekly = RefreshTask(false);
    weekly->ActiveTime = StartOfWeek();
    return weekly;
}

// Fills in only the list that is missing, so calling it again does not wipe progress already made.
void TaskActivity::Activate() {
    ActivityProxy* proxy = Proxy();
    if (!proxy) return;
    if (!Daily()) {
        auto daily = RefreshTask(true);
        ExcludeTask(*daily);
        proxy->SetGameTaskModel(daily, nullptr);
    }
    if (!Weekly()) proxy->SetGameTaskModel(nullptr, NewWeekly());
    // The login is counted once the lists are stored; DoTask looks them up through the proxy and
    // would find nothing to count before that.
    DoTask(TaskType::Login, 1);
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {});
}

// Replaces the daily list without checking the date, along with its progress and claims. The
// caller must make sure a day has really passed, as a second call on the same day would start the
// daily tasks over.
void TaskActivity::OnNewDay() {
    ActivityProxy* proxy = Proxy();
    if (!proxy || !IsUnlock()) return;
    auto daily = RefreshTask(true);
    ExcludeTask(*daily);
    proxy->SetGameTaskModel(daily, nullptr);
    // A new week has begun when its Monday midnight is later than the stamp. Counting 7 days of
    // seconds from the stamp instead would renew a day late after a spring clock change, whose
    // week is an hour short.
    const auto weekly = Weekly();
    if (!weekly || StartOfWeek() > weekly->ActiveTime) proxy->SetGameTaskModel(nullptr, NewWeekly());
    DoTask(TaskType::Login, 1);
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {});
}

// Adds to every task of that kind in both lists, so one event can move a daily and a weekly goal
// together.
void TaskActivity::DoTask(TaskType taskType, int num) {
    for (const auto& list : {Daily(), Weekly()}) {
        if (!list) continue;
        for (TaskData& task : list->Tasks) {
            const auto row = task.Task();
            if (!row || row->TaskType() != static_cast<int>(taskType)) continue;
            // Added in 64 bits so that a large count cannot overflow, then held between 0 and the
            // target: progress 8 plus 5 with a target of 10 gives 13, stored as 10.
            const long long progress = static_cast<long long>(task.Progress) + num;
            task.Progress = static_cast<int>(std::clamp<long long>(progress, 0, row->Target()));
        }
    }
    Save();
}

// Time adds up only while the activity is enabled. The part of a minute already run is kept in
// memory and does not go through Save.
void TaskActivity::Update() {
    if (!IsEnabled()) return;
    m_duration += Clock::Instance().DeltaTime();
    if (m_duration > kOnlineSeconds) {
        // One count however long the frame; what is over the minute is dropped.
        m_duration = 0.f;
        DoTask(TaskType::Online, 1);
    }
}

// The total is not stored: it is summed from claimed tasks, so a finished task adds nothing until
// it is claimed. The row is used without a null check, which relies on Initial having dropped
// tasks without one.
int TaskActivity::GetTotalPoints(bool daily) const {
    const auto list = List(daily);
    if (!list) return 0;
    int points = 0;
    for (const TaskData& task : list->Tasks)
        if (task.Claimed && task.Finish()) points += task.Task()->Points();
    return points;
}

bool TaskActivity::HasProcessPoint(bool daily) const {
    const auto list = List(daily);
    if (!list) return false;
    const int points = GetTotalPoints(daily);
    // Milestones stand at 20, 40, 60, 80 and 100 points. With 45 points the first two are reached,
    // and the answer is true if either is still unclaimed.
    for (int k = 1; k <= kMilestones; ++k)
        if (points >= kPointsPerMilestone * k && !list->IsMilestoneClaimed(k)) return true;
    return false;
}

bool TaskActivity::HasClaim(bool daily) const {
    const auto list = List(daily);
    if (!list) return false;
    for (const TaskData& task : list->Tasks)
        if (task.Finish() && !task.Claimed) return true;
    return HasProcessPoint(daily);
}

// Counts finished, unclaimed tasks over both lists, and gives 0 if either list is missing.
// Unclaimed milestones are not counted here, though HasClaim does report them.
int TaskActivity::GetRedPointNum() const {
    const auto daily = Daily(), weekly = Weekly();
    if (!daily || !weekly) return 0;
    int count = 0;
    for (const auto& list : {daily, weekly})
        for (const TaskData& task : list->Tasks) count += task.Finish() && !task.Claimed;
    return count;
}

void TaskActivity::ClaimTask(int id, bool daily) {
    if (const auto list = List(daily)) list->ClaimTask(id);
    Save();
}

void TaskActivity::ClaimRewardProcess(bool daily, int index) {
    // Each milestone has one bit: index 2 sets the bit worth 4. Claiming the same index again
    // changes nothing, and the other bits stay as they are.
    if (const auto list = List(daily)) list->ClaimStatus |= 1 << index;
    Save();
}

// A negative result puts t1 first. The higher SortIndex leads, then the fuller bar, then the lower
// id.
int TaskActivity::SortTask(const TaskData& t1, const TaskData& t2) {
    const int s1 = t1.SortIndex(), s2 = t2.SortIndex();
    if (s1 != s2) return s2 - s1;
    const float f1 = t1.fillAmount(), f2 = t2.fillAmount();
    // Compared instead of subtracted: fills of 0.8 and 0.3 differ by 0.5, which would become 0 as
    // an int and read as a tie.
    if (f1 != f2) return f2 > f1 ? 1 : -1;
    return t1.TaskId - t2.TaskId;
}

std::vector<TaskData> TaskActivity::Sorted(const GameTaskModel& list) {
    std::vector<TaskData> tasks = list.Tasks;
    StableSort(tasks, [](const TaskData& a, const TaskData& b) { return SortTask(a, b) < 0; });
    return tasks;
}

} // namespace brindle
