// The rewarded, interstitial and banner adverts. A rewarded advert is asked for by placement; it
// answers once: rewarded, or closed (also when it failed or none was ready).
#pragma once

#include <functional>
#include <string_view>

namespace brindle {

class LumoAdManager {
public:
    static void showRewardedAD(std::string_view placement, std::function<void()> onRewarded, std::function<void()> onClosed);
};

} // namespace brindle
