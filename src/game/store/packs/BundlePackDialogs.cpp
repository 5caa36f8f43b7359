/*
 * Sells three kinds of pack on one pattern: OnOpen finds the product and closes the dialog if
 * there is none, then draws rewards and price, and the buy button hands the product to
 * LumoIAPManager, whose callback opens the claim dialog by route. The callbacks hold the product
 * by shared pointer and the dialog by Ref, since a purchase can finish after the dialog has gone.
 * Both bundle dialogs share BundleRewards::Sort and refresh their time in a one-second routine.
 * The speed pack's entrance and dialog both read SpeedPack::GetRemainTime, so their times agree.
 */
#include "game/store/packs/BundlePackDialogs.h"

#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityModel.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/merge/EnergyManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/LocalDate.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/BundlePackActivity.h"
#include "game/store/packs/NewbieGiftActivity.h"
#include "game/store/packs/PackDialogParts.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/render/SpriteField.h"
#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/rig/RigEventNames.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/object/Clone.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(BundlePackDialog, "BundlePackDialog", [](FieldList<BundlePackDialog>& f) {
    f.Add("titleSprite0", &BundlePackDialog::titleSprite0)
        .Add("titleSprite1", &BundlePackDialog::titleSprite1)
        .Add("titleSprite2", &BundlePackDialog::titleSprite2)
        .Add("titleSprite3", &BundlePackDialog::titleSprite3);
});
// No fields to bind: this dialog finds its nodes by name through GetRef.
BRINDLE_REGISTER_COMPONENT(MayDaySaleDialog, "MayDaySaleDialog", [](FieldList<MayDaySaleDialog>&) {});
BRINDLE_REGISTER_COMPONENT(SpeedPackEntrance, "SpeedPackEntrance", [](FieldList<SpeedPackEntrance>& f) {
    f.Add("entranceTf", &SpeedPackEntrance::entranceTf).Add("timeTxt", &SpeedPackEntrance::timeTxt).Add("btn", &SpeedPackEntrance::btn);
});
BRINDLE_REGISTER_COMPONENT(SpeedPackDialog, "SpeedPackDialog", [](FieldList<SpeedPackDialog>&) {});

namespace {

using namespace PackDialogParts;

constexpr int kGems = 2;
constexpr int kCoins = 3;
// Row id of titleSprite0; the title index is the activity row minus this number.
constexpr int kFirstTitledRow = 17;
constexpr int kEnergyAtMost = 20;
constexpr float kChuxianFade = 0.3f;
const RigAwaits kChuxian{"packs-chest", "chuxian"};

// Sets the number of cells before filling them, so the row matches the list even when it was
// longer at the last opening; an empty list asks for zero cells.
void FillRow(SlotList<RewardItemOne>& list, const std::vector<ItemData>& items) {
    list.SetCount(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        if (RewardItemOne* cell = list[static_cast<int>(i)]) cell->SetData(items[i]);
}

// The skin is set before the clips start, so the opening already plays in the right look. "Show"
// runs once and the queued "Idle" then loops.
void ShowOpening(RigRenderer* rig, std::string_view skin) {
    if (!rig) return;
    rig->SetSkin(skin);
    rig->Play("Show", false);
    rig->Queue("Idle", true);
}

int DeviceNow() { return static_cast<int>(TimeUtils::NowTimeStamp()); }

} // namespace

// One pass over the rewards in their given order. A later gem or coin item replaces an earlier one
// of its kind, and big ends as the last of either: 100 gems followed by 500 coins gives gems 100,
// coins 500 and big 500 coins.
BundleRewards BundleRewards::Sort(const std::vector<ItemData>& items) {
    BundleRewards sorted;
    for (const ItemData& item : items) {
        if (item.id == kGems || item.id == kCoins) {
            (item.id == kGems ? sorted.gems : sorted.coins) = item;
            sorted.big = item;
            continue;
        }
        // An item with no table row gets way None and so lands in neither list.
        const auto row = item.DRItem();
        const ItemWayType way = row ? DRExcelExtend::GetItemWayType(*row) : ItemWayType::None;
        if (way == ItemWayType::Amount) sorted.counted.push_back(item);
        else if (way == ItemWayType::Time) sorted.timed.push_back(item);
    }
    return sorted;
}

// ---- Bundle pack ------------------------------------------------------------------------------

BundlePackDialog::BundlePackDialog() {
    HandleClick("PlayBtn", [this](Node*) { OnClick_PlayBtn(); });
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
}

void BundlePackDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    slotItem1.Init(GetRef<RewardItemOne>("StoreCellBannerIcon02"), GetRef("Layout1"), false, true);
    slotItem2.Init(GetRef<RewardItemOne>("StoreCellBannerIcon03"), GetRef("Layout2"), false, true);
}

void BundlePackDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Without parameters the id is 0, and the product test below decides whether the dialog can
    // stay open.
    const int id = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    m_ActivityInfo = ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivityInfo(id) : nullptr;
    const auto products = m_ActivityInfo ? DRExcelExtend::GetIAPProductID(*m_ActivityInfo) : std::vector<int>{};
    m_ItemIAP = products.empty() ? nullptr : StoreUtils::GetItemIAP(products.front());
    // A product can only have come from a row, so past this point m_ActivityInfo is set as well
    // and is used without another test.
    if (!m_ItemIAP) {
        Close(true);
        return;
    }
    const BundleRewards rewards = BundleRewards::Sort(StoreUtils::GetItems(m_ItemIAP->Rewards()));
    FillRow(slotItem1, rewards.counted);
    FillRow(slotItem2, rewards.timed);
    if (rewards.big) SetText(*this, "BigBundleNum", std::to_string(rewards.big->num));
    SetText(*this, "Tag1Content", TagText(m_ItemIAP->Tag2()));
    SetText(*this, "Price", Price(*m_ItemIAP));
    StartRoutine(Countdown());
    const SpritePtr titles[] = {titleSprite0, titleSprite1, titleSprite2, titleSprite3};
    // Row 19 gives index 2 and so titleSprite2. A row outside 17 to 20, or an empty picture, keeps
    // the sprite the form already has, which is still brought to its native size.
    const int titled = m_ActivityInfo->Id() - kFirstTitledRow;
    if (Image* title = GetRef<Image>("Title")) {
        if (titled >= 0 && titled < 4 && titles[titled]) title->SetSprite(titles[titled]);
        title->SetNativeSize();
    }
    // The rig's skin follows the big reward: "Star" for coins, "Diamond" for gems and also when
    // the bundle holds neither.
    ShowOpening(GetRef<RigRenderer>("Rig"), rewards.big && rewards.big->id == kCoins ? "Star" : "Diamond");
    GLog::popup_show("pack_show", m_ActivityInfo->LogName());
}

// Looks the activity up again at each tick rather than keeping a pointer across the wait. The
// first pass runs before any wait, so the time is not left blank for a second.
Routine BundlePackDialog::Countdown() {
    while (true) {
        if (const BundlePackActivity* bundle = ActivityManager::BundlePack()) {
            // Without an offer the activity has no end to count down to: no timer, rather than
            // the largest count of seconds read as days.
            const int left = bundle->RemainTime();
            Show(*this, "TimePill", left != AbstractActivity::kNoEnd);
            if (left != AbstractActivity::kNoEnd) SetText(*this, "SubTitle", DaysHours(left));
        }
        co_await Wait(1.f);
    }
}

// Needs both the product and the row, as the purchase call carries the row's id. The claim route
// takes its rewards from the captured product and so works without the dialog.
void BundlePackDialog::OnClick_PlayBtn() {
    if (!m_ItemIAP || !m_ActivityInfo) return;
    Ref<BundlePackDialog> self(*this);
    const auto iap = m_ItemIAP;
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(iap->Rewards(), ClaimRewardType::Purchase, true,
                                                                              SceneType::OTHER, false, 0, "iap_pack", SourceNum(*iap)),
                                          [] {});
            if (BundlePackDialog* dialog = self.TryGet()) dialog->Close(true);
        },
        nullptr, m_ActivityInfo->Id(), true);
}

// ---- Seasonal sale ------------------------------------------------------------------------------

MayDaySaleDialog::MayDaySaleDialog() {
    HandleClick("PurchaseBtn", [this](Node*) { OnClick_PurchaseBtn(); });
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
}

void MayDaySaleDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    slotItem1.Init(GetRef<RewardItemOne>("StoreCellBannerIcon02"), GetRef("Layout1"), false, true);
    slotItem2.Init(GetRef<RewardItemOne>("StoreCellBannerIcon03"), GetRef("Layout2"), false, true);
}

void MayDaySaleDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Kept as a member because the countdown and the purchase both look the bundle up again by
    // this id.
    m_bundleId = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    const OperatingGiftActivity* gifts = ActivityManager::OperatingGift();
    const BundlePack* pack = gifts ? gifts->FindActivity(m_bundleId) : nullptr;
    const auto products = pack && pack->ActivityInfo ? DRExcelExtend::GetIAPProductID(*pack->ActivityInfo) : std::vector<int>{};
    m_ItemIAP = products.empty() ? nullptr : StoreUtils::GetItemIAP(products.front());
    // The pack must still be held by the gift activity and its row must name a known product;
    // otherwise there is nothing to sell or count down.
    if (!pack || !m_ItemIAP) {
        Close(true);
        return;
    }
    // The panel starts fully transparent and is faded in by OnRigEvent when the rig reaches its
    // "chuxian" event. The CanvasGroup is added only if the panel has none, so opening again does
    // not stack a second one.
    if (Node* panel = GetRef("CenterPanel")) {
        CanvasGroup* group = panel->GetComponent<CanvasGroup>();
        if (!group) group = &panel->AddComponent<CanvasGroup>();
        group->alpha = 0.f;
    }
    const BundleRewards rewards = BundleRewards::Sort(StoreUtils::GetItems(m_ItemIAP->Rewards()));
    FillRow(slotItem1, rewards.counted);
    FillRow(slotItem2, rewards.timed);
    // Gems and coins have a text of their own here, so big is not used. A kind the bundle lacks
    // leaves its text as it was.
    if (rewards.coins) SetText(*this, "StarsNum", std::to_string(rewards.coins->num));
    if (rewards.gems) SetText(*this, "GemsNum", std::to_string(rewards.gems->num));
    SetText(*this, "Price", Price(*m_ItemIAP));
    SetText(*this, "OriginalPrice", OriginalPrice(*m_ItemIAP));
    StartRoutine(Countdown());
    RigRenderer* rig = GetRef<RigRenderer>("Rig");
    // The listener is added before ShowOpening starts the clip, so an event early in "Show" is not
    // missed. Its id is kept for OnClose to remove.
    if (RigState* state = rig ? rig->State() : nullptr) {
        Ref<MayDaySaleDialog> self(*this);
        m_rigListener = state->listeners.Add(*this, [self](const RigNotice& notice) {
            if (MayDaySaleDialog* dialog = self.TryGet()) dialog->OnRigEvent(notice);
        });
    }
    ShowOpening(rig, "default");
}

// Notices of other kinds, and events with other names, are ignored. The fade takes 0.3 s and ends
// at full opacity.
void MayDaySaleDialog::OnRigEvent(const RigNotice& notice) {
    if (notice.kind != RigNoticeKind::Event || !notice.event || notice.event->name != "chuxian") return;
    if (Node* panel = GetRef("CenterPanel"))
        if (CanvasGroup* group = panel->GetComponent<CanvasGroup>()) Tween::Fade(Ref<CanvasGroup>(*group), 1.f, kChuxianFade);
}

// Finds the bundle by id at each tick, so a change in the activity's list shows within about a
// second and no pack pointer is held across the wait.
Routine MayDaySaleDialog::Countdown() {
    while (true) {
        const OperatingGiftActivity* gifts = ActivityManager::OperatingGift();
        if (gifts) SetText(*this, "SubTitle", DaysHours(gifts->GetRemainTime(gifts->FindActivity(m_bundleId))));
        co_await Wait(1.f);
    }
}

void MayDaySaleDialog::OnClick_PurchaseBtn() {
    if (!m_ItemIAP) return;
    Ref<MayDaySaleDialog> self(*this);
    const auto iap = m_ItemIAP;
    // Copied out so the callback can mark the right bundle without reading the dialog, which may
    // be gone by then.
    const int bundle = m_bundleId;
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap, bundle](const std::string&) {
            // The bundle is marked as bought before the claim dialog is asked for. The activity's
            // purchase notice waits for the route's own callback, which captures the product alone
            // and so does not depend on this dialog.
            if (OperatingGiftActivity* gifts = ActivityManager::OperatingGift()) gifts->MarkPurchased(bundle);
            RouterManger::Instance().Goto(
                RouterManger::GetDlgClaimRewardsURL(iap->Rewards(), ClaimRewardType::Purchase, true, SceneType::OTHER, false, 0, "", 0),
                [iap] {
                    if (OperatingGiftActivity* gifts = ActivityManager::OperatingGift()) gifts->OnNotifyPurchase(iap->ProductId());
                });
            if (MayDaySaleDialog* dialog = self.TryGet()) dialog->Close(true);
        },
        nullptr, bundle, true);
}

// Undoes what OnOpen set up. An id below zero means no listener was added, as when the dialog
// closed early for want of a product; resetting it to -1 keeps a second close from removing a
// listener twice. The skin goes back to "default", and the base class closes last.
void MayDaySaleDialog::OnClose(bool isShutdown, const UserData& userData) {
    RigRenderer* rig = GetRef<RigRenderer>("Rig");
    if (RigState* state = rig ? rig->State() : nullptr; state && m_rigListener >= 0) state->listeners.Remove(m_rigListener);
    m_rigListener = -1;
    if (rig) rig->SetSkin("default");
    BaseDialog::OnClose(isShutdown, userData);
}

// ---- Speed pack -----------------------------------------------------------------------------------

bool SpeedPack::Qualifies() {
    // The three proxies are tested first, as the checks below read player data through them.
    if (!ProxyManager::Instance().HasProxy(UserProxy::kName) || !ProxyManager::Instance().HasProxy(MergeProxy::kName) ||
        !ProxyManager::Instance().HasProxy(CommonProxy::kName))
        return false;
    const NewbieGiftActivity* gift = ActivityManager::NewbieGift();
    const auto record = gift ? gift->NewbieModel() : nullptr;
    // Turns away a player with no gift record, one whose gift never started, one whose gift still
    // has time left (0 counts as running) and one whose gift has no end time.
    if (!record || record->ActiveTime < 1 || gift->RemainTime() >= 0 || gift->EndTime() < 1) return false;
    // Over, and over on an earlier day of the game clock.
    if (TimeUtils::IsSameDayUseServerTime(TimeUtils::GetDateTime(gift->EndTime()))) return false;
    const MergeProxy* merge = ProxyManager::Merge();
    // A spending tier of 1 or more rules the player out, as does an unfinished merge guide.
    if (!merge || !merge->GuideFinish() || UserProxy::UserRLevel() >= 1) return false;
    return EnergyManager::Instance().GetEnergyCount() <= kEnergyAtMost;
}

// Counts down from the moment the offer was drawn: 200 s after the draw 100 s are left, and 360 s
// after it the result is -60. Callers therefore test for less than 1 or clamp to 0. A finished
// offer, a missing proxy or a date that cannot be read gives 0.
int SpeedPack::GetRemainTime() {
    CommonProxy* common = ProxyManager::common();
    if (!common) return 0;
    const CommonDateTimeData& offer = common->GetSpeedPackData();
    if (offer.done) return 0;
    const auto drawn = LocalDate::LocalSeconds(offer.date);
    return drawn ? static_cast<int>(SHOW_TIME + *drawn - LocalDate::LocalSecondsNow()) : 0;
}

void SpeedPackEntrance::OnStart() {
    if (Node* entrance = entranceTf.TryGet()) restY = entrance->LocalPosition().y;
    // The top of the bobbing move, 8 units above where the entrance rests.
    moveOffsetY = restY + 8.f;
    CheckAndShow();
    // Each energy change runs the check again, because spending down to 20 can open the offer and
    // a refill can hide it.
    EventManager::Instance().AddEventListener(Constant::Event::UserDataEnergyChanged, EventDelegate::Bind(*this, &SpeedPackEntrance::OnEnergyChanged));
    m_listening = true;
}

void SpeedPackEntrance::OnDestroy() {
    // Removal passes a delegate bound to the same object and method as the one added. The flag
    // skips it for an entrance destroyed before OnStart ran.
    if (m_listening)
        EventManager::Instance().RemoveEventListener(Constant::Event::UserDataEnergyChanged, EventDelegate::Bind(*this, &SpeedPackEntrance::OnEnergyChanged));
}

void SpeedPackEntrance::OnEnergyChanged(const std::vector<std::any>&) { CheckAndShow(); }

// Decides from scratch whether the entrance is on show. It is hidden first, so each early return
// leaves it hidden, and the player's conditions are tested before the offer's time is read.
void SpeedPackEntrance::CheckAndShow() {
    Node* entrance = entranceTf.TryGet();
    if (!entrance) return;
    entrance->SetActive(false);
    if (!SpeedPack::Qualifies() || SpeedPack::GetRemainTime() < 1) return;
    entrance->SetActive(true);
    if (Label* text = timeTxt.TryGet()) text->SetText(TimeUtils::TimeFormatMMss(SpeedPack::GetRemainTime()));
    if (Button* button = btn.TryGet() ? btn->GetComponent<Button>() : nullptr) {
        // This method runs once per energy change; without the clear, handlers would pile up and
        // one tap would open the dialog several times.
        button->onClick.Clear();
        button->onClick.Add(*this, [] {
            UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), SpeedPackDialog::FormId, GuiParams::AsUserData(GuiParams::Create()));
        });
    }
}

// Adds up frame time and refreshes the text after more than a second. It does nothing while the
// entrance is hidden, so bringing it back is the work of CheckAndShow.
void SpeedPackEntrance::Update() {
    Node* entrance = entranceTf.TryGet();
    if (!entrance || !entrance->ActiveSelf()) return;
    _timeTick += Clock::Instance().DeltaTime();
    if (_timeTick <= 1.f) return;
    _timeTick = 0.f;
    const int left = SpeedPack::GetRemainTime();
    if (left < 1) {
        entrance->SetActive(false);
        return;
    }
    if (Label* text = timeTxt.TryGet()) text->SetText(TimeUtils::TimeFormatMMss(left));
}

void SpeedPackEntrance::OnEnable() { Bob(); }

// Both tweens loop without end, so they have to be stopped by hand when the entrance is disabled.
void SpeedPackEntrance::OnDisable() {
    m_move.Kill();
    m_scale.Kill();
}

// Ends the earlier pair first; otherwise two endless loops would pull at the same node. Move and
// scale share the same length, easing and yoyo, so rising and shrinking to 0.95 stay in step.
void SpeedPackEntrance::Bob() {
    m_move.Kill();
    m_scale.Kill();
    Node* entrance = entranceTf.TryGet();
    if (!entrance) return;
    const Vec3 at = entrance->LocalPosition();
    m_move = Tween::MoveLocal(Ref<Node>(*entrance), {at.x, moveOffsetY, at.z}, 1.f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    m_scale = Tween::Scale(Ref<Node>(*entrance), 0.95f, 1.f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

SpeedPackDialog::SpeedPackDialog() {
    HandleClick("BuyBtn", [this](Node*) { OnClick_BuyBtn(); });
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
}

void SpeedPackDialog::OnOpen(const UserData& userData) {
    BaseDialogUpdatePerSec::OnOpen(userData);
    CommonProxy* common = ProxyManager::common();
    m_ItemIAP = common ? StoreUtils::GetItemIAP(common->GetSpeedPackId()) : nullptr;
    if (!m_ItemIAP) {
        Close(true);
        return;
    }
    if (Node* parent = GetRef("Items")) {
        RewardItemOne* temp = GetRef<RewardItemOne>("ItemTemplate");
        // Clears the cells of an earlier opening. Walking from the end keeps the remaining indices
        // right as children go, and the template is spared because the new cells are copied from
        // it.
        for (size_t i = parent->ChildCount(); i-- > 0;)
            if (!temp || &parent->Child(i) != &temp->GetNode()) parent->Child(i).Destroy();
        if (temp) {
            // The template stays hidden and serves only as the pattern, so each copy has to be
            // switched on.
            temp->GetNode().SetActive(false);
            for (const ItemData& item : StoreUtils::GetItems(m_ItemIAP->Rewards())) {
                Node& copy = Instantiate(temp->GetNode(), parent);
                copy.SetActive(true);
                if (RewardItemOne* cell = copy.GetComponent<RewardItemOne>()) cell->SetData(item);
            }
        }
    }
    SetText(*this, "TagTxt", TagText(m_ItemIAP->Tag()));
    SetText(*this, "BuyTxt", Price(*m_ItemIAP));
    // The offer can run out between the tap and this line, so a negative time is shown as zero.
    SetText(*this, "SubTitle", TimeUtils::TimeFormatMMss(std::max(0, SpeedPack::GetRemainTime())));
    if (RigRenderer* rig = GetRef<RigRenderer>("Skel")) {
        rig->Play("Start", false);
        rig->Queue("Idle", true);
    }
}

// Once the time is up the text is no longer changed, and the dialog stays open.
void SpeedPackDialog::UpdatePerSecond() {
    const int left = SpeedPack::GetRemainTime();
    if (left > 0) SetText(*this, "SubTitle", TimeUtils::TimeFormatMMss(left));
}

void SpeedPackDialog::OnClick_BuyBtn() {
    if (!m_ItemIAP) return;
    Ref<SpeedPackDialog> self(*this);
    const auto iap = m_ItemIAP;
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            // Recorded before anything is shown, and without using the dialog, so the offer is
            // marked as bought even if the player has left this screen.
            if (CommonProxy* common = ProxyManager::common()) common->SetSpeedPackPurchased(true);
            if (SpeedPackDialog* dialog = self.TryGet()) dialog->Close(true);
            RouterManger::Instance().Goto(
                RouterManger::GetDlgClaimRewardsURL(iap->Rewards(), ClaimRewardType::Purchase, true, SceneType::OTHER, false, 0, "", 0), [] {});
        },
        nullptr, 0, true);
}

} // namespace brindle
