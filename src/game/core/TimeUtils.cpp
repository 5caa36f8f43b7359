/*
 * Converts between UTC instants, local wall-clock fields and display texts, and answers questions
 * about calendar days. A LocalDateTime carries wall fields with their UTC offset;
 * ConvertDateTimeLong takes the offset away to get UTC seconds, and LocalAt goes the other way.
 * Calendar arithmetic runs on the day numbers of DaysFromCivil, so month and year ends need no
 * special case. Two time sources are in play: today and midnight come from Clock, while the
 * server-time tests and IsNextNDay ask GameManager. The duration texts all go through TimeFormat.
 */
#include "game/core/TimeUtils.h"

#include "game/core/GameManager.h"

#include "engine/core/Format.h"
#include "engine/core/Rounding.h"
#include "engine/io/KeyValueStore.h"

#include <charconv>
#include <cstdio>

namespace brindle {

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;   // 100 ns ticks from 0001-01-01 to 1970-01-01

// Milliseconds of the wall reading, as if the fields were UTC.
int64_t WallMilliseconds(const LocalDateTime& t) {
    const int64_t days = TimeUtils::DaysFromCivil(t.year, t.month, t.day);
    return ((days * 24 + t.hour) * 60 + t.minute) * 60000LL + t.second * 1000LL + t.millisecond;
}

int64_t UtcSecondsOf(const LocalDateTime& t) { return TimeUtils::ConvertDateTimeLong(t); }

LocalDateTime LocalAt(int64_t utcSeconds) { return Clock::Instance().ToLocal(utcSeconds * 1000); }

int64_t GameClockSeconds() { return GameManager::Instance().GetTimeStampOfSeconds(); }

} // namespace

int64_t TimeUtils::DaysFromCivil(int year, int month, int day) {
    // Proleptic Gregorian calendar, valid for every year the game meets.
    const int y = year - (month <= 2 ? 1 : 0);
    // Blocks of 400 years, rounded down; the 399 does that for negative years, where C++ division
    // would round toward zero.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Months count from March as 0, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    const int mp = (month + 9) % 12;
    // The fraction gives the days before each month: 0, 31, 61 and 92 for March to June.
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and the last constant makes 1970-01-01 day 0.
    return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

LocalDateTime TimeUtils::FromLocalFields(int year, int month, int day, int hour, int minute, int second) {
    const Clock& clock = Clock::Instance();
    const int64_t wall = ((DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
    // The instant whose wall reading this is: the offset may differ between the guess and the answer.
    int64_t guess = wall - clock.LocalOffsetSeconds(wall);
    // Where the offset goes from +1 to +2 hours at 01:00 UTC, wall 01:30 first gets +2 and lands
    // on 23:30 the day before; the offset there is +1, which gives the right 00:30 UTC.
    guess = wall - clock.LocalOffsetSeconds(guess);
    // Reading the instant back supplies the offset that ConvertDateTimeLong later needs.
    return LocalAt(guess);
}

LocalDateTime TimeUtils::Midnight(const LocalDateTime& t) { return FromLocalFields(t.year, t.month, t.day); }

// ---- Timestamps ---------------------------------------------------------------------------------

int64_t TimeUtils::GetTimeStamp(bool bflag) {
    const int64_t ms = Clock::Instance().UtcMilliseconds();
    // Seconds are rounded here, so 1700 ms gives 2, while NowTimeStamp truncates and gives 1.
    return bflag ? RoundHalfEven(static_cast<double>(ms) / 1000.0) : ms;
}

int32_t TimeUtils::GetTimeStampOfSeconds() { return static_cast<int32_t>(GetTimeStamp(true)); }

int32_t TimeUtils::GetTimeStampOfSeconds(const LocalDateTime& dateTime) {
    // Counts the wall fields without removing the offset: at +2 hours the result is 7200 above the
    // UTC seconds.
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(WallMilliseconds(dateTime)) / 1000.0));
}

double TimeUtils::GetTimeStamp_Double() { return static_cast<double>(Clock::Instance().UtcMilliseconds()) / 1000.0; }

int64_t TimeUtils::SystemTimeTicks() {
    // Ticks of local wall time, not of UTC; a millisecond has 10000.
    return kTicksAtUnixEpoch + WallMilliseconds(Clock::Instance().LocalNow()) * 10000;
}

int64_t TimeUtils::NowTimeStamp() { return ConvertDateTimeLong(Clock::Instance().LocalNow()); }

int64_t TimeUtils::ConvertDateTimeLong(const LocalDateTime& time) {
    // C++ division truncates toward zero, as the rule asks.
    return (WallMilliseconds(time) - time.utcOffsetSeconds * 1000LL) / 1000;
}

LocalDateTime TimeUtils::GetDateTime(int64_t totalSeconds) { return LocalAt(totalSeconds); }

LocalDateTime TimeUtils::GetDateTimeWithTS(int64_t ts) { return Clock::Instance().ToLocal(ts); }

std::string TimeUtils::GetFormatDateTime(int64_t totalSeconds) { return GetFormatDateTime(GetDateTime(totalSeconds)); }

std::string TimeUtils::GetFormatDateTime(const LocalDateTime& t) { return Format("{0:D4}.{1:D2}.{2:D2}", t.year, t.month, t.day); }

// ---- Days ---------------------------------------------------------------------------------------

LocalDateTime TimeUtils::GetToday() { return Midnight(Clock::Instance().LocalNow()); }

bool TimeUtils::IsToday(const LocalDateTime& dateTime) { return IsSameDay(dateTime, Clock::Instance().LocalNow()); }

bool TimeUtils::IsSameDay(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool TimeUtils::IsSameDayUseServerTime(const LocalDateTime& dateTime, bool) {
    return IsSameDay(dateTime, GetDateTime(GameClockSeconds()));
}

// True for any local day other than the game clock's, earlier or later, not just for the following
// one.
bool TimeUtils::IsNextNDay(int32_t timestamp) { return !IsSameDay(GetDateTime(timestamp), GetDateTime(GameClockSeconds())); }

bool TimeUtils::IslessDayUseServerTime(const LocalDateTime& dateTime, int d) {
    // Counts days of 86400 seconds from the exact time, not from midnight, and turns false at the
    // very second the span ends.
    return UtcSecondsOf(dateTime) + static_cast<int64_t>(d) * kDay > GameClockSeconds();
}

bool TimeUtils::IsOver7Days(const LocalDateTime& start, const LocalDateTime& end) {
    // Exactly seven days is not yet over.
    return UtcSecondsOf(end) > UtcSecondsOf(start) + 7 * kDay;
}

LocalDateTime TimeUtils::GetNextDay() { return GetNextDay(Clock::Instance().LocalNow(), 1); }

LocalDateTime TimeUtils::GetNextDay(const LocalDateTime& now, int day) {
    // By the calendar, so a 23- or 25-hour day still ends at midnight.
    const int64_t days = DaysFromCivil(now.year, now.month, now.day) + day;
    // Serves only to turn the day number back into year, month and day; FromLocalFields then finds
    // that date's local midnight. The day count may be negative, as GetStartOfMondy uses it.
    const LocalDateTime utc = Clock::ToUtc(days * kDay * 1000);
    return FromLocalFields(utc.year, utc.month, utc.day);
}

LocalDateTime TimeUtils::GetNextDayDateTime(int64_t totalSeconds, int x) { return GetNextDay(GetDateTime(totalSeconds), x); }

LocalDateTime TimeUtils::GetNextTargetDateTime(int minutes) {
    const int64_t now = NowTimeStamp();
    int64_t candidate = UtcSecondsOf(GetToday());
    const int64_t step = static_cast<int64_t>(minutes < 1 ? 1 : minutes) * 60;
    // Rounds the time since local midnight up to a whole step. At 10:07 with 15 minutes, 36420
    // seconds become 41 steps of 900, or 10:15; at exactly 10:15 the result is 10:15 itself.
    if (now > candidate) candidate += (now - candidate + step - 1) / step * step;
    return LocalAt(candidate);
}

LocalDateTime TimeUtils::GetStartOfMondy() {
    const LocalDateTime today = Clock::Instance().LocalNow();
    // Day 0 is Sunday, which closes the week and goes back 6 days; Wednesday, day 3, goes back 2.
    const int back = today.dayOfWeek == 0 ? 6 : today.dayOfWeek - 1;
    return GetNextDay(today, -back);
}

int TimeUtils::GetSubtractDay(int32_t time) {
    const LocalDateTime then = GetDateTime(time), today = Clock::Instance().LocalNow();
    // Counts midnights passed, not spans of 24 hours: from 23:59 yesterday to 00:01 today is 1. A
    // later day gives a negative number.
    return static_cast<int>(DaysFromCivil(today.year, today.month, today.day) - DaysFromCivil(then.year, then.month, then.day));
}

int TimeUtils::DateDiff(int64_t startTS, int64_t endTS) {
    const LocalDateTime a = GetDateTime(startTS), b = GetDateTime(endTS);
    return static_cast<int>(DaysFromCivil(b.year, b.month, b.day) - DaysFromCivil(a.year, a.month, a.day));
}

bool TimeUtils::IsNewDay() {
    // "yyyy-MM-dd HH:mm:ss" in local time; a missing or unreadable text is the earliest date-time.
    const std::string text = KeyValueStore::Instance().GetText("Login_Time", "");
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The three date fields are enough; a missing time reads as midnight.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3) return true;
    // Nothing is written here, so the answer stays true until Login_Time is updated elsewhere.
    return UtcSecondsOf(FromLocalFields(y, mo, d, h, mi, s)) < UtcSecondsOf(GetToday());
}

// ---- Durations ------------------------------------------------------------------------------------

std::string TimeUtils::TimeFormat(int32_t totalSeconds, TimeFormatType formatType, std::string_view placeholder, bool fillzero,
                                  bool rounding) {
    int32_t s = totalSeconds;
    if (rounding) {
        // Under an hour shows as one hour; N whole days show as N - 1 days and 23 hours.
        if (s >= 1 && s <= 3599) s = 3600;
        else if (s % 86400 == 0) s -= 1;
    }
    // Must follow the rounding step, where 0 counts as a multiple of 86400 and becomes -1.
    // Negative durations show as 0 as well.
    if (s < 0) s = 0;

    // For 93784 seconds: 1 day, 2 hours, 3 minutes, 4 seconds, with totalHours 26 and totalMinutes
    // 1563. Formats without a days field use the totals, so no time is lost from the text.
    const int32_t days = s / 86400;
    const int32_t totalHours = s / 3600;
    const int32_t hours = totalHours - 24 * days;
    const int32_t rest = s - days * 86400 - hours * 3600;
    const int32_t minutes = rest / 60;
    const int32_t seconds = rest % 60;
    const int32_t totalMinutes = totalHours * 60 + minutes;
    const auto field = [fillzero](int32_t v) { return fillzero && v <= 9 ? "0" + std::to_string(v) : std::to_string(v); };

    switch (formatType) {
    case TimeFormatType::DD_HH_MM_SS: return Format(placeholder, field(days), field(hours), field(minutes), field(seconds));
    case TimeFormatType::HH_MM_SS: return Format(placeholder, field(totalHours), field(minutes), field(seconds));
    case TimeFormatType::MM_SS: return Format(placeholder, field(totalMinutes), field(seconds));
    case TimeFormatType::HH_MM: return Format(placeholder, field(totalHours), field(minutes));
    case TimeFormatType::DD_HH: return Format(placeholder, field(days), field(hours));
    case TimeFormatType::MM: return Format(placeholder, field(totalMinutes));
    // The hour goes up from 31 full minutes on: 5459 seconds leave a rest of 1859 and show 1, 5460
    // show 2. The fillzero flag has no effect here.
    case TimeFormatType::HH: return Format(placeholder, totalHours + (rest > 1859 ? 1 : 0));   // a number: "{0:D2}" applies
    case TimeFormatType::SS: return Format(placeholder, field(s));
    }
    return "format error";
}

std::string TimeUtils::TimeFormatHHMMSS(int32_t totalSeconds, std::string_view placeholder, bool fillzero) {
    return TimeFormat(totalSeconds, TimeFormatType::HH_MM_SS, placeholder, fillzero, false);
}

std::string TimeUtils::TimeFormatMMss(int32_t totalSeconds) { return TimeFormat(totalSeconds, TimeFormatType::MM_SS, "{0}:{1}", true, false); }

std::string TimeUtils::TimeFormatMerge(int32_t totalSeconds) {
    // Exactly one hour still reads "60m 00s"; 3601 seconds read "01h 00m".
    if (totalSeconds > 3600) return TimeFormat(totalSeconds, TimeFormatType::HH_MM, "{0}h {1}m", true, false);
    return TimeFormat(totalSeconds, TimeFormatType::MM_SS, "{0}m {1}s", true, false);
}

std::string TimeUtils::TimeFormatSpecialBox(int32_t totalSeconds) {
    // A full minute still shows as "60s". From 61 on, minutes are cut, not rounded: 119 shows
    // "1m".
    if (totalSeconds < 61) return TimeFormat(totalSeconds, TimeFormatType::SS, "{0}s", false, false);
    return TimeFormat(totalSeconds, TimeFormatType::MM, "{0}m", false, false);
}

} // namespace brindle
