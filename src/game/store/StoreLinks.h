// The store's one door to the features that keep what it sells: the merge board's store state
// (claim counts, drawn item lists and refresh times of each merge-store group) and the NPC gift
// pages. Each answer carries its mark until its feature stands.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brindle {

struct StoreBannerPageData;

namespace StoreLinks {

// Creates a merge-store group's state, or renews it when its time has passed or `force` is set
// (claim counts back to 0, a new item list drawn for a drawn group).
void CheckAndRefreshMergeStoreGroup(int groupId, bool force);
// MaxTimes minus the goods' claim count in the group.
int GetMergeStoreItemLeftTimes(int groupId, int goodsId, int maxTimes);
// Counts claims of goods in a group (saved).
void AddMergeStoreItemClaimTimes(int groupId, int goodsId, int count);
// The group's current item list (drawn when empty).
std::vector<int> GetMergeStoreGroupItemList(int groupId);
// The time to the group's next refresh, "{0}:{1}:{2}".
std::string GetMergeStoreGroupRefreshTime(int groupId);
// Whether the board holds enough reached item chains for the hot sale.
bool CheckMergeItems4StoreHotSale();

// Opens the NPC gift dialog on page `pageIdx` of the outfit pages.
void OpenNpcGiftPage(std::shared_ptr<const StoreBannerPageData> data, int pageIdx);

} // namespace StoreLinks

} // namespace brindle
