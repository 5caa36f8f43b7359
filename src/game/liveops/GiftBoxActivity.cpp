/*
 * Switches an entrance on by comparing the player's current section with the bound activity row.
 */
#include "game/liveops/GiftBoxActivity.h"

#include "game/core/EventManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/makeover/TaskManager.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

bool GiftBoxActivity::IsEnabled() const {
    // The comparison is strict: with an unlock value of 3, section 3 is still off and section 4 is
    // on.
    return ActivityInfo && ActivityInfo->Unlock2ByChange() < TaskManager::Instance().CurrentSectionId();
}

void GiftBoxActivity::Initial() { ActivityInfo = Manager->GetActivityInfo(kActivityRow); }

void GiftBoxActivity::CheckActivity() {
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {});
}

} // namespace brindle
