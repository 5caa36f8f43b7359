/*
 * Fills the store's merge-board blocks from table rows and wires their buttons. The two group
 * blocks run the group refresh check first, then match their child cells to the goods and hand
 * each cell its group and goods ids. An early renewal of the hot sale passes true to that same
 * check and afterwards reads the group's list again, so the cells are redrawn from StoreLinks and
 * not from anything kept here. The banner is filled from an in-app purchase row instead. Callbacks
 * that need a block hold a Ref and test it, because the block may be gone when they run.
 */
#include "game/store/merge/StoreCellMergeBlocks.h"

#include "game/core/EventManager.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreLinks.h"
#include "game/store/StoreUtils.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/store/merge/StoreCellMergeItem.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRItemAd.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiForm.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

#include <vector>

namespace brindle {

using namespace StoreCellParts;

namespace {
// The group blocks ignore goods of this type, while the banner takes its contents from no other
// type.
constexpr int kTypeIap = 1;
constexpr int kDiamond = 2;
constexpr int kInfoDialog = 11003;
// Hot and sale share one image and differ in its sprite; the long tag has an image of its own.
constexpr int kTagHot = 1, kTagSale = 2, kTagLong = 3;

// Without a strategy activity the answer is no, so the advert button stays hidden.
bool OtherAdvertsAllowed() {
    const ADStrategyActivity* strategy = ActivityManager::ADStrategy();
    return strategy && strategy->HasADStrategy(ADStrategyType::ADOther);
}

// The block's item cells for `count` items, in order: the cells it already shows are kept to be
// filled again (a block is filled at every store refill and renewal), the missing ones copied
// from the template and the rest destroyed. None without the template.
std::vector<StoreCellMergeItem*> ItemCells(Node* root, const Ref<StoreCellMergeItem>& temp, size_t count) {
    std::vector<StoreCellMergeItem*> cells;
    if (!root) return cells;
    const StoreCellMergeItem* source = temp.TryGet();
    const Node* tempNode = source ? &source->GetNode() : nullptr;
    // Rejected children are gathered first and destroyed after the loop, since removing one during
    // the walk would shift the indexes still to be visited.
    std::vector<Node*> unkept;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        Node& child = root->Child(i);
        // The template may sit under the same root as its copies. It is neither counted as a shown
        // cell nor destroyed, because later fills copy it again.
        if (&child == tempNode) continue;
        auto* cell = child.GetComponent<StoreCellMergeItem>();
        // With five cells shown and three goods, the first three are kept and two are destroyed. A
        // child without the item component is dropped too, and without a template nothing is kept.
        if (source && cell && cells.size() < count) cells.push_back(cell);
        else unkept.push_back(&child);
    }
    for (Node* child : unkept) child->DestroyImmediate();
    while (source && cells.size() < count) {
        Node& copy = Instantiate(source->GetNode(), root);
        copy.SetActive(true);
        // The number is the cell's place in the result, taken before it is added: beside two kept
        // cells the first copy is named StoreCellMergeItem2.
        copy.SetName(fmt::format("StoreCellMergeItem{}", cells.size()));
        cells.push_back(copy.GetComponent<StoreCellMergeItem>());
    }
    return cells;
}
} // namespace

BRINDLE_REGISTER_COMPONENT(StoreCellDailySpecials, "StoreCellDailySpecials", [](FieldList<StoreCellDailySpecials>& f) {
    f.Add("parentTf", &StoreCellDailySpecials::parentTf).Add("itemTemp", &StoreCellDailySpecials::itemTemp)
        .Add("remainTimeTxt", &StoreCellDailySpecials::remainTimeTxt);
});
// The list names the three fields declared in the base block as well as the four added by the hot
// sale.
BRINDLE_REGISTER_COMPONENT(StoreCellHotSale, "StoreCellHotSale", [](FieldList<StoreCellHotSale>& f) {
    f.Add("parentTf", &StoreCellHotSale::parentTf).Add("itemTemp", &StoreCellHotSale::itemTemp)
        .Add("remainTimeTxt", &StoreCellHotSale::remainTimeTxt).Add("gemsTxt", &StoreCellHotSale::gemsTxt)
        .Add("adBtn", &StoreCellHotSale::adBtn).Add("gemsBtn", &StoreCellHotSale::gemsBtn).Add("gemsIconTf", &StoreCellHotSale::gemsIconTf);
});
BRINDLE_REGISTER_COMPONENT(StoreCellBannerMerge, "StoreCellBannerMerge", [](FieldList<StoreCellBannerMerge>& f) {
    f.Add("titleSprites", &StoreCellBannerMerge::titleSprites).Add("bgSprites", &StoreCellBannerMerge::bgSprites)
        .Add("rewardSprites", &StoreCellBannerMerge::rewardSprites).Add("bgTagSprites", &StoreCellBannerMerge::bgTagSprites)
        .Add("title", &StoreCellBannerMerge::title).Add("costNum", &StoreCellBannerMerge::costNum).Add("hotTxt", &StoreCellBannerMerge::hotTxt)
        .Add("longHotTxt", &StoreCellBannerMerge::longHotTxt).Add("num01", &StoreCellBannerMerge::num01)
        .Add("num02", &StoreCellBannerMerge::num02).Add("num03", &StoreCellBannerMerge::num03).Add("coverImg", &StoreCellBannerMerge::coverImg)
        .Add("titleImg", &StoreCellBannerMerge::titleImg).Add("hotImg", &StoreCellBannerMerge::hotImg)
        .Add("longHotImg", &StoreCellBannerMerge::longHotImg).Add("img04", &StoreCellBannerMerge::img04)
        .Add("contentImg01", &StoreCellBannerMerge::contentImg01).Add("contentImg02", &StoreCellBannerMerge::contentImg02)
        .Add("contentImg03", &StoreCellBannerMerge::contentImg03).Add("redot01", &StoreCellBannerMerge::redot01)
        .Add("redot02", &StoreCellBannerMerge::redot02).Add("redot03", &StoreCellBannerMerge::redot03)
        .Add("coverBtn", &StoreCellBannerMerge::coverBtn);
});

// ---- Daily specials and special sale ------------------------------------------------------------

void StoreCellDailySpecials::SetData(int type, int goodsID, int) {
    if (type == kTypeIap) return;
    m_GroupId = goodsID;
    // This has to come before the cells are filled, as each cell asks StoreLinks for its remaining
    // count in this group.
    StoreLinks::CheckAndRefreshMergeStoreGroup(goodsID, false);
    const auto group = StoreUtils::GetItemAd(goodsID);
    // A missing group row counts as an empty list, so cells left from an earlier fill are removed.
    const std::vector<int> goods = group ? group->ItemArr() : std::vector<int>{};
    const std::vector<StoreCellMergeItem*> cells = ItemCells(parentTf.TryGet(), itemTemp, goods.size());
    // There are never more cells than goods, so the index is valid for both lists.
    for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k]) cells[k]->SetData(goodsID, goods[k], StoreUtils::GetItemAd(goods[k]));
    // Draws the remaining time at once; otherwise the label would wait for the first tick of
    // Update.
    UpdatePerSecond();
}

// Adds up frame time and redraws the label when more than one second has passed. The hot sale
// inherits this and relies on m_GroupId being set by its own SetData.
void StoreCellDailySpecials::Update() {
    _timeTick += Clock::Instance().DeltaTime();
    if (_timeTick <= 1.f) return;
    // The excess over a second is dropped, for example 0.02 at 1.02. That does not add up to an
    // error in the label, as the text is asked from StoreLinks each time and not counted down
    // here.
    _timeTick = 0.f;
    UpdatePerSecond();
}

void StoreCellDailySpecials::UpdatePerSecond() {
    if (remainTimeTxt) SetText(remainTimeTxt, StoreLinks::GetMergeStoreGroupRefreshTime(m_GroupId));
}

// ---- Hot sale -----------------------------------------------------------------------------------

void StoreCellHotSale::SetData(int type, int goodsID, int) {
    if (type == kTypeIap) return;
    m_GroupId = goodsID;
    StoreLinks::CheckAndRefreshMergeStoreGroup(goodsID, false);
    const auto row = StoreUtils::GetItemAd(goodsID);
    // Unlike the daily block, a missing row leaves the present cells and button handlers as they
    // are. The group id is already stored, so the timer follows the new group.
    if (!row) return;
    UpdateItems(*row, goodsID);
    SetText(gemsTxt, std::to_string(row->Diamond()));
    Ref<StoreCellHotSale> self(*this);
    ReplaceClick(adBtn, [self] {
        if (StoreCellHotSale* cell = self.TryGet()) cell->RenewForAdvert();
    });
    ReplaceClick(gemsBtn, [self] {
        if (StoreCellHotSale* cell = self.TryGet()) cell->RenewForGems();
    });
    Refresh();
    UpdatePerSecond();
}

// The items come from the group's current list in StoreLinks; the row supplies only the purchase
// limit. Passing that number picks the item cell's overload that sells a merge item directly by
// its id.
void StoreCellHotSale::UpdateItems(const DRItemAd& info, int goodsID) {
    const std::vector<int> items = StoreLinks::GetMergeStoreGroupItemList(goodsID);
    const std::vector<StoreCellMergeItem*> cells = ItemCells(parentTf.TryGet(), itemTemp, items.size());
    for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k]) cells[k]->SetData(goodsID, items[k], info.MaxTimes());
}

// Only the advert button depends on the strategy; the gems button is left alone.
void StoreCellHotSale::Refresh() { SetActive(adBtn ? &adBtn->GetNode() : nullptr, OtherAdvertsAllowed()); }

void StoreCellHotSale::RenewForAdvert() {
    // The group is fixed at the tap, so the renewal goes to the group the player chose even if the
    // block is filled with another one while the advert runs.
    const int group = m_GroupId;
    Ref<StoreCellHotSale> self(*this);
    LumoSDK::Ads().showRewardedAD(std::string(kAdPlacement), {}, {}, {},
                                  [self, group](const std::string&, const auto&, const auto&) {
                                      // The renewal needs no block and comes before the check for
                                      // one; a destroyed block only means there is nothing to
                                      // redraw.
                                      InOneCommit([group] { StoreLinks::CheckAndRefreshMergeStoreGroup(group, true); });
                                      StoreCellHotSale* cell = self.TryGet();
                                      if (!cell) return;
                                      if (const auto row = StoreUtils::GetItemAd(group)) cell->UpdateItems(*row, group);
                                  },
                                  [](const std::string&, const auto&, const auto&) {});
}

void StoreCellHotSale::RenewForGems() {
    const auto row = StoreUtils::GetItemAd(m_GroupId);
    UserProxy* user = ProxyManager::userProxy();
    if (!row || !user) return;
    // Written inside the commit's function and read right after it, so the code depends on that
    // function having run by the time InOneCommit returns.
    bool paid = false;
    // The gems and the renewal commit together at the tap; the flight only redraws.
    InOneCommit([&] {
        paid = user->CostItem(kDiamond, row->Diamond(), false, "", 0);
        // The forced renewal runs only once the charge has succeeded; a refused charge leaves the
        // group's items unchanged.
        if (paid) StoreLinks::CheckAndRefreshMergeStoreGroup(m_GroupId, true);
    });
    if (!paid) {
        UIManager::Toast(NotEnoughGemsText());
        // The dialog waits 0.8 seconds, which leaves the toast on screen first.
        Routines::StartGlobal(GuiForm::DelayAction(kLackDelay, [] { UIManager::LackOfGems(true, 0.f); }));
        return;
    }
    Ref<StoreCellHotSale> self(*this);
    const int group = m_GroupId;
    // The cells keep showing the former items until the flight ends, then the list is read again.
    // The renewal itself is already done and does not depend on this callback.
    EffectManager::Instance().ShowConsumeFly(kDiamond, GemFlightBar(), gemsIconTf.TryGet(), [self, group] {
        StoreCellHotSale* cell = self.TryGet();
        if (!cell) return;
        if (const auto r = StoreUtils::GetItemAd(group)) cell->UpdateItems(*r, group);
    }, 60.f);
}

// ---- Merge pack banner ----------------------------------------------------------------------------

void StoreCellBannerMerge::SetData(int type, int goodsID, int style) {
    // The look is applied first because it hides the tag image, which SetIAPData then shows again
    // if the row has a hot or sale tag. The reverse order would lose the tag.
    UpdateUI(style);
    if (type == kTypeIap) SetIAPData(goodsID);
}

void StoreCellBannerMerge::UpdateUI(int style) {
    SetActive(hotImg ? &hotImg->GetNode() : nullptr, false);
    // Style 7 takes the third name of each sprite list, style 6 the second, and any other style
    // the first.
    const int look = style == 7 ? 2 : style == 6 ? 1 : 0;
    SetSprite(titleImg, Pick(titleSprites, look));
    SetSprite(coverImg, Pick(bgSprites, look));
    SetSprite(img04, Pick(rewardSprites, look), true);
}

void StoreCellBannerMerge::SetRedotClickListener(Button* button, int mergeCellId) {
    if (!button) return;
    // The old handler is cleared before the visibility test, so a reused button that is now hidden
    // does not keep opening the former item.
    ReplaceClick(button, nullptr);
    // This looks at the parents as well as the button, so the caller must switch the button on
    // before calling.
    if (!button->GetNode().ActiveInHierarchy()) return;
    ReplaceClick(button, [mergeCellId] {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("UIMergeCellId", mergeCellId);
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kInfoDialog, bag);
    });
}

void StoreCellBannerMerge::SetIAPData(int goodsID) {
    const auto row = StoreUtils::GetItemIAP(goodsID);
    if (!row) return;
    const std::vector<ItemData> items = StoreUtils::GetItems(row->Rewards(), false);
    SetText(title, RowName(row->NameLocalId(), row->Name()));
    SetText(costNum, DRExcelExtend::GetPrize(*row));
    // The three arrays run in parallel: index i is the picture, number and info button of one
    // reward slot.
    const Ref<Image>* images[] = {&contentImg01, &contentImg02, &contentImg03};
    const Ref<Label>* nums[] = {&num01, &num02, &num03};
    const Ref<Button>* infos[] = {&redot01, &redot02, &redot03};
    // With two rewards, slots 0 and 1 are filled and the third picture is hidden. Rewards beyond
    // the third are not drawn, yet the claim below uses the row's whole reward list.
    for (size_t i = 0; i < 3; ++i) {
        const bool has = i < items.size();
        if (Image* image = images[i]->TryGet()) image->GetNode().SetActive(has);
        if (!has) continue;
        SetItemIcon(*images[i], items[i].id);
        SetText(*nums[i], items[i].BannerStyleNum());
        Button* info = infos[i]->TryGet();
        if (info) info->GetNode().SetActive(items[i].IsMergeItem());
        if (items[i].IsMergeItem()) SetRedotClickListener(info, items[i].id);
    }
    const int tag = row->TagType();
    SetActive(hotImg ? &hotImg->GetNode() : nullptr, tag == kTagHot || tag == kTagSale);
    // A hot tag picks sprite 0 and a sale tag sprite 1. For other tags the image is hidden and its
    // sprite is left unchanged.
    if (tag == kTagHot || tag == kTagSale) SetSprite(hotImg, Pick(bgTagSprites, tag == kTagHot ? 0 : 1));
    SetActive(longHotImg ? &longHotImg->GetNode() : nullptr, tag == kTagLong);
    SetText(hotTxt, TagText(row->Tag()));
    SetText(longHotTxt, TagText(row->Tag()));
    // The handler holds the row itself and no reference to the banner, so the purchase can
    // complete after the banner has been destroyed.
    ReplaceClick(coverBtn, [row, goodsID] {
        LumoIAPManager::Instance().BuyProductID(
            row, IAPSourceType::shop,
            [row, goodsID](const std::string&) {
                // The day's count rises with the purchase, so the rebuild hides the banner.
                if (CommonProxy* common = ProxyManager::common()) common->AddDailyPack(goodsID, 1);
                RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(row->Rewards(), ClaimRewardType::Purchase, true,
                                                                                  SceneType::OTHER, false, 0, "iap_pack",
                                                                                  SourceNum(row->PrizeValue())));
                // Sent last, after the daily count has risen, so that listeners rebuilding the
                // page read the new count.
                EventManager::Instance().NotifyEvent(Constant::Event::StorePageUpdate, {kRefreshAnchor});
            },
            nullptr, 0, true);
    });
}

} // namespace brindle
