// The store list's cells that belong to the chest and merge-board sales: chest cells and banners,
// the daily-specials, special-sale and hot-sale blocks (each an anchor of the tabs) and the merge
// pack banners, placed and refreshed for StoreList.
#pragma once

#include "game/tables/StoreEntries.h"

namespace brindle {

class Node;
class StoreList;

namespace StoreListCells {

void Place(StoreList& list, const StoreData& data, Node* root);
void RefreshChests(StoreList& list);
void RefreshHotSale(StoreList& list);

} // namespace StoreListCells

} // namespace brindle
