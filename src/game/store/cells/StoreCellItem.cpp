/*
 * Fills one store offer cell and carries its sale through to the reward claim. SetData branches on
 * the goods type: SetIAPData wires the price button to a purchase that ends in the static
 * OnPurchased, while SetAdData wires the advert button to a free claim or a rewarded advert. Both
 * advert routes count the show, owe the rewards, open the claim and refill through SetAdData. A
 * running cooldown sets hasCD, which makes Update poll about once a second until the cell can be
 * refilled. Subclasses adjust the fill through UpdateIAPData and GetRewardSpriteByNum.
 */
#include "game/store/cells/StoreCellItem.h"

#include "game/core/EventManager.h"
#include "game/home/RedDotManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/AdProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreRewardSprites.h"
#include "game/store/StoreUtils.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRItemAd.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/RouterManger.h"
#include "game/ui/widgets/UIGray.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace brindle {

using namespace StoreCellParts;

namespace {

constexpr int kTagHot = 1;
constexpr int kTagSale = 2;
constexpr int kTagLong = 3;

// One list of the base fields serves all four registrations below; it is a template because each
// needs a FieldList of its own type.
template <class T> void DescribeItem(FieldList<T>& f) {
    f.Add("bgTagSprites", &T::bgTagSprites).Add("hotImg", &T::hotImg).Add("hotTxt", &T::hotTxt)
        .Add("rewardIcon", &T::rewardIcon).Add("rewardNum", &T::rewardNum).Add("rewardImg", &T::rewardImg)
        .Add("costNum", &T::costNum).Add("costNumAd", &T::costNumAd).Add("buyBtn", &T::buyBtn).Add("buyBtnAd", &T::buyBtnAd)
        .Add("AdTag", &T::AdTag).Add("titleTxt", &T::titleTxt).Add("tagGo", &T::tagGo).Add("tagTxt", &T::tagTxt)
        .Add("redotGo", &T::redotGo);
}

// Ids 4 to 7, 17 and 18 pass, so a pack with gems (id 2) and booster 5 gets a single booster icon.
bool IsInLevelBooster(int id) { return (id >= 4 && id <= 7) || id == 17 || id == 18; }

Node* NodeOf(const Ref<Button>& button) { return button ? &button->GetNode() : nullptr; }

// The advert button's grey-out, on the button or on the holder that also greys its mark.
UIGray* GrayOf(const Ref<Button>& button) {
    // The button's own node is asked first, then its direct parent and no higher; null means
    // SetAdData has no grey-out to switch.
    Node* node = NodeOf(button);
    if (!node) return nullptr;
    if (auto* gray = node->GetComponent<UIGray>()) return gray;
    return node->Parent() ? node->Parent()->GetComponent<UIGray>() : nullptr;
}

// "<sprite=0>" in the bonus tag is the single gem.
SpritePtr BonusSprite(const InlineSpriteRef&) { return Sprites::Find("General/icon_gem"); }

} // namespace

BRINDLE_REGISTER_COMPONENT(StoreCellItem, "StoreCellItem", [](FieldList<StoreCellItem>& f) { DescribeItem(f); });
BRINDLE_REGISTER_COMPONENT(StoreCellBooster, "StoreCellBooster", [](FieldList<StoreCellBooster>& f) {
    DescribeItem(f);
    f.Add("boosterRoot", &StoreCellBooster::boosterRoot).Add("boosterTemp", &StoreCellBooster::boosterTemp);
});
BRINDLE_REGISTER_COMPONENT(StoreCellTicket, "StoreCellTicket", [](FieldList<StoreCellTicket>& f) { DescribeItem(f); });
BRINDLE_REGISTER_COMPONENT(StoreCellItem4U, "StoreCellItem4U", [](FieldList<StoreCellItem4U>& f) {
    DescribeItem(f);
    f.Add("longHotImg", &StoreCellItem4U::longHotImg).Add("longHotTxt", &StoreCellItem4U::longHotTxt);
});

std::string StoreCellItem::BonusText(int count) { return fmt::format("<sprite=0>+{}", count); }

// The bonus tag is hidden before branching because only SetIAPData shows it again; a cell reused
// for advert goods would otherwise keep an old tag. Any other type changes nothing more.
void StoreCellItem::SetData(int type, int goods) {
    goodsID = goods;
    SetActive(tagGo, false);
    if (type == kTypeAd) SetAdData(goods);
    else if (type == kTypeIap) SetIAPData(goods);
}

std::string StoreCellItem::GetRewardSpriteByNum(int itemId, int itemNum) {
    return StoreRewardSprites::ByCount(itemId, itemNum);
}

// The picture depends on the amount through the virtual GetRewardSpriteByNum; when that gives no
// name, the item's icon stands in. Empty rewards leave all three parts as they were.
void StoreCellItem::ShowFirstReward(const std::vector<ItemData>& rewards) {
    if (rewards.empty()) return;
    const ItemData& first = rewards.front();
    SetItemIcon(rewardIcon, first.id);
    SetText(rewardNum, std::to_string(first.num));
    const std::string picture = GetRewardSpriteByNum(first.id, first.num);
    if (picture.empty()) SetItemIcon(rewardImg, first.id, true);
    else SetSprite(rewardImg, picture, true);
}

void StoreCellItem::SetIAPData(int goods) {
    const auto row = StoreUtils::GetItemIAP(goods);
    if (!row) return;
    SetActive(NodeOf(buyBtn), true);
    SetActive(NodeOf(buyBtnAd), false);
    SetActive(AdTag, false);

    const std::vector<ItemData> rewards = StoreUtils::GetItems(row->Rewards());
    ShowFirstReward(rewards);
    SetText(costNum, DRExcelExtend::GetPrize(*row));

    // Decided once, at filling time: the store is laid out again after the bonus claim.
    const UserProxy* user = ProxyManager::userProxy();
    // The tag and the purchase handler share this one value, so a bonus shown on the cell is the
    // bonus paid. The rewards must not be empty because the percentage is taken from the first.
    const bool bonus = user && !user->Model().buyGems && StoreUtils::IsGemsIapItem(*row) && !rewards.empty();
    SetActive(tagGo, bonus);
    if (bonus) {
        if (Label* text = tagTxt.TryGet()) text->SetSpriteLookup(&BonusSprite);
        // A first reward of 1200 shows +240, and one of 7 shows +1, because 7 * 20 / 100 is cut to
        // a whole number.
        SetText(tagTxt, BonusText(BonusCount(rewards.front().num)));
    }

    if (titleTxt && !row->Name().empty()) SetText(titleTxt, LocalizationUtils::GetString(row->NameLocalId(), row->Name()));

    const int tag = row->TagType();
    SetActive(hotImg ? &hotImg->GetNode() : nullptr, tag == kTagHot || tag == kTagSale);
    // With bgTagSprites "a,b" a hot product gets a and a sale product b, so the order of the names
    // matters.
    if (tag == kTagHot || tag == kTagSale) SetSprite(hotImg, Pick(bgTagSprites, tag == kTagHot ? 0 : 1));
    SetText(hotTxt, TagText(row->Tag()));

    // The cell may be rebuilt before the purchase answers: the answer holds values, not the cell.
    ReplaceClick(buyBtn, [row, bonus, listener = OnPurchaseListener] {
        // The listener was copied when the cell was filled, so SetPurchaseListener has to come
        // before SetData; one set later waits for the next fill.
        LumoIAPManager::Instance().BuyProductID(
            row, IAPSourceType::shop, [row, bonus, listener](const std::string&) { OnPurchased(row, bonus, listener); }, nullptr, 0,
            true);
    });
    // Runs last so that a subclass can overwrite the shared fill, as StoreCellTicket does with
    // rewardNum.
    UpdateIAPData(*row, rewards);
}

void StoreCellItem::OnPurchased(std::shared_ptr<const DRItemIAP> row, bool bonus, std::function<void(const std::string&)> listener) {
    const std::vector<ItemData> rewards = StoreUtils::GetItems(row->Rewards());
    const int sourceNum = SourceNum(row->PrizeValue());
    // The bonus is owed here, inside the purchase's commit, with the flag that ends it, so a kill
    // before either claim is tapped pays pack and bonus once at the next start.
    GrantId bonusGrant = Grants::kNone;
    std::vector<ItemData> bonusItems;
    if (bonus && !rewards.empty()) {
        bonusItems.emplace_back(rewards.front().id, BonusCount(rewards.front().num));
        // The flag is set before Owe because Owe writes every waiting save along with the grant.
        // In the other order the grant could be stored without the flag that ends the bonus.
        if (UserProxy* user = ProxyManager::userProxy(); user && StoreUtils::IsGemsIapItem(*row)) user->SetBuyGems(true);
        bonusGrant = Grants::Owe(bonusItems, std::string(kGemsSource));
    }
    RouterManger::OnClose onClose;
    // Without a bonus onClose stays empty and nothing follows the pack's claim. With one, the
    // grant already exists, so closing only opens its claim and announces the page update.
    if (bonus)
        onClose = [bonusItems, bonusGrant, sourceNum] {
            OpenOwedClaim(bonusItems, bonusGrant, kGemsSource, sourceNum);
            EventManager::Instance().NotifyEvent(Constant::Event::StorePageUpdate);
        };
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(row->Rewards(), ClaimRewardType::Purchase, true, SceneType::OTHER,
                                                                      false, 0, kGemsSource, sourceNum),
                                  std::move(onClose));
    if (listener) listener(row->ProductId());
}

// Runs again after each claim and at the end of a cooldown, so it first resets the buttons, AdTag
// and grey-out that an earlier fill may have changed.
void StoreCellItem::SetAdData(int goods) {
    const auto row = StoreUtils::GetItemAd(goods);
    if (!row) return;
    goodsID = goods;
    SetActive(NodeOf(buyBtn), false);
    SetActive(NodeOf(buyBtnAd), true);
    SetActive(AdTag, true);
    UIGray* gray = GrayOf(buyBtnAd);
    if (gray) gray->SetGray(false);

    std::vector<ItemData> rewards = StoreUtils::GetItems(row->Rewards());
    ShowFirstReward(rewards);
    SetText(costNumAd, LocalizationUtils::GetString(row->Prize(), row->Prize()));

    AdProxy* ads = ProxyManager::adProxy();
    const std::string cd = ads ? ads->GetLimitCD(goods) : std::string();
    hasCD = !cd.empty();
    if (hasCD) SetText(costNumAd, cd);

    // Cleared ahead of the branches because the last one wires nothing: goods that are neither
    // free nor watchable must not keep an earlier fill's handler.
    if (buyBtnAd) buyBtnAd->onClick.Clear();
    if (ads && ads->IsFreeShow(goods)) {
        SetActive(AdTag, false);
        if (!DRExcelExtend::IsTableEmpty(row->FreeRewards())) {
            rewards = StoreUtils::GetItems(row->FreeRewards());
            if (!rewards.empty()) SetText(rewardNum, std::to_string(rewards.front().num));
        }
        ReplaceClick(buyBtnAd, [this, goods, rewards] { ClaimAdGoods(goods, rewards); });
    } else if (ads && ads->CanShow(goods)) {
        // The advert can finish after the cell is gone, so the callback holds a Ref and checks it
        // before refilling. Counting and owing use captured values and go ahead either way.
        Ref<StoreCellItem> self(*this);
        ReplaceClick(buyBtnAd, [self, goods, rewards] {
            LumoSDK::Ads().showRewardedAD(std::string(kAdPlacement), {}, {}, {},
                                          [self, goods, rewards](const std::string&, const auto&, const auto&) {
                                              // Counted and owed together; the cell refills only while it stands.
                                              AdProxy* proxy = ProxyManager::adProxy();
                                              // Counted before owing, since OweAndClaim saves
                                              // waiting changes with the grant. The refill also
                                              // needs the new count to choose between free, advert
                                              // and grey.
                                              if (proxy) proxy->AddShowCount(goods, 1);
                                              OweAndClaim(rewards);
                                              if (StoreCellItem* cell = self.TryGet()) cell->SetAdData(goods);
                                              EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
                                          },
                                          [](const std::string&, const auto&, const auto&) {});
        });
    } else if (gray) {
        gray->SetGray(true);
    }

    // The flag tells OnDisable that there is a registration to take back; a cell without a dot
    // never sets it.
    if (Node* dot = redotGo.TryGet()) {
        RedDotManager::Instance().Register(RedDotType::StoreCell, goods, dot);
        m_redotRegistered = true;
    }
}

void StoreCellItem::ClaimAdGoods(int goods, const std::vector<ItemData>& rewards) {
    if (AdProxy* ads = ProxyManager::adProxy()) ads->AddShowCount(goods, 1);
    OweAndClaim(rewards);
    SetAdData(goods);
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
}

// The excess over a second is dropped at each step, yet the shown time does not drift, because it
// is read afresh from AdProxy rather than counted down here.
void StoreCellItem::Update() {
    if (!hasCD) return;
    m_tick += Clock::Instance().DeltaTime();
    if (m_tick <= 1.f) return;
    m_tick = 0.f;
    UpdatePerSecond();
}

// CooldownOver writes the remaining time itself while it returns false. hasCD is cleared before
// SetAdData, which sets it again if another cooldown is running.
void StoreCellItem::UpdatePerSecond() {
    if (!CooldownOver(goodsID, costNumAd)) return;
    hasCD = false;
    SetAdData(goodsID);
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
}

void StoreCellItem::OnDisable() {
    if (!m_redotRegistered) return;
    RedDotManager::Instance().Unregister(RedDotType::StoreCell, goodsID);
    m_redotRegistered = false;
}

// ---- Family ----------------------------------------------------------------------------------

void StoreCellBooster::UpdateIAPData(const DRItemIAP&, const std::vector<ItemData>& itemDatas) {
    // The template may itself be a child of the root, so clearing skips it; walking from the end
    // keeps the indexes still to be visited valid.
    Node* root = boosterRoot.TryGet();
    const Node* temp = boosterTemp.TryGet();
    if (!root || !temp) return;
    // A cell filled again shows its pack's boosters once.
    for (size_t i = root->ChildCount(); i-- > 0;)
        if (&root->Child(i) != temp) root->Child(i).DestroyImmediate();
    for (const ItemData& item : itemDatas) {
        if (!IsInLevelBooster(item.id)) continue;
        Node& entry = Instantiate(*temp, root);
        entry.SetActive(true);
        entry.SetLocalScale(Vec3(kBoosterScale, kBoosterScale, 1.f));
        if (Node* icon = entry.Find("Icon"))
            if (auto* image = icon->GetComponent<Image>()) SetItemIcon(Ref<Image>(*image), item.id);
        if (Node* count = entry.Find("Num"))
            if (auto* label = count->GetComponent<Label>()) label->SetText(item.StyleNum());
    }
}

std::string StoreCellBooster::GetRewardSpriteByNum(int itemId, int itemNum) { return StoreRewardSprites::Booster(itemId, itemNum); }

void StoreCellTicket::UpdateIAPData(const DRItemIAP&, const std::vector<ItemData>& itemDatas) {
    if (!itemDatas.empty()) SetText(rewardNum, itemDatas.front().StyleNum());
}

// The long tag shows for type 3 only, for which SetIAPData has already hidden hotImg.
void StoreCellItem4U::UpdateIAPData(const DRItemIAP& info, const std::vector<ItemData>&) {
    SetActive(longHotImg ? &longHotImg->GetNode() : nullptr, info.TagType() == kTagLong);
    SetText(longHotTxt, TagText(info.Tag()));
}

// Call this after the fill, because ShowFirstReward also writes rewardImg and would replace the
// picture. Styles other than 3, 4 and 5 keep the filled one.
void StoreCellItem4U::UpdateIconByStyle(int style) {
    if (style == 3) SetSprite(rewardImg, "Store/multi_gems_1", true);
    else if (style == 4) SetSprite(rewardImg, "Store/multi_gems_3", true);
    else if (style == 5) SetSprite(rewardImg, "Store/multi_gems_5", true);
}

} // namespace brindle
