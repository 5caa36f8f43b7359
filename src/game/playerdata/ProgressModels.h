// The progress records the user save embeds: a hero's saved look, the makeover task progress of
// the current story step, the story progress (one object shared with the story manager), and the
// offer-layer state, which the user save keeps whole without reading it.
#pragma once

#include "game/playerdata/RawRecord.h"

#include "engine/core/OrderedMap.h"

#include <string>
#include <vector>

namespace brindle {

struct HeroModel {
    OrderedMap<std::string, int> Models;   // body type -> outfit id
    std::vector<int> ExcludeSkins;
    std::string img;
};

struct TaskModel {
    int TaskGroupID = 0;
    std::vector<int> FinishTaskIDs;
    std::vector<int> ClaimTaskIDs;
    bool ShowReDoBtn = false;
};

struct LegendModel {
    int PartID = 0;
    bool IsAllLegendEnd = false;
    std::vector<int> LegendHistroy;
    std::vector<int> LegendConfig;
    int LegendVersion = 0;
    int LegendStatus = 1;

    // Drops from the planned line and the history every part the story table lacks.
    void CheckLineConfig();
};

// The offer-layer state, kept whole; the store reads and writes its members.
// The spending-tier offer ladder's record (the player save's "PackModel").
struct RecommendPackModel {
    bool Enabled = false;
    int ActiveTime = 0;
    int Purchaselayer = 0;
    int GiftIndex = 0;
    bool claimFree = false;
    bool claimFreeAd = false;
    OrderedMap<std::string, int> purchaseHistory;   // offer row id (decimal) -> purchases
    int TreasurePackIndex = 0;
    int TreasurePurchaseTime = 0;
};

} // namespace brindle
