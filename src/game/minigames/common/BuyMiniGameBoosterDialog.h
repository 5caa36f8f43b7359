// The mini-games' booster shops: form 10104 for the endless boosters (and 10103 for the card
// game's). Three packs of the asked booster for money, and in advert countries one piece for a
// rewarded advert. What is bought is owed in the step that takes the payment, then the opener
// hears the item ids granted ("BuyCB") and the dialog closes; a failed buy or advert leaves
// stock and dialog as they were.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/GuiParams.h"

#include <memory>
#include <vector>

namespace brindle {

class DRItem;
class DRItemIAP;

// One booster's products: three in-app products (rows of "ItemIAP").
struct OutBoosterData {
    int boosterType = 0;
    int iapId1 = 0, iapId2 = 0, iapId3 = 0;   // goods ids (StoreUtils::GetItemIAP)
};

class BuyEndlessBoosterDialog : public BaseDialog {
public:
    static constexpr const char* kAdPlacement = "rv_discover_booster_";
    static constexpr const char* kGrantTag = "booster";
    BuyEndlessBoosterDialog();

    std::vector<OutBoosterData> boosterDatas;

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnBuyBooster(std::shared_ptr<const DRItemIAP> iap);
    void OnClickAd();
    void Bought(std::vector<int> itemIds);

    OutBoosterData currentData;
    std::shared_ptr<const DRItem> dRItem;
    GuiParamsDelegate buyBoosterCB;
    bool m_paying = false;
};

} // namespace brindle
