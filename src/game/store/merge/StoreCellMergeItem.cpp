/*
 * Shows one merge item for sale and carries out its purchase. A cell is filled either from an
 * advert-table row, which decides between free, gems and advert, or from a bare item id with a
 * limit, which is sold for gems. A gem purchase charges first, then raises the claim count and
 * owes the goods, and only after the icon's flight opens the claim and fills the cell again. One
 * static flag, shared by the cells, holds off further taps while a purchase is under way.
 */
#include "game/store/merge/StoreCellMergeItem.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/store/StoreLinks.h"
#include "game/store/StoreUtils.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItemAd.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiForm.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

using namespace StoreCellParts;

// Static, so a purchase begun in one cell also stops taps in the others, and a callback can
// release it after its own cell has been destroyed.
bool StoreCellMergeItem::hasCoverClicked = false;

BRINDLE_REGISTER_COMPONENT(StoreCellMergeItem, "StoreCellMergeItem", [](FieldList<StoreCellMergeItem>& f) {
    f.Add("bgSprites", &StoreCellMergeItem::bgSprites).Add("bgImg", &StoreCellMergeItem::bgImg).Add("iconImg", &StoreCellMergeItem::iconImg)
        .Add("diamondTxt", &StoreCellMergeItem::diamondTxt).Add("leftTxt", &StoreCellMergeItem::leftTxt)
        .Add("freeBtnGo", &StoreCellMergeItem::freeBtnGo).Add("gemsBtnGo", &StoreCellMergeItem::gemsBtnGo)
        .Add("adBtnGo", &StoreCellMergeItem::adBtnGo).Add("soldoutGo", &StoreCellMergeItem::soldoutGo)
        .Add("rareTagGo", &StoreCellMergeItem::rareTagGo).Add("gemsIconTf", &StoreCellMergeItem::gemsIconTf)
        .Add("freeBtn", &StoreCellMergeItem::freeBtn).Add("gemsBtn", &StoreCellMergeItem::gemsBtn).Add("adBtn", &StoreCellMergeItem::adBtn)
        .Add("redotBtn", &StoreCellMergeItem::redotBtn);
});

namespace {

// Groups 101 to 108, both ends included. In the hot sale such an item gets the rare look and a
// limit of one.
bool IsGenerator(const DRMergeCell& cell) { return cell.Group() >= 101 && cell.Group() <= 108; }

// No strategy activity means no adverts, and an item offered for either advert or gems then falls
// back to gems.
bool OtherAdvertsAllowed() {
    const ADStrategyActivity* strategy = ActivityManager::ADStrategy();
    return strategy && strategy->HasADStrategy(ADStrategyType::ADOther);
}

// The pattern comes from the localization table, so it is wrapped as a runtime format; fmt's
// compile-time check accepts constant patterns only.
std::string LeftText(int left) { return fmt::format(fmt::runtime(LocalizationUtils::GetString(StoreCellMergeItem::kLeftTextKey, "Left: {0}")), left); }


} // namespace

// Draws what both kinds of fill have in common. The row may be missing, in which case m_MergeCell
// is null and WireInfo does nothing.
void StoreCellMergeItem::ShowItem(int itemId, bool rare) {
    m_MergeCell = DataTables::Main().GetDataRow<DRMergeCell>(itemId);
    SetItemIcon(iconImg, itemId);
    SetSprite(bgImg, Pick(bgSprites, rare ? 1 : 0));
    if (Label* left = leftTxt.TryGet()) left->SetColor(rare ? RareLeftColor() : NormalLeftColor());
    SetActive(rareTagGo, rare);
    // Reset for a reused cell. The remaining count is examined after this call and switches the
    // sign on again if nothing is left.
    SetActive(soldoutGo, false);
}

void StoreCellMergeItem::WireInfo() {
    if (!m_MergeCell) return;
    // The id is copied into the handler, which therefore needs neither the cell nor its row later.
    const int rowId = m_MergeCell->Id();
    ReplaceClick(redotBtn, [rowId] {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("UIMergeCellId", rowId);
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kInfoDialog, bag);
    });
}

void StoreCellMergeItem::SetData(int groupId, int itemGoodsId, std::shared_ptr<const DRItemAd> info) {
    if (!info) return;
    m_Info = info;
    m_GroupId = groupId;
    m_GoodId = itemGoodsId;
    ShowItem(info->ItemId(), false);
    const int kind = info->ItemType();
    // An item of the mixed kind shows exactly one button: the advert if adverts are allowed,
    // otherwise gems.
    const bool advert = kind == kAdvert || (kind == kAdvertOrGems && OtherAdvertsAllowed());
    const bool gems = kind == kGems || (kind == kAdvertOrGems && !advert);
    SetActive(freeBtnGo, kind == kFree);
    SetActive(gemsBtnGo, gems);
    SetActive(adBtnGo, advert);
    const int left = StoreLinks::GetMergeStoreItemLeftTimes(groupId, itemGoodsId, info->MaxTimes());
    SetText(leftTxt, LeftText(left));
    SetText(diamondTxt, std::to_string(info->Diamond()));
    // Must follow the SetActive calls above, since the handler is chosen by which button node is
    // active.
    UpdateBtnClickListener(*info, left);
    WireInfo();
}

void StoreCellMergeItem::UpdateBtnClickListener(const DRItemAd&, int leftTimes) {
    hasCoverClicked = false;
    // All three are cleared first, so a cell refilled with another kind, or now sold out, keeps no
    // handler from its last fill.
    ReplaceClick(freeBtn, nullptr);
    ReplaceClick(gemsBtn, nullptr);
    ReplaceClick(adBtn, nullptr);
    struct Choice { const Ref<Node>* go; const Ref<Button>* button; void (StoreCellMergeItem::*handler)(); };
    const Choice choices[] = {{&freeBtnGo, &freeBtn, &StoreCellMergeItem::OnFree},
                              {&gemsBtnGo, &gemsBtn, &StoreCellMergeItem::OnGems},
                              {&adBtnGo, &adBtn, &StoreCellMergeItem::OnAdvert}};
    for (const Choice& c : choices) {
        Node* go = c.go->TryGet();
        // Tests the node's own flag and not its parents', so a cell inside a hidden page is still
        // wired. The first active choice wins and ends the search.
        if (!go || !go->ActiveSelf()) continue;
        // At zero left the button gives way to the sold-out sign and no handler is attached.
        if (leftTimes < 1) {
            go->SetActive(false);
            SetActive(soldoutGo, true);
            return;
        }
        Ref<StoreCellMergeItem> self(*this);
        ReplaceClick(*c.button, [self, handler = c.handler] {
            if (StoreCellMergeItem* cell = self.TryGet()) (cell->*handler)();
        });
        return;
    }
}

void StoreCellMergeItem::OnFree() {
    if (hasCoverClicked || !m_Info) return;
    hasCoverClicked = true;
    // The claim count and the owe commit together.
    StoreLinks::AddMergeStoreItemClaimTimes(m_GroupId, m_GoodId, 1);
    const std::vector<ItemData> items = StoreUtils::GetItems(m_Info->Rewards());
    OweAndClaim(items);
    hasCoverClicked = false;
    // Filling again reads the raised claim count, which may turn the cell to sold out.
    SetData(m_GroupId, m_GoodId, m_Info);
}

void StoreCellMergeItem::OnGems() {
    if (hasCoverClicked || !m_Info) return;
    hasCoverClicked = true;
    const std::vector<ItemData> items = StoreUtils::GetItems(m_Info->Rewards());
    UserProxy* user = ProxyManager::userProxy();
    // Set ahead of the charge so that it already names the first reward when CostItem runs.
    if (!items.empty()) UserProxy::consume_id = items.front().id;
    // The flag is still set on this way out; the delayed action in ToastLackOfGems clears it.
    if (!user || !user->CostItem(kDiamond, m_Info->Diamond(), false, "iap", 0)) return ToastLackOfGems();
    // Gems, claim count and goods all land in one commit at the tap; the flight only shows it.
    StoreLinks::AddMergeStoreItemClaimTimes(m_GroupId, m_GoodId, 1);
    const GrantId grant = Grants::Owe(items);
    Ref<StoreCellMergeItem> self(*this);
    const int group = m_GroupId, goods = m_GoodId;
    const auto info = m_Info;
    // Items, grant and ids are captured by value, so the claim opens even if the cell is destroyed
    // during the flight. Only the redraw needs the cell.
    EffectManager::Instance().ShowConsumeFly(kDiamond, GemFlightBar(), gemsIconTf.TryGet(), [self, items, grant, group, goods, info] {
        OpenOwedClaim(items, grant, "", 0);
        hasCoverClicked = false;
        if (StoreCellMergeItem* cell = self.TryGet()) cell->SetData(group, goods, info);
    }, kFlightIconSize);
}

void StoreCellMergeItem::OnAdvert() {
    if (hasCoverClicked || !m_Info) return;
    hasCoverClicked = true;
    Ref<StoreCellMergeItem> self(*this);
    const int group = m_GroupId, goods = m_GoodId;
    const auto info = m_Info;
    LumoSDK::Ads().showRewardedAD(
        fmt::format("{}{}", kAdPlacement, goods), {}, {},
        [](const std::string&, const auto&) { hasCoverClicked = false; },
        [self, group, goods, info](const std::string&, const auto&, const auto&) {
            // Count and goods are recorded in this callback and not at the tap, so a tap alone
            // uses up nothing.
            StoreLinks::AddMergeStoreItemClaimTimes(group, goods, 1);
            const std::vector<ItemData> items = StoreUtils::GetItems(info->Rewards());
            // The debt is recorded while the arguments are evaluated, so the grant exists before
            // the claim opens.
            OpenOwedClaim(items, Grants::Owe(items, "ad"), "ad", 1);
            if (StoreCellMergeItem* cell = self.TryGet()) cell->SetData(group, goods, info);
        },
        [](const std::string&, const auto&, const auto&) { hasCoverClicked = false; });
}

// The hot sale's fill, chosen by the number in the third argument. Here the goods id is the merge
// item's own id.
void StoreCellMergeItem::SetData(int groupId, int itemId, int maxTimes) {
    m_GroupId = groupId;
    m_GoodId = itemId;
    // Without a row the free, gems and advert handlers return at once; this kind of cell buys
    // through OnHotSaleGems.
    m_Info.reset();
    const auto cell = DataTables::Main().GetDataRow<DRMergeCell>(itemId);
    const bool rare = cell && IsGenerator(*cell);
    // A rare item can be bought once whatever the group allows: a group limit of 5 becomes 1 for
    // it, and stays 5 for the rest.
    const int limit = rare ? 1 : maxTimes;
    ShowItem(itemId, rare);
    SetActive(freeBtnGo, false);
    SetActive(adBtnGo, false);
    SetActive(gemsBtnGo, true);
    const int price = cell ? cell->GemsValue() : 0;
    SetText(diamondTxt, std::to_string(price));
    const int left = StoreLinks::GetMergeStoreItemLeftTimes(groupId, itemId, limit);
    SetText(leftTxt, LeftText(left));
    hasCoverClicked = false;
    ReplaceClick(gemsBtn, nullptr);
    if (left < 1) {
        SetActive(gemsBtnGo, false);
        SetActive(soldoutGo, true);
    } else {
        Ref<StoreCellMergeItem> self(*this);
        // Price and limit are those of this fill, so the charge equals the price on the label.
        ReplaceClick(gemsBtn, [self, price, limit] {
            if (StoreCellMergeItem* c = self.TryGet()) c->OnHotSaleGems(price, limit);
        });
    }
    WireInfo();
}

void StoreCellMergeItem::OnHotSaleGems(int price, int limit) {
    if (hasCoverClicked) return;
    hasCoverClicked = true;
    UserProxy* user = ProxyManager::userProxy();
    UserProxy::consume_id = m_GoodId;
    if (!user || !user->CostItem(kDiamond, price, false, "iap", 0)) return ToastLackOfGems();
    // Counted under the same group and item ids that SetData uses to read the remaining count.
    StoreLinks::AddMergeStoreItemClaimTimes(m_GroupId, m_GoodId, 1);
    // Each purchase grants a single piece, built from the id because there is no reward list to
    // read.
    const std::vector<ItemData> items{ItemData(m_GoodId, 1)};
    const GrantId grant = Grants::Owe(items);
    Ref<StoreCellMergeItem> self(*this);
    const int group = m_GroupId, item = m_GoodId;
    EffectManager::Instance().ShowConsumeFly(kDiamond, GemFlightBar(), gemsIconTf.TryGet(), [self, items, grant, group, item, limit] {
        OpenOwedClaim(items, grant, "", 0);
        hasCoverClicked = false;
        // Passing the already reduced limit back gives the same result: a rare item stays at 1.
        if (StoreCellMergeItem* cell = self.TryGet()) cell->SetData(group, item, limit);
    }, kFlightIconSize);
}

void StoreCellMergeItem::ToastLackOfGems() {
    UIManager::Toast(NotEnoughGemsText());
    // Taps stay blocked for the 0.8 seconds until the dialog is requested. The action uses only
    // static state, so it does not matter whether the cell still exists.
    Routines::StartGlobal(GuiForm::DelayAction(kLackDelay, [] {
        UIManager::LackOfGems(true, 0.f);
        hasCoverClicked = false;
    }));
}

} // namespace brindle
