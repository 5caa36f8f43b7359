/*
 * Checks how a device is classed from plain values, a model name or a screen size, so that no real
 * phone is needed.
 */
#include "game/services/DeviceUtils.h"
#include "game/services/Utility.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(DeviceUtils, OnlyTheTwoIslandModelsHaveADynamicIsland) {
    // The neighbour iPhone15,4 is refused, so matching on the iPhone15 prefix would be too wide.
    const std::pair<const char*, bool> kModels[] = {
        {"iPhone15,2", true}, {"iPhone15,3", true}, {"iPhone15,4", false}, {"iPhone14,2", false}, {"Desktop", false}, {"", false}};
    for (auto [model, island] : kModels) EXPECT_EQ(DeviceUtils::HasDynamicIsland(model), island) << model;
    EXPECT_FALSE(DeviceUtils::HasDynamicIsland()) << "this desktop is no such phone";
}

} // namespace
} // namespace brindle

namespace brindle {
namespace {

TEST(DeviceUtils, ADiagonalOfSevenInchesOrMoreIsAPadAndNoDensityAPhone) {
    struct Case { float diagonalPixels, dotsPerInch; const char* type; };
    // 1400 / 200 is exactly 7 inches and counts as a pad; 1399 / 200 is 6.995 and does not. A
    // density of 0 gives no size and falls back to phone.
    for (const Case& c : {Case{1400, 200, "AndroidPad"}, Case{1399, 200, "AndroidPhone"}, Case{1400, 0, "AndroidPhone"}})
        EXPECT_EQ(Utility::DeviceTypeOf(c.diagonalPixels, c.dotsPerInch), c.type) << c.diagonalPixels << " " << c.dotsPerInch;
    EXPECT_EQ(Utility::iOSDeviceType(), "AndroidPhone") << "a display that reports no density";
}

} // namespace
} // namespace brindle
