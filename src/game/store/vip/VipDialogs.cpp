/*
 * Sells the VIP subscription, pays its gifts and introduces the club. Rewards follow one path
 * throughout: VipGrants records them as owed first, and only then does a flight or the reward
 * screen present them, so what is paid does not depend on a dialog staying open. Buying in
 * VipDialog leads on to the daily reward, while its claim button and VipRewardDialog both go
 * through StampAndOwe and so share one claim a day. VipGuideDialog plays its delivery and then
 * opens VipDialog with the step-by-step guide switched on.
 */
#include "game/store/vip/VipDialogs.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/rewards/SmallRewardItem.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/PackDialogParts.h"
#include "game/store/vip/VIPActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/EffectManager.h"
#include "game/ui/FlyParams.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(VipDialog, "VipDialog", [](FieldList<VipDialog>&) {});
BRINDLE_REGISTER_COMPONENT(VipRewardDialog, "VipRewardDialog", [](FieldList<VipRewardDialog>&) {});
BRINDLE_REGISTER_COMPONENT(VipGuideDialog, "VipGuideDialog", [](FieldList<VipGuideDialog>&) {});

namespace {

using namespace PackDialogParts;

constexpr int kClubNumKey = 272;
constexpr int kWeekLineKey = 283;
constexpr int kYearLineKey = 285;
constexpr int kGuideContentKey = 385;
constexpr int kGuideButtonKey = 386;
constexpr const char* kOnceKey = "Game.Vip.Reward.Once";
constexpr const char* kGemsShownKey = "Game.Vip.Reward.Buy.Diamond";
// Limits the daily reward to its first two items, and is also the exact count UpdateUI needs
// before it reads the second one.
constexpr int kDailyCount = 2;

UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }

void Notify765() { PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate); }

// Flies the items from their icons and settles the owe when the flight lands (or at once without
// anything to fly from).
void FlyAndSettle(std::vector<FlyObject> flies, GrantId grant, std::function<void()> then = {}) {
    // The grant is settled before the follow-up runs, so a callback that refreshes the bars or
    // closes a dialog finds the payment done. The id is captured by value because the flight can
    // land long after this function returns.
    auto done = [grant, then = std::move(then)] {
        Grants::Settle(grant);
        if (then) then();
    };
    if (flies.empty()) return done();
    EffectManager::Instance().ShowRewardEffects(std::move(flies), std::move(done), nullptr, false, false);
}

} // namespace

// ---- The two commits ------------------------------------------------------------------------------

std::vector<ItemData> VipGrants::DailyRewards() {
    // The daily reward is defined by the weekly product's reward list, whichever plan the member
    // bought. A list of four items is cut to its first two, and a missing product row gives an
    // empty list.
    const auto week = StoreUtils::GetItemIAP(VIPActivity::kWeekGoods);
    std::vector<ItemData> items = week ? StoreUtils::GetItems(week->Rewards()) : std::vector<ItemData>{};
    if (items.size() > static_cast<size_t>(kDailyCount)) items.resize(kDailyCount);
    return items;
}

GrantId VipGrants::Subscribe() {
    UserProxy* user = User();
    // Without a user proxy neither the membership nor the gift is recorded, and the caller gets
    // kNone.
    if (!user) return Grants::kNone;
    LumoIAPManager::SetVipMember();
    // Earned, not bought: the gift's gems fill the piggy bank like any other earned gems.
    return Grants::Owe(StoreUtils::GetItems(PlayerDataLinks::ConfigString(kOnceKey)), "vip_once");
}

namespace {

// Today's claim stamped and its items owed in one commit; none for a non-member or a claim made
// today already.
GrantId StampAndOwe(std::vector<ItemData> items, std::string source, bool noPiggyBank) {
    const VIPActivity* vip = ActivityManager::VIP();
    UserProxy* user = User();
    // Both claim routes pass this test and set the same stamp, so a second claim on the same day
    // gets kNone, whichever button it comes from.
    if (!vip || !user || !vip->IsVIP() || !vip->CanClaim()) return Grants::kNone;
    user->UpdateVipRewardClaimTime();
    return Grants::Owe(StoreUtils::GetItemDataWithSkinFilter(items), std::move(source), noPiggyBank);
}

} // namespace

GrantId VipGrants::ClaimDaily() { return StampAndOwe(DailyRewards(), "vip_daily", false); }

// Differs from ClaimDaily in three ways: it owes the weekly product's whole reward list and not
// just the first two items, uses the "iap_pack" source, and keeps its gems out of the piggy bank.
GrantId VipGrants::ClaimFromClub() {
    const auto week = StoreUtils::GetItemIAP(VIPActivity::kWeekGoods);
    return StampAndOwe(week ? StoreUtils::GetItems(week->Rewards()) : std::vector<ItemData>{}, "iap_pack", true);
}

// ---- Subscription screen ------------------------------------------------------------------------

VipDialog::VipDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
    // The product members are read at the tap, not here. They are filled in OnOpen, and Buy
    // ignores a product that is still null.
    HandleClick("WeekBtn", [this](Node*) { Buy(m_WeekIAP); });
    HandleClick("MonthBtn", [this](Node*) { Buy(m_MonthIAP); });
    HandleClick("YearBtn", [this](Node*) { Buy(m_YearIAP); });
    HandleClick("ClaimBtn", [this](Node*) { OnClick_ClaimBtn(); });
    HandleClick("GuideMask", [this](Node*) { OnClick_GuideMask(); });
}

void VipDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    const bool showGuide = m_Params && m_Params->GetBoolParams("ShowGuide");
    // Guide state is reset on each opening, so a form that is opened again starts at step 0.
    isGuiding = false;
    guideStep = 0;
    m_MonthIAP = StoreUtils::GetItemIAP(VIPActivity::kMonthGoods);
    m_WeekIAP = StoreUtils::GetItemIAP(VIPActivity::kWeekGoods);
    m_YearIAP = StoreUtils::GetItemIAP(VIPActivity::kYearGoods);
    const CommonProxy* common = ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr;
    const std::string members = fmt::format("<color=#fff9ac>{}</color>", common ? common->Model().ClubNum : 0);
    // The count is wrapped in its colour tag before it goes into the translated text, so the text
    // needs only {0}. Without the common proxy the count shown is 0.
    SetText(*this, "ClubNum", fmt::format(fmt::runtime(Text(kClubNumKey, "Global VIP member:{0}")), members));
    // Has to follow the product lookups above, since it takes prices and tags from them and skips
    // a product that is null.
    UpdateUI();
    StartRoutine(Guide(showGuide));
    const VIPActivity* vip = ActivityManager::VIP();
    const std::string from = m_Params ? m_Params->GetStringParams("From") : std::string();
    // An opening without a "From" parameter is logged as "user_click".
    if (vip && vip->ActivityInfo) GLog::popup_show_with_source("pack_show", vip->ActivityInfo->LogName(), from.empty() ? "user_click" : from);
}

void VipDialog::UpdateUI() {
    const VIPActivity* vip = ActivityManager::VIP();
    const bool member = vip && vip->IsVIP();
    // Members see the claim button in place of the three purchase buttons, so the two sets are not
    // on screen together.
    for (const char* tag : {"WeekBtn", "MonthBtn", "YearBtn"}) Show(*this, tag, !member);
    Show(*this, "ClaimBtn", member);
    if (m_MonthIAP) {
        SetText(*this, "MonthTag", TagText(m_MonthIAP->Tag()));
        SetText(*this, "MonthPrice", Price(*m_MonthIAP));
        SetText(*this, "OriginalPrice", OriginalPrice(*m_MonthIAP));
    }
    if (m_YearIAP) SetText(*this, "YearTag", TagText(m_YearIAP->Tag()));
    // Puts the price in large type over a smaller period line, for example a price above "per
    // week" when the dictionary has no entry for the key.
    auto twoLines = [](const DRItemIAP& product, int key, std::string_view fallback) {
        return fmt::format("<size=46>{}</size><br><size=28>{}</size>", Price(product), Text(key, fallback));
    };
    if (m_WeekIAP) SetText(*this, "WeekPrice", twoLines(*m_WeekIAP, kWeekLineKey, "per week"));
    if (m_YearIAP) SetText(*this, "YearPrice", twoLines(*m_YearIAP, kYearLineKey, "per year"));
    SetText(*this, "PurchaseReward", std::to_string(PlayerDataLinks::ConfigInt(kGemsShownKey)));
    // The club's daily energy is the daily reward's second item, as the claim pays it.
    const std::vector<ItemData> daily = VipGrants::DailyRewards();
    if (daily.size() == static_cast<size_t>(kDailyCount)) SetText(*this, "DailyEnergy", std::to_string(daily[1].num));
}

// A purchase can outlast the screen, so the callback holds a Ref and tests it. Subscribing,
// settling and moving on to the daily reward all happen without the dialog; only the flight's
// start node and the closing need it.
void VipDialog::Buy(const std::shared_ptr<const DRItemIAP>& product) {
    if (!product) return;
    Ref<VipDialog> self(*this);
    LumoIAPManager::Instance().BuyProductID(
        product, IAPSourceType::dialog,
        [self](const std::string&) {
            // The flag, the bag places and the gift are one commit; the flight only settles it.
            const GrantId gift = VipGrants::Subscribe();
            VipDialog* dialog = self.TryGet();
            std::vector<FlyObject> flies;
            // Every gift item flies from the one "Diamond" node. If the dialog, the node or the
            // record is gone the list stays empty, and FlyAndSettle settles at once.
            if (const auto record = Grants::Find(gift); record && dialog)
                if (Node* from = dialog->GetRef("Diamond"))
                    for (const ItemData& item : record->items) flies.push_back({item.id, Ref<Node>(*from), FlyParams::GetFlyNum(item.id, item.num)});
            FlyAndSettle(std::move(flies), gift, Notify765);
            // The daily reward takes over; the screen's close callback runs when that one closes.
            std::function<void()> onClose;
            if (dialog && dialog->m_Params) {
                // The callback is taken out before Close, so closing this screen does not run it
                // too early. It is also set to null because a moved-from std::function is not
                // guaranteed to be empty.
                onClose = std::move(dialog->m_Params->OnCloseCallback);
                dialog->m_Params->OnCloseCallback = nullptr;
            }
            if (dialog) dialog->Close(true);
            RouterManger::Instance().Goto(RouterManger::GetVipURL("auto_open"), std::move(onClose));
        },
        nullptr, VIPActivity::kActivityRow, true);
}

void VipDialog::OnClick_ClaimBtn() {
    // The claim is stamped and owed before the screen closes. With kNone, for a non-member or a
    // day already claimed, the screen just closes and no reward screen follows.
    const GrantId grant = VipGrants::ClaimFromClub();
    Close(true);
    if (grant == Grants::kNone) return;
    const auto week = StoreUtils::GetItemIAP(VIPActivity::kWeekGoods);
    const auto record = Grants::Find(grant);
    // No flight starts here. The owed items and the grant's id travel as text in the address of
    // the reward screen, and the home bars are refreshed by the callback.
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(StoreUtils::GetItems4RewardStr(record ? record->items : std::vector<ItemData>{}),
                                                                      ClaimRewardType::Reward, true, SceneType::OTHER, false, 0, "iap_pack",
                                                                      week ? SourceNum(*week) : 0, std::to_string(grant)),
                                  Notify765);
}

Routine VipDialog::Guide(bool show) {
    if (!show) {
        // Without the guide its nodes are hidden and the fire effect is loaded straight away. With
        // the guide, the effect waits until the last step has been tapped through.
        Show(*this, "GuideMask", false);
        Show(*this, "GuidePanel", false);
        if (Node* fire = GetRef("vfxFire"))
            if (UIEffectLoader* fx = fire->GetComponent<UIEffectLoader>()) fx->Reload();
        co_return;
    }
    Show(*this, "GuideMask", true);
    Show(*this, "Guide1", false);
    Show(*this, "Guide2", false);
    // Blocks taps on the mask while it fades in, so the guide cannot advance before its first step
    // is visible. It is cleared only after that step has been shown.
    isGuiding = true;
    // The mask fades in to the veil its template gives (the plum of every dialog guide).
    Image* mask = GetRef<Image>("GuideMask");
    // The template's colour is stored only while no veil with a visible alpha is held. The next
    // line sets the mask's alpha to 0, so reading the colour again after an interrupted fade would
    // lose the target.
    if (mask && m_guideVeil.a <= 0.f) m_guideVeil = mask->GetColor();
    if (mask) mask->SetColor({m_guideVeil.r, m_guideVeil.g, m_guideVeil.b, 0.f});
    co_await Wait(1.f);
    if (mask) co_await Tween::Fade(Ref<Graphic>(*mask), m_guideVeil.a, 0.05f);
    Show(*this, "GuidePanel", true);
    _ShowGuideUI();
    isGuiding = false;
}

// The tag is taken by value so that the routine owns its copy. The temporary string made at the
// call is gone by the time the wait ends.
Routine VipDialog::TapToContinue(std::string tag) {
    co_await Wait(1.5f);
    Show(*this, tag, true);
}

void VipDialog::_ShowGuideUI() {
    // Step 0 shows the first panel, step 1 the second, and from step 2 on the whole guide is
    // hidden. Each shown panel starts its own delayed hint to tap.
    if (guideStep == 0) {
        Show(*this, "Guide1", true);
        Show(*this, "Guide2", false);
        corTapToContinue1 = StartRoutine(TapToContinue("TapToContinue1"));
        return;
    }
    // The pending hint must be stopped as well as hidden. After a tap 0.5 seconds in, the routine
    // would otherwise still show the first hint a second later, over the next panel.
    StopRoutine(corTapToContinue1);
    Show(*this, "TapToContinue1", false);
    Show(*this, "Guide1", false);
    if (guideStep == 1) {
        Show(*this, "Guide2", true);
        corTapToContinue2 = StartRoutine(TapToContinue("TapToContinue2"));
        return;
    }
    StopRoutine(corTapToContinue2);
    Show(*this, "TapToContinue2", false);
    for (const char* tag : {"Guide2", "GuideMask", "GuidePanel"}) Show(*this, tag, false);
    // The guide is over, so the fire effect is loaded now, as the path without a guide does on
    // opening.
    if (Node* fire = GetRef("vfxFire"))
        if (UIEffectLoader* fx = fire->GetComponent<UIEffectLoader>()) fx->Reload();
}

void VipDialog::OnClick_GuideMask() {
    // Taps during the opening fade are dropped and not counted, so guideStep moves by one for each
    // accepted tap.
    if (isGuiding) return;
    Show(*this, "TapToContinue1", false);
    Show(*this, "TapToContinue2", false);
    ++guideStep;
    _ShowGuideUI();
}

void VipDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The fire effect is cleared before the base class closes the form; Guide or the last guide
    // step loads it again on a later opening.
    if (Node* fire = GetRef("vfxFire"))
        if (UIEffectLoader* fx = fire->GetComponent<UIEffectLoader>()) fx->ClearEffect();
    GuiForm::OnClose(isShutdown, userData);
}

// ---- Daily reward -------------------------------------------------------------------------------

VipRewardDialog::VipRewardDialog() {
    HandleClick("ClaimBtn", [this](Node*) { OnClick_ClaimBtn(); });
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
}

void VipRewardDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    isAnimation = false;
    const VIPActivity* vip = ActivityManager::VIP();
    // The day's claim may already have been made through the club's button, in which case there is
    // nothing to show and the dialog closes.
    if (!vip || !vip->CanClaim()) {
        Close(true);
        return;
    }
    const auto items = VipGrants::DailyRewards();
    // Cells are numbered from 1, so item 0 goes to "Reward1". An item without a matching cell is
    // skipped in the display only.
    for (size_t i = 0; i < items.size(); ++i)
        if (SmallRewardItem* cell = GetRef<SmallRewardItem>(fmt::format("Reward{}", i + 1))) cell->UpdateReward2(items[i]);
}

void VipRewardDialog::OnClick_ClaimBtn() {
    // A second tap during the flight is ignored. The flag is raised only once a grant exists,
    // because the path without one closes the dialog.
    if (isAnimation) return;
    // Owed and stamped at the tap; the flight settles it.
    const GrantId grant = VipGrants::ClaimDaily();
    if (grant == Grants::kNone) {
        Close(true);
        return;
    }
    isAnimation = true;
    std::vector<FlyObject> flies;
    // The flight uses the recorded items, not the daily list, because the owed items have passed
    // the skin filter. Item i starts from cell i + 1, and an item whose cell is missing is still
    // paid by the grant.
    if (const auto record = Grants::Find(grant))
        for (size_t i = 0; i < record->items.size(); ++i)
            if (Node* from = GetRef(fmt::format("Reward{}", i + 1))) {
                const ItemData& item = record->items[i];
                flies.push_back({item.id, Ref<Node>(*from), FlyParams::GetFlyNum(item.id, item.num)});
            }
    Ref<VipRewardDialog> self(*this);
    // With nothing to fly, this callback runs before FlyAndSettle returns, so the state it resets
    // has to be set beforehand. The bars are refreshed even if the dialog has gone in the
    // meantime.
    FlyAndSettle(std::move(flies), grant, [self] {
        Notify765();
        if (VipRewardDialog* dialog = self.TryGet()) {
            dialog->isAnimation = false;
            dialog->Close(true);
        }
    });
}

// ---- Introduction -----------------------------------------------------------------------------------

VipGuideDialog::VipGuideDialog() {
    // Both buttons lead to the club, so closing the introduction also opens the subscription
    // screen.
    HandleClick("CloseBtn", [this](Node*) { OnOpenClub(); });
    HandleClick("Check", [this](Node*) { OnOpenClub(); });
}

void VipGuideDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    SetText(*this, "Content", Text(kGuideContentKey, ""));
    SetText(*this, "BTNTxt", Text(kGuideButtonKey, ""));
    // Both buttons stay hidden until Deliver ends, so the introduction cannot be left by them
    // during the animation.
    Show(*this, "CloseBtn", false);
    Show(*this, "Check", false);
    StartRoutine(Deliver());
}

Routine VipGuideDialog::Deliver() {
    if (RigRenderer* rig = GetRef<RigRenderer>("Rig")) {
        const auto entry = rig->Play("Deliver", false);
        // Waits only if the animation really started. The renderer is looked up again afterwards
        // because it may have gone during the wait. Without any rig the routine goes straight to
        // showing the buttons, so the player is not stuck.
        if (entry) co_await RigState::WaitForComplete(entry);
        if (RigRenderer* again = GetRef<RigRenderer>("Rig")) again->Play("Idle", true);
    }
    Show(*this, "CloseBtn", true);
    Show(*this, "Check", true);
}

void VipGuideDialog::OnOpenClub() {
    auto bag = GuiParams::Create();
    // VipDialog reads both values when it opens: "From" becomes the logged source and "ShowGuide"
    // starts its guide.
    bag->AddValue("From", std::string("auto_open"));
    bag->AddValue("ShowGuide", true);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), VipDialog::FormId, GuiParams::AsUserData(bag));
    Close(true);
}

} // namespace brindle
