/*
 * Shows the newbie gift: a row of day cells, a button that buys or claims, and a guide pointing at
 * the gift's entrance on the home screen. NewbieGiftDialog holds a gift panel and a guide panel
 * and shows one at a time through SwitchPanel, while NewbieGiftGuideDialog offers the same guide
 * as a form of its own. State is read from NewbieGiftActivity at each refresh, so after a purchase
 * or claim the dialog runs RefreshList and RefreshButton again. Callbacks hold a Ref to their
 * dialog or cell and do nothing to it once it is gone. The guide moves on when its rig sends the
 * "tanchu" event, not at the tap itself.
 */
#include "game/store/packs/NewbieGiftDialog.h"

#include "game/home/HomeEntrance.h"
#include "game/home/UITopCoverForm.h"
#include "game/home/UnlockFlowManager.h"
#include "game/core/EventManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityModel.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/NewbieGiftActivity.h"
#include "game/store/packs/PackDialogParts.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "framework/GameFramework.h"

#include "engine/render/SpriteField.h"
#include "engine/object/Fields.h"
#include "engine/object/Clone.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigEventNames.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

namespace brindle {

// The strings are the field keys and need not match the member names: "vfx" is bound to
// m_VfxLoader.
BRINDLE_REGISTER_COMPONENT(NewbieGiftDayCell, "NewbieGiftDayCell", [](FieldList<NewbieGiftDayCell>& f) {
    f.Add("dayText", &NewbieGiftDayCell::dayText)
        .Add("reward1", &NewbieGiftDayCell::reward1)
        .Add("toggle", &NewbieGiftDayCell::toggle)
        .Add("selfToggle", &NewbieGiftDayCell::selfToggle)
        .Add("rewardRoot", &NewbieGiftDayCell::rewardRoot)
        .Add("background", &NewbieGiftDayCell::background)
        .Add("spriteNormal", &NewbieGiftDayCell::spriteNormal)
        .Add("spriteClaimed", &NewbieGiftDayCell::spriteClaimed)
        .Add("vfx", &NewbieGiftDayCell::m_VfxLoader);
});
BRINDLE_REGISTER_COMPONENT(NewbieGiftDialog, "NewbieGiftDialog", [](FieldList<NewbieGiftDialog>& f) {
    f.Add("giftPanel", &NewbieGiftDialog::m_GiftPanel).Add("guidePanel", &NewbieGiftDialog::m_GuidePanel);
});
// No fields to bind: this dialog finds its nodes by tag.
BRINDLE_REGISTER_COMPONENT(NewbieGiftGuideDialog, "NewbieGiftGuideDialog", [](FieldList<NewbieGiftGuideDialog>&) {});

namespace {

using namespace PackDialogParts;

constexpr int kDayTextKey = 152;
constexpr int kClaimTextKey = 255;
constexpr int kClaimedTextKey = 256;
constexpr int kCheckTextKey = 346;
constexpr int kPointTextKey = 347;
constexpr int kGiveUpTitleKey = 1117;
constexpr int kGiveUpDescKey = 972;
constexpr int kGiveUpLeftKey = 113;
constexpr int kGiveUpRightKey = 975;
constexpr int kLastChanceKey = 5722;
constexpr float kClaimedAlpha = 0.5f;

const RigAwaits kOpenEvent{"toffee", "tanchu"};

// Asked for anew at each use and possibly null, so every caller checks it before reading the gift.
NewbieGiftActivity* Gift() { return ActivityManager::NewbieGift(); }

void OpenForm(int formId, GuiParamsRef bag) {
    // A null bag opens the form with empty user data.
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), formId, bag ? GuiParams::AsUserData(std::move(bag)) : UserData{});
}

// The pointer over the gift's entrance on the home screen's cover.
void EntrancePointer(bool show) {
    // With no cover, no entry or no Center node this does nothing, so closing code may call it
    // whether or not the pointer was shown.
    UITopCoverForm* cover = UITopCoverForm::Current();
    HomeEntrance* entry = cover ? cover->GetEntry(NewbieGiftActivity::kActivityRow) : nullptr;
    if (Node* center = entry ? entry->Center.TryGet() : nullptr) center->SetActive(show);
}

// Answers -1 when the rig or its state is missing, a handle that StopListening accepts and skips.
int ListenToRig(RigRenderer* rig, Object& owner, std::function<void(const RigNotice&)> handler) {
    RigState* state = rig ? rig->State() : nullptr;
    return state ? state->listeners.Add(owner, std::move(handler)) : -1;
}

void StopListening(RigRenderer* rig, int& handle) {
    if (RigState* state = rig ? rig->State() : nullptr; state && handle >= 0) state->listeners.Remove(handle);
    // Resetting the caller's handle makes a second call harmless.
    handle = -1;
}

} // namespace

// ---- Day cell -----------------------------------------------------------------------------------

void NewbieGiftDayCell::RefreshUI(const std::vector<ItemData>& items, int day, std::function<void(int)> callback) {
    if (!m_Inited) {
        // The template stays hidden as the source of the clones; the slots made from it are
        // switched on one by one further down.
        if (RewardItemOne* temp = reward1.TryGet()) temp->GetNode().SetActive(false);
        m_Inited = true;
    }
    OnSelectedCallback = std::move(callback);
    m_day = day;
    if (Toggle* t = toggle.TryGet()) {
        // RefreshUI runs again after a purchase and after a claim. Without the clear, listeners
        // would pile up and one pick would be reported several times.
        t->onValueChanged.Clear();
        Ref<NewbieGiftDayCell> self(*this);
        t->onValueChanged.Add(*this, [self](bool on) {
            if (NewbieGiftDayCell* cell = self.TryGet()) cell->OnSelected(on);
        });
    }
    // As many slots as rewards, cloned from the template under the reward root.
    RewardItemOne* temp = reward1.TryGet();
    Node* root = rewardRoot.TryGet();
    // Slots are reused between refreshes and their number does not shrink. A cell that showed
    // three rewards and now gets two keeps its third slot, hidden in the loop below.
    while (temp && root && rewardSlots.size() < items.size()) {
        Node& copy = Instantiate(temp->GetNode(), root);
        rewardSlots.emplace_back(*copy.GetComponent<RewardItemOne>());
    }
    // This toggle displays the choice and is set from OnNewbieGiftSelected; picks come in through
    // the other toggle.
    if (Toggle* own = selfToggle.TryGet()) own->SetInteractable(false);
    const NewbieGiftActivity* gift = Gift();
    const auto record = gift ? gift->NewbieModel() : nullptr;
    // Claimed may be shorter than the row of days; a day without an entry reads as unclaimed.
    const bool claimed = record && day < static_cast<int>(record->Claimed.size()) && record->Claimed[static_cast<size_t>(day)];
    if (Image* bg = background.TryGet()) bg->SetSprite(claimed ? spriteClaimed : spriteNormal);
    // Days count from 0 in code and from 1 on screen, so day 0 reads "Day 1". A claimed cell drops
    // the label.
    if (Label* text = dayText.TryGet())
        text->SetText(claimed ? std::string() : fmt::format(fmt::runtime(Text(kDayTextKey, "Day {0}")), day + 1));
    CanvasGroup* group = GetNode().GetComponent<CanvasGroup>();
    if (!group) group = &GetNode().AddComponent<CanvasGroup>();
    group->alpha = claimed ? kClaimedAlpha : 1.f;
    // The outline step works on a copy because the caller's list is const.
    std::vector<ItemData> shown = items;
    ItemData::AttachItemOutline(shown);
    for (size_t i = 0; i < rewardSlots.size(); ++i) {
        RewardItemOne* slot = rewardSlots[i].TryGet();
        if (!slot) continue;
        slot->GetNode().SetActive(i < shown.size());
        // Surplus slots have just been hidden and have no item to read, so they stop here.
        if (i >= shown.size()) continue;
        slot->SetData(shown[i]);
        if (UIEffectLoader* fx = slot->vfx.TryGet()) {
            if (claimed) fx->ClearEffect();
            else fx->Reload();
        }
    }
}

// The two flags are separate because a cell may glow without being selectable, as the first day's
// cell does.
void NewbieGiftDayCell::SetClaimable(bool claimable, bool interactable) {
    if (Toggle* t = toggle.TryGet()) t->SetInteractable(interactable);
    if (UIEffectLoader* fx = m_VfxLoader.TryGet()) {
        if (claimable) fx->Reload();
        else fx->ClearEffect();
    }
}

void NewbieGiftDayCell::OnSelected(bool on) {
    // Switching off is ignored, so a cell that loses the choice does not report its own day over
    // the one just picked.
    if (on && OnSelectedCallback) OnSelectedCallback(m_day);
}

// ---- Gift dialog ----------------------------------------------------------------------------------

NewbieGiftDialog::NewbieGiftDialog() {
    // PlayBtn and PurchaseBtn share _innerPurchase, which decides from the record whether the tap
    // buys or claims. Both guide buttons likewise share OnClick_Guide.
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
    HandleClick("PlayBtn", [this](Node*) { _innerPurchase(); });
    HandleClick("PurchaseBtn", [this](Node*) { _innerPurchase(); });
    HandleClick("LoseItBtn", [this](Node*) { OnClick_LoseItBtn(); });
    HandleClick("GuideCloseBtn", [this](Node*) { OnClick_Guide(); });
    HandleClick("GuideCheck", [this](Node*) { OnClick_Guide(); });
}

void NewbieGiftDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // The day cells are the children of the day row, in order (each toggle is the cell's own).
    m_GiftList.clear();
    // The position in m_GiftList is used as the day number throughout, so the order of the
    // children matters, and a child without the cell component takes up no day.
    if (Node* row = GetRef("Layout"))
        for (size_t i = 0; i < row->ChildCount(); ++i)
            if (NewbieGiftDayCell* cell = row->Child(i).GetComponent<NewbieGiftDayCell>()) m_GiftList.emplace_back(*cell);
}

void NewbieGiftDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    Ref<NewbieGiftDialog> self(*this);
    int index = 0;
    for (const char* tag : {"GuideRig1", "GuideRig2"}) {
        // Both rigs are listened to, though the guide shows one at a time. Slot 0 belongs to
        // GuideRig1 and slot 1 to GuideRig2, the pairing OnClose relies on.
        m_rigListeners[index++] = ListenToRig(GetRef<RigRenderer>(tag), *this, [self](const RigNotice& notice) {
            if (NewbieGiftDialog* dialog = self.TryGet()) dialog->OnGuideRigEvent(notice);
        });
    }
    // Without parameters both flags are false and the dialog opens on the gift panel. They must be
    // set before SwitchPanel, since the guide panel reads m_IsCheck.
    m_IsCheck = m_Params && m_Params->GetBoolParams("Check");
    m_IsGuide = m_Params && m_Params->GetBoolParams("IsGuide");
    SwitchPanel(m_IsGuide);
}

void NewbieGiftDialog::SwitchPanel(bool guide) {
    if (Node* panel = m_GiftPanel.TryGet()) panel->SetActive(!guide);
    if (Node* panel = m_GuidePanel.TryGet()) panel->SetActive(guide);
    // The panel is filled after it is made active. Filling the gift panel may close the dialog
    // when there is no gift record.
    if (guide) UpdateGuidePanel();
    else UpdateGiftPanel();
}

RigRenderer* NewbieGiftDialog::GuideRig() const { return GetRef<RigRenderer>(m_IsCheck ? "GuideRig1" : "GuideRig2"); }

// The guide has two forms. With m_IsCheck it shows a check button and the first rig; without it,
// it shows the second rig and the pointer over the home entrance.
void NewbieGiftDialog::UpdateGuidePanel() {
    if (Node* rig = GetRef("GuideRig1")) rig->SetActive(m_IsCheck);
    if (Node* rig = GetRef("GuideRig2")) rig->SetActive(!m_IsCheck);
    SetText(*this, "GuideContent", Text(m_IsCheck ? kCheckTextKey : kPointTextKey, ""));
    Show(*this, "GuideCheck", m_IsCheck);
    if (!m_IsCheck) EntrancePointer(true);
    if (RigRenderer* rig = GuideRig()) rig->Play("Idle", true);
}

void NewbieGiftDialog::OnClick_Guide() {
    // In the pointing form there is nothing left to show, so a tap ends the dialog.
    if (!m_IsCheck) {
        Close();
        return;
    }
    if (RigRenderer* rig = GuideRig()) {
        // The tap just starts the animation; the switch to the gift panel waits for the event that
        // OnGuideRigEvent listens for. Idle is queued so the rig keeps moving afterwards.
        rig->Play("check", false);
        rig->Queue("Idle", true);
    }
}

void NewbieGiftDialog::OnGuideRigEvent(const RigNotice& notice) {
    // The kind and the event pointer are tested before the name is read, since other notices also
    // arrive here.
    if (notice.kind != RigNoticeKind::Event || !notice.event || notice.event->name != "tanchu") return;
    m_IsCheck = false;
    m_IsGuide = false;
    SwitchPanel(false);
}

void NewbieGiftDialog::UpdateGiftPanel() {
    const NewbieGiftActivity* gift = Gift();
    if (!gift || !gift->NewbieModel()) {
        Close(true);
        return;
    }
    // Copied before the two refreshes, as both take their products and the price from m_ItemIAPs.
    m_ItemIAPs = gift->NewBieRewards();
    RefreshList();
    // The panel opens on the day reached, so the button speaks about today until another cell is
    // picked.
    selectDay = gift->Days();
    if (NewbieGiftDayCell* cell = selectDay < static_cast<int>(m_GiftList.size()) ? m_GiftList[static_cast<size_t>(selectDay)].TryGet() : nullptr)
        if (Toggle* t = cell->toggle.TryGet()) t->SetIsOnWithoutNotify(gift->CanClaimDay(selectDay) || !gift->HasPurchase());
    StartRoutine(Countdown());
    RefreshButton();
    const auto& sold = m_ItemIAPs.empty() ? nullptr : m_ItemIAPs.front();
    SetText(*this, "Tag1", sold ? TagText(sold->Tag2()) : std::string());
    // The tag node is hidden when no product is sold or its tag has no text, so no empty badge is
    // left showing.
    Show(*this, "Tag1", sold && !TagText(sold->Tag2()).empty());
    if (gift->ActivityInfo) GLog::popup_show("pack_show", gift->ActivityInfo->LogName());
}

Routine NewbieGiftDialog::Countdown() {
    while (true) {
        // Refreshed before the first wait, so the time is right on opening and not a second later.
        RefreshTime();
        co_await Wait(1.f);
    }
}

void NewbieGiftDialog::RefreshTime() {
    const NewbieGiftActivity* gift = Gift();
    if (!gift) return;
    // Past its offer day the time left is spent; the pill says so instead of counting "0d 0h".
    SetText(*this, "Time1", gift->IsLaseChance() ? Text(kLastChanceKey, "Last chance!") : DaysHours(gift->RemainTime()));
}

// Gives each cell its rewards and its callback, then its claimable state. It reads today and the
// claims afresh, so it can be run again after any change to the record.
void NewbieGiftDialog::RefreshList() {
    const NewbieGiftActivity* gift = Gift();
    if (!gift) return;
    const auto record = gift->NewbieModel();
    const int today = gift->Days();
    Ref<NewbieGiftDialog> self(*this);
    for (size_t i = 0; i < m_GiftList.size(); ++i) {
        NewbieGiftDayCell* cell = m_GiftList[i].TryGet();
        if (!cell) continue;
        const int day = static_cast<int>(i);
        const auto& product = i < m_ItemIAPs.size() ? m_ItemIAPs[i] : nullptr;
        // A day without a product gets an empty list, which hides all its reward slots.
        cell->RefreshUI(product ? StoreUtils::GetItems(product->Rewards()) : std::vector<ItemData>{}, day, [self](int picked) {
            if (NewbieGiftDialog* dialog = self.TryGet()) dialog->OnNewbieGiftSelected(picked);
        });
        const bool claimed = record && i < record->Claimed.size() && record->Claimed[i];
        // Claimable here means reached and not yet claimed, bought or not, so an unbought gift
        // also glows; CanClaimDay is the stricter test. With today 1 and day 0 claimed, just cell
        // 1 glows and can be picked, while cell 2 is still ahead.
        const bool claimable = today >= day && !claimed;
        // On the first day nothing can be chosen: the day shown is the only one.
        cell->SetClaimable(claimable, claimable && today >= 1);
    }
}

void NewbieGiftDialog::OnNewbieGiftSelected(int day) {
    selectDay = day;
    // No notification here either: the pick has already been handled, and the button is refreshed
    // once below.
    if (NewbieGiftDayCell* cell = day < static_cast<int>(m_GiftList.size()) ? m_GiftList[static_cast<size_t>(day)].TryGet() : nullptr)
        if (Toggle* own = cell->selfToggle.TryGet()) own->SetIsOnWithoutNotify(true);
    RefreshButton();
}

// Sets title and buttons for the current state. In the last chance BtnLayout replaces PlayBtn;
// otherwise PlayBtn carries the price before the purchase and the claim state of selectDay after
// it.
void NewbieGiftDialog::RefreshButton() {
    const NewbieGiftActivity* gift = Gift();
    if (!gift) return;
    const auto record = gift->NewbieModel();
    const auto& sold = m_ItemIAPs.empty() ? nullptr : m_ItemIAPs.front();
    Image* title = GetRef<Image>("Title");
    if (gift->IsLaseChance()) {
        Show(*this, "BtnLayout", true);
        Show(*this, "PlayBtn", false);
        if (sold) SetText(*this, "Price2", Price(*sold));
        if (title) title->SetSprite(Sprites::Find("PurchasePack/newbie_title2"));
    } else {
        if (title) title->SetSprite(Sprites::Find("PurchasePack/newbie_title1"));
        Show(*this, "BtnLayout", false);
        Show(*this, "PlayBtn", true);
        const bool claimed = record && selectDay < static_cast<int>(record->Claimed.size()) && record->Claimed[static_cast<size_t>(selectDay)];
        if (record && record->Purchase) {
            SetText(*this, "Price", Text(claimed ? kClaimedTextKey : kClaimTextKey, claimed ? "Claimed" : "Claim"));
            // Greyed for a day already claimed or not yet reached: with Days at 0 and day 1
            // selected, 0 < 1 greys it. _innerPurchase still checks the day for itself.
            SetGrey(GetRef("PlayBtn"), claimed || gift->Days() < selectDay);
        } else {
            SetText(*this, "Price", sold ? Price(*sold) : std::string());
            // With no product to sell, the price is empty and the button greyed.
            SetGrey(GetRef("PlayBtn"), !sold);
        }
    }
    // Done after the sprite is chosen, so the node takes the size of the title now shown.
    if (title) title->SetNativeSize();
    if (NewbieGiftDayCell* cell = selectDay >= 0 && selectDay < static_cast<int>(m_GiftList.size()) ? m_GiftList[static_cast<size_t>(selectDay)].TryGet() : nullptr) {
        const bool claimed = record && selectDay < static_cast<int>(record->Claimed.size()) && record->Claimed[static_cast<size_t>(selectDay)];
        // Notifying would lead through OnNewbieGiftSelected straight back into this method.
        if (Toggle* t = cell->toggle.TryGet()) t->SetIsOnWithoutNotify(!claimed);
    }
}

// Buys the gift while it is unbought, otherwise claims the selected day. The purchase branch
// returns at once and the rest happens in its callback.
void NewbieGiftDialog::_innerPurchase() {
    NewbieGiftActivity* gift = Gift();
    if (!gift || !gift->ActivityInfo) return;
    const auto record = gift->NewbieModel();
    // Held by value and captured below, so the product stays alive for the purchase callback even
    // if the dialog is gone by then.
    const auto sold = m_ItemIAPs.empty() ? nullptr : m_ItemIAPs.front();
    if (!record || !sold) return;
    if (!record->Purchase) {
        Ref<NewbieGiftDialog> self(*this);
        LumoIAPManager::Instance().BuyProductID(
            sold, IAPSourceType::dialog,
            [self, sold](const std::string&) {
                // Recorded with the purchase; the dialog, if still open, turns into the claim days.
                if (NewbieGiftActivity* bought = Gift()) bought->OnNotifyPurchase(sold->ProductId());
                // Outside the check on the dialog, like the purchase record above it, so both are
                // kept even when the player closed the dialog before the purchase finished.
                if (CommonProxy* common = ProxyManager::common()) {
                    common->Model().buyedNBGift = true;
                    common->Save();
                }
                if (NewbieGiftDialog* dialog = self.TryGet()) {
                    // The record was updated first, so the cells see the new state. After a
                    // last-chance purchase the day reached may have jumped forward, which can open
                    // several cells at once.
                    dialog->RefreshList();
                    dialog->RefreshButton();
                }
            },
            nullptr, gift->ActivityInfo->Id(), true);
        return;
    }
    // Stops a tap on a day that is claimed or not yet reached, whatever the button looks like.
    if (!gift->CanClaimDay(selectDay)) return;
    const int day = selectDay;
    // The text shown to the player comes from the same list entry as the items ClaimReward owes,
    // so the claim dialog and the grant match.
    const std::string rewards = day < static_cast<int>(m_ItemIAPs.size()) && m_ItemIAPs[static_cast<size_t>(day)]
                                    ? m_ItemIAPs[static_cast<size_t>(day)]->Rewards()
                                    : std::string();
    // The day is marked and owed in one commit; the claim dialog pays the owe it is named.
    const GrantId grant = gift->ClaimReward(day);
    // No grant means the day was refused, and there is nothing for a claim dialog to settle.
    if (grant == Grants::kNone) return;
    Ref<NewbieGiftDialog> self(*this);
    RouterManger::Instance().Goto(
        RouterManger::GetDlgClaimRewardsURL(rewards, ClaimRewardType::Reward, true, SceneType::OTHER, true, 0,
                                            NewbieGiftActivity::kClaimSource, SourceNum(*sold), std::to_string(grant)),
        [self] {
            // The gift is no longer enabled once the last day's claim has closed it, and this
            // dialog then closes too. After an earlier day it stays open for the next claim.
            const NewbieGiftActivity* after = Gift();
            if (NewbieGiftDialog* dialog = self.TryGet(); dialog && !(after && after->IsEnabled())) dialog->Close();
        });
    // ClaimReward has already saved the claim, so these refreshes show the day as claimed without
    // waiting for the claim dialog.
    RefreshButton();
    RefreshList();
}

void NewbieGiftDialog::OnClick_CloseBtn() {
    NewbieGiftActivity* gift = Gift();
    // In the last chance, closing would leave the offer undecided, so the close button asks the
    // same question as the give-up button.
    if (gift && gift->IsLaseChance()) {
        OnClick_LoseItBtn();
        return;
    }
    // Once the guide has been shown, or when there is no gift, the dialog just closes.
    if (!gift || gift->Popup()) {
        Close();
        return;
    }
    // The first close shows where the gift lives.
    m_IsCheck = false;
    m_IsGuide = true;
    SwitchPanel(true);
    // Marked as shown, so the guide appears for one close only. The next tap on the guide closes
    // the dialog, as m_IsCheck is false.
    gift->SetPopup(true);
}

// Asks for confirmation first; the gift is given up in the left button's callback and not here.
void NewbieGiftDialog::OnClick_LoseItBtn() {
    Ref<NewbieGiftDialog> self(*this);
    auto bag = GuiParams::Create();
    bag->AddValue("Title", Text(kGiveUpTitleKey, "Give up the gift?"));
    bag->AddValue("Desc", Text(kGiveUpDescKey, ""));
    bag->AddValue("LeftText", Text(kGiveUpLeftKey, "Give up"));
    bag->AddValue("RightText", Text(kGiveUpRightKey, "Keep it"));
    bag->AddValue("leftBtnAltasName", std::string("btn_red_102"));
    bag->AddDelegage("LeftBtnCB", [self](const std::vector<std::any>&) {
        // The gift is closed before the event goes out, so whoever handles it finds the gift
        // already ended. It is fetched again because time has passed since the question was
        // opened.
        if (NewbieGiftActivity* gift = Gift()) gift->LostIt();
        if (NewbieGiftDialog* dialog = self.TryGet()) dialog->Close();
        EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
    });
    // Keeping the gift changes nothing, and this dialog stays open behind the question.
    bag->AddDelegage("RightBtnCB", [](const std::vector<std::any>&) {});
    OpenForm(static_cast<int>(UIFormType::CommonActionDialog), bag);
}

void NewbieGiftDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The pointer is turned on just in the form without m_IsCheck, so it is taken off under the
    // same condition. Without this it would stay on the home screen after the dialog.
    if (!m_IsCheck) EntrancePointer(false);
    // The listeners go before the base class closes, so no rig event reaches a closed dialog.
    StopListening(GetRef<RigRenderer>("GuideRig1"), m_rigListeners[0]);
    StopListening(GetRef<RigRenderer>("GuideRig2"), m_rigListeners[1]);
    BaseDialog::OnClose(isShutdown, userData);
    // The unlock flow is told about a real close and not about a shutdown.
    if (!isShutdown) UnlockFlowManager::Instance().OnLegendEndUnlockFunction();
}

// ---- Guide dialog ---------------------------------------------------------------------------------

NewbieGiftGuideDialog::NewbieGiftGuideDialog() {
    // Button and background alike lead to OnTap, which decides by m_IsCheck what a tap means.
    HandleClick("CloseBtn", [this](Node*) { OnTap(); });
    HandleClick("Check", [this](Node*) { OnTap(); });
}

void NewbieGiftGuideDialog::OnInit(const UserData& userData) { BaseDialog::OnInit(userData); }

void NewbieGiftGuideDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_IsCheck = m_Params && m_Params->GetBoolParams("Check");
    RigRenderer* rig = GetRef<RigRenderer>("Rig");
    Ref<NewbieGiftGuideDialog> self(*this);
    // Listening starts before the rig plays, so no event of the first animation is missed. The
    // handle is kept for OnClose.
    m_rigListener = ListenToRig(rig, *this, [self](const RigNotice& notice) {
        if (NewbieGiftGuideDialog* dialog = self.TryGet()) dialog->OnRigEvent(notice);
    });
    SetText(*this, "Content", Text(m_IsCheck ? kCheckTextKey : kPointTextKey, ""));
    Show(*this, "Check", m_IsCheck);
    if (!m_IsCheck) EntrancePointer(true);
    if (rig) {
        // One rig serves both forms of the guide here and changes skin, where the gift dialog
        // switches between two rigs.
        rig->SetSkin(m_IsCheck ? "check" : "yindao");
        rig->Play("Idle", true);
    }
}

void NewbieGiftGuideDialog::OnTap() {
    // The pointing form ends at the first tap. The check form plays its animation and leaves the
    // closing to OnRigEvent.
    if (!m_IsCheck) {
        Close();
        return;
    }
    if (RigRenderer* rig = GetRef<RigRenderer>("Rig")) {
        rig->Play("check", false);
        rig->Queue("Idle", true);
    }
}

// A tap on the mask counts as a tap on the guide, so in the check form it plays the animation and
// does not close the dialog.
void NewbieGiftGuideDialog::OnClickMask(Node&) { OnTap(); }

void NewbieGiftGuideDialog::OnRigEvent(const RigNotice& notice) {
    if (notice.kind != RigNoticeKind::Event || !notice.event || notice.event->name != "tanchu") return;
    // Goes to the gift's home entry by its activity row and then closes, where the gift dialog
    // would switch panels within itself.
    RouterManger::Instance().Goto(RouterManger::GetHomeEntryURL(NewbieGiftActivity::kActivityRow));
    Close();
}

void NewbieGiftGuideDialog::OnClose(bool isShutdown, const UserData& userData) {
    // Undoes what OnOpen did: the pointer in the pointing form, then the rig listener, both before
    // the base class closes.
    if (!m_IsCheck) EntrancePointer(false);
    StopListening(GetRef<RigRenderer>("Rig"), m_rigListener);
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
