/*
 * Fills one cell in either of two ways: from an item, giving a picture and a count, or from a
 * merge row with an index and a tap callback. The bound widgets are fetched with TryGet, so a cell
 * that lacks one skips that part. Index and callback are read when the tap comes, so refilling a
 * cell changes what its next tap reports.
 */
#include "game/liveops/rewards/SmallRewardItem.h"

#include "game/core/SpriteAtlasManager.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/GuiEventListener.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SmallRewardItem, "SmallRewardItem", [](FieldList<SmallRewardItem>& f) {
    f.Add("bg", &SmallRewardItem::m_Bg).Add("icon", &SmallRewardItem::m_icon).Add("num", &SmallRewardItem::m_num);
});

namespace {

constexpr Vec2 kItemIcon{68.f, 68.f};
constexpr Vec2 kCardIcon{67.f, 78.f};

} // namespace

void SmallRewardItem::UpdateReward2(const ItemData& item) {
    m_itemData = item;
    if (Image* icon = m_icon.TryGet()) icon->SetSprite(RewardSprites::Find(item.GetSprite(false)));
    if (Label* count = m_num.TryGet()) count->SetText(item.BannerStyleNum());
}

// Runs the plain fill first, then overrides it: a card hides the background, takes the 67 by 78
// icon size and blanks the count UpdateReward2 has just written. Background and size are set for
// both kinds, so a cell reused after a card recovers.
void SmallRewardItem::UpdateReward(const ItemData& item) {
    UpdateReward2(item);
    const bool card = item.IsCardItem();
    if (Image* bg = m_Bg.TryGet()) bg->SetEnabled(!card);
    if (Image* icon = m_icon.TryGet()) icon->GetNode().SetSizeDelta(card ? kCardIcon : kItemIcon);
    if (card)
        if (Label* count = m_num.TryGet()) count->SetText({});
}

void SmallRewardItem::UpdateElement(int index, std::shared_ptr<const DRMergeCell> cell, std::function<void(int)> onclick) {
    m_MergeCell = std::move(cell);
    m_index = index;
    m_onclick = std::move(onclick);
    if (Image* icon = m_icon.TryGet(); icon && m_MergeCell)
        icon->SetSprite(SpriteAtlasManager::Instance().GetSprite(SpriteAtlasId::MergeElement, m_MergeCell->Icon()));
    if (Image* bg = m_Bg.TryGet()) {
        Ref<SmallRewardItem> self(*this);
        // The handler looks the cell up again on each tap, so one that outlives its cell does
        // nothing.
        GuiEventListener::Get(bg->GetNode()).onClick = [self](Node&) {
            SmallRewardItem* item = self.TryGet();
            if (item && item->m_onclick) item->m_onclick(item->m_index);
        };
    }
}

void SmallRewardItem::DoSelected(bool selected) {
    if (Image* bg = m_Bg.TryGet())
        bg->SetSprite(SpriteAtlasManager::Instance().GetSprite(SpriteAtlasId::Store, selected ? "Merge/bg_item_g" : "Merge/bg_item_b"));
    if (Node* second = GetNode().Find("Bg2"))
        if (Image* image = second->GetComponent<Image>())
            image->SetSprite(SpriteAtlasManager::Instance().GetSprite(SpriteAtlasId::Store,
                                                                      selected ? "Merge/bg_item_qiangreen" : "Merge/bg_item_f"));
}

} // namespace brindle
