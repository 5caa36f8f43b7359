/*
 * Fills the store's two wide banners from a product row and starts the purchase on a click.
 * SetData picks the look by style, hides the hot tag and, for products, lets SetIAPData sort the
 * parsed rewards into a currency slot and booster rows. StoreCellBanner also has a row of timed
 * boosters closed by a clock, while StoreCellBanner4U takes its currency picture from its own
 * sprites and reports purchases to a listener. Both share the tag and purchase helpers here.
 */
#include "game/store/cells/StoreCellBanner.h"

#include "game/store/LumoIAPManager.h"
#include "game/store/StoreRewardSprites.h"
#include "game/store/StoreUtils.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace brindle {

using namespace StoreCellParts;

namespace {

constexpr int kTypeIap = 1;
constexpr int kGems = 2;
constexpr int kCoins = 3;
constexpr int kTagHot = 1;
constexpr int kTagSale = 2;
constexpr int kTagLong = 3;
constexpr int kSecondLookStyle = 2;

// Both banner classes have these members under the same names without sharing a field list, so a
// template registers them for either. A field added here must exist in both.
template <class T> void DescribeLook(FieldList<T>& f) {
    f.Add("titleSprites", &T::titleSprites).Add("bgSprites", &T::bgSprites).Add("bgContentSprites", &T::bgContentSprites)
        .Add("bgTagSprites", &T::bgTagSprites).Add("title", &T::title).Add("costNum", &T::costNum).Add("hotTxt", &T::hotTxt)
        .Add("longHotTxt", &T::longHotTxt).Add("num01", &T::num01).Add("coverImg", &T::coverImg).Add("titleImg", &T::titleImg)
        .Add("hotImg", &T::hotImg).Add("longHotImg", &T::longHotImg).Add("contentImg01", &T::contentImg01)
        .Add("contentImg02", &T::contentImg02).Add("img01", &T::img01).Add("icon01", &T::icon01).Add("coverBtn", &T::coverBtn)
        .Add("parent02", &T::parent02).Add("boosterTemp", &T::boosterTemp);
}

// Gives null for an unset image, so callers can pass the result on without a check of their own.
Node* NodeOf(const Ref<Image>& image) { return image ? &image->GetNode() : nullptr; }

std::string TagText(const DRItemIAP& row) { return StoreCellParts::TagText(row.Tag()); }

// Tag types 1 and 2 share the short tag and differ by sprite, 0 or 1; type 3 shows the long tag.
// Any other value hides both. The text goes to both labels, since the hidden image decides which
// one is seen.
void ShowTags(const DRItemIAP& row, const Ref<Image>& hotImg, const Ref<Image>& longHotImg, const Ref<Label>& hotTxt,
              const Ref<Label>& longHotTxt, const std::string& bgTagSprites) {
    const int tag = row.TagType();
    SetActive(NodeOf(hotImg), tag == kTagHot || tag == kTagSale);
    if (tag == kTagHot || tag == kTagSale) SetSprite(hotImg, Pick(bgTagSprites, tag == kTagHot ? 0 : 1));
    SetActive(NodeOf(longHotImg), tag == kTagLong);
    SetText(hotTxt, TagText(row));
    SetText(longHotTxt, TagText(row));
}

// The callback holds the row by shared pointer, so the rewards and product id are still there when
// the store answers, even if the banner has gone. The claim screen is requested before the
// listener is told, and the listener may be empty.
void BuyAndClaim(std::shared_ptr<const DRItemIAP> row, std::function<void(const std::string&)> listener) {
    LumoIAPManager::Instance().BuyProductID(
        row, IAPSourceType::shop,
        [row, listener](const std::string&) {
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(row->Rewards(), ClaimRewardType::Purchase, true,
                                                                              SceneType::OTHER, false, 0, "", 0));
            if (listener) listener(row->ProductId());
        },
        nullptr, 0, true);
}

} // namespace

BRINDLE_REGISTER_COMPONENT(StoreCellBanner, "StoreCellBanner", [](FieldList<StoreCellBanner>& f) {
    DescribeLook(f);
    f.Add("contentImg03", &StoreCellBanner::contentImg03).Add("img04", &StoreCellBanner::img04)
        .Add("parent03", &StoreCellBanner::parent03).Add("timedTemp", &StoreCellBanner::timedTemp)
        .Add("clockTemp", &StoreCellBanner::clockTemp);
});
BRINDLE_REGISTER_COMPONENT(StoreCellBanner4U, "StoreCellBanner4U", [](FieldList<StoreCellBanner4U>& f) {
    DescribeLook(f);
    f.Add("rewardSprites", &StoreCellBanner4U::rewardSprites);
});
BRINDLE_REGISTER_COMPONENT(StoreCellBannerIcon4U, "StoreCellBannerIcon4U", [](FieldList<StoreCellBannerIcon4U>& f) {
    f.Add("bg", &StoreCellBannerIcon4U::bg).Add("icon", &StoreCellBannerIcon4U::icon).Add("num", &StoreCellBannerIcon4U::num);
});

void StoreCellBanner::ClearChildren(Node* root) {
    if (!root) return;
    // Goes backwards because destroying a child at once shifts the later ones down. Inactive
    // children are kept, which spares templates stored under the same root.
    for (size_t i = root->ChildCount(); i-- > 0;)
        if (root->Child(i).ActiveSelf()) root->Child(i).DestroyImmediate();
}

Node* StoreCellBanner::AddEntry(Node* root, const Node* temp, int itemId, const std::string& text) {
    if (!root || !temp) return nullptr;
    Node& entry = Instantiate(*temp, root);
    // The clone has to be active to be seen, and also for ClearChildren to remove it on the next
    // fill.
    entry.SetActive(true);
    // A template may lack "Icon" or "Num"; that part is then skipped and the entry is still added.
    if (Node* icon = entry.Find("Icon"))
        if (auto* image = icon->GetComponent<Image>()) ItemIcons::Show(*image, itemId);
    if (Node* count = entry.Find("Num"))
        if (auto* label = count->GetComponent<Label>()) label->SetText(text);
    return &entry;
}

void StoreCellBanner::SetData(int type, int goodsID, int style) {
    UpdateUI(style);
    // Hidden up front, because a type other than a product never reaches ShowTags and would keep
    // the tag of earlier data.
    SetActive(NodeOf(hotImg), false);
    if (type == kTypeIap) SetIAPData(goodsID);
}

void StoreCellBanner::UpdateUI(int style) {
    // Style 2 takes the second sprite of each list, index 1. Any other style falls back to the
    // first.
    const int look = style == kSecondLookStyle ? 1 : 0;
    SetSprite(titleImg, Pick(titleSprites, look));
    SetSprite(coverImg, Pick(bgSprites, look));
    for (const Ref<Image>* content : {&contentImg01, &contentImg02, &contentImg03}) SetSprite(*content, Pick(bgContentSprites, look));
}

void StoreCellBanner::SetIAPData(int goodsID) {
    const auto row = StoreUtils::GetItemIAP(goodsID);
    // An unknown goods id leaves the texts, rewards and click handler as they were.
    if (!row) return;
    const std::vector<ItemData> rewards = StoreUtils::GetItems(row->Rewards());
    SetText(title, RowName(row->NameLocalId(), row->Name()));
    SetText(costNum, DRExcelExtend::GetPrize(*row));

    // The rows are filled by adding clones, so a second SetData would double the entries without
    // this.
    ClearChildren(parent02.TryGet());
    ClearChildren(parent03.TryGet());
    std::string timedText;
    for (const ItemData& item : rewards) {
        // Gems and coins share one slot, so with both in the rewards the later entry wins:
        // "2,100;3,500" ends up showing 500 coins.
        if (item.id == kGems || item.id == kCoins) {
            SetSprite(img01, StoreRewardSprites::ByCount(item.id, item.num), true);
            SetItemIcon(icon01, item.id);
            SetText(num01, std::to_string(item.num));
            if (Image* pack = img04.TryGet())
                if (SpritePtr picture = StoreUtils::GetPackSprite(item.id, goodsID)) pack->SetSprite(std::move(picture));
        } else if (IsInLevelBooster(item.id)) {
            AddEntry(parent02.TryGet(), boosterTemp.TryGet(), item.id, item.StyleNum());
        } else if (IsTimedBooster(item.id)) {
            AddEntry(parent03.TryGet(), timedTemp.TryGet(), item.id, {});
            // One clock serves the whole row, so with several timed boosters the last one's text
            // is shown.
            timedText = item.StyleNum();
        }
    }
    // The clock closes the timed row and carries the timed boosters' duration, empty without them.
    if (Node* clock = AddEntry(parent03.TryGet(), clockTemp.TryGet(), 0, timedText))
        if (Node* count = clock->Find("Num"))
            if (auto* label = count->GetComponent<Label>()) label->SetText(timedText);

    ShowTags(*row, hotImg, longHotImg, hotTxt, longHotTxt, bgTagSprites);
    // Captures the row itself, so the click buys the product whose price and rewards are on show.
    // This banner has no listener to tell.
    ReplaceClick(coverBtn, [row] { BuyAndClaim(row, nullptr); });
}

void StoreCellBanner4U::SetData(int type, int goodsID, int style) {
    UpdateUI(style);
    SetActive(NodeOf(hotImg), false);
    if (type == kTypeIap) SetIAPData(goodsID, style);
}

void StoreCellBanner4U::UpdateUI(int style) {
    const int look = style == kSecondLookStyle ? 1 : 0;
    SetSprite(titleImg, Pick(titleSprites, look));
    SetSprite(coverImg, Pick(bgSprites, look));
    for (const Ref<Image>* content : {&contentImg01, &contentImg02}) SetSprite(*content, Pick(bgContentSprites, look));
}

// Unlike StoreCellBanner, the currency picture depends on the style and not on the count, and
// rewards other than gems, coins and in-level boosters are passed over.
void StoreCellBanner4U::SetIAPData(int goodsID, int style) {
    const auto row = StoreUtils::GetItemIAP(goodsID);
    if (!row) return;
    const int look = style == kSecondLookStyle ? 1 : 0;
    SetText(title, RowName(row->NameLocalId(), row->Name()));
    SetText(costNum, DRExcelExtend::GetPrize(*row));
    Node* boosters = parent02.TryGet();
    // Removes the active clones of the previous fill before new ones are added.
    StoreCellBanner::ClearChildren(boosters);
    for (const ItemData& item : StoreUtils::GetItems(row->Rewards())) {
        if (item.id == kGems || item.id == kCoins) {
            SetSprite(img01, Pick(rewardSprites, look), true);
            SetItemIcon(icon01, item.id);
            SetText(num01, std::to_string(item.num));
        } else if (StoreCellBanner::IsInLevelBooster(item.id) && boosters && boosterTemp) {
            Node& entry = Instantiate(*boosterTemp, boosters);
            entry.SetActive(true);
            // The clone's own component names its pictures and label, so no child lookup by name
            // is needed. A template without it gives an entry that keeps its template look.
            if (auto* cell = entry.GetComponent<StoreCellBannerIcon4U>()) {
                SetSprite(cell->bg, Pick(bgContentSprites, look));
                SetItemIcon(cell->icon, item.id);
                SetText(cell->num, item.StyleNum());
            }
        }
    }
    ShowTags(*row, hotImg, longHotImg, hotTxt, longHotTxt, bgTagSprites);
    // The listener is copied at this point, so it has to be set before SetData. One assigned later
    // takes effect with the next fill.
    ReplaceClick(coverBtn, [row, listener = OnPurchaseListener] { BuyAndClaim(row, listener); });
}

} // namespace brindle
