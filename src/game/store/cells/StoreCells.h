// The store's smaller cells: a group title, the gem tips strip that grows in over the gem packs,
// the offerwall entry under a gem banner, the gem banner itself with every reward of its pack,
// and the NPC gift pages (one page per outfit, with dots).
#pragma once

#include "game/liveops/rewards/RewardItemCellList.h"
#include "game/tables/StoreEntries.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Button;
class DRItemIAP;

// A row of the chest bag that shows NPC gift outfits, one page each (DRChangeNpcGift ids).
struct StoreBannerPageData : StoreData {
    std::vector<int> items;
};

class Image;
class Label;

class StoreCellTitle : public Component {
public:
    std::string_view TypeName() const override { return "StoreCellTitle"; }
    Ref<Label> title;
    Ref<Image> bgImg;

    // With isCustomBg the background is the store picture "PackIcon/<titleBg>"; icon is not shown.
    void SetData(const std::string& name, const std::string& titleBg, const std::string& icon, bool isCustomBg);
};

class StoreCellGemTips : public Component {
public:
    static constexpr float kShowSeconds = 0.4f;
    std::string_view TypeName() const override { return "StoreCellGemTips"; }

    void Show(std::function<void()> complete);
    void Hide(std::function<void()> complete);
};

class StoreCellOfferwall : public Component {
public:
    std::string_view TypeName() const override { return "StoreCellOfferwall"; }
    Ref<Button> btn;
    void SetData();
};

class StoreCellBannerGems : public Component {
public:
    static constexpr std::string_view kGemsSource = "iap_gems";
    std::string_view TypeName() const override { return "StoreCellBannerGems"; }

    Ref<RewardItemCell> tempReward;
    Ref<Node> layoutRoot;
    Ref<Label> m_title, m_price, m_hotTxt;
    Ref<Button> coverImage, btnPurchase;

    void SetData(int type, int goodsID, int style);
    void OnClickPurchase();

private:
    SlotList<RewardItemCell> slotList;
    bool initial = false;
    std::shared_ptr<const DRItemIAP> m_IAP;
};

class StoreCellPageView : public Component {
public:
    std::string_view TypeName() const override { return "StoreCellPageView"; }
    Ref<Image> img;
    Ref<Button> btn;
    Ref<Label> txt;
    Ref<Node> dotParent, dotTemp;
    std::string dotSprites;   // names, comma-separated

    void SetData(int idx, int total);
};

class StoreCellPage : public Component {
public:
    static constexpr int kNpcGiftDialog = 10632;
    std::string_view TypeName() const override { return "StoreCellPage"; }
    Ref<Node> parentTf;
    Ref<StoreCellPageView> pageTemp;

    void SetData(std::shared_ptr<const StoreBannerPageData> data);
};

} // namespace brindle
