// A merge-board item on sale in the store, free, for gems or for a rewarded advert, with a limit
// that renews when its merge-store group refreshes. Goods mode sells an "ItemAd" row of a daily
// or special group; hot-sale mode sells an item drawn for the hot-sale group at its gem value.
// One guard, shared by every such cell, lets a single purchase run at a time; any fill clears it,
// so each tap owes on its own spend.
#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Button;
class DRItemAd;
class DRMergeCell;
class Image;
class Label;

class StoreCellMergeItem : public Component {
public:
    enum PriceKind : int { kGems = 1, kAdvert = 2, kFree = 3, kAdvertOrGems = 4 };
    static constexpr int kDiamond = 2;
    static constexpr int kLeftTextKey = 11126;
    static constexpr float kLackDelay = 0.8f;
    static constexpr float kFlightIconSize = 60.f;
    static constexpr int kInfoDialog = 11003;
    static constexpr std::string_view kAdPlacement = "gm_rv_shop_get_item_";

    std::string_view TypeName() const override { return "StoreCellMergeItem"; }

    std::string bgSprites;   // normal, rare
    Ref<Image> bgImg, iconImg;
    Ref<Label> diamondTxt, leftTxt;
    Ref<Node> freeBtnGo, gemsBtnGo, adBtnGo, soldoutGo, rareTagGo, gemsIconTf;
    Ref<Button> freeBtn, gemsBtn, adBtn, redotBtn;

    // Goods mode.
    void SetData(int groupId, int itemGoodsId, std::shared_ptr<const DRItemAd> info);
    // Hot-sale mode.
    void SetData(int groupId, int itemId, int maxTimes);
    void UpdateBtnClickListener(const DRItemAd& info, int leftTimes);

    static bool hasCoverClicked;
    static Color NormalLeftColor() { return Color(156.f / 255.f, 93.f / 255.f, 71.f / 255.f, 1.f); }
    static Color RareLeftColor() { return Color(104.f / 255.f, 119.f / 255.f, 56.f / 255.f, 1.f); }

private:
    void ShowItem(int itemId, bool rare);
    void WireInfo();
    void OnFree();
    void OnGems();
    void OnAdvert();
    void OnHotSaleGems(int price, int limit);
    static void ToastLackOfGems();

    int m_GroupId = 0;
    int m_GoodId = 0;
    std::shared_ptr<const DRItemAd> m_Info;
    std::shared_ptr<const DRMergeCell> m_MergeCell;
};

} // namespace brindle
