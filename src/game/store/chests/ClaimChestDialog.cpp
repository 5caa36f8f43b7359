/*
 * Runs each chest opening as a routine and lets taps drive the rest. OnOpen resets the run and
 * starts OpenChest, which plays the rig animation; OnEffect spends the chest, records the owe and
 * adds the items to the run's total. A tap after the animation opens the next chest, hands the
 * total to claimCB or starts the reward flight, while isOpening and isClaimed hold back further
 * taps. OnClose settles the owes still listed, so a path that passes them on must empty m_grants
 * first.
 */
#include "game/store/chests/ClaimChestDialog.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/liveops/rewards/RewardListPanel.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/services/VibrateManager.h"
#include "game/store/StoreUtils.h"
#include "game/ui/EffectManager.h"

#include "engine/object/Fields.h"
#include "engine/rig/RigEventNames.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ClaimChestDialog, "ClaimChestDialog", [](FieldList<ClaimChestDialog>&) {});

namespace {
const RigAwaits kEffectEvent{"chest", "Effect"};
constexpr std::string_view kIdle = "Idle_close";
constexpr std::string_view kOpenFirst = "open";
constexpr std::string_view kOpenNext = "open_lianchou";
constexpr int kEpic = 401;
constexpr int kClassic = 402;
constexpr const char* kEffects[] = {"EffectNormal", "EffectClassic", "EffectEpic"};

int Held(int chestId) {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->ItemCount(chestId) : 0;
}

bool OtherAdvertsAllowed() {
    const ADStrategyActivity* strategy = ActivityManager::ADStrategy();
    return strategy && strategy->HasADStrategy(ADStrategyType::ADOther);
}
} // namespace

// An id other than 401 and 402 falls through to the last skin, including the 0 used when no
// ChestId was given.
std::string_view ClaimChestDialog::SkinOf(int chest) {
    if (chest == kEpic) return "Bag/jinse";
    if (chest == kClassic) return "Bag/zise";
    return "Bag/lanse";
}

std::string_view ClaimChestDialog::EffectOf(int chest) {
    if (chest == kEpic) return "EffectEpic";
    if (chest == kClassic) return "EffectClassic";
    return "EffectNormal";
}

ClaimChestDialog::ClaimChestDialog() {
    HandleClick("AdBuyBtn", [this](Node*) { OnAdBuy(); });
}

void ClaimChestDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // The form is reused: every field of a run starts again here.
    isFirstTime = true;
    isClaimed = false;
    isOpening = false;
    m_RewardsFinal.clear();
    m_Rewards.clear();
    m_RewardGos.clear();
    m_grants.clear();
    const GuiParams* bag = m_Params.get();
    claimCB = bag && bag->HasKey("ClaimCB") ? bag->GetAnyParams<ClaimCallback>("ClaimCB") : ClaimCallback{};
    chestId = bag && bag->HasKey("ChestId") ? bag->GetIntParams("ChestId") : 0;
    if (Node* ad = GetRef("AdBuyBtn")) ad->SetActive(false);

    if (auto* chest = GetRef<RigRenderer>("Chest")) chest->SetRaycastTarget(false);   // a tap anywhere claims
    if (auto* chest = GetRef<RigRenderer>("Chest"))
        if (RigState* state = chest->State()) {
            Ref<ClaimChestDialog> self(*this);
            // The returned id is kept for OnClose, with -1 standing for no listener. The callback
            // checks its Ref on each notice, so one that comes after the dialog is gone does
            // nothing.
            m_rigListener = state->listeners.Add(*this, [self](const RigNotice& notice) {
                if (ClaimChestDialog* dialog = self.TryGet()) dialog->RigEventHandler(notice);
            });
        }

    const int held = Held(chestId);
    // Decided once, from the count at opening: 3 held makes a run, 1 held a single chest. It stays
    // true while the chests are spent, so the last chest of a run still ends through claimCB.
    hasMultiChest = held > 1;
    isFromAd = false;
    if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(TaskActivity::TaskType::Giftbox, held);
    if (Node* chest = GetRef("Chest")) chest->SetActive(false);
    StartRoutine(OpenChest());
}

// Opens one chest and is started again for each further one. The rewards of the chest before are
// cleared here, but m_RewardsFinal and m_grants are kept, since they cover the whole run.
Routine ClaimChestDialog::OpenChest() {
    m_Rewards.clear();
    m_RewardGos.clear();
    if (auto* list = GetRef<RewardListPanel>("RewardList")) list->Clear();
    isClaimed = false;
    isOpening = true;
    if (Node* text = GetRef("Text")) text->SetActive(false);
    if (Node* ad = GetRef("AdBuyBtn")) ad->SetActive(false);
    auto* chest = GetRef<RigRenderer>("Chest");
    if (chest) {
        chest->GetNode().SetActive(true);
        if (Rig* rig = chest->GetRig()) {
            rig->SetSkin(SkinOf(chestId));
            rig->SetSlotsToSetupPose();
        }
        chest->Play(kIdle, true);
    }
    for (const char* effect : kEffects)
        if (Node* node = GetRef(effect)) node->SetActive(false);
    co_await Wait(0.1f);

    // Copied before the flag is cleared, because the animation and the sound delay both depend on
    // it: 0.6 seconds for the first chest, 0.1 for a later one.
    const bool first = isFirstTime;
    RigTrackEntryPtr entry = chest ? chest->Play(first ? kOpenFirst : kOpenNext, false) : nullptr;
    StartRoutine(PlaySoundLater(first ? kFirstSoundDelay : kNextSoundDelay));
    isFirstTime = false;
    // Without a track entry there is no animation to send the "Effect" event, so OnEffect is
    // called directly and the chest is still spent and drawn.
    if (entry) co_await RigState::WaitForComplete(entry);
    else OnEffect();

    isOpening = false;
    if (Node* text = GetRef("Text")) text->SetActive(true);
    // With 2 chests held at opening, the button stays hidden after the first, as one is left, and
    // can appear after the second. After an advert chest it no longer depends on the count.
    if (Node* ad = GetRef("AdBuyBtn")) ad->SetActive(OtherAdvertsAllowed() && (Held(chestId) == 0 || isFromAd));
}

Routine ClaimChestDialog::PlaySoundLater(float delay) {
    co_await Wait(delay);
    PlayUISound(kOpenSound);
}

void ClaimChestDialog::RigEventHandler(const RigNotice& notice) {
    if (notice.kind != RigNoticeKind::Event || !notice.event || notice.event->name != "Effect") return;
    OnEffect();
}

void ClaimChestDialog::OnEffect() {
    if (Node* effect = GetRef(std::string(EffectOf(chestId)))) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
    UserProxy* user = ProxyManager::userProxy();
    // If the chest can't be spent, nothing is drawn or owed, so a run makes no more owes than the
    // chests it spent.
    if (!user || !user->CostItem(chestId, 1)) return;
    m_Rewards = StoreUtils::GetChestItems(static_cast<ItemType>(chestId), m_RewardsFinal);
    // Spent and owed in the same commit: the owe holds the draw, so a settle draws nothing again.
    m_grants.push_back(Grants::Owe(m_Rewards, "chest"));

    std::vector<ItemData> shown;
    if (auto* list = GetRef<RewardListPanel>("RewardList")) {
        m_RewardGos = list->UpdateRewardInfo(m_Rewards, shown);
        Node& node = list->GetNode();
        Node* target = GetRef("RewardPos");
        node.SetWorldPosition(Vec3(0.f));
        node.SetLocalScale(Vec3(0.5f, 0.5f, 1.f));
        Tween::Scale(Ref<Node>(node), 1.f, kSettleSeconds).SetOwner(*this);
        auto move = Tween::MoveWorld(Ref<Node>(node), target ? target->WorldPosition() : Vec3(0.f), kSettleSeconds).SetOwner(*this);
        Ref<RewardListPanel> panel(*list);
        // The cells are looked up when the move ends rather than captured now, since the list may
        // have been cleared or destroyed by then.
        move.OnComplete([panel] {
            RewardListPanel* p = panel.TryGet();
            if (!p) return;
            std::vector<RewardItemOne*> cells;
            p->GetNode().GetComponentsInChildren<RewardItemOne>(cells);
            for (RewardItemOne* cell : cells) cell->ShowCardFx();
        });
    } else {
        shown = m_Rewards;
    }
    for (const ItemData& item : shown) {
        // Items are merged by id: 50 of one item from the first chest and 30 from the second
        // become a single entry of 80 at the place of the first.
        auto same = std::find_if(m_RewardsFinal.begin(), m_RewardsFinal.end(), [&](const ItemData& e) { return e.id == item.id; });
        if (same != m_RewardsFinal.end()) same->num += item.num;
        else m_RewardsFinal.push_back(item);
    }
}

// Owes 7 and 9 give "7,9", and a run without owes gives an empty string.
std::string ClaimChestDialog::OweIds() const {
    std::string ids;
    for (GrantId grant : m_grants) ids += (ids.empty() ? "" : ",") + std::to_string(grant);
    return ids;
}

void ClaimChestDialog::OnClickMask(Node&) {
    if (isClaimed || isOpening) return;
    isClaimed = true;
    if (hasMultiChest) {
        if (Held(chestId) > 0 && !isFromAd) {
            StartRoutine(OpenChest());
            return;
        }
        // The callback, rewards and owe ids are copied out and m_grants is emptied before Close,
        // because OnClose would otherwise settle owes that are being handed to the callback.
        const ClaimCallback done = claimCB;
        const std::vector<ItemData> rewards = m_RewardsFinal;
        const std::string owes = OweIds();
        m_grants.clear();
        Close();
        if (done) done(rewards, owes);
        return;
    }
    // One chest: its own flight pays it, whether or not the dialog is still there.
    const GrantId grant = m_grants.empty() ? Grants::kNone : m_grants.back();
    // The flight now holds the owe, so OnClose finds nothing left to settle when FlyDone closes
    // the dialog.
    m_grants.clear();
    Ref<ClaimChestDialog> self(*this);
    EffectManager::Instance().ShowRewardEffects(m_RewardGos, [self, grant] { FlyDone(self, grant); }, nullptr, true, false);
    VibrateManager::Instance().PlayOnce();
}

void ClaimChestDialog::FlyDone(Ref<ClaimChestDialog> self, GrantId grant) {
    Grants::Settle(grant);
    if (ClaimChestDialog* dialog = self.TryGet()) dialog->Close();
}

void ClaimChestDialog::OnAdBuy() {
    if (isOpening) return;
    Ref<ClaimChestDialog> self(*this);
    LumoSDK::Ads().showRewardedAD(std::string(kAdPlacement), {}, {}, {},
                                  [self](const std::string&, const auto&, const auto&) {
                                      // The extra chest is owed and paid at once, before it opens.
                                      Grants::Settle(Grants::Owe({ItemData(kExtraChest, 1)}, "chest_ad"));
                                      ClaimChestDialog* dialog = self.TryGet();
                                      if (!dialog) return;
                                      // The advert chest turns even a single opening into a run,
                                      // so the next tap hands the whole total to claimCB. With
                                      // isFromAd set, that tap doesn't open another chest, however
                                      // many are held.
                                      dialog->hasMultiChest = true;
                                      dialog->isFromAd = true;
                                      // The run may have begun with another kind: from here the
                                      // skin, the effect, the held count and the spending all
                                      // follow 402.
                                      dialog->chestId = kExtraChest;
                                      dialog->StartRoutine(dialog->OpenChest());
                                  },
                                  [](const std::string&, const auto&, const auto&) {});
}

void ClaimChestDialog::OnClose(bool isShutdown, const UserData& userData) {
    if (auto* chest = GetRef<RigRenderer>("Chest"))
        if (RigState* state = chest->State(); state && m_rigListener >= 0) state->listeners.Remove(m_rigListener);
    m_rigListener = -1;
    // Closed before the run was claimed: what the opened chests held is paid now, once.
    if (!isShutdown)
        for (GrantId grant : m_grants) Grants::Settle(grant);
    // On shutdown the ids are only dropped here without being settled.
    m_grants.clear();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
