// The pack banners of the store: a named pack of gems or coins with boosters and timed boosters,
// bought with one tap anywhere on the banner (StoreCellBanner, two looks by style), and the
// smaller banner of the advert watchers' pack list, which reports what it sold
// (StoreCellBanner4U, its booster entries StoreCellBannerIcon4U).
#pragma once

#include "game/tables/ItemData.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class Button;
class Image;
class Label;

class StoreCellBanner : public Component {
public:
    std::string_view TypeName() const override { return "StoreCellBanner"; }

    std::string titleSprites, bgSprites, bgContentSprites, bgTagSprites;   // names, comma-separated
    Ref<Label> title, costNum, hotTxt, longHotTxt, num01;
    Ref<Image> coverImg, titleImg, hotImg, longHotImg, contentImg01, contentImg02, contentImg03, img01, icon01, img04;
    Ref<Button> coverBtn;
    Ref<Node> parent02, boosterTemp, parent03, timedTemp, clockTemp;

    void SetData(int type, int goodsID, int style);
    void UpdateUI(int style);
    void SetIAPData(int goodsID);

    static bool IsInLevelBooster(int id) { return (id >= 4 && id <= 7) || id == 17 || id == 18; }
    static bool IsTimedBooster(int id) { return id >= 103 && id <= 105; }

    static void ClearChildren(Node* root);
    static Node* AddEntry(Node* root, const Node* temp, int itemId, const std::string& text);
};

class StoreCellBannerIcon4U : public Component {
public:
    std::string_view TypeName() const override { return "StoreCellBannerIcon4U"; }
    Ref<Image> bg, icon;
    Ref<Label> num;
};

class StoreCellBanner4U : public Component {
public:
    std::string_view TypeName() const override { return "StoreCellBanner4U"; }

    std::string titleSprites, bgSprites, bgContentSprites, bgTagSprites, rewardSprites;   // names, comma-separated
    Ref<Label> title, costNum, hotTxt, longHotTxt, num01;
    Ref<Image> coverImg, titleImg, hotImg, longHotImg, contentImg01, contentImg02, img01, icon01;
    Ref<Button> coverBtn;
    Ref<Node> parent02, boosterTemp;

    void SetData(int type, int goodsID, int style);
    void UpdateUI(int style);
    void SetIAPData(int goodsID, int style);
    void SetPurchaseListener(std::function<void(const std::string&)> listener) { OnPurchaseListener = std::move(listener); }

private:
    std::function<void(const std::string&)> OnPurchaseListener;
};

} // namespace brindle
