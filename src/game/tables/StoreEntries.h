// The entries of the lists the derived lookups prepare for the store, chest store, merge
// store and discover hub: plain records, new on every build of a list.
#pragma once

#include <memory>
#include <string>

namespace brindle {

class DRActivityInfo;

// One cell of a store list; a title cell has Group, Type, GoodsId and Style 0.
struct StoreData {
    int Group = 0;
    std::string GroupName;
    std::string GroupTitleBg;
    std::string GroupIcon;
    int Type = 0;
    int GoodsId = 0;
    int Style = 0;
    int UIGroup = 0;
    int Offerwall = 0;
};

// A merge item on sale and the merge-store tab it shows on (0 daily, 1 special, 2 hot).
struct StoreMergeData {
    int itemId = 0;
    int tabIdx = 0;
};

// A discover hub cell: its layout group and its activity row.
struct DiscoverData {
    int Group = 0;
    std::shared_ptr<const DRActivityInfo> actInfo;
};

} // namespace brindle
