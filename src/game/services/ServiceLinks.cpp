/*
 * Looks up an activity or a save at the moment of the call and copies out the little that
 * analytics needs. Nothing is kept between calls, and a missing object gives an empty optional,
 * false, 0 or no action.
 */
#include "game/merge/MergeProxy.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/competitions/MatchActivity.h"
#include "game/services/ServiceLinks.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/store/piggy/PiggyBankActivity.h"

namespace brindle::ServiceLinks {

// The id is given even for an activity that is not enabled; that is asked separately below.
std::optional<int> NpcGiftActivityId() {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!gift || !gift->ActivityInfo) return std::nullopt;
    return gift->ActivityInfo->Id();
}
bool NpcGiftActivityEnabled() {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    return gift && gift->IsEnabled();
}
std::optional<int> MatchActivityId() {
    const MatchActivity* match = ActivityManager::HasInstance() ? ActivityManager::Match() : nullptr;
    // Unlike the gift, a match must also be enabled to give its id.
    if (!match || !match->IsEnabled() || !match->ActivityInfo) return std::nullopt;
    return match->ActivityInfo->Id();
}
std::optional<ActivityRow> GamePassActivity() {
    const auto* pass = ActivityManager::HasInstance() ? ActivityManager::GamePass() : nullptr;
    // Only the row is needed here, so a pass that is not enabled still gives its id and name.
    if (!pass || !pass->ActivityInfo) return std::nullopt;
    return ActivityRow{pass->ActivityInfo->Id(), pass->ActivityInfo->Name()};
}
std::optional<ActivityRow> PiggyBankActivity() {
    const auto* bank = ActivityManager::HasInstance() ? ActivityManager::PiggyBank() : nullptr;
    if (!bank || !bank->ActivityInfo) return std::nullopt;
    return ActivityRow{bank->ActivityInfo->Id(), bank->ActivityInfo->Name()};
}
int MergeFinishedOrderCount() {
    // HasProxy is asked first, so before the merge proxy is registered the count is 0.
    const MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr;
    return merge ? merge->Model().finishOrderCount : 0;
}

void AddAdStrategyCount() {
    if (ADStrategyActivity* strategy = ActivityManager::ADStrategy()) strategy->AddADNum();
}
void AddActivityAdRevenue(double revenueUsd) {
    // The sum is narrowed to float, which keeps about seven significant digits.
    if (ActivityProxy* activity = ProxyManager::activity()) activity->AddAdRevenue(static_cast<float>(revenueUsd));
}

} // namespace brindle::ServiceLinks
