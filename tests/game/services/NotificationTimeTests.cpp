/*
 * Checks the time arithmetic, storage keys and text parsing behind local notifications. Inputs are
 * fixed values, so neither the clock nor the notification service takes part.
 */
#include "game/services/notifications/NotificationBaseClass.h"
#include "game/services/notifications/Notification31Manager.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// The date is the same for every call, so a shift into another day would show up in the day check.
LocalDateTime TimeOfDay(int hour, int minute, int second) {
    LocalDateTime time;
    time.year = 2026, time.month = 1, time.day = 5, time.hour = hour, time.minute = minute, time.second = second;
    return time;
}

TEST(NotificationTime, AdjustToEnableTimeMovesOnlyTheTwoLateHalfHours) {
    struct Case {
        int h, m, s, wantH, wantM, wantS;
    };
    // Times strictly between 9:30:00 and 10:30:00 move to 10:30:00, and those between 21:30:00 and
    // 22:30:00 to 22:30:00. Both ends stay as they are.
    const Case kCases[] = {
        {9, 30, 0, 9, 30, 0},    {9, 30, 1, 10, 30, 0},   {10, 29, 59, 10, 30, 0}, {10, 30, 0, 10, 30, 0},
        {21, 30, 0, 21, 30, 0},  {21, 30, 1, 22, 30, 0},  {22, 29, 59, 22, 30, 0}, {22, 30, 0, 22, 30, 0},
        {0, 0, 0, 0, 0, 0},      {15, 45, 10, 15, 45, 10},
    };
    for (const Case& c : kCases) {
        const LocalDateTime adjusted = NotificationBaseClass::AdjustToEnableTime(TimeOfDay(c.h, c.m, c.s));
        // Packs a time into one number, 10:30:00 as 103000, so one comparison covers all three
        // parts.
        EXPECT_EQ(adjusted.hour * 10000 + adjusted.minute * 100 + adjusted.second, c.wantH * 10000 + c.wantM * 100 + c.wantS)
            << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(adjusted.day, 5) << "the same day";
    }
}

TEST(NotificationTime, CompareTimeAndTheKeysAndIds) {
    EXPECT_EQ(NotificationBaseClass::CompareTime(9, 30, 0, 9, 30, 0), 0);
    EXPECT_EQ(NotificationBaseClass::CompareTime(9, 30, 1, 9, 30, 0), 1);
    EXPECT_EQ(NotificationBaseClass::CompareTime(9, 29, 59, 9, 30, 0), -1);
    // The hour decides before the minute: 10:00:00 is later although 0 is less than 59.
    EXPECT_EQ(NotificationBaseClass::CompareTime(10, 0, 0, 9, 59, 59), 1);

    Notification31Manager manager;
    EXPECT_EQ(manager.GetNotificationID(7), "app_local_noti7");
    // Stored formats: the index key keeps its braces with the id behind them.
    EXPECT_EQ(NotificationBaseClass::IndexKey(7), "LOCAL_NOTI_{0}_INDEX7");
    // Here the id takes the place inside the name, unlike in the index key above.
    EXPECT_EQ(NotificationBaseClass::TimesKey(7), "LOCAL_NOTI_7_TIMES");
    EXPECT_EQ(NotificationBaseClass::DateKey(12), "LOCAL_NOTI_12_DATE");
}

TEST(NotificationTime, TheCountsDayIsOneFixedFormAndTheIntentDataANumber) {
    const auto day = NotificationBaseClass::ParseDay("2026-01-05T09:00:00");
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(NotificationBaseClass::FormatDay(*day), "2026-01-05T09:00:00");
    // The whole text must fit the form: a missing time, a month 13 or one extra character gives no
    // value.
    for (const char* bad : {"", "05/01/2026 09:00:00", "2026-01-05", "2026-13-05T09:00:00", "2026-01-05T09:00:00x"})
        EXPECT_FALSE(NotificationBaseClass::ParseDay(bad).has_value()) << bad;

    // Text that is not a number from end to end reads as 0, so "3x" is 0 and not 3; a negative
    // number passes.
    const std::pair<const char*, int> kData[] = {{"3", 3}, {"93", 93}, {"", 0}, {"x", 0}, {"3x", 0}, {"-2", -2}};
    for (auto [data, want] : kData) EXPECT_EQ(NotificationBaseClass::ReadIntentData(data), want) << data;
}

} // namespace
} // namespace brindle
