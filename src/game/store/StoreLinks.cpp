#include "game/store/StoreLinks.h"

#include "game/store/cells/StoreCells.h"

namespace brindle::StoreLinks {

// PENDING(merge): MergeProxy.CheckAndRefreshMergeStoreGroup creates or renews the group's saved state.
void CheckAndRefreshMergeStoreGroup(int, bool) {}

// PENDING(merge): MergeProxy.GetMergeStoreItemLeftTimes reads the saved claim count.
int GetMergeStoreItemLeftTimes(int, int, int) { return 0; }

// PENDING(merge): MergeProxy.AddMergeStoreItemClaimTimes saves the claim count.
void AddMergeStoreItemClaimTimes(int, int, int) {}

// PENDING(merge): MergeProxy.GetMergeStoreGroupItemList, drawn by the merge board when empty.
std::vector<int> GetMergeStoreGroupItemList(int) { return {}; }

// PENDING(merge): MergeProxy.GetMergeStoreGroupRefreshTime formats the saved refresh end.
std::string GetMergeStoreGroupRefreshTime(int) { return {}; }

// PENDING(merge): MergeProxy.CheckMergeItems4StoreHotSale counts the reached item chains.
bool CheckMergeItems4StoreHotSale() { return false; }

// PENDING(liveops): opens form 10632 NpcGiftDialog with "PageData" and "PageIdx".
void OpenNpcGiftPage(std::shared_ptr<const StoreBannerPageData>, int) {}

} // namespace brindle::StoreLinks
