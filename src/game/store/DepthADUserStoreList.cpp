#include "game/store/DepthADUserStoreList.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/DepthADUserActivity.h"
#include "game/store/StoreListCells.h"
#include "game/store/cells/StoreCellBanner.h"
#include "game/store/cells/StoreCellItem.h"
#include "game/ui/widgets/ScrollViewNevigation.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

namespace brindle {

namespace {
// A purchase counts for the offer that is running when it succeeds.
void ReportPurchase(const std::string& productId) {
    if (DepthADUserActivity* offer = ActivityManager::DepthADUser()) offer->OnNotifyPurchase(productId);
}
} // namespace

BRINDLE_REGISTER_COMPONENT(DepthADUserStoreList, "DepthADUserStoreList", [](FieldList<DepthADUserStoreList>& f) {
    f.Add("listNvg", &DepthADUserStoreList::listNvg).Add("parentTf", &DepthADUserStoreList::parentTf)
        .Add("gridPrefab", &DepthADUserStoreList::gridPrefab).Add("itemPrefab", &DepthADUserStoreList::itemPrefab)
        .Add("bannerPrefab", &DepthADUserStoreList::bannerPrefab);
});

void DepthADUserStoreList::UpdateList(const std::vector<StoreData>& datas) {
    if (ScrollViewNevigation* nav = listNvg.TryGet()) nav->Init();
    GenList(datas);
    if (Node* root = parentTf.TryGet()) LayoutGroup::ForceRebuild(*root);
}

void DepthADUserStoreList::GenList(const std::vector<StoreData>& datas) {
    Clear();
    Node* root = parentTf.TryGet();
    if (!root) return;
    for (const StoreData& data : datas) {
        if (data.Group == 0) continue;
        const bool banner = std::find(std::begin(kBannerStyles), std::end(kBannerStyles), data.Style) != std::end(kBannerStyles);
        if (banner) {
            if (Node* cell = StoreListCells::Make(bannerPrefab, root))
                if (auto* pack = cell->GetComponent<StoreCellBanner4U>()) {
                    pack->SetPurchaseListener(ReportPurchase);
                    pack->SetData(data.Type, data.GoodsId, data.Style);
                }
            continue;
        }
        if (Node* cell = StoreListCells::Make(itemPrefab, StoreListCells::GridFor(gridParentTf, data.Group, gridPrefab, root)))
            if (auto* pack = cell->GetComponent<StoreCellItem4U>()) {
                pack->SetPurchaseListener(ReportPurchase);
                pack->SetData(data.Type, data.GoodsId);
                pack->UpdateIconByStyle(data.Style);
            }
    }
}

void DepthADUserStoreList::Clear() {
    if (Node* root = parentTf.TryGet()) root->DestroyChildren(true);
    gridParentTf.clear();
}

} // namespace brindle
