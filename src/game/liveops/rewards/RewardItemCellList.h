// The small reward cell and the lists built of it: a row of cells (RewardHorizontalCell) and a
// list of rows that groups a long reward list by item group (RewardItemCellList). A cell shows an
// item's icon, its count and, for timed items, the unlimited-time tag.
#pragma once

#include "game/tables/ItemData.h"
#include "game/ui/pool/UIEffectLoader.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace brindle {

class Image;
class Label;
class LinearLayout;
class UIEffectLoader;
enum class NumStyle : int;

class RewardItemCell : public Component {
public:
    std::string_view TypeName() const override { return "RewardItemCell"; }

    Ref<Image> m_icon;
    Ref<Label> m_num;
    Ref<Node> m_infinite;
    int m_numStyle = -1;
    Ref<UIEffectLoader> m_EffectLoader;

    void Refresh(const ItemData* itemData);
    const ItemData& m_ItemData() const { return m_item; }
    Node& Transform() { return GetNode(); }

private:
    ItemData m_item;
};

// One entry of the list's templates: the cell used for a list of k + 1 items, and its spacing.
struct ItemCellData {
    Ref<RewardItemCell> cell;
    float Space = 0.f;
};

class RewardHorizontalCell : public Component {
public:
    std::string_view TypeName() const override { return "RewardHorizontalCell"; }

    Ref<LinearLayout> m_Group;
    SlotList<RewardItemCell> SlotRewards;

    // Makes one cell per item under the row; an empty list hides the row.
    void ShowList(const ItemCellData& itemCellData, const std::vector<ItemData>& itemDatas, bool hasGlow, bool hasEffect);
    void ClearSlot();
};

class RewardItemCellList : public Component {
public:
    std::string_view TypeName() const override { return "RewardItemCellList"; }

    std::vector<ItemCellData> cells;
    Ref<RewardHorizontalCell> horizontalCell;
    Ref<Node> horizontalRoot;

    int TempCount() const { return static_cast<int>(cells.size()); }
    SlotList<RewardHorizontalCell>& HorizonCellList() { return horizonCellList; }

    void Init();
    void SetData(const std::vector<ItemData>& data, bool hasGlow);
    // One group while the templates cover the list, else the items by item group (a small
    // group 3 or 2 folded into group 0), each sorted by group and priority.
    std::vector<std::vector<ItemData>> SplitItems(const std::vector<ItemData>& allItems) const;
    int ScaleIndex(int count) const { return std::min(TempCount(), count) - 1; }
    void Clear();

private:
    SlotList<RewardHorizontalCell> horizonCellList;
};

} // namespace brindle
