// What the analytics catalogue reads of features built elsewhere: the rows and states of the
// live-ops activities some events name, and the merge board's finished-order count. Each call into
// a feature not built yet answers neutrally here ("no such activity"), so those events send nothing.
#pragma once

#include <optional>
#include <string>

namespace brindle::ServiceLinks {

struct ActivityRow {
    int id = 0;
    std::string name;
};

std::optional<int> NpcGiftActivityId();       // the NPC gift activity's row id
bool NpcGiftActivityEnabled();
std::optional<int> MatchActivityId();         // the match activity's row id
std::optional<ActivityRow> GamePassActivity();
std::optional<ActivityRow> PiggyBankActivity();
int MergeFinishedOrderCount();                // the merge save's finishOrderCount
void AddAdStrategyCount();                    // a rewarded advert watched, for the advert-strategy activity
void AddActivityAdRevenue(double revenueUsd); // the activity save's total advert revenue

} // namespace brindle::ServiceLinks
