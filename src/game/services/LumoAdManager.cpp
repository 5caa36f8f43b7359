#include "game/services/LumoAdManager.h"

namespace brindle {

void LumoAdManager::showRewardedAD(std::string_view placement, std::function<void()> onRewarded, std::function<void()> onClosed) {
    // PENDING(services): the advert manager shows a rewarded advert of the placement through the
    // advert stand-in and answers rewarded or closed; until it lands no advert is ever ready.
    (void)placement;
    (void)onRewarded;
    if (onClosed) onClosed();
}

} // namespace brindle
