#include "game/store/StoreListCells.h"

#include "game/store/StoreList.h"

namespace brindle::StoreListCells {

void Place(StoreList&, const StoreData&, Node*) {}

void RefreshChests(StoreList&) {}

void RefreshHotSale(StoreList&) {}

} // namespace brindle::StoreListCells
