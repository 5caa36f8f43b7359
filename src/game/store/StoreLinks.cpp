/*
 * Forwards the store's questions about merge groups to MergeProxy and opens the NPC gift form. The
 * proxy is looked up afresh on each call and may be absent, in which case queries give a neutral
 * answer and changes are dropped.
 */
#include "game/store/StoreLinks.h"

#include "game/store/cells/StoreCells.h"

#include "game/liveops/NpcGiftDialog.h"
#include "game/merge/MergeProxy.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

namespace brindle::StoreLinks {

void CheckAndRefreshMergeStoreGroup(int groupId, bool force) {
    if (MergeProxy* merge = MergeProxy::Find()) merge->CheckAndRefreshMergeStoreGroup(groupId, force);
}

// No proxy reads as 0 times left, so the goods count as used up, not as unlimited.
int GetMergeStoreItemLeftTimes(int groupId, int goodsId, int maxTimes) {
    const MergeProxy* merge = MergeProxy::Find();
    return merge ? merge->GetMergeStoreItemLeftTimes(groupId, goodsId, maxTimes) : 0;
}

void AddMergeStoreItemClaimTimes(int groupId, int goodsId, int count) {
    if (MergeProxy* merge = MergeProxy::Find()) merge->AddMergeStoreItemClaimTimes(groupId, goodsId, count);
}

std::vector<int> GetMergeStoreGroupItemList(int groupId) {
    MergeProxy* merge = MergeProxy::Find();
    return merge ? merge->GetMergeStoreGroupItemList(groupId) : std::vector<int>{};
}

std::string GetMergeStoreGroupRefreshTime(int groupId) {
    MergeProxy* merge = MergeProxy::Find();
    return merge ? merge->GetMergeStoreGroupRefreshTime(groupId) : std::string{};
}

bool CheckMergeItems4StoreHotSale() {
    MergeProxy* merge = MergeProxy::Find();
    return merge && merge->CheckMergeItems4StoreHotSale();
}

// Page data and index travel in the parameter bag under "PageData" and "PageIdx"; the shared
// pointer keeps the data alive for the dialog.
void OpenNpcGiftPage(std::shared_ptr<const StoreBannerPageData> pageData, int pageIdx) {
    auto bag = GuiParams::Create();
    bag->AddValue("PageData", std::move(pageData));
    bag->AddValue("PageIdx", pageIdx);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), NpcGiftDialog::FormId, GuiParams::AsUserData(bag), true, false);
}

} // namespace brindle::StoreLinks
