/*
 * Turns the flat store rows into cells under one parent, in the order of the rows: titles, the
 * cash box and banner chests sit directly in the list, while the other chests share one grid per
 * group. The dialog draws from a routine started on opening and again on the bag update event, and
 * both ways end in BagList::UpdateList, which readies the navigation, fills the cells and then
 * rebuilds the layout. Closing removes the listener and empties the list.
 */
#include "game/store/chests/ChestBagDialog.h"

#include "game/store/cash/StoreCellCash.h"
#include "game/store/cells/StoreCells.h"
#include "game/store/chests/StoreCellChest.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/ui/widgets/ScrollViewNevigation.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(BagList, "BagList", [](FieldList<BagList>& f) {
    f.Add("listNvg", &BagList::listNvg).Add("parentTf", &BagList::parentTf).Add("gridPrefab4Star", &BagList::gridPrefab4Star)
        .Add("chestPrefab", &BagList::chestPrefab).Add("chestPrefab4Banner", &BagList::chestPrefab4Banner)
        .Add("titlePrefab", &BagList::titlePrefab).Add("pagePrefab", &BagList::pagePrefab).Add("cashPrefab", &BagList::cashPrefab);
});
BRINDLE_REGISTER_COMPONENT(ChestBagDialog, "ChestBagDialog", [](FieldList<ChestBagDialog>&) {});

Node* BagList::Make(const Ref<Node>& prefab, Node* parent) { return m_cells.Make(prefab, parent); }

void BagList::UpdateList(const std::vector<StoreData>& datas) {
    if (ScrollViewNevigation* nav = listNvg.TryGet()) nav->Init();
    GenList(datas);
    if (Node* root = parentTf.TryGet()) LayoutGroup::ForceRebuild(*root);
}

// The grid map and m_cells both refer to children of parentTf, so they are emptied together with
// it.
void BagList::Clear() {
    if (Node* root = parentTf.TryGet()) root->DestroyChildren(true);
    gridParentTf.clear();
    m_cells.Clear();
}

void BagList::GenList(const std::vector<StoreData>& datas) {
    Node* root = parentTf.TryGet();
    // The cells of rows that stand are kept and filled again: only what changed is made anew.
    m_cells.Begin(root);
    // The map is only valid within one pass: the first chest of each group asks Make for its grid
    // again.
    gridParentTf.clear();
    if (!root) {
        // Begin has already run, so the pass is closed even when there is no root to fill.
        m_cells.End();
        return;
    }
    for (const StoreData& data : datas) {
        // The group is tested before the style, so a title or cash box row stays one even if its
        // style is 4.
        if (data.Group == kTitle) {
            if (Node* cell = Make(titlePrefab, root))
                if (auto* title = cell->GetComponent<StoreCellTitle>()) title->SetData(data.GroupName, data.GroupTitleBg, data.GroupIcon, true);
        } else if (data.Group == kPages) {
            // Only a page row made for the bag carries pages; the shipped list has none.
        } else if (data.Group == kCashBox) {
            if (Node* cell = Make(cashPrefab, root)) {
                cell->SetName("CashBox");
                if (auto* cash = cell->GetComponent<StoreCellCash>()) cash->SetData(data);
            }
        } else if (data.Style == kBannerStyle) {
            if (Node* cell = Make(chestPrefab4Banner, root))
                if (auto* chest = cell->GetComponent<StoreCellChest>()) {
                    // The type is set before SetData, because the cell chooses its buttons by it
                    // while it is being filled.
                    chest->cellType = StoreCellChestType::Banner4BagList;
                    chest->SetData(data.Type, data.GoodsId);
                }
        } else {
            Node* grid = nullptr;
            if (auto found = gridParentTf.find(data.Group); found != gridParentTf.end()) grid = found->second.TryGet();
            // With rows A and B of group 3, A makes the grid at that point of the list and B finds
            // it in the map, so B joins A even when rows of other groups stand between them.
            if (!grid && (grid = Make(gridPrefab4Star, root))) gridParentTf[data.Group] = Ref<Node>(*grid);
            if (Node* cell = Make(chestPrefab, grid))
                if (auto* chest = cell->GetComponent<StoreCellChest>()) {
                    chest->cellType = StoreCellChestType::Item4BagList;
                    chest->SetData(data.Type, data.GoodsId);
                }
        }
    }
    m_cells.End();
}

ChestBagDialog::ChestBagDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void ChestBagDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    AddEventListener(Constant::Event::ChestBagUpdate, &ChestBagDialog::OnChestBagUpdate, "bag");
    StartRoutine(DrawAfterFrame());
}

Routine ChestBagDialog::DrawAfterFrame() {
    co_await EndOfFrame();
    Draw();
}

void ChestBagDialog::Draw() {
    // A copy: the list is made again when the tables reload.
    const std::vector<StoreData> rows = StaticDataManager::Instance().ChestList;
    if (auto* list = GetRef<BagList>("BagList")) list->UpdateList(rows);
}

void ChestBagDialog::OnChestBagUpdate(const EventArgs&) {
    if (auto* list = GetRef<BagList>("BagList")) list->Clear();
    // The list was emptied just before, so this draw makes its cells afresh.
    Draw();
}

void ChestBagDialog::OnClose(bool isShutdown, const UserData& userData) {
    RemoveEventListener(Constant::Event::ChestBagUpdate, "bag");
    if (auto* list = GetRef<BagList>("BagList")) list->Clear();
    GuiForm::OnClose(isShutdown, userData);
}

} // namespace brindle
