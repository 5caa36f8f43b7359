// The reminders on the phone's local notifications. Every focus gain replaces the whole schedule
// with a month of daily texts, sent one a frame; every trip to the background adds the event
// reminders, all of them before the pause step ends, and every return withdraws them again.
#pragma once

#include "game/services/notifications/NotificationBaseClass.h"

#include "engine/routine/Routine.h"

namespace brindle {

class DRNotification;
struct LocalNotification;
struct ReceivedNotification;

class AndroidNotification31Manager : public NotificationBaseClass {
public:
    static constexpr std::string_view androidChannel = "app_local_push";
    static constexpr int kDaysAhead = 30;
    static constexpr int kRowsPerDay = 3;
    // The morning, afternoon and night reminders of a day.
    static constexpr int kDailyHours[kRowsPerDay] = {11, 16, 21};
    static constexpr int kDailyMinute = 46;
    static constexpr int kActivityShopaholic = 3;
    static constexpr int kActivityRush = 4;

    void Init() override;
    void PushLog() override;

    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

    // The reminders of the "Notification" table, grouped by NotificationId in order of first
    // appearance, and the variant of each group that goes out next.
    std::vector<std::vector<std::shared_ptr<const DRNotification>>> Groups() const;
    static const DRNotification& Variant(const std::vector<std::shared_ptr<const DRNotification>>& group);

    // What the game does at each of the moments above; public for the driver and the tests.
    void Reschedule();
    void SendEventReminders();
    void WithdrawEventReminders();
    void OnReceived(const ReceivedNotification& notification);

private:
    Routine MonthlySchedule();
    void SendDaily(const DRNotification& row);
    void SendAfterDelay(const DRNotification& row, int64_t delaySeconds);
    LocalNotification Reminder(const DRNotification& row, int64_t fireUtcSeconds) const;

    bool m_initialized = false;
};

} // namespace brindle
