/*
 * Sells one booster, chosen by the "ItemId" parameter, through three priced packs or a rewarded
 * advert. OnOpen looks up the booster's pack ids and hands each cell a product with a callback
 * into OnBuyBooster. Both ways of paying grant the items inside the service's own callback and
 * then meet in Bought, which reports to the opener and closes. Those callbacks hold a reference
 * that may come up empty, so a grant does not depend on the dialog still being open. While an
 * advert is pending, m_paying makes further taps on either path do nothing.
 */
#include "game/minigames/common/BuyMiniGameBoosterDialog.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/boosters/BuyBoosterDialog.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/UIExtension.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(BuyEndlessBoosterDialog, "BuyEndlessBoosterDialog", [](FieldList<BuyEndlessBoosterDialog>&) {});

namespace {
// The mini-game boosters' packs (goods ids: their "ItemIAP" rows less 1000): a small, a
// middle and a large one of each.
const std::vector<OutBoosterData> kPacks{
    {21, 229, 230, 231},
    {22, 232, 233, 234},
    {23, 235, 236, 237},
    {24, 220, 221, 222},
    {25, 223, 224, 225},
    {26, 226, 227, 228},
};

// Keys below 1 mean no localized text: key 0 gives the fallback, which is the row's own name or
// description.
std::string ItemText(int key, const std::string& fallback) { return key >= 1 ? LocalizationUtils::GetString(key, fallback) : fallback; }
} // namespace

BuyEndlessBoosterDialog::BuyEndlessBoosterDialog() : boosterDatas(kPacks) {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("AdBtn", [this](Node*) { OnClickAd(); });
}

void BuyEndlessBoosterDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_paying = false;
    const int itemId = m_Params ? m_Params->GetIntParams("ItemId") : 0;
    buyBoosterCB = m_Params ? m_Params->GetDelegage("BuyCB") : GuiParamsDelegate{};
    const UserProxy* user = ProxyManager::userProxy();
    dRItem = user ? user->GetDRItem(itemId) : nullptr;
    // A booster missing from the packs keeps product ids of 0. For item 22 the loop picks the pack
    // with 232, 233 and 234, which go to BoosterCell1, BoosterCell2 and BoosterCell3 in that
    // order.
    currentData = OutBoosterData{itemId};
    for (const OutBoosterData& data : boosterDatas)
        if (data.boosterType == itemId) currentData = data;

    Ref<BuyEndlessBoosterDialog> self(*this);
    const int products[] = {currentData.iapId1, currentData.iapId2, currentData.iapId3};
    for (int i = 0; i < 3; ++i)
        if (BuyBoosterCell* cell = GetRef<BuyBoosterCell>("BoosterCell" + std::to_string(i + 1)))
            cell->RefreshUI(StoreUtils::GetItemIAP(products[i]), [self](std::shared_ptr<const DRItemIAP> iap) {
                if (BuyEndlessBoosterDialog* dialog = self.TryGet()) dialog->OnBuyBooster(std::move(iap));
            });

    if (Label* title = GetRef<Label>("Title")) title->SetText(dRItem ? ItemText(dRItem->NameLocalId(), dRItem->Name()) : "");
    if (Label* desc = GetRef<Label>("Desc")) desc->SetText(dRItem ? ItemText(dRItem->DescLocalId(), dRItem->Desc()) : "");
    if (Image* icon = GetRef<Image>("Booster")) UIExtension::SetItemSprite(*icon, itemId);
    // Without the advert activity the advert part is hidden, just as in a country without adverts.
    const ADStrategyActivity* ads = ActivityManager::ADStrategy();
    const bool adverts = ads && ads->IsAdCountry();
    for (const char* part : {"Layout2", "TxtOR"})
        if (Node* node = GetRef(part)) node->SetActive(adverts);
}

// The flag is raised before the advert is requested, and each of the callbacks passed lowers it
// again, the reward one through Bought. As they all set it to false, their order does not matter.
// The item id is copied out first because the reward callback may no longer have a dialog to read
// it from.
void BuyEndlessBoosterDialog::OnClickAd() {
    if (m_paying || !dRItem) return;
    m_paying = true;
    const int itemId = dRItem->Id();
    Ref<BuyEndlessBoosterDialog> self(*this);
    auto giveBack = [self] {
        if (BuyEndlessBoosterDialog* dialog = self.TryGet()) dialog->m_paying = false;
    };
    LumoAdManager::Instance().showRewardedAD(
        kAdPlacement + std::to_string(itemId), {}, {}, [giveBack](const std::string&, const std::optional<AdInfo>&) { giveBack(); },
        // The reward may land after the dialog is gone: it owes the booster itself.
        [self, itemId](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            Grants::Settle(Grants::Owe({ItemData(itemId, 1)}, "ad_booster", false, kGrantTag));
            if (BuyEndlessBoosterDialog* dialog = self.TryGet()) dialog->Bought({itemId});
        },
        [giveBack](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) { giveBack(); });
}

void BuyEndlessBoosterDialog::OnBuyBooster(std::shared_ptr<const DRItemIAP> iap) {
    // A product that was not found arrives as null and is ignored here, before the success
    // callback could read its rewards.
    if (m_paying || !iap) return;
    Ref<BuyEndlessBoosterDialog> self(*this);
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            // Owed in the purchase's own success step, so the transaction and the boosters land together.
            const std::vector<ItemData> items = StoreUtils::GetItems(iap->Rewards());
            Grants::Settle(Grants::Owe(items, "buy_booster_pack", false, kGrantTag));
            // One id per reward entry, without its amount; the opener has to read new stock
            // itself.
            std::vector<int> ids;
            for (const ItemData& item : items) ids.push_back(item.id);
            if (BuyEndlessBoosterDialog* dialog = self.TryGet()) dialog->Bought(std::move(ids));
        },
        nullptr, 0, true);
}

void BuyEndlessBoosterDialog::Bought(std::vector<int> itemIds) {
    m_paying = false;
    // Called through a copy, so the function stays alive even if the opener's code replaces the
    // member or destroys the dialog's state.
    GuiParamsDelegate callback = buyBoosterCB;
    // The ids travel as a single std::any, so the receiver must cast it to exactly
    // std::vector<int>. The opener hears of them before the dialog closes.
    if (callback) callback({std::any(std::move(itemIds))});
    Close();
}

} // namespace brindle
