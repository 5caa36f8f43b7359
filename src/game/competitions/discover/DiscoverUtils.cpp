/*
 * Answers what a mode costs to enter, whether it is open and what it is called, by combining the
 * activity row with the unlock flow and the current story section. The methods hold no state, so
 * each answer follows the player's progress at the moment of the call.
 */
#include "game/competitions/discover/DiscoverUtils.h"
#include "game/liveops/NPCGiftActivity.h"

#include "game/home/HomeLinks.h"
#include "game/home/UnlockFlowManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

DiscoverData DiscoverUtils::GenDiscoverData(int group, std::shared_ptr<const DRActivityInfo> act) {
    return {group, std::move(act)};
}

int DiscoverUtils::CurrentSectionId() { return HomeLinks::Instance().CurrentSectionId(); }

bool DiscoverUtils::IsActivityUnlcok(const DRActivityInfo* act) {
    if (!act) return false;
    if (UnlockFlowManager::Instance().HasEnable(act->Id())) return true;
    // The comparison is strict: with 12 in the row, section 12 is still closed and section 13
    // opens it.
    return act->Unlock2ByChange() < CurrentSectionId();
}

int DiscoverUtils::TicketOf(int activityId) {
    switch (activityId) {
    case kCoopActivity: return kCoopTicket;
    case kFlipActivity: return kFlipTicket;
    // Three modes share one ticket: 4, 201 and 202 all give 534.
    case kEndlessActivity:
    case kHighScoreActivity:
    case kRushActivity: return kEndlessTicket;
    case kPvpActivity: return kPvpTicket;
    default: return 0;
    }
}

int DiscoverUtils::NpcGiftCurrency() {
    return NPCGiftActivity::RunningCurrency();
}

std::string DiscoverUtils::ActivityName(const DRActivityInfo& act) {
    // A text id below 1 means the row has no text key.
    if (act.NameLocalId() < 1) return act.Name();
    return LocalizationUtils::GetString(act.NameLocalId(), act.Name());
}

std::string DiscoverUtils::ActivityShortName(const DRActivityInfo& act) {
    if (act.ShortNameLocalId() < 1) return act.ShortName();
    return LocalizationUtils::GetString(act.ShortNameLocalId(), act.ShortName());
}

} // namespace brindle
