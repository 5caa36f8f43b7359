/*
 * Compares the device's model identifier exactly with two known strings; any other model gives
 * false.
 */
#include "game/services/DeviceUtils.h"

#include "engine/platform/Device.h"

namespace brindle {

bool DeviceUtils::HasDynamicIsland(std::string_view model) { return model == "iPhone15,2" || model == "iPhone15,3"; }

bool DeviceUtils::HasDynamicIsland() { return HasDynamicIsland(Device::Model()); }

} // namespace brindle
