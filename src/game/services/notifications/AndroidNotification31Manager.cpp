/*
 * Builds two sets of local notifications from the loaded tables: calendar texts picked by the day
 * of the month and sent by a routine, and event reminders picked by condition and sent in one go
 * under their NotificationId. That id ties the parts together, since it is also the intent data: a
 * received reminder leads back through it to the counters in the settings, which choose the next
 * variant and hold the daily limit. Init has to run first, because it loads the rows and sets the
 * flag without which focus and pause changes are ignored.
 */
#include "game/services/notifications/AndroidNotification31Manager.h"

#include "game/services/notifications/Notification31Manager.h"

#include "game/competitions/discover/DiscoverUtils.h"
#include "game/core/TimeUtils.h"
#include "game/core/boot/GameEntry.h"
#include "game/merge/EnergyManager.h"
#include "game/services/GLog.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRNotification.h"
#include "game/tables/rows/DRNotification31.h"

#include "device/notifications/NotificationService.h"

#include <algorithm>

namespace brindle {

namespace {

constexpr std::string_view kConditionShopaholic = "shopaholic";
constexpr std::string_view kConditionRush = "rush";
constexpr std::string_view kConditionFullEnergy = "reach_full_live";
constexpr std::string_view kConditionDailyRewards = "daily_rewards";
constexpr int kScheduleDaily = 1;
constexpr int kScheduleDelay = 2;
constexpr int64_t kSecondsPerMinute = 60;

NotificationChannel Channel() {
    NotificationChannel channel;
    channel.id = std::string(AndroidNotification31Manager::androidChannel);
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = NotificationChannel::Importance::Default;
    channel.showBadge = true;
    channel.lights = true;
    channel.vibration = true;
    channel.bypassDoNotDisturb = false;
    channel.privateOnLockScreen = true;
    return channel;
}

// Unix seconds of a local wall time on the date `days` on from today.
int64_t LocalTimeOnDay(int days, int hour, int minute) {
    // The time is built from date fields, not by adding 86400 seconds a day, so the wall-clock
    // hour holds across a daylight-saving change.
    const LocalDateTime date = TimeUtils::GetNextDay(Clock::Instance().LocalNow(), days);
    return TimeUtils::ConvertDateTimeLong(TimeUtils::FromLocalFields(date.year, date.month, date.day, hour, minute, 0));
}

// A missing table or row counts as locked, so its reminder is not sent.
bool ActivityUnlocked(int activityId) {
    const auto* table = DataTables::Main().GetDataTable<DRActivityInfo>();
    const auto row = table ? table->GetDataRow(activityId) : nullptr;
    return row && DiscoverUtils::IsActivityUnlcok(row.get());
}

} // namespace

void AndroidNotification31Manager::Init() {
    // Loads the rows that Reschedule reads; it also calls PushLog, which lands in this class's
    // override, so a launch from a notification is logged before the schedule is replaced.
    NotificationBaseClass::Init();
    m_initialized = true;
    Reschedule();
    NotificationService::Instance().SetReceivedListener(
        [](const ReceivedNotification& notification) {
            // The listener captures nothing and looks the manager up on each call, so a
            // notification that arrives without an instance is dropped.
            if (Notification31Manager::HasInstance()) Notification31Manager::Instance().OnReceived(notification);
        });
}

// Logs only when the app was opened from a notification; intent data that is not a number is
// logged as id 0.
void AndroidNotification31Manager::PushLog() {
    const auto opened = NotificationService::Instance().TakeOpenedFrom();
    if (!opened) return;
    GLog::notification_open(opened->title, ReadIntentData(opened->intentData));
}

void AndroidNotification31Manager::OnFocus(bool focused) {
    if (!focused || !m_initialized) return;
    Reschedule();
    PushLog();
}

void AndroidNotification31Manager::OnPause(bool paused) {
    if (!m_initialized) return;
    if (paused) {
        SendEventReminders();
        return;
    }
    WithdrawEventReminders();
    // A return from a tapped reminder is a launch from it, with or without a focus change.
    PushLog();
}

void AndroidNotification31Manager::Reschedule() {
    auto& service = NotificationService::Instance();
    // This clears the event reminders along with the daily texts; only the daily texts are sent
    // again from here, the event reminders at the next pause.
    service.CancelAll();
    service.RegisterChannel(Channel());
    // Two gains close together leave one month, not two.
    StopAllRoutines();
    StartRoutine(MonthlySchedule());
}

Routine AndroidNotification31Manager::MonthlySchedule() {
    for (int day = 0; day < kDaysAhead; ++day) {
        const LocalDateTime date = TimeUtils::GetNextDay(Clock::Instance().LocalNow(), day);
        // Rows are laid out by day of the month, kRowsPerDay for each: the 5th gives 3 * 5 - 3 =
        // 12, so rows 12 to 14. When the days ahead cross into a new month, the index starts again
        // at 0.
        const size_t first = static_cast<size_t>(kRowsPerDay * date.day - kRowsPerDay);
        // A table without a full set of rows for this date ends the whole schedule, not just this
        // day.
        if (first + kRowsPerDay > notificationsMonthly.size()) co_return;
        for (int slot = 0; slot < kRowsPerDay; ++slot) {
            const auto row = notificationsMonthly[first + static_cast<size_t>(slot)];
            const int64_t fireAt = LocalTimeOnDay(day, kDailyHours[slot], kDailyMinute);
            // Slots already past are skipped without using up a frame: at 17:00 today's 11:46 and
            // 16:46 texts are left out and the 21:46 one is the first sent.
            if (fireAt * 1000 <= Clock::Instance().UtcMilliseconds()) continue;
            LocalNotification notification;
            notification.title = ResolveText(row->Title());
            notification.text = ResolveText(row->Description());
            notification.fireUtcMs = fireAt * 1000;
            notification.intentData = std::to_string(row->Id());
            NotificationService::Instance().Send(notification, std::string(androidChannel));
            co_await EndOfFrame();
        }
    }
}

// Rows that share a NotificationId are variants of one reminder. A group is created with its first
// row in it, so front() is valid on every group returned here.
std::vector<std::vector<std::shared_ptr<const DRNotification>>> AndroidNotification31Manager::Groups() const {
    std::vector<std::vector<std::shared_ptr<const DRNotification>>> groups;
    for (const auto& row : notificationsOnce) {
        auto same = [&](const auto& group) { return group.front()->NotificationId() == row->NotificationId(); };
        if (auto it = std::find_if(groups.begin(), groups.end(), same); it != groups.end()) it->push_back(row);
        else groups.push_back({row});
    }
    return groups;
}

// The group must not be empty, since its size is the divisor below.
const DRNotification& AndroidNotification31Manager::Variant(const std::vector<std::shared_ptr<const DRNotification>>& group) {
    const int size = static_cast<int>(group.size());
    const int index = GameEntry::Setting().GetInt(IndexKey(group.front()->NotificationId()));
    // The second modulo brings a negative counter back into range: with 3 variants, 4 gives 1 and
    // -1 gives (-1 + 3) % 3 = 2.
    return *group[static_cast<size_t>(((index % size) + size) % size)];
}

// Sends at most one variant of each group; a row with another schedule type or an unknown
// condition is passed over.
void AndroidNotification31Manager::SendEventReminders() {
    for (const auto& group : Groups()) {
        const DRNotification& row = Variant(group);
        if (row.ScheduleType() == kScheduleDaily) {
            int activity = 0;
            if (row.Condition() == kConditionShopaholic) activity = kActivityShopaholic;
            else if (row.Condition() == kConditionRush) activity = kActivityRush;
            // PassesDailyLimit may write the settings, so in both branches it is asked after the
            // condition is known to match.
            if (activity && PassesDailyLimit(row) && ActivityUnlocked(activity)) SendDaily(row);
        } else if (row.ScheduleType() == kScheduleDelay) {
            // Stays -1 for an unknown condition, which the check below turns away; 0 is a valid
            // delay.
            int64_t delay = -1;
            // ConditionValue is in minutes here and acts as a floor for full energy: with 30, a
            // refill due in 600 seconds is announced after 1800, one due in 7200 after 7200.
            const int64_t minimum = row.ConditionValue() * kSecondsPerMinute;
            if (row.Condition() == kConditionFullEnergy)
                delay = std::max<int64_t>(EnergyManager::Instance().GetEnergyRefillRemainTime(), minimum);
            else if (row.Condition() == kConditionDailyRewards)
                delay = minimum;
            if (delay >= 0 && PassesDailyLimit(row)) SendAfterDelay(row, delay);
        }
    }
}

LocalNotification AndroidNotification31Manager::Reminder(const DRNotification& row, int64_t fireUtcSeconds) const {
    LocalNotification notification;
    notification.title = ResolveText(row.Title());
    notification.text = ResolveText(row.Body());
    notification.fireUtcMs = fireUtcSeconds * 1000;
    // OnReceived reads this back to find the counters, so it has to be the NotificationId and not
    // the row's own id.
    notification.intentData = std::to_string(row.NotificationId());
    return notification;
}

void AndroidNotification31Manager::SendDaily(const DRNotification& row) {
    // The whole month goes out now: no frame runs between this pause and the return that
    // withdraws it, so a send spread over frames would leave most of it behind.
    const int hour = row.ConditionValue() / 100;
    // For daily rows ConditionValue is a time of day written as hhmm: 930 gives hour 9 and minute
    // 30.
    const int minute = row.ConditionValue() % 100;
    for (int day = 0; day < kDaysAhead; ++day)
        NotificationService::Instance().SendWithExplicitId(Reminder(row, LocalTimeOnDay(day, hour, minute)),
                                                           std::string(androidChannel), row.NotificationId());
}

void AndroidNotification31Manager::SendAfterDelay(const DRNotification& row, int64_t delaySeconds) {
    const int64_t fireAt = Clock::Instance().UtcSeconds() + delaySeconds;
    NotificationService::Instance().SendWithExplicitId(Reminder(row, fireAt), std::string(androidChannel), row.NotificationId());
}

// Cancels by NotificationId, one id for each group whichever variant was sent, and so leaves the
// daily texts in place, which CancelAll would not.
void AndroidNotification31Manager::WithdrawEventReminders() {
    auto& service = NotificationService::Instance();
    for (const auto& group : Groups()) {
        const int id = group.front()->NotificationId();
        if (service.Status(id) != NotificationStatus::None) service.Cancel(id);
    }
}

void AndroidNotification31Manager::OnReceived(const ReceivedNotification& notification) {
    const int id = ReadIntentData(notification.intentData);
    GLog::notification_rec(notification.title, id);
    auto& settings = GameEntry::Setting();
    // Moves the group on to its next variant. The counter only grows here, and Variant wraps it to
    // the size of the group.
    settings.SetInt(IndexKey(id), settings.GetInt(IndexKey(id)) + 1);
    // One row of the group with a limit is enough for the delivery to be counted, since all
    // variants share the same count.
    const auto it = std::find_if(notificationsOnce.begin(), notificationsOnce.end(), [id](const auto& row) {
        return row->NotificationId() == id && row->LimitPerDay() > 0;
    });
    if (it != notificationsOnce.end()) settings.SetInt(TimesKey(id), settings.GetInt(TimesKey(id)) + 1);
}

} // namespace brindle
