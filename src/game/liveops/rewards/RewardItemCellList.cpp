/*
 * Fills small reward cells and arranges a reward list into rows of them. Init gives the row slots
 * their template and root, which SetData relies on, and hides the cell templates. SetData splits
 * the items into rows, picks one cell template by the total item count and hands both to ShowList
 * of each row. Clear empties the cells of the rows but leaves the rows themselves.
 */
#include "game/liveops/rewards/RewardItemCellList.h"

#include "game/liveops/rewards/RewardItemOne.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRItem.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/LinearLayout.h"

#include <map>

namespace brindle {

BRINDLE_REGISTER_RECORD(ItemCellData, "ItemCellData", [](FieldList<ItemCellData>& f) {
    f.Add("cell", &ItemCellData::cell).Add("Space", &ItemCellData::Space);
});
BRINDLE_REGISTER_COMPONENT(RewardItemCell, "RewardItemCell", [](FieldList<RewardItemCell>& f) {
    f.Add("icon", &RewardItemCell::m_icon).Add("num", &RewardItemCell::m_num).Add("infinite", &RewardItemCell::m_infinite)
        .Add("numStyle", &RewardItemCell::m_numStyle).Add("effectLoader", &RewardItemCell::m_EffectLoader);
});
BRINDLE_REGISTER_COMPONENT(RewardHorizontalCell, "RewardHorizontalCell",
                           [](FieldList<RewardHorizontalCell>& f) { f.Add("group", &RewardHorizontalCell::m_Group); });
BRINDLE_REGISTER_COMPONENT(RewardItemCellList, "RewardItemCellList", [](FieldList<RewardItemCellList>& f) {
    f.Add("cells", &RewardItemCellList::cells).Add("horizontalCell", &RewardItemCellList::horizontalCell)
        .Add("horizontalRoot", &RewardItemCellList::horizontalRoot);
});

namespace {

constexpr int kTimedItemsFirst = 600000, kTimedItemsLast = 699999;
constexpr int kGroupFoldedFirst = 3, kGroupFoldedSecond = 2, kGroupCommon = 0;

// An item without a table row counts as group 0, so it lands among the common items instead of
// being dropped.
int GroupOf(const ItemData& item) {
    const auto row = item.DRItem();
    return row ? row->Group() : 0;
}

} // namespace

void RewardItemCell::Refresh(const ItemData* itemData) {
    if (!itemData) return;
    m_item = *itemData;
    // Off first: a cell filled again may still show the tag of its last item, and the test at the
    // end leaves the tag alone for ids 600000 to 699999.
    if (Node* tag = m_infinite.TryGet()) tag->SetActive(false);
    // When no picture is found, the icon keeps the one it has.
    if (SpritePtr sprite = RewardSprites::Find(m_item.GetSprite(false)))
        if (Image* icon = m_icon.TryGet()) icon->SetSprite(std::move(sprite));
    if (Label* count = m_num.TryGet())
        count->SetText(m_numStyle == static_cast<int>(NumStyle::BannerStyle) ? m_item.BannerStyleNum() : m_item.StyleNum());
    if (m_item.id < kTimedItemsFirst || m_item.id > kTimedItemsLast)
        if (Node* tag = m_infinite.TryGet()) {
            const auto row = m_item.DRItem();
            tag->SetActive(row && DRExcelExtend::HasInfiniteTag(*row));
        }
}

void RewardHorizontalCell::ShowList(const ItemCellData& itemCellData, const std::vector<ItemData>& itemDatas, bool, bool) {
    if (itemDatas.empty()) {
        GetNode().SetActive(false);
        return;
    }
    if (LinearLayout* group = m_Group.TryGet()) group->spacing = itemCellData.Space;
    SlotRewards.Init(itemCellData.cell.TryGet(), &GetNode(), true, false);
    SlotRewards.SetCount(static_cast<int>(itemDatas.size()));
}

// The slot list is set up again without a template because its slots point at destroyed nodes; the
// next ShowList with items gives it a template again.
void RewardHorizontalCell::ClearSlot() {
    for (int i = 0; RewardItemCell* cell = SlotRewards.GetSlot(i); ++i) cell->GetNode().Destroy();
    SlotRewards.Init(nullptr, &GetNode(), false, false);
}

void RewardItemCellList::Init() {
    horizonCellList.Init(horizontalCell.TryGet(), horizontalRoot.TryGet(), false, true);
    for (const ItemCellData& entry : cells)
        if (RewardItemCell* temp = entry.cell.TryGet()) temp->GetNode().SetActive(false);
}

std::vector<std::vector<ItemData>> RewardItemCellList::SplitItems(const std::vector<ItemData>& allItems) const {
    // With 5 templates, 5 items stay in one row and 6 are split by group. An empty list also ends
    // here, as one empty row.
    if (TempCount() >= static_cast<int>(allItems.size())) {
        std::vector<ItemData> one = allItems;
        ItemData::SortItems(one);
        return {one};
    }
    std::map<int, std::vector<ItemData>> groups;   // ascending group order
    for (const ItemData& item : allItems) groups[GroupOf(item)].push_back(item);
    // Group 3 is tried before group 2, and the loop stops after the first fold. With one item in
    // each, the group 3 item joins group 0 and the group 2 item keeps its own row; with two in
    // group 3 and one in group 2, the group 2 item moves.
    for (int folded : {kGroupFoldedFirst, kGroupFoldedSecond}) {
        auto it = groups.find(folded);
        if (it == groups.end() || it->second.size() >= 2) continue;
        // Taken out before the erase, which destroys the entry's vector. The lookup of group 0
        // below creates that group if no item had it.
        std::vector<ItemData> moved = std::move(it->second);
        groups.erase(it);
        auto& common = groups[kGroupCommon];
        common.insert(common.end(), moved.begin(), moved.end());
        break;
    }
    std::vector<std::vector<ItemData>> result;
    for (auto& [group, items] : groups) {
        ItemData::SortItems(items);
        result.push_back(std::move(items));
    }
    return result;
}

void RewardItemCellList::SetData(const std::vector<ItemData>& data, bool hasGlow) {
    const auto rows = SplitItems(data);
    horizonCellList.SetCount(static_cast<int>(rows.size()));
    // The whole list decides the template, not the single row, so all rows share one cell and
    // spacing. With 5 templates, 3 items use entry 2 and 8 items entry 4; no items or no templates
    // give -1, and no row is filled.
    const int scale = ScaleIndex(static_cast<int>(data.size()));
    if (scale < 0) return;
    for (size_t k = 0; k < rows.size(); ++k)
        if (RewardHorizontalCell* row = horizonCellList.GetSlot(static_cast<int>(k))) row->ShowList(cells[scale], rows[k], hasGlow, false);
}

void RewardItemCellList::Clear() {
    for (int i = 0; RewardHorizontalCell* row = horizonCellList.GetSlot(i); ++i) row->ClearSlot();
}

} // namespace brindle
