// The row of paid goods the purchase dialogs show: one cell (icon and count) per reward, laid out
// by the row's own layout, each cell handed back as the icon that flies to its counter.
#pragma once

#include "game/tables/ItemData.h"
#include "game/ui/FlyParams.h"

#include <string_view>
#include <vector>

namespace brindle {

class Node;

class PurchaseRewardRow {
public:
    static constexpr std::string_view kCellTemplate = "store/RewardCell";
    static constexpr std::string_view kFallbackIcon = "General/icon_gift";

    // Replaces the row's cells by one per reward.
    static std::vector<FlyObject> Fill(Node& row, const std::vector<ItemData>& rewards);
    static void Clear(Node& row);
};

} // namespace brindle
