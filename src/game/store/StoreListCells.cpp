/*
 * Turns one store row of a chest or merge-board kind into a cell, and refreshes such cells later.
 * Place chooses the template and the parent by the row's group, has the list make the copy, fills
 * the cell's component and registers the anchor where the kind has one. Make and GridFor take
 * their parents and grids as arguments and keep no state here. The refresh functions hold no
 * record of cells either: they search below the list's content root.
 */
#include "game/store/StoreListCells.h"

#include "game/store/StoreLinks.h"
#include "game/store/StoreList.h"
#include "game/store/chests/StoreCellChest.h"
#include "game/store/merge/StoreCellMergeBlocks.h"

#include "engine/object/Clone.h"
#include "engine/scene/Node.h"

#include <vector>

namespace brindle::StoreListCells {

Node* Make(const Ref<Node>& prefab, Node* parent) {
    const Node* source = prefab.TryGet();
    if (!source || !parent) return nullptr;
    Node& copy = Instantiate(*source, parent);
    copy.SetActive(true);
    return &copy;
}

// A remembered grid counts only while its node still resolves. A dead entry is overwritten by the
// new grid, and a failed copy stores nothing, so the group's next row tries again.
Node* GridFor(std::map<int, Ref<Node>>& grids, int group, const Ref<Node>& gridPrefab, Node* root) {
    if (auto found = grids.find(group); found != grids.end())
        if (Node* grid = found->second.TryGet()) return grid;
    Node* grid = Make(gridPrefab, root);
    if (grid) grids[group] = Ref<Node>(*grid);
    return grid;
}

void Place(StoreList& list, const StoreData& data, Node* root) {
    switch (data.Group) {
    case StoreList::kChest: {
        // Style 4 goes straight under the root as a banner. Other styles share the group's grid,
        // which ChestGrid supplies.
        const bool banner = data.Style == StoreList::kChestBannerStyle;
        Node* cell = list.MakeCell(banner ? list.chestBannerPrefab : list.chestPrefab, banner ? root : list.ChestGrid(data.Group));
        if (auto* chest = cell ? cell->GetComponent<StoreCellChest>() : nullptr) {
            chest->cellType = banner ? StoreCellChestType::Banner : StoreCellChestType::Item;
            chest->SetData(data.Type, data.GoodsId);
        }
        return;
    }
    case StoreList::kDailySpecials:
    case StoreList::kSpecialSale: {
        Node* cell = list.MakeCell(data.Group == StoreList::kDailySpecials ? list.dailySpecialsPrefab : list.specialSalePrefab, root);
        if (!cell) return;
        if (auto* block = cell->GetComponent<StoreCellDailySpecials>()) block->SetData(data.Type, data.GoodsId, data.Style);
        // The anchor depends on the cell and not on its component. A row that returns before this
        // point adds none, so the anchors after it take lower indexes.
        list.AddAnchor(*cell);
        return;
    }
    case StoreList::kHotSale: {
        // Only once the board holds enough reached chains: before that, not even an anchor.
        if (!StoreLinks::CheckMergeItems4StoreHotSale()) return;
        Node* cell = list.MakeCell(list.hotSalePrefab, root);
        if (!cell) return;
        if (auto* block = cell->GetComponent<StoreCellHotSale>()) block->SetData(data.Type, data.GoodsId, data.Style);
        list.AddAnchor(*cell);
        return;
    }
    case StoreList::kMergeBanner:
        if (Node* cell = list.MakeCell(list.mergeBannerPrefab, root))
            if (auto* banner = cell->GetComponent<StoreCellBannerMerge>()) banner->SetData(data.Type, data.GoodsId, data.Style);
        return;
    default: return;   // any other kind makes nothing
    }
}

void RefreshChests(StoreList& list) {
    Node* root = list.parentTf.TryGet();
    if (!root) return;
    std::vector<StoreCellChest*> chests;
    root->GetComponentsInChildren<StoreCellChest>(chests);
    for (StoreCellChest* chest : chests) chest->UpdateUI();
}

void RefreshHotSale(StoreList& list) {
    Node* root = list.parentTf.TryGet();
    if (!root) return;
    std::vector<StoreCellHotSale*> blocks;
    root->GetComponentsInChildren<StoreCellHotSale>(blocks);
    for (StoreCellHotSale* block : blocks) block->Refresh();
}

} // namespace brindle::StoreListCells
