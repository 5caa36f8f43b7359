#include "game/liveops/LaterActivities.h"

#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

void CollectActivity::Initial() {
    // PENDING(liveops): the collect event: its row 9, its run kept in the match save, its tasks on the board.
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

void UserLayerActivity::Initial() {
    // PENDING(liveops): the spending-tier offer ladder of the rows named by "IAPLayer1" to "IAPLayer3".
}

void BundlePackActivity::Initial() {
    // PENDING(store): the server bundle pack of row 17.
}

void PiggyBankActivity::Initial() {
    // PENDING(store): the piggy bank of row 22, filled by AddPiggyBank.
}

void GamePassActivity::Initial() {
    // PENDING(store): the game pass, its row chosen by the server.
}

void OperatingGiftActivity::Initial() {
    // PENDING(liveops): the server offers of every row of kind 10.
}

void VIPActivity::Initial() {
    // PENDING(store): the VIP subscription of row 21.
}

void OpR21Activity::Initial() {
    // PENDING(liveops): the core-player inbox of row 33.
}

void MatchActivity::Initial() {
    // PENDING(competitions): the match event with its saved "Matchs" record.
}

void RecommendPackActivity::Initial() {
    // PENDING(store): the recommended pack of row 101.
}

} // namespace brindle
