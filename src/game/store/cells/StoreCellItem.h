// A goods cell of the store: one offer, an in-app product bought through the purchase service or
// advert goods paid by watching an advert (free while a free claim is left), shown by its first
// reward's icon, count and picture. The gem packs carry the first-purchase bonus tag. The family
// differs only in what the cell adds: booster icons (StoreCellBooster), the ticket count in the
// item's style (StoreCellTicket) and the long tag and style pictures of the advert watchers'
// packs (StoreCellItem4U).
#pragma once

#include "game/tables/ItemData.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Button;
class DRItemIAP;
class Image;
class Label;
class UIGray;

class StoreCellItem : public Component {
public:
    static constexpr int kTypeIap = 1;
    static constexpr int kTypeAd = 2;
    static constexpr std::string_view kAdPlacement = "gm_rv_shop_get_gems";
    static constexpr std::string_view kGemsSource = "iap_gems";
    // The first-purchase bonus, in percent of the pack's first reward, rounded down.
    static constexpr int kBonusPercent = 20;

    std::string_view TypeName() const override { return "StoreCellItem"; }

    std::string bgTagSprites;   // names, comma-separated
    Ref<Image> hotImg;
    Ref<Label> hotTxt;
    Ref<Image> rewardIcon;
    Ref<Label> rewardNum;
    Ref<Image> rewardImg;
    Ref<Label> costNum, costNumAd;
    Ref<Button> buyBtn, buyBtnAd;
    Ref<Node> AdTag;
    Ref<Label> titleTxt;
    Ref<Node> tagGo;
    Ref<Label> tagTxt;
    Ref<Node> redotGo;

    void SetData(int type, int goodsID);
    void SetIAPData(int goodsID);
    void SetAdData(int goodsID);
    void SetPurchaseListener(std::function<void(const std::string&)> listener) { OnPurchaseListener = std::move(listener); }
    void UpdatePerSecond();

    int GoodsId() const { return goodsID; }
    bool HasCD() const { return hasCD; }

    // The whole bonus of a first gem purchase: the same number on the tag and in the claim.
    static int BonusCount(int count) { return count * kBonusPercent / 100; }
    // "<sprite=0>+{0}", a number text that never depends on the locale.
    static std::string BonusText(int count);

protected:
    void Update() override;
    void OnDisable() override;

    virtual void UpdateIAPData(const DRItemIAP& info, const std::vector<ItemData>& itemDatas) {}
    virtual std::string GetRewardSpriteByNum(int itemId, int itemNum);

    // The purchase's success: the claim of the pack, then, after it closes, the bonus claim.
    static void OnPurchased(std::shared_ptr<const DRItemIAP> row, bool bonus, std::function<void(const std::string&)> listener);
    void ShowFirstReward(const std::vector<ItemData>& rewards);
    void ClaimAdGoods(int goodsID, const std::vector<ItemData>& rewards);

    int goodsID = 0;
    bool hasCD = false;
    std::function<void(const std::string&)> OnPurchaseListener;
    float m_tick = 0.f;
    bool m_redotRegistered = false;
};

class StoreCellBooster : public StoreCellItem {
public:
    static constexpr float kBoosterScale = 0.85f;
    std::string_view TypeName() const override { return "StoreCellBooster"; }

    Ref<Node> boosterRoot;
    Ref<Node> boosterTemp;

protected:
    void UpdateIAPData(const DRItemIAP& info, const std::vector<ItemData>& itemDatas) override;
    std::string GetRewardSpriteByNum(int itemId, int itemNum) override;
};

class StoreCellTicket : public StoreCellItem {
public:
    std::string_view TypeName() const override { return "StoreCellTicket"; }

protected:
    void UpdateIAPData(const DRItemIAP& info, const std::vector<ItemData>& itemDatas) override;
};

class StoreCellItem4U : public StoreCellItem {
public:
    std::string_view TypeName() const override { return "StoreCellItem4U"; }

    Ref<Image> longHotImg;
    Ref<Label> longHotTxt;

    void UpdateIconByStyle(int style);

protected:
    void UpdateIAPData(const DRItemIAP& info, const std::vector<ItemData>& itemDatas) override;
};

} // namespace brindle
