/*
 * Draws the energy state on one of two panels and runs the ways to refill from there. CurrentState
 * works the state out afresh from EnergyManager for each UpdateUI, so none is cached; the open,
 * the per-second tick and a successful refill all lead to that redraw. Gems are spent and energy
 * filled at once, while the advert and the purchase finish in callbacks that hold a Ref and look
 * the dialog up again. The caller's playCB hears true for playing and false for closing, at most
 * once per open.
 */
#include "game/merge/energy/EnergyDialog.h"

#include "game/core/CoroutineHelper.h"
#include "game/merge/EnergyManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/AdProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoAdManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/ItemType.h"
#include "game/tables/rows/DRItemAd.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIManager.h"
#include "game/ui/widgets/UIGray.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

namespace {
constexpr std::string_view kAdPlacement = "gm_rv_get_energy";
constexpr std::string_view kRefillPriceKey = "Game.Energy.Refill.Diamond";
constexpr int kDefaultRefillPrice = 20;
constexpr float kContentHeightUnlimited = 646.f;
constexpr float kContentHeightFull = 596.f;
// The offer cards: three narrow, or two wide once the advert card is gone.
constexpr Vec2 kNarrowCard{208.f, 287.f};
// Three narrow cards take 3 x 208 = 624 units of width and two wide ones 2 x 298 = 596, so the row
// keeps nearly the same span in both layouts.
constexpr Vec2 kWideCard{298.f, 287.f};

// A key that resolves to an empty string shows the English fallback rather than a blank label.
std::string Text(std::string_view key, std::string_view fallback) {
    const std::string text = GameFramework::Instance().Localization().GetString(std::string(key));
    return text.empty() ? std::string(fallback) : text;
}
int RefillPrice() { return GameFramework::Instance().Config().GetInt(kRefillPriceKey, kDefaultRefillPrice); }
} // namespace

BRINDLE_REGISTER_COMPONENT(EnergyDialog, "EnergyDialog", [](FieldList<EnergyDialog>&) {});

// Tags with and without RF share a handler, so the refill panel and the content panel react alike.
EnergyDialog::EnergyDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnClick_Close(); });
    HandleClick("CloseBtnRF", [this](Node*) { OnClick_Close(); });
    HandleClick("PlayBtn", [this](Node*) { OnClick_PlayBtn(); });
    HandleClick("DiamondBtn", [this](Node*) { OnClick_DiamondBtn(); });
    HandleClick("DiamondBtnRF", [this](Node*) { OnClick_DiamondBtn(); });
    HandleClick("AdBtn", [this](Node*) { OnClick_AdBtn(); });
    HandleClick("AdBtnRF", [this](Node*) { OnClick_AdBtn(); });
    HandleClick("BuyBtnRF", [this](Node*) { OnClick_BuyBtnRF(); });
}

// Unlimited time is tested first, so it wins whatever the count is. With a maximum of 5 and no
// unlimited time, 4 gives Refilling, while 5 or 7 gives Full.
EnergyDialog::State EnergyDialog::CurrentState() {
    const EnergyManager& energy = EnergyManager::Instance();
    if (energy.HasEnergyUnlimitedTime()) return State::Unlimited;
    if (energy.GetEnergyCount() < EnergyManager::GetMaxEnergy()) return State::Refilling;
    return State::Full;
}

void EnergyDialog::OnOpen(const UserData& userData) {
    BaseDialogUpdatePerSec::OnOpen(userData);
    playCB = m_Params && m_Params->HasKey("PlayCB") ? m_Params->GetDelegage("PlayCB") : GuiParamsDelegate{};
    // adInfo has to be loaded before UpdateUI, which takes the day's cap from it and asks
    // AdvertAllowed.
    adInfo = StoreUtils::GetItemAd(adGoodsID);
    UpdateUI();
    GLog::popup_show("feature_show", "lives");
}

bool EnergyDialog::AdvertAllowed() const {
    AdProxy* ads = ProxyManager::adProxy();
    return ads && adInfo && ads->CanShow(adGoodsID);
}

void EnergyDialog::UpdateUI() {
    const EnergyManager& energy = EnergyManager::Instance();
    auto show = [this](const char* tag, bool on) {
        if (Node* node = GetRef(tag)) node->SetActive(on);
    };
    auto text = [this](const char* tag, const std::string& value) {
        if (Label* label = GetRef<Label>(tag)) label->SetText(value);
    };
    Node* content = GetRef("PanelContent");
    const State state = CurrentState();
    show("PanelContent", state != State::Refilling);
    show("PanelRefill", state == State::Refilling);
    if (state == State::Unlimited) {
        if (content) content->SetSizeDelta({content->SizeDelta().x, kContentHeightUnlimited});
        show("PlayBtn", true);
        show("UnlimitedEnergy", true);
        show("Time", true);
        show("DiamondBtn", false);
        show("AdBtn", false);
        show("FullEnergy", false);
        text("TimeTxt", energy.GetEnergyUnlimitedTimeShow());
        text("Desc", Text("132", "You have unlimited lives now!"));
        return;
    }
    if (state == State::Full) {
        if (content) content->SetSizeDelta({content->SizeDelta().x, kContentHeightFull});
        show("PlayBtn", true);
        show("FullEnergy", true);
        show("DiamondBtn", false);
        show("AdBtn", false);
        show("UnlimitedEnergy", false);
        show("Time", false);
        text("Desc", Text("134", "Full of energy, continue to play"));
        text("EnergyTxt", Format("{0}", energy.GetEnergyCount()));
        return;
    }
    const int most = EnergyManager::GetMaxEnergy();
    text("DescRF", Text("133", "Time to next life:"));
    text("TimeTxtRF", energy.GetEnergyTime());
    text("EnergyTxtRF", Format("{0}/{1}", energy.GetEnergyCount(), most));
    text("DiamondTxtRF", Format("{0}", RefillPrice()));
    text("MaxEnergyNum", Format("+{0}", most));
    if (Node* ad = GetRef("AdBtnRF"))
        if (UIGray* gray = ad->GetComponent<UIGray>()) gray->SetIsGray(!AdvertAllowed());
    AdProxy* ads = ProxyManager::adProxy();
    const int shown = ads ? ads->GetShowCount(adGoodsID) : 0;
    // Without an advert row the cap is 0, which the view count already reaches, so the card goes
    // away. With a cap of 3, two views show 2/3 beside three narrow cards; the third view leaves
    // two wide ones.
    const int cap = adInfo ? adInfo->MaxTimes() : 0;
    text("ADBtnTextRF", Format("{0} {1}/{2}", Text("28", "Free"), shown, cap));
    // The product's own price, never a fixed one.
    if (const auto product = StoreUtils::GetItemIAP(kProductGoods)) text("PriceRF", DRExcelExtend::GetPrize(*product));
    // This build runs on no iPhone, so only the day's cap takes the advert card away.
    const bool noAdvertCard = shown >= cap;
    show("Item1", !noAdvertCard);
    for (const char* card : {"Item1", "Item2", "Item3"})
        if (Node* node = GetRef(card)) node->SetSizeDelta(noAdvertCard ? kWideCard : kNarrowCard);
}

// The delegate leaves playCB before it runs, so a second call, or one made from inside the
// callback, finds nothing to report.
void EnergyDialog::CallPlay(bool played) {
    GuiParamsDelegate play = std::move(playCB);
    playCB = {};
    if (play) play({played});
}

void EnergyDialog::OnClick_Close() {
    CallPlay(false);
    Close();
}

void EnergyDialog::OnClick_PlayBtn() { AutoPlay(); }

void EnergyDialog::AutoPlay() {
    CallPlay(true);
    Close();
}

// The price is taken first and the energy is filled only when CostItem succeeds. A missing user
// profile also returns false, which OnClick_DiamondBtn treats like a lack of gems.
bool EnergyDialog::RefillForGems() {
    UserProxy* user = ProxyManager::userProxy();
    if (!user || !user->CostItem(static_cast<int>(ItemType::diamond), RefillPrice(), false, "", 0)) return false;
    EnergyManager::Instance().SetMaxEnergy();
    return true;
}

void EnergyDialog::OnClick_DiamondBtn() {
    if (RefillForGems()) {
        UpdateUI();
        return;
    }
    UIManager::Toast(Text("159", "Not enough gems!"));
    Ref<EnergyDialog> self(*this);
    // Half a second passes between the toast and the store prompt. Both lambdas carry the Ref, so
    // a dialog gone by then makes no second attempt and no gems are spent.
    CoroutineHelper::Instance().DoActionDelay(0.5f, [self] {
        // Back from the store, the refill is tried once more.
        UIManager::LackOfGems(true, 0.f, [self] {
            EnergyDialog* dialog = self.TryGet();
            if (dialog && dialog->RefillForGems()) dialog->UpdateUI();
        });
    });
}

void EnergyDialog::OnClick_AdBtn() {
    // The gray flag set by the last UpdateUI is the gate here, so the button's look and its answer
    // agree.
    if (Node* ad = GetRef("AdBtnRF"))
        if (UIGray* gray = ad->GetComponent<UIGray>(); gray && gray->IsGray()) return;
    Ref<EnergyDialog> self(*this);
    LumoAdManager::Instance().showRewardedAD(
        std::string(kAdPlacement), {}, {}, {},
        [self](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            // The view and the energy are booked before the dialog is looked up, so an advert that
            // outlives the dialog still pays.
            if (AdProxy* ads = ProxyManager::adProxy()) ads->AddShowCount(adGoodsID, 1);
            EnergyManager::Instance().AddEnergy(1);
            EnergyDialog* dialog = self.TryGet();
            if (!dialog) return;
            dialog->UpdateUI();
            // The redraw shows the new energy for a second before AutoPlay reports played and
            // closes; the Ref is checked again because the dialog can go in between.
            CoroutineHelper::Instance().DoActionDelay(kAutoPlayDelay, [self] {
                if (EnergyDialog* d = self.TryGet()) d->AutoPlay();
            });
        },
        [](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) {});
}

void EnergyDialog::OnClick_BuyBtnRF() {
    const auto product = StoreUtils::GetItemIAP(kProductGoods);
    if (!product) return;
    Ref<EnergyDialog> self(*this);
    // The rewards string is copied here so that the purchase callback, which may come much later,
    // needs neither the product row nor the dialog to open the claim.
    const std::string rewards = product->Rewards();
    LumoIAPManager::Instance().BuyProductID(product, IAPSourceType::dialog, [self, rewards](const std::string&) {
        // The claim owes the goods as it opens; its close redraws the dialog.
        RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(rewards, ClaimRewardType::Purchase, true, SceneType::OTHER, false, 0, "", 0),
                                      [self] {
                                          if (EnergyDialog* dialog = self.TryGet()) dialog->UpdateUI();
                                      });
    }, {}, 0, true);
}

} // namespace brindle
