// A bar of currency counters that reward and cost flies can aim at: the profile picture for the
// items that fly to the player, and one icon per item type it shows.
#pragma once

#include "game/tables/ItemType.h"

namespace brindle {

class Node;

class ICurrencyGroup {
public:
    virtual ~ICurrencyGroup() = default;
    virtual Node* userIcon() const = 0;
    // The icon an item of that id flies to, or null when this bar shows no such item.
    virtual Node* GetItemTransform(int type) const = 0;
    Node* GetItemTransform(ItemType type) const { return GetItemTransform(static_cast<int>(type)); }
};

} // namespace brindle
