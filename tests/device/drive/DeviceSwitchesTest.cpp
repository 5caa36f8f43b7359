/*
 * Checks the registry of named switches and actions through which tests steer the device
 * sandboxes. It is one shared instance, so both tests reset it before and after. Set answers
 * whether a switch is known, while Run answers with text, where empty means success.
 */
#include "device/drive/DeviceSwitches.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(DeviceSwitches, SwitchesStartOffAndOnlyDeclaredOnesSet) {
    auto& knobs = DeviceSwitches::Instance();
    knobs.Reset();
    knobs.DeclareSwitch("billing-down");
    EXPECT_FALSE(knobs.IsOn("billing-down"));
    EXPECT_TRUE(knobs.Set("billing-down", true));
    knobs.DeclareSwitch("billing-down");   // a second declaration keeps the state
    EXPECT_TRUE(knobs.IsOn("billing-down"));
    EXPECT_FALSE(knobs.Set("no-such", true));
    EXPECT_FALSE(knobs.IsOn("no-such"));
    knobs.Reset();
}

TEST(DeviceSwitches, ActionsTakeOnlyTheirWords) {
    auto& knobs = DeviceSwitches::Instance();
    knobs.Reset();
    std::string heard;
    knobs.AddAction("ad", {"watch", "close", "fail"}, [&heard](const std::string& word) {
        heard = word;
        return word == "fail" ? std::string("no advert showing") : std::string();
    });
    EXPECT_EQ(knobs.Run("ad", "watch"), "");
    EXPECT_EQ(heard, "watch");
    EXPECT_EQ(knobs.Run("ad", "fail"), "no advert showing");
    // A word outside the declared list is refused before the handler is called, so heard still
    // holds "fail" below.
    EXPECT_NE(knobs.Run("ad", "skip"), "");
    EXPECT_EQ(heard, "fail");
    EXPECT_NE(knobs.Run("signin", "success"), "");
    knobs.Reset();
}

} // namespace
} // namespace brindle
