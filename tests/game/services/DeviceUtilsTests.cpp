#include "game/services/DeviceUtils.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(DeviceUtils, OnlyTheTwoIslandModelsHaveADynamicIsland) {
    const std::pair<const char*, bool> kModels[] = {
        {"iPhone15,2", true}, {"iPhone15,3", true}, {"iPhone15,4", false}, {"iPhone14,2", false}, {"Desktop", false}, {"", false}};
    for (auto [model, island] : kModels) EXPECT_EQ(DeviceUtils::HasDynamicIsland(model), island) << model;
    EXPECT_FALSE(DeviceUtils::HasDynamicIsland()) << "this desktop is no such phone";
}

} // namespace
} // namespace brindle
