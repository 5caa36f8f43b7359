/*
 * Loads the rows and gives the scheduling class its shared rules. The counters of a reminder live
 * in the settings under keys made from its NotificationId: an index for the next variant, a number
 * of deliveries and the day that number belongs to. PassesDailyLimit checks the last two and
 * resets them on a new day, but raising the number is left to the code that receives a
 * notification.
 */
#include "game/services/notifications/NotificationBaseClass.h"

#include "game/core/boot/GameEntry.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRNotification.h"
#include "game/tables/rows/DRNotification31.h"

#include <charconv>
#include <cstdio>

namespace brindle {

namespace {

// The format must contain "{0}": without it find returns npos and replace throws
// std::out_of_range.
std::string WithId(std::string_view format, int n) {
    std::string key(format);
    const size_t at = key.find("{0}");
    return key.replace(at, 3, std::to_string(n));
}

// Orders times correctly while minutes and seconds stay below 100: 9:30:01 becomes 93001.
int HhMmSs(int hour, int minute, int second) { return hour * 10000 + minute * 100 + second; }

} // namespace

void NotificationBaseClass::Init() {
    auto& tables = DataTables::Main();
    // Both lists are emptied first, so a table that is not there leaves an empty list and not the
    // rows of an earlier Init.
    notificationsMonthly.clear();
    notificationsOnce.clear();
    if (const auto* monthly = tables.GetDataTable<DRNotification31>()) notificationsMonthly = monthly->GetAllDataRows();
    if (const auto* once = tables.GetDataTable<DRNotification>()) notificationsOnce = once->GetAllDataRows();
    PushLog();
}

std::string NotificationBaseClass::GetNotificationID(int id) { return std::string(NotificationId) + std::to_string(id); }

int NotificationBaseClass::CompareTime(int hourA, int minuteA, int secondA, int hourB, int minuteB, int secondB) {
    const int a = HhMmSs(hourA, minuteA, secondA);
    const int b = HhMmSs(hourB, minuteB, secondB);
    return a == b ? 0 : (a > b ? 1 : -1);
}

LocalDateTime NotificationBaseClass::AdjustToEnableTime(const LocalDateTime& time) {
    LocalDateTime adjusted = time;
    // Both ends count as inside: 9:30:00 stays, 9:30:01 and 10:29:59 move to 10:30:00, and
    // 10:30:00 stays.
    auto within = [&](int fromH, int fromM, int fromS, int toH, int toM, int toS) {
        return CompareTime(time.hour, time.minute, time.second, fromH, fromM, fromS) >= 0 &&
               CompareTime(time.hour, time.minute, time.second, toH, toM, toS) <= 0;
    };
    auto moveTo = [&](int hour) {
        adjusted.hour = hour;
        adjusted.minute = 30;
        adjusted.second = 0;
        adjusted.millisecond = 0;
    };
    if (within(9, 30, 1, 10, 29, 59)) moveTo(10);
    else if (within(21, 30, 1, 22, 29, 59)) moveTo(22);
    return adjusted;
}

// The index key for 7 is "LOCAL_NOTI_{0}_INDEX7", the times key "LOCAL_NOTI_7_TIMES". Counts are
// stored under these exact names, so a changed format starts them afresh.
std::string NotificationBaseClass::IndexKey(int n) { return std::string(LOCAL_NOTI_INDEX_FORMAT) + std::to_string(n); }
std::string NotificationBaseClass::TimesKey(int n) { return WithId(LOCAL_NOTI_TIMES_FORMAT, n); }
std::string NotificationBaseClass::DateKey(int n) { return WithId(LOCAL_NOTI_DATE_FORMAT, n); }

std::string NotificationBaseClass::FormatDay(const LocalDateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day, time.hour, time.minute,
                  time.second);
    return text;
}

std::optional<LocalDateTime> NotificationBaseClass::ParseDay(std::string_view text) {
    LocalDateTime day;
    int used = 0;
    const std::string copy(text);
    // %n stores how many characters were read and is not part of the count of 6. Comparing it with
    // the length refuses trailing text; an empty string, as before the first count, fails too.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &day.year, &day.month, &day.day, &day.hour, &day.minute,
                    &day.second, &used) != 6 ||
        used != static_cast<int>(copy.size()))
        return std::nullopt;
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31) return std::nullopt;
    return day;
}

int NotificationBaseClass::ReadIntentData(std::string_view data) {
    int value = 0;
    // The whole text has to be the number: "12" gives 12, while "12a" and an empty text give 0.
    const auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), value);
    return error == std::errc() && end == data.data() + data.size() && !data.empty() ? value : 0;
}

std::string NotificationBaseClass::ResolveText(const std::string& text) {
    // A lone "@" has no key behind it and stands as text.
    if (text.size() > 1 && text.front() == '@') return GameEntry::Localization().GetString(std::string_view(text).substr(1));
    return text;
}

bool NotificationBaseClass::PassesDailyLimit(const DRNotification& row) {
    // Zero or less means no limit, and the settings are left alone.
    if (row.LimitPerDay() <= 0) return true;
    auto& settings = GameEntry::Setting();
    const int n = row.NotificationId();
    const LocalDateTime today = Clock::Instance().LocalNow();
    const auto stored = ParseDay(settings.GetString(DateKey(n)));
    // With a limit of 2, counts 0 and 1 pass and 2 does not. An unreadable stored day is treated
    // like an old one and starts a new count.
    if (stored && stored->year == today.year && stored->month == today.month && stored->day == today.day)
        return settings.GetInt(TimesKey(n)) < row.LimitPerDay();
    settings.SetString(DateKey(n), FormatDay(today));
    settings.SetInt(TimesKey(n), 0);
    return true;
}

} // namespace brindle
