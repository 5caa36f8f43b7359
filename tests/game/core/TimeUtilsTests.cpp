// Time helpers: duration texts by layout, calendar questions in a zone with daylight-saving
// changes, and conversions that stay exact across them.
#include "game/core/TimeUtils.h"

#include "engine/time/Clock.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// Pins down how durations become text and how instants map to local calendar days. The formatting
// rows need no clock, while the CoreTimeZone tests set the shared Clock to Madrid time, place it
// at chosen local moments and ask TimeUtils about them. Expected values sit on boundaries, such as
// the repeated hour in October, the last second of a day or an exact half second, where a wrong
// rule shows. TearDown resets the Clock so that its zone and time do not leak into other tests.
struct FormatCase {
    int32_t seconds;
    TimeFormatType type;
    const char* placeholder;
    // With fill, numbers are padded to two digits: 9 seconds gives 09 instead of 9.
    bool fill, rounding;
    const char* expected;
};

// With rounding, a started unit counts: 1 second reads as 1h, and 3599 s rounds up to 60 minutes,
// shown as 1h 0m. A whole day stays below the next step, so 86400 s is 0d 23h and only 86401 s is
// 1d 0h. The largest unit shown does not wrap: 3725 s is 62 * 60 + 5, hence 62:05. The HH layout
// rounds up from minute 31, so 1859 s gives 0 and 1860 s gives 1, and it ignores fill. A type
// outside the enum gives an error text.
const FormatCase kFormats[] = {
    {0, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "0d 0h"},
    {1, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "0d 1h"},
    {3599, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "0d 1h"},
    {7199, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "0d 1h"},
    {86399, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "0d 23h"},
    {86400, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "0d 23h"},
    {86401, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "1d 0h"},
    {172800, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "1d 23h"},
    {-5, TimeFormatType::DD_HH, "{0}d {1}h", false, true, "0d 0h"},
    {3599, TimeFormatType::HH_MM, "{0}h {1}m", false, true, "1h 0m"},
    {86400, TimeFormatType::HH_MM, "{0}h {1}m", false, true, "23h 59m"},
    {0, TimeFormatType::MM_SS, "{0}:{1}", true, false, "00:00"},
    {3725, TimeFormatType::MM_SS, "{0}:{1}", true, false, "62:05"},
    {35999, TimeFormatType::HH_MM_SS, "{0}:{1}:{2}", true, false, "09:59:59"},
    {90061, TimeFormatType::HH_MM_SS, "{0}:{1}:{2}", true, false, "25:01:01"},
    {90061, TimeFormatType::DD_HH_MM_SS, "{0} {1} {2} {3}", true, false, "01 01 01 01"},
    {864000, TimeFormatType::DD_HH_MM_SS, "{0} {1} {2} {3}", true, false, "10 00 00 00"},
    {1859, TimeFormatType::HH, "{0}", true, false, "0"},
    {1860, TimeFormatType::HH, "{0}", true, false, "1"},
    {5460, TimeFormatType::HH, "{0:D2}h", true, false, "02h"},   // a number: the slot's format applies
    {9, TimeFormatType::SS, "{0}", true, false, "09"},
    {9, TimeFormatType::SS, "{0}", false, false, "9"},
    {100, static_cast<TimeFormatType>(8), "{0}", false, false, "format error"},
};

TEST(CoreTimeUtils, DurationTextsFollowTheirLayout) {
    for (const FormatCase& c : kFormats)
        EXPECT_EQ(TimeUtils::TimeFormat(c.seconds, c.type, c.placeholder, c.fill, c.rounding), c.expected)
            << c.seconds << " as " << static_cast<int>(c.type);
    // Exactly one hour still uses minutes and seconds; the switch to hours comes one second later.
    // The special box text does the same at 60 and 61 seconds.
    EXPECT_EQ(TimeUtils::TimeFormatMerge(3600), "60m 00s");
    EXPECT_EQ(TimeUtils::TimeFormatMerge(3601), "01h 00m");
    EXPECT_EQ(TimeUtils::TimeFormatSpecialBox(-1), "0s");
    EXPECT_EQ(TimeUtils::TimeFormatSpecialBox(60), "60s");
    EXPECT_EQ(TimeUtils::TimeFormatSpecialBox(61), "1m");
    EXPECT_EQ(TimeUtils::TimeFormatMMss(3725), "62:05");
}

class CoreTimeZone : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Clock::Instance().SetTimeZone("Europe/Madrid")); }
    void TearDown() override { Clock::Instance().ResetForTests(); }
    // Reads the fields in the Clock's current zone, so the zone must be set first; the result is
    // in seconds and the Clock takes milliseconds.
    static void SetLocal(int y, int mo, int d, int h, int mi, int s = 0) {
        Clock::Instance().SetUtcMilliseconds(TimeUtils::ConvertDateTimeLong(TimeUtils::FromLocalFields(y, mo, d, h, mi, s)) * 1000);
    }
};

TEST_F(CoreTimeZone, ConversionsAreExactAcrossDaylightSavingChanges) {
    // 2024-10-27: Madrid goes from +2 to +1 at 03:00, so 02:00-03:00 happens twice.
    const int64_t start = 1729980000;   // 2024-10-27 00:00 local (22:00 UTC the day before)
    EXPECT_EQ(TimeUtils::GetFormatDateTime(start), "2024.10.27");
    // Thirty hours in quarter-hour steps run past the end of the 25-hour day. 1729987200 and
    // 1729990800 both read 02:00 on the wall clock, so the converted value has to keep the two
    // apart for the way back to be exact.
    for (int64_t s = start; s < start + 30 * 3600; s += 900) ASSERT_EQ(TimeUtils::ConvertDateTimeLong(TimeUtils::GetDateTime(s)), s);

    SetLocal(2024, 10, 27, 12, 0);
    EXPECT_EQ(TimeUtils::NowTimeStamp(), TimeUtils::GetTimeStamp(true));   // true Unix time, not shifted by the change
    const LocalDateTime next = TimeUtils::GetNextDay();
    EXPECT_EQ(TimeUtils::GetFormatDateTime(next), "2024.10.28");
    // Adding 24 hours to today's midnight would land on 23:00 of the same date here.
    EXPECT_EQ(next.hour, 0);
    // The day is 25 hours long: its midnight-to-midnight span says so.
    EXPECT_EQ(TimeUtils::ConvertDateTimeLong(next) - TimeUtils::ConvertDateTimeLong(TimeUtils::GetToday()), 25 * 3600);
}

TEST_F(CoreTimeZone, DayQuestionsUseTheLocalCalendar) {
    SetLocal(2024, 3, 10, 10, 0);   // a Sunday
    // The week starts on Monday, so a Sunday belongs to the Monday six days before it, not to the
    // one that follows.
    EXPECT_EQ(TimeUtils::GetFormatDateTime(TimeUtils::GetStartOfMondy()), "2024.03.04");
    SetLocal(2024, 3, 11, 0, 30);   // the Monday itself
    EXPECT_EQ(TimeUtils::GetFormatDateTime(TimeUtils::GetStartOfMondy()), "2024.03.11");

    SetLocal(2024, 3, 5, 10, 0);
    // A time exactly on the 60-minute mark is its own target; one second past it moves on to
    // 11:00.
    EXPECT_EQ(TimeUtils::GetNextTargetDateTime(60).hour, 10);
    SetLocal(2024, 3, 5, 10, 0, 1);
    EXPECT_EQ(TimeUtils::GetNextTargetDateTime(60).hour, 11);

    const int64_t now = TimeUtils::NowTimeStamp();
    // Only about ten hours before now, yet on the previous date: day questions compare calendar
    // dates, not elapsed time, so GetSubtractDay below gives 1.
    const LocalDateTime late = TimeUtils::FromLocalFields(2024, 3, 4, 23, 59, 59);
    EXPECT_FALSE(TimeUtils::IsToday(late));
    EXPECT_TRUE(TimeUtils::IsSameDay(TimeUtils::FromLocalFields(2024, 3, 5, 0, 0, 0)));
    EXPECT_EQ(TimeUtils::GetSubtractDay(static_cast<int32_t>(TimeUtils::ConvertDateTimeLong(late))), 1);
    EXPECT_EQ(TimeUtils::DateDiff(now, now + 3 * 86400), 3);
    EXPECT_EQ(TimeUtils::DateDiff(now, now - 86400), -1);
    const LocalDateTime a = TimeUtils::GetDateTime(now);
    // Exactly seven days is not over the limit; one more second is.
    EXPECT_FALSE(TimeUtils::IsOver7Days(a, TimeUtils::GetDateTime(now + 7 * 86400)));
    EXPECT_TRUE(TimeUtils::IsOver7Days(a, TimeUtils::GetDateTime(now + 7 * 86400 + 1)));
}

TEST_F(CoreTimeZone, TimestampsRoundHalfToEven) {
    Clock::Instance().SetUtcMilliseconds(1'700'000'000'500);
    EXPECT_EQ(TimeUtils::GetTimeStamp(true), 1'700'000'000);   // .5 goes to the even second
    Clock::Instance().SetUtcMilliseconds(1'700'000'001'500);
    EXPECT_EQ(TimeUtils::GetTimeStamp(true), 1'700'000'002);
    // Passing false returns milliseconds, with no rounding.
    EXPECT_EQ(TimeUtils::GetTimeStamp(false), 1'700'000'001'500);
    // The fields are read as UTC: 1709596800 is midnight UTC on 5 March, while midnight in Madrid
    // would be 1709593200.
    EXPECT_EQ(TimeUtils::GetTimeStampOfSeconds(LocalDateTime{2024, 3, 5, 0, 0, 0, 0, 2, 3600}), 1709596800);
}

} // namespace
