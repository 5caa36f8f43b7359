#include "game/services/ServiceLinks.h"

namespace brindle::ServiceLinks {

std::optional<int> NpcGiftActivityId() {
    // PENDING(liveops): the NPC gift activity's row id from the activity registry.
    return std::nullopt;
}
bool NpcGiftActivityEnabled() {
    // PENDING(liveops): whether the NPC gift activity is running.
    return false;
}
std::optional<int> MatchActivityId() {
    // PENDING(competitions): the match activity's row id.
    return std::nullopt;
}
std::optional<ActivityRow> GamePassActivity() {
    // PENDING(liveops): the game-pass activity's row (id and name).
    return std::nullopt;
}
std::optional<ActivityRow> PiggyBankActivity() {
    // PENDING(store): the piggy-bank activity's row (id and name).
    return std::nullopt;
}
int MergeFinishedOrderCount() {
    // PENDING(merge): MergeProxy's finishOrderCount.
    return 0;
}

void AddAdStrategyCount() {
    // PENDING(liveops): ActivityManager's advert-strategy activity adds one watched advert.
}
void AddActivityAdRevenue(double revenueUsd) {
    // PENDING(liveops): ActivityProxy adds the revenue to its total advert revenue and saves.
}

} // namespace brindle::ServiceLinks
