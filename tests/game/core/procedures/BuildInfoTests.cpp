// The build facts: a good file fills every member by its JSON key; a missing or unreadable one
// leaves the defaults whole, so every reader still finds a record.
#include "game/core/boot/BuildInfo.h"

#include <gtest/gtest.h>

using namespace brindle;

TEST(BootBuildInfo, AGoodFileFillsEveryMemberAndABadOneKeepsTheDefaults) {
    BuildInfo info;
    ASSERT_TRUE(BuildInfo::Parse(R"({"Official": true, "BuildCode": 42, "BuildInChapters": 7, "TriggerUpdateChapterId": 5,
                                     "BuildInTaskId": 60601, "TriggerTaskId": 3, "TriggerTaskId2": 4})",
                                 info));
    EXPECT_TRUE(info.Official);
    EXPECT_EQ(info.BuildCode, 42);
    EXPECT_EQ(info.BuildInChapters, 7);
    EXPECT_EQ(info.TriggerUpdateChapterId, 5);
    EXPECT_EQ(info.BuildInTaskId, 60601);
    EXPECT_EQ(info.TriggerTaskId, 3);
    EXPECT_EQ(info.TriggerTaskId2, 4);

    for (const char* bad : {"", "not json", "{\"BuildCode\": \"many\"}", "[1, 2]"}) {
        BuildInfo defaults;
        EXPECT_FALSE(BuildInfo::Parse(bad, defaults)) << bad;
        EXPECT_FALSE(defaults.Official) << bad;
        EXPECT_EQ(defaults.BuildInChapters, 6) << bad;
        EXPECT_EQ(defaults.TriggerTaskId, -1) << bad;
    }
}
