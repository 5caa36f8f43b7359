/*
 * Builds a list of medals from the item table once, then answers from it which medals a counter
 * value has earned and which are still unclaimed. Claimed medals are not kept here: each query
 * reads them from the match save, so a claim shows in the next query. InitMatchMedalOnce works the
 * other way and writes into the save model, using the server record if one has been set. Init has
 * to run before the queries, which find nothing in an empty list.
 */
#include "game/competitions/MatchMedalManager.h"

#include "game/playerdata/ProxyManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

// GetDoneMatchMedal returns a reference, so it needs a lasting empty list to point at when there
// is no match proxy.
const std::vector<int> kNoMedals;

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

bool InRange(MatchMedalType type) {
    return type >= MatchMedalType::Stage && type <= MatchMedalType::Shopaholic;
}

} // namespace

MatchMedalType MatchMedalManager::GetMatchMedalType(int itemId) {
    // Four ids a mode, ten apart: 301-304 stage, 311-314 knockout, ... 341-344 flip.
    if (itemId < kFirstMedal || itemId > kLastMedal) return MatchMedalType::None;
    const int offset = itemId - kFirstMedal;
    // Worked through: 312 has offset 11, remainder 1, and 11 / 10 + 1 gives 2, Knockout. 305 has
    // offset 4, whose remainder 4 falls in the gap between modes, so it is no medal.
    if (offset % 10 > 3) return MatchMedalType::None;
    return static_cast<MatchMedalType>(offset / 10 + 1);
}

void MatchMedalManager::Init() {
    if (hasInited) return;
    matchMedalDict.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRItem>())
        for (const auto& row : *table) {
            const MatchMedalType type = GetMatchMedalType(row->Id());
            if (type == MatchMedalType::None) continue;
            int condition = 0;
            const std::string& text = row->Rewards();
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), condition);
            // Both tests are needed: an empty text sets the error, while "50x" reads as 50 without
            // one and is caught because the end is not reached.
            if (error != std::errc{} || end != text.data() + text.size()) {
                // A threshold that does not read would offer the medal at once; the medal is left out.
                Log::Warning("[Medal] item {} has no whole-number threshold ('{}'); it is left out", row->Id(), text);
                continue;
            }
            matchMedalDict.push_back({type, row->Id(), ItemData(row->Id(), 1), condition});
        }
    // Set whether or not the table was found, so the item table must be loaded before the first
    // call; later calls return at once.
    hasInited = true;
}

std::vector<MatchMedalData> MatchMedalManager::GetMatchMedalList(MatchMedalType type) const {
    std::vector<MatchMedalData> list;
    for (const MatchMedalData& medal : matchMedalDict)
        if (medal.matchType == type) list.push_back(medal);
    return list;
}

const std::vector<int>& MatchMedalManager::GetDoneMatchMedal() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    return match ? match->Model().DoneMedal : kNoMedals;
}

bool MatchMedalManager::HasUnlockMatchMedal(MatchMedalType type, int target) const {
    if (!InRange(type)) return false;
    const auto& done = GetDoneMatchMedal();
    for (const MatchMedalData& medal : matchMedalDict)
        if (medal.matchType == type && !Contains(done, medal.itemId) && medal.condition <= target) return true;
    return false;
}

std::vector<MatchMedalGroup> MatchMedalManager::GetUnlockMatchMedal(MatchMedalType type, int target) const {
    std::vector<MatchMedalGroup> result;
    if (!InRange(type)) return result;
    GenUnlockMatchMedalGroup(GetMatchMedalList(type), result, target);
    return result;
}

void MatchMedalManager::GenUnlockMatchMedalGroup(const std::vector<MatchMedalData>& list, std::vector<MatchMedalGroup>& result,
                                                 int target) const {
    const auto& done = GetDoneMatchMedal();
    std::optional<MatchMedalData> previous;
    for (const MatchMedalData& medal : list) {
        if (!Contains(done, medal.itemId) && medal.condition <= target) result.push_back({previous, medal});
        // Moves on for claimed and unreached medals too. With thresholds 10, 50 and 100, the first
        // claimed and a target of 60, the result is one group: the second medal, with the first as
        // its previous tier.
        previous = medal;
    }
}

void MatchMedalManager::InitMatchMedalOnce(MatchProxy::MatchModel& model) const {
    if (!activationData) return;
    const ReqActive& record = *activationData;
    const MatchMedalType order[] = {MatchMedalType::Stage, MatchMedalType::Knockout, MatchMedalType::Endless, MatchMedalType::Coop,
                                    MatchMedalType::Shopaholic};
    // Paired with the order above by position; a change to one array needs the same change in the
    // other.
    const int counters[] = {record.matchStage, record.pvpWins, record.endlessHighest, record.coopLevel, record.shopaholicWins};
    std::vector<std::vector<MatchMedalData>> lists;
    for (MatchMedalType type : order) lists.push_back(GetMatchMedalList(type));
    // Goes from the highest tier down, and at each tier through the modes in the order above.
    for (int i = static_cast<int>(lists.front().size()) - 1; i >= 0; --i) {
        const std::size_t index = static_cast<std::size_t>(i);
        for (std::size_t t = 0; t < lists.size(); ++t) {
            if (index >= lists[t].size()) continue;
            const MatchMedalData& medal = lists[t][index];
            // A done medal ends this index for the modes after it.
            if (Contains(model.DoneMedal, medal.itemId)) break;
            // Strictly below, unlike the claim test. With a threshold of 50, a counter of 51 is
            // recorded silently, while 50 is left for the dialog to offer.
            if (medal.condition < counters[t]) model.DoneMedal.push_back(medal.itemId);
        }
    }
}

} // namespace brindle
