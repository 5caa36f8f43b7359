// A small selectable cell that shows a reward or a merge element; a tap on its background tells
// the list which index was picked, and the background shows whether it is the chosen one.
#pragma once

#include "game/tables/ItemData.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace brindle {

class DRMergeCell;
class Image;
class Label;

class SmallRewardItem : public Component {
public:
    std::string_view TypeName() const override { return "SmallRewardItem"; }

    Ref<Image> m_Bg;
    Ref<Image> m_icon;
    Ref<Label> m_num;

    const ItemData& itemData() const { return m_itemData; }
    const std::shared_ptr<const DRMergeCell>& MergeCell() const { return m_MergeCell; }

    void UpdateReward(const ItemData& item);
    void UpdateReward2(const ItemData& item);
    void UpdateElement(int index, std::shared_ptr<const DRMergeCell> cell, std::function<void(int)> onclick);
    void DoSelected(bool selected);

private:
    ItemData m_itemData;
    std::function<void(int)> m_onclick;
    std::shared_ptr<const DRMergeCell> m_MergeCell;
    int m_index = 0;
};

} // namespace brindle
