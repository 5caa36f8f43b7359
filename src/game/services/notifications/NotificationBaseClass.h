// The reminders the game leaves on the device: a month of daily texts ("Notification31", three a
// day) and the event reminders ("Notification": full energy, daily rewards, the mini-games),
// with the per-reminder counters kept in the local preferences. This base holds the tables, the
// counters and the time helpers; the platform's manager does the scheduling.
#pragma once

#include "game/core/SceneSingleton.h"

#include "engine/time/Clock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRNotification;
class DRNotification31;
class Notification31Manager;

class NotificationBaseClass : public SceneSingleton<Notification31Manager> {
public:
    static constexpr std::string_view NotificationId = "app_local_noti";
    static constexpr std::string_view LOCAL_NOTI_INDEX_FORMAT = "LOCAL_NOTI_{0}_INDEX";
    static constexpr std::string_view LOCAL_NOTI_TIMES_FORMAT = "LOCAL_NOTI_{0}_TIMES";
    static constexpr std::string_view LOCAL_NOTI_DATE_FORMAT = "LOCAL_NOTI_{0}_DATE";

    // Loads the two tables, then reports a launch from a notification.
    virtual void Init();
    virtual void PushLog() {}
    virtual std::string GetNotificationID(int id);

    // Two times of day as hhmmss: 0 when equal, 1 when the first is later, -1 otherwise.
    static int CompareTime(int hourA, int minuteA, int secondA, int hourB, int minuteB, int secondB);
    // Moves a time in the late-morning and late-evening hours to the half hour after them.
    static LocalDateTime AdjustToEnableTime(const LocalDateTime& time);

    // The preference keys of reminder n. The index key keeps its braces, with n behind them.
    static std::string IndexKey(int n);
    static std::string TimesKey(int n);
    static std::string DateKey(int n);
    // The day of a count, in one fixed local form ("2026-01-05T09:00:00"), and back.
    static std::string FormatDay(const LocalDateTime& time);
    static std::optional<LocalDateTime> ParseDay(std::string_view text);
    // Intent data as a number; 0 when it is not one.
    static int ReadIntentData(std::string_view data);
    // A table text: "@KEY" is looked up in the running language, any other text stands.
    static std::string ResolveText(const std::string& text);

    const std::vector<std::shared_ptr<const DRNotification31>>& Monthly() const { return notificationsMonthly; }
    const std::vector<std::shared_ptr<const DRNotification>>& Once() const { return notificationsOnce; }

protected:
    // Whether reminder `row` may go out today; a first look on a new day starts its count.
    static bool PassesDailyLimit(const DRNotification& row);

    std::vector<std::shared_ptr<const DRNotification31>> notificationsMonthly;
    std::vector<std::shared_ptr<const DRNotification>> notificationsOnce;
};

} // namespace brindle
