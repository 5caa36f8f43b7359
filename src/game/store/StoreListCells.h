// The store list's cells that belong to the chest and merge-board sales: chest cells and banners,
// the daily-specials, special-sale and hot-sale blocks (each an anchor of the tabs) and the merge
// pack banners, placed and refreshed for StoreList.
#pragma once

#include "game/tables/StoreEntries.h"

#include "engine/object/Ref.h"

#include <map>

namespace brindle {

class Node;
class StoreList;

namespace StoreListCells {

// A shown copy of a cell template as the last child of `parent`; none without either.
Node* Make(const Ref<Node>& prefab, Node* parent);
// The group's grid of this build, made from `gridPrefab` under `root` at the group's first row.
Node* GridFor(std::map<int, Ref<Node>>& grids, int group, const Ref<Node>& gridPrefab, Node* root);

void Place(StoreList& list, const StoreData& data, Node* root);
void RefreshChests(StoreList& list);
void RefreshHotSale(StoreList& list);

} // namespace StoreListCells

} // namespace brindle
