// The store's large goods pictures, chosen by what a pack holds: a pile of gems or coins that
// grows with the count, a stack of tickets, a crate of boosters. Every name is a frame of the
// "Store" atlas; empty for an item without a pile of its own, which shows its icon instead.
#pragma once

#include <string>

namespace brindle {

class StoreRewardSprites {
public:
    static std::string ByCount(int itemId, int count);
    static std::string Booster(int itemId, int count);
};

} // namespace brindle
