#include "game/liveops/LaterActivities.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

void ContinueWinActivity::Initial() { ActivityInfo = Manager->GetActivityInfo(kActivityRow); }

bool ContinueWinActivity::IsEnabled() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    return ActivityInfo && ActivityInfo->Enable() && match && match->Model().CurrentLevel >= ActivityInfo->UnlockByFloor();
}

bool ContinueWinActivity::HasReward() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    return IsEnabled() && match && match->Model().ContinueWinCnt > 0;
}

void PiggyBankActivity::Initial() {
    // PENDING(store): the piggy bank of row 22, filled by AddPiggyBank.
}

void GamePassActivity::Initial() {
    // PENDING(store): the game pass, its row chosen by the server.
}

} // namespace brindle
