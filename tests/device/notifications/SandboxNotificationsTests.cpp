/*
 * Checks how sandbox notifications are scheduled, delivered, tapped and saved. Each test gets its
 * own data folder and the same fixed time, and nothing falls due by itself: a test moves the clock
 * and then calls Tick. What happens to a due notification depends on whether the game is in front
 * at that moment.
 */
#include "device/notifications/SandboxNotifications.h"

#include "../../engine/data/TempFolder.h"
#include "device/drive/DeviceSwitches.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace brindle {
namespace {

constexpr int64_t kNow = 1'767'603'600'000;   // 2026-01-05 09:00 UTC
constexpr int64_t kHour = 3'600'000;

// The text and the data "7" are fixed; the data is read back as intentData after a tap.
LocalNotification At(int64_t fireMs, std::string title) { return {std::move(title), "text", fireMs, "7"}; }

struct SandboxFixture : ::testing::Test {
    test::TempFolder folder;
    SandboxFixture() {
        DataFolder::SetPath(folder.Path());
        Clock::Instance().SetUtcMilliseconds(kNow);
    }
};

TEST_F(SandboxFixture, ExplicitIdsKeepEverySendAndCancelThemTogether) {
    auto& sandbox = SandboxNotifications::Instance();
    const int assigned = sandbox.Send(At(kNow + kHour, "monthly"), "app_local_push");
    EXPECT_GE(assigned, SandboxNotifications::kFirstAssignedId);
    // Three sends at 24, 48 and 72 hours share id 4 and do not replace each other, so with the
    // monthly one the schedule holds four.
    for (int day = 0; day < 3; ++day) sandbox.SendWithExplicitId(At(kNow + (day + 1) * 24 * kHour, "rush"), "app_local_push", 4);
    EXPECT_EQ(sandbox.Scheduled().size(), 4u);
    EXPECT_EQ(sandbox.Status(4), NotificationStatus::Scheduled);

    sandbox.Cancel(4);
    EXPECT_EQ(sandbox.Status(4), NotificationStatus::None) << "one cancel withdraws every send under the id";
    EXPECT_EQ(sandbox.Status(assigned), NotificationStatus::Scheduled);
    sandbox.CancelAll();
    EXPECT_TRUE(sandbox.Scheduled().empty());
}

TEST_F(SandboxFixture, DueInFrontGoesToTheListenerAndDueWhileAwayToTheTray) {
    auto& sandbox = SandboxNotifications::Instance();
    std::vector<std::string> received;
    sandbox.SetReceivedListener([&](const ReceivedNotification& n) { received.push_back(n.title); });
    sandbox.Send(At(kNow + kHour, "in front"), "c");
    sandbox.SendWithExplicitId(At(kNow + 2 * kHour, "while away"), "c", 1);

    // The clock stands exactly on the firing time, which already counts as due.
    Clock::Instance().SetUtcMilliseconds(kNow + kHour);
    sandbox.Tick();
    EXPECT_EQ(received, std::vector<std::string>{"in front"});
    EXPECT_TRUE(sandbox.Tray().empty()) << "a notification received in front is never shown";

    // Away before the clock moves, so the Tick at three hours finds the second one, due at two,
    // with the game not in front.
    sandbox.SetInFront(false);
    Clock::Instance().SetUtcMilliseconds(kNow + 3 * kHour);
    sandbox.Tick();
    EXPECT_EQ(received.size(), 1u) << "nothing reaches the game while it is away";
    // Coming back does not empty the tray: the notification stays there until it is tapped.
    sandbox.SetInFront(true);
    ASSERT_EQ(sandbox.Tray().size(), 1u);
    EXPECT_EQ(sandbox.Status(1), NotificationStatus::Delivered);

    EXPECT_EQ(DeviceSwitches::Instance().Run("notifications", "tap"), "");
    // Taking the opened notification also clears it, so a second call returns nothing.
    const auto opened = sandbox.TakeOpenedFrom();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->title, "while away");
    EXPECT_EQ(opened->intentData, "7");
    EXPECT_FALSE(sandbox.TakeOpenedFrom().has_value()) << "a tap opens the game once";
    EXPECT_NE(DeviceSwitches::Instance().Run("notifications", "tap"), "") << "an empty tray has nothing to tap";
}

TEST_F(SandboxFixture, TheScheduleIsKeptOnDiskWhole) {
    auto& sandbox = SandboxNotifications::Instance();
    sandbox.SendWithExplicitId(At(kNow + kHour, "kept"), "app_local_push", 2);
    const auto text = FileIo::Read(DataFolder::File(SandboxNotifications::kFileName));
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"kept\""), std::string::npos);
    // The time is written as UTC milliseconds: 1767603600000 plus one hour of 3600000 gives
    // 1767607200000.
    EXPECT_NE(text->find("\"fireUtcMs\":1767607200000"), std::string::npos);
}

} // namespace
} // namespace brindle
