/*
 * Answers whether the VIP entrance is listed, from the user save and the current makeover section.
 * Members are judged by the daily claim and everyone else by the section unlock, both read live.
 * Only m_InitialEnable is kept here, to announce the unlock once.
 */
#include "game/store/vip/VIPActivity.h"

#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

namespace {
const UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
} // namespace

void VIPActivity::Initial() {
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    // If the section was already passed at start, this is true and CheckActivity sends no event.
    m_InitialEnable = Unlocked();
}

bool VIPActivity::IsVIP() const {
    const UserProxy* user = User();
    return user && user->Model().isVip;
}

bool VIPActivity::Unlocked() const {
    return ActivityInfo && TaskManager::Instance().CurrentSectionId() > ActivityInfo->Unlock2ByChange();
}

bool VIPActivity::CanClaim() const {
    const UserProxy* user = User();
    if (!user) return false;
    const int claimed = user->Model().claimVipTS;
    // A stamp of 0 means never claimed, so it is tested before being turned into a date.
    return claimed == 0 || !TimeUtils::IsSameDayUseServerTime(TimeUtils::GetDateTime(claimed));
}

bool VIPActivity::IsEnabled() const { return IsVIP() ? CanClaim() : Unlocked(); }

void VIPActivity::CheckActivity() {
    if (m_InitialEnable || !Unlocked()) return;
    m_InitialEnable = true;
    PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
}

} // namespace brindle
