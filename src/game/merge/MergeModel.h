// The merge save's record: the board and its fog, the bag, the customer orders, the items waiting
// for the board, the level reached in every chain, the tutorial step, counters, the merge store
// and the boosters; and the board template a fresh board is built from.
#pragma once

#include "game/merge/MergeCellData.h"

#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

// The kind of a merge order, stored as a number.
enum class MergeOrderType : int { Guide = 1, Retain = 2, Create = 3, ClearStorage = 4, Special = 5, Activity = 6, Empty = 7 };

struct MergeOrderData {
    int orderID = 0;
    std::vector<int> orderItems;
    int customerID = 0;
    int orderType = 0;
    int activityType = 0;
    int64_t createTimestamp = 0;
    bool activityBit = false;
    bool activityCanClaim = false;
    bool isAddOne = false;
    int totalCoins = 0;
    int finishCount = 0;   // recounted by the order cards, never saved
};

struct MergeStoreGroupData {
    int endTime = 0;
    OrderedMap<std::string, int> claimTimes;
    std::vector<int> itemList;
    int GetClaimTimes(int goodsId) const {
        const int* times = claimTimes.Find(std::to_string(goodsId));
        return times ? *times : 0;
    }
};

struct MergeStoreData {
    OrderedMap<std::string, MergeStoreGroupData> group;
    MergeStoreGroupData* GetGroupData(int groupId) { return group.Find(std::to_string(groupId)); }
};

struct MergeModel {
    int version = 0;
    std::vector<std::shared_ptr<MergeCellData>> MapData;   // null: an empty cell
    std::vector<int> MapLayer;
    std::vector<std::shared_ptr<MergeCellData>> Bags;      // null: an empty slot
    OrderedMap<std::string, int> CurMaxLvMap;
    int TutorialStep = 0;
    int totalMerge = 0;
    std::vector<std::shared_ptr<MergeOrderData>> orders;   // shared: a card keeps its order after removal
    std::vector<int> pendingItems;
    int currentGuideOrderId = 0;
    int finishOrderCount = 0;
    int finishActivityOrderCount = 0;
    int continualUseEnergyButNoOrderFinishCount = 0;
    int continualMergeButNoOrderFinishCount = 0;
    std::vector<int> pendingOrderOfEmptyOrder;
    std::shared_ptr<MergeStoreData> storeData;
    int booster = 0;
};

// The board template ("Merge1"): its size, each cell's item, fog layer and full-fog picture.
struct MergeLevel {
    int Width = 0;
    int height = 0;
    std::vector<int> Element;
    std::vector<int> Layer;
    std::vector<int> LayerIcon;
};

} // namespace brindle
