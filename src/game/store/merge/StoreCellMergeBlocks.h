// The store's merge-board sale blocks: the daily specials and the special sale (a group's goods,
// each a merge item cell) and the hot sale (items drawn for the group, renewed early for gems or
// an advert), each with the time to its next refresh; and the banner of an in-app merge pack.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace brindle {

class Button;
class DRItemAd;
class Image;
class Label;
class StoreCellMergeItem;

class StoreCellDailySpecials : public Component {
public:
    std::string_view TypeName() const override { return "StoreCellDailySpecials"; }
    Ref<Node> parentTf;
    Ref<StoreCellMergeItem> itemTemp;
    Ref<Label> remainTimeTxt;

    void SetData(int type, int goodsID, int style);
    void UpdatePerSecond();

protected:
    void Update() override;

    int m_GroupId = 0;
    float _timeTick = 0.f;
};

class StoreCellHotSale : public StoreCellDailySpecials {
public:
    static constexpr std::string_view kAdPlacement = "gm_rv_shop_refresh_hot_sale_time";
    static constexpr float kLackDelay = 0.8f;
    std::string_view TypeName() const override { return "StoreCellHotSale"; }
    Ref<Label> gemsTxt;
    Ref<Button> adBtn, gemsBtn;
    Ref<Node> gemsIconTf;

    void SetData(int type, int goodsID, int style);
    void UpdateItems(const DRItemAd& info, int goodsID);
    void Refresh();

private:
    void RenewForGems();
    void RenewForAdvert();
};

class StoreCellBannerMerge : public Component {
public:
    static constexpr int kRefreshAnchor = 3;
    std::string_view TypeName() const override { return "StoreCellBannerMerge"; }
    std::string titleSprites, bgSprites, rewardSprites, bgTagSprites;   // names, comma-separated
    Ref<Label> title, costNum, hotTxt, longHotTxt, num01, num02, num03;
    Ref<Image> coverImg, titleImg, hotImg, longHotImg, img04, contentImg01, contentImg02, contentImg03;
    Ref<Button> redot01, redot02, redot03, coverBtn;

    void SetData(int type, int goodsID, int style);
    void UpdateUI(int style);
    void SetIAPData(int goodsID);
    static void SetRedotClickListener(Button* button, int mergeCellId);
};

} // namespace brindle
