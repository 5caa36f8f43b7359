// Facts about the device the layout needs beyond the safe area: the phone models whose camera
// cut-out ("dynamic island") sits lower than the safe area says, so top bars move down on them.
#pragma once

#include <string_view>

namespace brindle {

class DeviceUtils {
public:
    static bool HasDynamicIsland();
    static bool HasDynamicIsland(std::string_view model);
};

} // namespace brindle
