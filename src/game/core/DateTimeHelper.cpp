/*
 * Keeps a daily cycle going: Login compares the stored log-out day with today, then arms a
 * one-shot midnight timer and two repeating ticks. The second tick also compares the local day
 * with s_armedDay, so timer and tick both lead into OnNextDayCome, which resets, posts the event
 * and arms again. ClearData does the reset through small helpers that skip a proxy or activity
 * that is null. The log-in and log-out times and the online count live in the key-value store; the
 * timer handles and the armed day are static and are set from Login on.
 */
#include "game/merge/MergeProxy.h"
#include "game/core/DateTimeHelper.h"

#include "engine/core/Log.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/TaskActivity.h"
#include "game/liveops/UserLayerActivity.h"

#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/Constant.h"

#include "engine/io/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace brindle {

namespace {

KeyValueStore& Store() { return KeyValueStore::Instance(); }

int64_t NowSeconds() { return TimeUtils::GetTimeStamp(true); }

// Numbers the local calendar day, so two moments compare by date and not by elapsed time: 23:59
// and 00:01 are two minutes apart but give different days.
int64_t LocalDayOf(int64_t utcSeconds) {
    const LocalDateTime t = TimeUtils::GetDateTime(utcSeconds);
    return TimeUtils::DaysFromCivil(t.year, t.month, t.day);
}

// The daily state of other features. Each answers neutrally until its feature lands; a missing
// activity is skipped and the reset goes on.
struct StageMode {
    // These defaults stand for a mode without data: NextDailyStage(1, 0) is 1, and the matching
    // reset then returns early on the same check.
    int level = 1;
    int stages = 0;
};
StageMode HighScoreMode() {
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match || !match->Model().HighScoreData) return {};
    return {match->Model().HighScoreData->lv, int(match->highScoreMatches.size())};
}
void ResetHighScore(int level) {
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match || !match->Model().HighScoreData) return;
    match->SetCurrentHighScoreLevel(level);
    match->SetHSUseChallenges(0);
    match->SetHighScoreStage(0);
}
StageMode RushMode() {
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match || !match->Model().RushData) return {};
    return {match->Model().RushData->lv, int(match->rushMatches.size())};
}
void ResetRush(int level) {
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match || !match->Model().RushData) return;
    match->SetCurrentRushLevel(level);
    match->SetRushUseFreeChallenges(0);
    match->SetRushStage(0);
}
void ClearUserLayerDailyPacks() {
    if (UserLayerActivity* ladder = ActivityManager::UserLayer()) ladder->ClearDailyPackData();
}
void NewDayForTasks() {
    if (TaskActivity* tasks = ActivityManager::Task()) tasks->OnNewDay();
}
void ClearNewbiePopups() {
    if (ActivityProxy* activity = ProxyManager::activity()) activity->ClearNewbiePopupNum();
}
void ClearCommonDaily() {
    if (CommonProxy* common = ProxyManager::common()) common->ClearDataOnNewDay();
}
void ClearActivityDaily() {
    if (ActivityProxy* activity = ProxyManager::activity()) activity->ClearData();
}
// HasProxy is asked before Merge() is called, so the check is skipped when that proxy is not
// registered.
void CheckRetainedOrders() {
    if (MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr)
        merge->CheckRetainUserOrder();
}

} // namespace

// ---- Events ---------------------------------------------------------------------------------------

int ClockEvent::Add(std::function<void()> callback) {
    std::lock_guard lock(m_mutex);
    m_callbacks.emplace_back(m_next, std::move(callback));
    return m_next++;
}

void ClockEvent::Remove(int handle) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_callbacks, [handle](const auto& e) { return e.first == handle; });
}

bool ClockEvent::HasCallbacks() const {
    std::lock_guard lock(m_mutex);
    return !m_callbacks.empty();
}

void ClockEvent::Raise() const {
    // The callbacks run from a copy with the lock released, because one that calls Add or Remove
    // would otherwise lock the same non-recursive mutex again. A callback removed during the pass
    // may therefore still run once more, and one added waits for the next Raise.
    std::vector<std::pair<int, std::function<void()>>> copy;
    {
        std::lock_guard lock(m_mutex);
        copy = m_callbacks;
    }
    for (const auto& [handle, callback] : copy)
        if (callback) callback();
}

// The event is built on first use, so code that subscribes during start-up does not depend on the
// order of static initialisation.
ClockEvent& DateTimeHelper::OneSecondEvent() {
    static ClockEvent e;
    return e;
}
ClockEvent& DateTimeHelper::OneMinuteEvent() {
    static ClockEvent e;
    return e;
}
ClockEvent& DateTimeHelper::OnLoginOutEvent() {
    static ClockEvent e;
    return e;
}

// ---- Login and ticks --------------------------------------------------------------------------------

void DateTimeHelper::Login() {
    const int64_t now = NowSeconds();
    const std::optional<int64_t> storedLogout = Store().GetInt(KEY_LOING_OUT_TIME);
    // Without a stored log-out, as on a first run, this equals now, so the test below fails and
    // nothing is reset.
    const int64_t lastLogout = storedLogout.value_or(now);
    // A log-out stamped later than now (the clock moved back) never resets.
    if (lastLogout < now && LocalDayOf(lastLogout) != LocalDayOf(now)) {
        Log::Info("online clock: the last log-out was on an earlier day; the day's state starts over");
        ClearData();
    }
    Store().SetInt(KEY_LOGIN_TIME, now);
    ArmMidnight();
    s_offlineSecond = storedLogout ? now - *storedLogout : 0;
    // Cancelling first keeps a repeated Login from leaving two sets of ticks, which would count
    // online time twice.
    s_second.Cancel();
    s_minute.Cancel();
    s_second = Timer::RepeatGlobal(1.f, [] { OneSecondCall(); }, {.realTime = true});
    s_minute = Timer::RepeatGlobal(60.f, [] { OneMinuteCall(); }, {.realTime = true});
    Store().Flush();
}

void DateTimeHelper::ArmMidnight() {
    const int64_t now = NowSeconds();
    // The day and the delay come from the same reading of the clock, so they cannot fall on
    // different sides of midnight.
    s_armedDay = LocalDayOf(now);
    const int64_t seconds = Clock::Instance().SecondsToNextLocalMidnight(now);
    s_midnight.Cancel();
    // The cast loses nothing: even a 25-hour day is 90,000 seconds, far below the 16,777,216 up to
    // which a float holds every whole number.
    s_midnight = Timer::OnceGlobal(static_cast<float>(seconds), [] { OnNextDayCome(); }, {.realTime = true});
}

void DateTimeHelper::OnNextDayCome() {
    if (LocalDayOf(NowSeconds()) != s_armedDay) {
        Log::Info("online clock: a new day; the day's state starts over");
        // The reset comes before the event, so listeners already find the new day's state.
        ClearData();
        EventManager::Instance().NotifyEvent(Constant::Event::NextDayCome, {});
    }
    // Arming again is needed on both paths: the timer fires once, and without a new s_armedDay the
    // second tick would find the same new day again and repeat the reset.
    ArmMidnight();
}

void DateTimeHelper::LoginOut() {
    Store().SetInt(KEY_LOING_OUT_TIME, NowSeconds());
    // The log-out time is already stored when the callbacks run, and the flush after them also
    // covers what they write to the store.
    if (OnLoginOutEvent().HasCallbacks()) OnLoginOutEvent().Raise();
    Store().Flush();
}

void DateTimeHelper::OneSecondCall() {
    // The midnight timer counts real seconds; a device clock set across midnight (by the player,
    // or a script) reaches the new day here, within a second, instead of hours later.
    if (LocalDayOf(NowSeconds()) > s_armedDay) OnNextDayCome();
    // Counted after the day check, so the tick that finds a new day starts its count at 1 instead
    // of adding to the old day's total.
    SetOnlineTime(OnlineTime() + 1);
    if (OneSecondEvent().HasCallbacks()) OneSecondEvent().Raise();
}

void DateTimeHelper::OneMinuteCall() {
    if (OneMinuteEvent().HasCallbacks()) OneMinuteEvent().Raise();
}

int32_t DateTimeHelper::OnlineTime() { return static_cast<int32_t>(Store().GetInt(KEY_ONLINE_TIME, 0)); }
void DateTimeHelper::SetOnlineTime(int32_t seconds) { Store().SetInt(KEY_ONLINE_TIME, seconds); }

// With 5 stages, level 3 becomes 4, level 5 becomes 6, and level 6 stays 6 because it is already
// past the last. The clamp also pulls in a stored level that is out of range: 9 becomes 6, and -4
// becomes 1.
int DateTimeHelper::NextDailyStage(int level, int stages) {
    if (level <= stages) ++level;
    return std::clamp(level, 1, stages + 1);
}

void DateTimeHelper::ClearData() {
    SetOnlineTime(0);
    // Level and stage count are read before the reset writes the new level, since the next level
    // is derived from the old one.
    const StageMode highScore = HighScoreMode();
    ResetHighScore(NextDailyStage(highScore.level, highScore.stages));
    const StageMode rush = RushMode();
    ResetRush(NextDailyStage(rush.level, rush.stages));
    ClearUserLayerDailyPacks();
    NewDayForTasks();
    ClearNewbiePopups();
    ClearCommonDaily();
    ClearActivityDaily();
    CheckRetainedOrders();
}

// Only the timers end here; the stored times and the online count stay, and a later Login starts
// the ticks again.
void DateTimeHelper::Stop() {
    s_midnight.Cancel();
    s_second.Cancel();
    s_minute.Cancel();
}

} // namespace brindle
