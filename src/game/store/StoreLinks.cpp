#include "game/store/StoreLinks.h"

#include "game/store/cells/StoreCells.h"

#include "game/liveops/NpcGiftDialog.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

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

void OpenNpcGiftPage(std::shared_ptr<const StoreBannerPageData> pageData, int pageIdx) {
    auto bag = GuiParams::Create();
    bag->AddValue("PageData", std::move(pageData));
    bag->AddValue("PageIdx", pageIdx);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), NpcGiftDialog::FormId, GuiParams::AsUserData(bag), true, false);
}

} // namespace brindle::StoreLinks
