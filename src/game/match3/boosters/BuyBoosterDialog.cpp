/*
 * Sells a single booster or a pack and reports the result to whoever opened the dialog. OnOpen
 * reads the parameters, fills the pack cells and picks the gem or the advert button; each of the
 * three payment routes then owes and settles its items and ends in Bought, which tells the opener
 * and closes. The pre-level dialog reuses this flow and changes it through the virtual PackGoods,
 * DressCells, AfterPurchase, AdvertPays and InLevel. Advert and store callbacks can outlive the
 * dialog, so they hold a Ref to it and copies of the values they need.
 */
#include "game/match3/boosters/BuyBoosterDialog.h"

#include "game/core/EventManager.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/ItemData.h"
#include "game/tables/ItemType.h"
#include "game/tables/ItemUtils.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <any>
#include <charconv>

namespace brindle {

namespace {
constexpr std::string_view kNoGemsKey = "159";

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }

// A row's text: the dictionary's for its key when it has one, else the row's own.
std::string RowText(int key, const std::string& own) { return key >= 1 ? Text(std::to_string(key)) : own; }

// A pack's tag names a dictionary text; "-1" or empty: none.
std::string TagText(const std::string& tag) {
    // The key stays 0 when the text does not start with a number, and from_chars reports this
    // without throwing. A tag of "120" shows dictionary text 120, while "-1" parses but fails the
    // check for 1 or more.
    int key = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), key);
    return error == std::errc{} && key >= 1 ? Text(tag) : std::string();
}

// The packs each pre-level booster offers, by goods id (the product row is the id + 1000).
constexpr BuyOuterBoosterDialog::OutBoosterData kOutBoosterPacks[] = {
    {PuzzleBoosterType::BoardRainbow, 30, 31, 32},
    {PuzzleBoosterType::BoardRoundAndColumnBomb, 33, 34, 35},
    {PuzzleBoosterType::BoardFirework, 36, 37, 38},
    {PuzzleBoosterType::BoardRainbow_time, 39, 40, 41},
    {PuzzleBoosterType::BoardRoundAndColumnBomb_time, 42, 43, 44},
    {PuzzleBoosterType::BoardFirework_time, 45, 46, 47},
};
} // namespace

// ---- A pack cell ----------------------------------------------------------------------------------

void BuyBoosterCell::Describe(FieldList<BuyBoosterCell>& f) {
    f.Add("m_Price", &BuyBoosterCell::m_Price)
        .Add("m_Layout", &BuyBoosterCell::m_Layout)
        .Add("m_Temporary", &BuyBoosterCell::m_Temporary)
        .Add("m_Tag", &BuyBoosterCell::m_Tag)
        .Add("m_Num", &BuyBoosterCell::m_Num)
        .Add("icon", &BuyBoosterCell::icon)
        .Add("buyBtn", &BuyBoosterCell::buyBtn);
}
BRINDLE_REGISTER_COMPONENT(BuyBoosterCell, "BuyBoosterCell");

// The handler is added once and reads m_Iap when tapped, so RefreshUI can swap the pack without
// wiring the button again.
void BuyBoosterCell::OnStart() {
    if (Node* node = buyBtn.TryGet())
        if (Button* button = node->GetComponent<Button>()) button->onClick.Add(*this, [this] { OnClickBuy(); });
}

void BuyBoosterCell::RefreshUI(std::shared_ptr<const DRItemIAP> iap, std::function<void(std::shared_ptr<const DRItemIAP>)> buyCallback) {
    m_Iap = std::move(iap);
    m_BuyCallback = std::move(buyCallback);
    // A null product hides the whole cell. It is stored before the early return, so OnClickBuy
    // cannot sell the pack shown before.
    GetNode().SetActive(m_Iap != nullptr);
    if (!m_Iap) return;
    const std::vector<ItemData> items = StoreUtils::GetItems(m_Iap->Rewards());
    if (RewardItemOne* temp = m_Temporary.TryGet()) {
        // The slot list takes its template and layout once; later refreshes of the same cell only
        // change the count and the data.
        if (!initial) {
            m_RewardItems.Init(temp, m_Layout.TryGet(), true, false);
            initial = true;
        }
        m_RewardItems.SetCount(int(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            if (RewardItemOne* cell = m_RewardItems.GetSlot(int(i))) cell->SetData(items[i]);
    }
    if (Label* price = m_Price.TryGet()) price->SetText(DRExcelExtend::GetPrize(*m_Iap));
    if (Label* tag = m_Tag.TryGet()) {
        const std::string text = TagText(m_Iap->Tag());
        // The label's parent is taken as the pill unless that parent is the cell itself. Switching
        // the cell off for an empty tag would hide the entire pack, so in that case just the
        // label's node is switched.
        tag->SetText(text);
        // The tag's pill goes with its text.
        Node& node = tag->GetNode();
        (node.Parent() && node.Parent() != &GetNode() ? *node.Parent() : node).SetActive(!text.empty());
    }
    // The count shown is that of the first reward; a pack without rewards leaves the label as it
    // was.
    if (Label* num = m_Num.TryGet(); num && !items.empty()) num->SetText(items.front().MultStyleNum());
}

void BuyBoosterCell::OnClickBuy() {
    if (m_BuyCallback && m_Iap) m_BuyCallback(m_Iap);
}

// ---- The in-level dialog ------------------------------------------------------------------------

BuyBoosterDialog::BuyBoosterDialog() {
    // Closing is refused while an advert is pending, since m_Paying is set from the tap until the
    // advert closes, fails or pays out.
    HandleClick("CloseBtn", [this](Node*) {
        if (!m_Paying) Close();
    });
    HandleClick("GemsBtn", [this](Node*) { OnClick_GemsBtn(); });
    HandleClick("AdBtn", [this](Node*) { OnClick_AdBtn(); });
}

// Each opening sets the item, callback and price afresh, so nothing carries over from an earlier
// one. A missing ItemId becomes 0, and a missing item row leaves the title and description empty.
void BuyBoosterDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_Paying = false;
    m_ItemId = m_Params && m_Params->HasKey("ItemId") ? m_Params->GetIntParams("ItemId") : 0;
    buyBoosterCB = m_Params && m_Params->HasKey("BuyCB") ? m_Params->GetDelegage("BuyCB") : GuiParamsDelegate{};
    const UserProxy* user = ProxyManager::userProxy();
    dRItem = user ? user->GetDRItem(m_ItemId) : nullptr;

    if (Label* title = GetRef<Label>("Title")) title->SetText(dRItem ? RowText(dRItem->NameLocalId(), dRItem->Name()) : std::string());
    if (Label* desc = GetRef<Label>("Desc")) desc->SetText(dRItem ? RowText(dRItem->DescLocalId(), dRItem->Desc()) : std::string());
    if (Image* picture = GetRef<Image>("Booster")) UIExtension::SetItemSprite(*picture, m_ItemId);

    m_CostGems = GameFramework::Instance().Config().GetInt("BuyBoosterGems", 0);
    if (Label* price = GetRef<Label>("GmesNum")) price->SetText(std::to_string(m_CostGems));

    m_Cells.clear();
    const std::vector<int> goods = PackGoods(m_ItemId);
    for (int i = 0; i < 3; ++i) {
        BuyBoosterCell* cell = GetRef<BuyBoosterCell>("BoosterCell" + std::to_string(i + 1));
        if (!cell) continue;
        // A cell missing from the layout is skipped, so positions in m_Cells count the cells
        // found, not the number in the tag.
        m_Cells.emplace_back(*cell);
        Ref<BuyBoosterDialog> self(*this);
        // Goods id 0, or a list that is too short, passes null and hides the cell. The callback
        // holds a Ref, so a tap that reaches it after the dialog is gone does nothing.
        cell->RefreshUI(i < int(goods.size()) && goods[size_t(i)] > 0 ? StoreUtils::GetItemIAP(goods[size_t(i)]) : nullptr,
                        [self](std::shared_ptr<const DRItemIAP> iap) {
                            if (BuyBoosterDialog* dialog = self.TryGet()) dialog->BuyPack(std::move(iap));
                        });
    }
    // Dressing comes after the refresh, because it changes which parts of the filled cells are
    // visible.
    DressCells(m_ItemId);

    // The choice is made once per opening, and the two buttons get opposite states, so one payment
    // is offered and not both.
    const bool advert = AdvertPays();
    if (Node* ad = GetRef("AdBtn")) ad->SetActive(advert);
    if (Node* gems = GetRef("GemsBtn")) gems->SetActive(!advert);
}

// The item id is ignored here: the in-level dialog offers the same three packs whichever booster
// is wanted.
std::vector<int> BuyBoosterDialog::PackGoods(int) const { return {kPackGoods[0], kPackGoods[1], kPackGoods[2]}; }

// Stock is checked first. A pre-level booster then passes without a cap, while others are held to
// the level's advert limit: with a limit of 3, a run at 2 still gets the advert and a run at 3
// gets gems. No run counts as 0.
bool BuyBoosterDialog::AdvertPays() const {
    const ADStrategyActivity* ads = ActivityManager::ADStrategy();
    if (!ads || !ads->HasADStock()) return false;
    if (ItemUtils::IsMatchOutBooster(m_ItemId)) return true;
    const auto run = PuzzleMatchData::MatchData();
    return (run ? run->TotalAdCount() : 0) < ads->GetOneMatchADLimit();
}

void BuyBoosterDialog::OnClick_GemsBtn() {
    if (m_Paying) return;
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return;
    // Too few gems spends nothing and leaves the dialog open, so the player can top up and tap
    // again. Exactly m_CostGems is enough.
    if (user->DiamondCount() < m_CostGems) {
        UIManager::Toast(Text(kNoGemsKey));
        UIManager::LackOfGems(true, 0.f);
        return;
    }
    // The gems and the owed booster go in one commit; the owe is paid at once.
    UserProxy::consume_id = m_ItemId;
    user->CostDiamond(m_CostGems, true, "buy_booster", m_ItemId);
    Grants::Settle(Grants::Owe({ItemData(m_ItemId, 1)}, "buy_booster"));
    // Item ids and PuzzleBoosterType values share one numbering here, so the id is cast directly.
    Bought({PuzzleBoosterType(m_ItemId)});
}

void BuyBoosterDialog::OnClick_AdBtn() {
    if (m_Paying) return;
    // The flag is set before the advert is requested, so further taps on the gem, advert, pack and
    // close buttons are ignored until a callback clears it.
    m_Paying = true;
    const int itemId = m_ItemId;
    const bool inLevel = InLevel();
    Ref<BuyBoosterDialog> self(*this);
    auto giveBack = [self] {
        if (BuyBoosterDialog* dialog = self.TryGet()) dialog->m_Paying = false;
    };
    LumoAdManager::Instance().showRewardedAD(
        Format("{0}{1}", kAdPlacement, itemId), {}, {},
        // An advert closed unwatched sends no failure: the buttons work again once it is gone.
        [giveBack](const std::string&, const std::optional<AdInfo>&) { giveBack(); },
        // The reward lands after the dialog may be gone: it holds values and owes the booster itself.
        [self, itemId, inLevel](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            Grants::Settle(Grants::Owe({ItemData(itemId, 1)}, "ad_booster"));
            // The run is looked up when the reward arrives, not when the button is tapped. The
            // advert is counted only for an in-level booster won from the in-level dialog; the
            // pre-level dialog leaves the run's count alone.
            if (const auto run = PuzzleMatchData::MatchData(); run && inLevel && ItemUtils::IsMatchInBooster(itemId)) ++run->MatchInBoosterAdTimes;
            if (BuyBoosterDialog* dialog = self.TryGet()) dialog->Bought({PuzzleBoosterType(itemId)});
        },
        [giveBack](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) { giveBack(); });
}

// The callback captures the product row by shared pointer, so its rewards can still be read when
// the store answers, even if the dialog has closed.
void BuyBoosterDialog::BuyPack(std::shared_ptr<const DRItemIAP> iap) {
    if (m_Paying || !iap) return;
    Ref<BuyBoosterDialog> self(*this);
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            // Owed in the purchase's own success step, so the transaction and the pack land together.
            const std::vector<ItemData> items = StoreUtils::GetItems(iap->Rewards());
            Grants::Settle(Grants::Owe(items, "buy_booster_pack"));
            std::vector<PuzzleBoosterType> bought;
            // Each reward's id goes into the list, so a bundle of three boosters reports three
            // types.
            for (const ItemData& item : items) bought.push_back(PuzzleBoosterType(item.id));
            if (BuyBoosterDialog* dialog = self.TryGet()) dialog->Bought(std::move(bought));
        },
        nullptr, 0, true);
}

// The opener hears first, then AfterPurchase, then the dialog closes. The delegate is called
// through a local copy, so it stays valid if the opener's code replaces the member. Its argument
// is one std::any holding a vector of PuzzleBoosterType, and the receiver has to cast to exactly
// that type.
void BuyBoosterDialog::Bought(std::vector<PuzzleBoosterType> bought) {
    m_Paying = false;
    GuiParamsDelegate callback = buyBoosterCB;
    if (callback) callback({std::any(bought)});
    AfterPurchase(bought);
    Close();
}

// ---- The pre-level dialog -----------------------------------------------------------------------

std::vector<int> BuyOuterBoosterDialog::PackGoods(int itemId) const {
    // BoardFirework, for example, matches the third row and gives 36, 37 and 38.
    for (const OutBoosterData& data : kOutBoosterPacks)
        if (int(data.boosterType) == itemId) return {data.iapId1, data.iapId2, data.iapId3};
    // A booster without packs of its own shows none.
    return {0, 0, 0};
}

// A third cell keeps the look RefreshUI gave it, with its reward list showing. Dressing a cell
// that has no pack is harmless, as the cell's own node stays hidden.
void BuyOuterBoosterDialog::DressCells(int itemId) {
    // The first two packs show their own pictures over the count of their booster: a bundle of
    // three, then the booster itself.
    for (size_t i = 0; i < m_Cells.size() && i < 2; ++i) {
        BuyBoosterCell* cell = m_Cells[i].TryGet();
        Image* image = cell ? cell->icon.TryGet() : nullptr;
        if (!image) continue;
        const std::string bundle = Format("PurchasePack/booster_{0}", itemId);
        // Only the first cell tries the bundle picture. When no such sprite exists it falls back
        // to the item's own, like the second cell.
        if (i == 0 && Sprites::Exists(bundle)) image->SetSprite(Sprites::Find(bundle));
        else UIExtension::SetItemSprite(*image, itemId);
        image->GetNode().SetActive(true);
        if (Node* layout = cell->m_Layout.TryGet()) layout->SetActive(false);
        if (Label* num = cell->m_Num.TryGet()) num->GetNode().SetActive(true);
    }
}

// The event carries the same payload as BuyCB, so listeners other than the opener can react to the
// purchase as well.
void BuyOuterBoosterDialog::AfterPurchase(const std::vector<PuzzleBoosterType>& bought) {
    EventManager::Instance().NotifyEvent(kBuyedOutBoosterEvent, {std::any(bought)});
}

// The per-level advert limit is left out, because this dialog belongs to the time before a level;
// stock alone decides.
bool BuyOuterBoosterDialog::AdvertPays() const {
    const ADStrategyActivity* ads = ActivityManager::ADStrategy();
    return ads && ads->HasADStock();
}

// The field lists are empty because the dialogs find their widgets by tag with GetRef, not through
// described members.
BRINDLE_REGISTER_COMPONENT(BuyBoosterDialog, "BuyBoosterDialog", [](FieldList<BuyBoosterDialog>&) {});
BRINDLE_REGISTER_COMPONENT(BuyOuterBoosterDialog, "BuyOuterBoosterDialog", [](FieldList<BuyOuterBoosterDialog>&) {});

} // namespace brindle
