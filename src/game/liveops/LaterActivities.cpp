#include "game/liveops/LaterActivities.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

bool NewbieGiftActivity::IsEnabled() const {
    const auto record = NewbieModel();
    return record && record->Enable;
}

std::shared_ptr<NewbieModel> NewbieGiftActivity::NewbieModel() const {
    const ActivityProxy* proxy = ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr;
    return proxy ? proxy->Model().Newbie : nullptr;
}

void NewbieGiftActivity::Initial() {
    // PENDING(store): the newbie gift: row 36, the saved "Newbie" record, the one-day offer and three claim days.
}

void ContinueWinActivity::Initial() { ActivityInfo = Manager->GetActivityInfo(kActivityRow); }

bool ContinueWinActivity::IsEnabled() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    return ActivityInfo && ActivityInfo->Enable() && match && match->Model().CurrentLevel >= ActivityInfo->UnlockByFloor();
}

bool ContinueWinActivity::HasReward() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    return IsEnabled() && match && match->Model().ContinueWinCnt > 0;
}

void BundlePackActivity::Initial() {
    // PENDING(store): the server bundle pack of row 17.
}

void VIPActivity::Initial() {
    // PENDING(store): the VIP subscription of row 21.
}

void RecommendPackActivity::Initial() {
    // PENDING(store): the recommended pack of row 101.
}

} // namespace brindle
