// A chest offer of the store's chest tab or of the chest bag: one "ItemAd" row, sold one or ten
// at a time for gems, given for a rewarded advert or free up to a daily limit, and, for chests
// already held, a button that opens them. Every chest bought or earned here leads straight to
// the chest dialog. Gems spent and chests granted commit together at the tap; advert and free
// chests are owed with their counted show.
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

enum class StoreCellChestType : int { Item = 0, Banner = 1, Banner4BagList = 2, Item4BagList = 3 };

class StoreCellChest : public Component {
public:
    static constexpr int kTypeAd = 2;
    static constexpr int kTenChests = 10;
    static constexpr int kGems = 2;
    static constexpr float kLackDelay = 0.8f;
    static constexpr float kFlightIconSize = 60.f;
    static constexpr std::string_view kAdPlacement = "gm_rv_giftbox_open_box_";

    std::string_view TypeName() const override { return "StoreCellChest"; }

    Ref<Node> leftBtn, rightBtn;
    StoreCellChestType cellType = StoreCellChestType::Item;
    Ref<Label> costNum, costNumAd, costNum10, titleTxt, descTxt, freeNum;
    Ref<Image> rewardImg;
    Ref<Node> buyBtnDiamond, buyBtnDiamond10;
    Ref<Image> titleImg, lightImg01, lightImg02, coverImg;
    Ref<Button> buyBtn, buyBtnAd, buyBtn10, buyBtnFree;
    Ref<Node> redotAdGo;

    void SetData(int type, int goodsID);
    void UpdateUI();
    bool IsInStoreTab() const { return cellType == StoreCellChestType::Item || cellType == StoreCellChestType::Banner; }
    int GoodsId() const { return goodsID; }

    // Opens the chest dialog on the held chests of the row's kind; its close redraws this cell.
    void OpenClaimChestDialog(const DRItemAd& info);

protected:
    void Update() override;

private:
    void SetAdData(int goodsID);
    void BuyWithGems(std::shared_ptr<const DRItemAd> info, int count, int price, Node* icon);
    void OpenForFreeOrAdvert(std::shared_ptr<const DRItemAd> info);
    void LackOfGems();

    bool hasCD = false;
    int goodsID = 0;
    float _timeTick = 0.f;
};

} // namespace brindle
