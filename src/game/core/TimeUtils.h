// Time helpers every feature uses: Unix timestamps, local calendar date-times, same-day and
// next-midnight questions, and countdown texts. Three clocks stand behind them: the device clock
// in UTC, the device's local calendar (the clock's time zone), and the game clock
// (GameManager::GetTimeStampOfSeconds: server-aligned when synced).
//
// A local date-time carries its UTC offset, so converting it to Unix seconds and back is exact in
// every zone, and elapsed time across a daylight-saving change is true elapsed time. Days move by
// the calendar: "the next midnight" of a 25-hour day is 25 hours away.
#pragma once

#include "engine/time/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brindle {

enum class TimeFormatType : int32_t {
    DD_HH_MM_SS = 0,
    HH_MM_SS = 1,
    MM_SS = 2,
    HH_MM = 3,
    DD_HH = 4,
    MM = 5,
    HH = 6,
    SS = 7,
};

class TimeUtils {
public:
    // ---- Timestamps and conversions -------------------------------------------------------
    // Device UTC time: whole seconds when bflag, else milliseconds (ties to even).
    static int64_t GetTimeStamp(bool bflag);
    static int32_t GetTimeStampOfSeconds();
    // Seconds from 1970-01-01 00:00 to the date-time's fields as they stand (no zone).
    static int32_t GetTimeStampOfSeconds(const LocalDateTime& dateTime);
    static double GetTimeStamp_Double();
    // The local now as ticks of 100 ns since 0001-01-01.
    static int64_t SystemTimeTicks();
    static int64_t NowTimeStamp();
    static int64_t ConvertDateTimeLong(const LocalDateTime& time);
    static LocalDateTime GetDateTime(int64_t totalSeconds);
    static LocalDateTime GetDateTimeWithTS(int64_t ts);   // milliseconds
    static std::string GetFormatDateTime(int64_t totalSeconds);
    static std::string GetFormatDateTime(const LocalDateTime& dateTime);   // "2024.03.05"

    // ---- Days and dates -------------------------------------------------------------------
    static LocalDateTime GetToday();
    static bool IsToday(const LocalDateTime& dateTime);
    static bool IsSameDay(const LocalDateTime& dateTime) { return IsToday(dateTime); }
    static bool IsSameDay(const LocalDateTime& date1, const LocalDateTime& date2);
    static bool IsSameDayUseServerTime(const LocalDateTime& dateTime, bool IsNextNDay = false);
    static bool IsNextNDay(int32_t timestamp);
    static bool IslessDayUseServerTime(const LocalDateTime& dateTime, int d);
    static bool IsOver7Days(const LocalDateTime& start, const LocalDateTime& end);
    // The coming local midnight.
    static LocalDateTime GetNextDay();
    // Midnight of the date of `now`, `day` calendar days on.
    static LocalDateTime GetNextDay(const LocalDateTime& now, int day);
    static LocalDateTime GetNextDayDateTime(int64_t totalSeconds, int x);
    // The first point of a `minutes` grid laid from today's local midnight not before now.
    static LocalDateTime GetNextTargetDateTime(int minutes);
    static LocalDateTime GetStartOfMondy();
    static int GetSubtractDay(int32_t time);
    static int DateDiff(int64_t startTS, int64_t endTS);
    static bool IsNewDay();

    // ---- Durations as text -----------------------------------------------------------------
    static std::string TimeFormat(int32_t totalSeconds, TimeFormatType formatType, std::string_view placeholder, bool fillzero,
                                  bool rounding);
    static std::string TimeFormatHHMMSS(int32_t totalSeconds, std::string_view placeholder, bool fillzero);
    static std::string TimeFormatMMss(int32_t totalSeconds);
    static std::string TimeFormatMerge(int32_t totalSeconds);
    static std::string TimeFormatSpecialBox(int32_t totalSeconds);

    // ---- Calendar arithmetic shared by the clocks -------------------------------------------
    // Days since 1970-01-01 of a calendar date, and back.
    static int64_t DaysFromCivil(int year, int month, int day);
    // The date-time whose local wall reading is the given fields, resolved through the zone.
    static LocalDateTime FromLocalFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static LocalDateTime Midnight(const LocalDateTime& dateTime);
};

} // namespace brindle
