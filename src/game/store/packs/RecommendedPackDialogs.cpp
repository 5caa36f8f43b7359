/*
 * Two dialogs that each sell a single product. IAPPackDialog takes the product from the
 * recommended pack's saved record, while RecommendedPackDialog takes an "ActivityId" parameter,
 * that activity's first product and a matching look from its skin table. On opening, both resolve
 * the product, fill in rewards and price, start a countdown that refreshes once a second, and play
 * a rig opening. A purchase is reported to the owning activity, then the claim dialog is opened,
 * and the pack dialog closes last if it still exists. In RecommendedPackDialog the rig also sets
 * the pace: its "Gift_Start" event changes the skin and fades the content in.
 */
#include "game/store/packs/RecommendedPackDialogs.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityModel.h"
#include "game/liveops/UserLayerActivity.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/liveops/rewards/SmallRewardItem.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/PackDialogParts.h"
#include "game/store/packs/RecommendPackActivity.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/rig/RigEventNames.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

namespace brindle {

namespace {

using namespace PackDialogParts;

constexpr float kElementFade = 0.5f;
const RigAwaits kGiftStart{"packs-chest", "Gift_Start"};

// The handle is written only when the rig has a state to listen to. Otherwise it keeps its earlier
// value, -1 by the convention of Unlisten.
void Listen(RigRenderer* rig, Object& owner, int& handle, std::function<void(const RigNotice&)> handler) {
    if (RigState* state = rig ? rig->State() : nullptr) handle = state->listeners.Add(owner, std::move(handler));
}

// The handle is reset even when there is no rig, so a second call, or a call without a Listen
// before it, removes nothing.
void Unlisten(RigRenderer* rig, int& handle) {
    if (RigState* state = rig ? rig->State() : nullptr; state && handle >= 0) state->listeners.Remove(handle);
    handle = -1;
}

// Plays an opening once, then idles.
void Open(RigRenderer* rig, const char* start) {
    if (!rig) return;
    rig->Play(start, false);
    rig->Queue("Idle", true);
}

} // namespace

BRINDLE_REGISTER_COMPONENT(IAPPackDialog, "IAPPackDialog", [](FieldList<IAPPackDialog>&) {});

BRINDLE_REGISTER_RECORD(PackSkin, "PackSkin", [](FieldList<PackSkin>& f) {
    f.Add("ActivityId", &PackSkin::ActivityId)
        .Add("topTag", &PackSkin::topTag)
        .Add("GiftSkin", &PackSkin::GiftSkin)
        .Add("PeopleSkin", &PackSkin::PeopleSkin)
        .Add("StrTitle", &PackSkin::StrTitle)
        .Add("LocalizationKey", &PackSkin::LocalizationKey);
});
// The look table is registered under "packSkins" and isn't filled anywhere in this code. OnOpen
// closes the dialog at once when the table has no entry for the activity.
BRINDLE_REGISTER_COMPONENT(RecommendedPackDialog, "RecommendedPackDialog",
                           [](FieldList<RecommendedPackDialog>& f) { f.Add("packSkins", &RecommendedPackDialog::m_PackSkins); });

// ---- Recommended pack -----------------------------------------------------------------------

IAPPackDialog::IAPPackDialog() {
    HandleClick("BuyBtn", [this](Node*) { OnClick_BuyBtn(); });
    HandleClick("Close", [this](Node*) { Close(); });
}

void IAPPackDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // The slot list gets its template and parent here, before OnOpen sets how many slots it shows.
    m_rewardSlot.Init(GetRef<SmallRewardItem>("Item"), GetRef("Layout"), false, true);
}

void IAPPackDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const RecommendPackActivity* pack = ActivityManager::IAPPack();
    const auto record = pack ? pack->PackModel() : nullptr;
    // The product is held in m_iap from here on, so the buy button sells what was shown even if
    // the activity's record is replaced while the dialog is open.
    m_iap = record ? StoreUtils::GetItemIAP(record->iapId) : nullptr;
    StartRoutine(Countdown());
    // Without a product the dialog still opens, but with no rewards, a blank price and a hidden
    // buy button. Only a record whose goods id has no row is logged; having no record at all is a
    // normal state before the first pack.
    if (!m_iap) {
        if (record) Log::Error("==> recommended pack: goods {} has no product row", record->iapId);
        m_rewardSlot.SetCount(0);
        SetText(*this, "Price", "");
    } else {
        const auto items = StoreUtils::GetItems(m_iap->Rewards());
        m_rewardSlot.SetCount(static_cast<int>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            if (SmallRewardItem* slot = m_rewardSlot[static_cast<int>(i)]) slot->UpdateReward2(items[i]);
        SetText(*this, "Price", Price(*m_iap));
        SetText(*this, "Tag", TagText(m_iap->Tag()));
    }
    Show(*this, "BuyBtn", m_iap != nullptr);
    Open(GetRef<RigRenderer>("Skel"), "Start");
}

// The refresh comes before the wait, so the time is right as soon as the dialog opens and not a
// second later.
Routine IAPPackDialog::Countdown() {
    while (true) {
        RefreshTime();
        co_await Wait(1.f);
    }
}

// Past the pack's end the remaining time is negative, and HoursMinutes shows it as zero. Without
// the activity the text stays as it was.
void IAPPackDialog::RefreshTime() {
    if (const RecommendPackActivity* pack = ActivityManager::IAPPack()) SetText(*this, "SubTitle", HoursMinutes(pack->RemainTime()));
}

void IAPPackDialog::OnClick_BuyBtn() {
    if (!m_iap) return;
    // The purchase may finish after the dialog is gone. The callback therefore holds a Ref that it
    // checks before use, and its own share of the product, so the report and the claim don't
    // depend on the dialog.
    Ref<IAPPackDialog> self(*this);
    const auto iap = m_iap;
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            // Ends the running pack before the claim dialog is opened, which also starts the wait
            // for the next pack.
            if (RecommendPackActivity* pack = ActivityManager::IAPPack()) pack->OnNotifyPurchase(iap->ProductId());
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(iap->Rewards(), ClaimRewardType::Purchase, true,
                                                                              SceneType::OTHER, true, 0, "iap_pack", SourceNum(*iap)));
            if (IAPPackDialog* dialog = self.TryGet()) dialog->Close();
        },
        nullptr, RecommendPackActivity::kActivityRow, true);
}

void IAPPackDialog::OnClose(bool isShutdown, const UserData& userData) { BaseDialog::OnClose(isShutdown, userData); }

// ---- Ladder gift pack -------------------------------------------------------------------------

RecommendedPackDialog::RecommendedPackDialog() {
    HandleClick("PlayBtn", [this](Node*) { OnClick_PlayBtn(); });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

// The pointer leads into m_PackSkins, so it holds only as long as that vector isn't changed. If an
// id occurs twice, the first entry wins.
const PackSkin* RecommendedPackDialog::FindPackSkin(int activityId) const {
    for (const PackSkin& skin : m_PackSkins)
        if (skin.ActivityId == activityId) return &skin;
    return nullptr;
}

// How many rewards go in the upper row; the rest go below. Two rewards give 0 and 2, a single row;
// three give 1 and 2, five give 2 and 3, six give 3 and 3, and eight give 3 and 5.
int RecommendedPackDialog::GetFirstCount(int totalCount) {
    if (totalCount < 3) return 0;
    if (totalCount == 3) return 1;
    if (totalCount <= 5) return 2;
    return 3;
}

void RecommendedPackDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // Both rows are built from the same template cell.
    RewardItemOne* temp = GetRef<RewardItemOne>("RewardItemPack");
    layout1List.Init(temp, GetRef("Layout1"), true, false);
    layout2List.Init(temp, GetRef("Layout2"), true, false);
}

// Clears both tags before the product is known, so that none is left from an earlier opening;
// OnOpen then turns Tag1 back on if it applies.
void RecommendedPackDialog::DisableAll() {
    Show(*this, "Tag1", false);
    Show(*this, "Tag2", false);
}

void RecommendedPackDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    DisableAll();
    // Without parameters the id is 0, which goes through the same lookups as any other id.
    const int id = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    m_ActivityInfo = ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivityInfo(id) : nullptr;
    const auto products = m_ActivityInfo ? DRExcelExtend::GetIAPProductID(*m_ActivityInfo) : std::vector<int>{};
    m_ItemIAP = products.empty() ? nullptr : StoreUtils::GetItemIAP(products.front());
    currentPackSkin = FindPackSkin(id);
    // Everything needed later is checked here, before the countdown, the show report and the rig
    // listener are started. An activity without a look or a product thus closes the dialog with
    // none of them running.
    if (!currentPackSkin || !m_ItemIAP) {
        Close(true);
        return;
    }
    const std::string tag = TagText(m_ItemIAP->Tag());
    // The tag needs both the look's consent and a text, so an empty tag never shows as a bare
    // badge.
    Show(*this, "Tag1", currentPackSkin->topTag && !tag.empty());
    SetText(*this, "Tag1Content", tag);
    // StrTitle has two uses: it is the title itself when the look has no key, and the fallback
    // text when it has one.
    const std::string title = currentPackSkin->LocalizationKey.empty()
                                  ? currentPackSkin->StrTitle
                                  : LocalizationUtils::GetString(currentPackSkin->LocalizationKey, currentPackSkin->StrTitle);
    SetText(*this, "Title", title);
    StartRoutine(Countdown());
    SetText(*this, "Price", Price(*m_ItemIAP));
    InstanceRewards();
    GLog::popup_show("pack_show", m_ActivityInfo->LogName());
    // The content is made transparent before the opening plays, and OnRigEvent fades it in. The
    // CanvasGroup is added here if missing, because OnRigEvent only looks for one.
    if (Node* element = GetRef("Element")) {
        CanvasGroup* group = element->GetComponent<CanvasGroup>();
        if (!group) group = &element->AddComponent<CanvasGroup>();
        group->alpha = 0.f;
    }
    RigRenderer* rig = GetRef<RigRenderer>("Skel");
    Ref<RecommendedPackDialog> self(*this);
    // Listening starts before "Begin" is played, so an event early in the opening isn't missed.
    // The handler goes through a Ref and does nothing once the dialog is gone.
    Listen(rig, *this, m_rigListener, [self](const RigNotice& notice) {
        if (RecommendedPackDialog* dialog = self.TryGet()) dialog->OnRigEvent(notice);
    });
    // The opening starts in the people skin; the gift skin replaces it when "Gift_Start" arrives.
    if (rig) rig->SetSkin(currentPackSkin->PeopleSkin);
    Open(rig, "Begin");
}

void RecommendedPackDialog::OnRigEvent(const RigNotice& notice) {
    // Other notices are dropped here, and the event pointer is checked before its name is read.
    if (notice.kind != RigNoticeKind::Event || !notice.event || notice.event->name != "Gift_Start") return;
    if (RigRenderer* rig = GetRef<RigRenderer>("Skel"); rig && currentPackSkin) rig->SetSkin(currentPackSkin->GiftSkin);
    if (Node* element = GetRef("Element"))
        if (CanvasGroup* group = element->GetComponent<CanvasGroup>()) Tween::Fade(Ref<CanvasGroup>(*group), 1.f, kElementFade);
}

Routine RecommendedPackDialog::Countdown() {
    while (true) {
        RefreshTime();
        co_await Wait(1.f);
    }
}

void RecommendedPackDialog::RefreshTime() {
    // The time shown is that of the ladder activity, not of the row in m_ActivityInfo, and it is
    // formatted with rounding off.
    if (const UserLayerActivity* ladder = ActivityManager::UserLayer())
        SetText(*this, "SubTitle", DaysHours(ladder->RemainTime(), false));
}

void RecommendedPackDialog::InstanceRewards() {
    std::vector<ItemData> items = StoreUtils::GetItems(m_ItemIAP->Rewards());
    // The outlines are attached while the items are still together in one list, before they are
    // handed out to the slots.
    ItemData::AttachItemOutline(items);
    const int total = static_cast<int>(items.size());
    const int first = GetFirstCount(total);
    layout1List.SetCount(first);
    layout2List.SetCount(total - first);
    for (int i = 0; i < total; ++i) {
        // With five items and a first row of two, items 0 and 1 fill the upper row, and items 2 to
        // 4 become slots 0 to 2 of the lower one.
        RewardItemOne* slot = i < first ? layout1List[i] : layout2List[i - first];
        if (!slot) continue;
        slot->SetData(items[static_cast<size_t>(i)]);
        if (UIEffectLoader* fx = slot->vfx.TryGet()) fx->Reload();
    }
    Node* row1 = GetRef("Layout1");
    Node* row2 = GetRef("Layout2");
    // With fewer than three rewards the upper row is empty and hidden, and the lower row moves to
    // the middle.
    if (row1) row1->SetActive(first > 0);
    if (row1 && row2) {
        // Two rows stand one above the other; a single row sits in the middle.
        row1->SetAnchoredPosition(first > 0 ? Vec2{0.f, 82.f} : Vec2{0.f, 0.f});
        row2->SetAnchoredPosition(first > 0 ? Vec2{0.f, -65.f} : Vec2{0.f, 0.f});
    }
}

void RecommendedPackDialog::OnClick_PlayBtn() {
    if (!m_ItemIAP || !m_ActivityInfo) return;
    Ref<RecommendedPackDialog> self(*this);
    const auto iap = m_ItemIAP;
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            // The ladder activity is looked up anew in both callbacks instead of being captured,
            // since it may no longer be there when they run.
            if (UserLayerActivity* ladder = ActivityManager::UserLayer()) ladder->OnNotifyPurchase(iap->ProductId());
            RouterManger::Instance().Goto(
                RouterManger::GetDlgClaimRewardsURL(iap->Rewards(), ClaimRewardType::Purchase, true, SceneType::OTHER, true, 0, "iap_pack",
                                                    SourceNum(*iap)),
                [] {
                    if (UserLayerActivity* ladder = ActivityManager::UserLayer()) ladder->ClaimDailyPackFreeAD();
                });
            if (RecommendedPackDialog* dialog = self.TryGet()) dialog->Close();
        },
        nullptr, m_ActivityInfo->Id(), true);
}

void RecommendedPackDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The early close in OnOpen happens before a listener is added. The handle is then still -1,
    // and nothing is removed here.
    Unlisten(GetRef<RigRenderer>("Skel"), m_rigListener);
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
