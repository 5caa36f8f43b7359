#include "game/store/ClaimPurchaseDialog.h"

#include "game/home/HomeTopBar.h"
#include "game/liveops/rewards/RewardBar.h"
#include "game/services/VibrateManager.h"
#include "game/store/PurchaseRewardRow.h"
#include "game/tables/Constant.h"
#include "game/ui/EffectManager.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/rig/RigEventNames.h"
#include "engine/rig/RigRenderer.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/core/EventManager.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include <algorithm>
#include <memory>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ClaimPurchaseDialog, "ClaimPurchaseDialog", [](FieldList<ClaimPurchaseDialog>&) {});

namespace {
const RigAwaits kGiftEvent{"gift", "gift"};
const RigAwaits kOpenEvent{"gift", "open"};

void SetAlpha(Label* label, float alpha) {
    if (!label) return;
    Color c = label->GetColor();
    c.a = alpha;
    label->SetColor(c);
}
} // namespace

void ClaimPurchaseDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    SetAlpha(GetRef<Label>("Title_Purchase"), 0.f);
    if (Node* list = GetRef("RewardList")) {
        PurchaseRewardRow::Clear(*list);
        list->SetActive(false);
    }
    if (Node* hint = GetRef("Text")) hint->SetActive(false);
    m_RewardGos.clear();
    isClaimed = false;
    showFinished = false;

    const GuiParams* bag = m_Params.get();
    m_Rewards = bag ? bag->GetAnyParams<std::vector<ItemData>>("Rewards") : std::vector<ItemData>{};
    if (bag && bag->GetBoolParams("attachOutline")) ItemData::AttachItemOutline(m_Rewards);
    // Outfit coins land on the cash counter, which then stands where the energy counter was.
    const bool hasCash = std::any_of(m_Rewards.begin(), m_Rewards.end(), [](const ItemData& i) { return i.id == kCashItem; });
    if (HomeTopBar* bar = GetRef<HomeTopBar>("TopBarClaim")) bar->ShowCash(hasCash);
    // Opened by its route the claim already owes; opened directly it owes now.
    m_grant = bag && bag->HasKey("Grant") ? bag->GetAnyParams<GrantId>("Grant") : Grants::kNone;
    if (m_grant == Grants::kNone)
        m_grant = Grants::Owe(GrantRecord{m_Rewards, bag && bag->GetBoolParams("NoPiggyBank"),
                                          bag ? bag->GetStringParams("source") : std::string(),
                                          bag ? bag->GetIntParams("source_num") : 0, {}});

    auto* skel = GetRef<RigRenderer>("Skel");
    // The gift grows with a taller screen, as the backdrop does.
    if (Node* canvas = GameFramework::Instance().UI().MainCanvas(); canvas && skel && canvas->SizeDelta().y > 0.f) {
        const float scale = canvas->SizeDelta().y / kDesignHeight;
        skel->GetNode().SetLocalScale({scale, scale, 1.f});
    }
    if (!skel) {
        Log::Error("purchase claim: no gift rig under \"Skel\"");
        return OnGift();
    }
    if (RigState* state = skel->State()) {
        Ref<ClaimPurchaseDialog> self(*this);
        m_rigListener = state->listeners.Add(*this, [self](const RigNotice& notice) {
            if (ClaimPurchaseDialog* dialog = self.TryGet()) dialog->RigEventHandler(notice);
        });
    }
    skel->Play(kStart, false);
    skel->Queue(kIdle, true);
}

void ClaimPurchaseDialog::RigEventHandler(const RigNotice& notice) {
    if (notice.kind != RigNoticeKind::Event || !notice.event) return;
    if (notice.event->name == "gift") OnGift();
    else if (notice.event->name == "open") SetAlpha(GetRef<Label>("Title_Purchase"), 1.f);
}

void ClaimPurchaseDialog::OnGift() {
    if (Node* list = GetRef("RewardList")) {
        list->SetActive(true);
        m_RewardGos = PurchaseRewardRow::Fill(*list, m_Rewards);
        list->SetLocalScale({0.f, 0.f, 1.f});
        Tween::Scale(Ref<Node>(*list), 1.f, kPopSeconds).SetEase(Ease::OutBack);
        list->SetAnchoredPosition({0.f, kListStartY});
        Tween::MoveAnchored(Ref<Node>(*list), {0.f, kListEndY}, kPopSeconds).SetEase(Ease::OutBack);
    }
    PlayUISound(kPopSound);
    Routines::Start(*this, ShowHint());
}

Routine ClaimPurchaseDialog::ShowHint() {
    co_await Wait(kHintDelay);
    if (Node* hint = GetRef("Text")) hint->SetActive(true);
    showFinished = true;
}

void ClaimPurchaseDialog::OnClickMask(Node&) {
    if (!showFinished || isClaimed) return;
    isClaimed = true;
    if (Node* bar = GetRef("TopBarClaim")) bar->SetActive(true);
    const GuiParams* bag = m_Params.get();
    const bool noPiggyBank = bag && bag->GetBoolParams("NoPiggyBank");
    Ref<ClaimPurchaseDialog> self(*this);
    const GrantId grant = m_grant;
    // The flight's end pays, whether or not this dialog is still there; the bar is held by
    // reference, so a flight that outlives the dialog lands on the default bar.
    auto bar = std::make_shared<RewardBar>(GetRef<HomeTopBar>("TopBarClaim"));
    EffectManager::Instance().ShowRewardEffects(m_RewardGos, [self, grant, bar] { FlyDone(self, grant); }, bar.get(), noPiggyBank,
                                                false);
    PlayUISound(UIClickSound);
    VibrateManager::Instance().PlayOnce();
}

void ClaimPurchaseDialog::FlyDone(Ref<ClaimPurchaseDialog> self, GrantId grant) {
    Grants::Settle(grant);
    ClaimPurchaseDialog* dialog = self.TryGet();
    if (!dialog) return;
    if (Node* list = dialog->GetRef("RewardList")) list->SetActive(false);
    GuiParamsRef bag = dialog->m_Params;
    if (bag)
        if (auto claimed = bag->GetDelegage("ClaimCB")) claimed({});
    if (bag && bag->HasKey("CloseDelay")) {
        if (auto closeDelay = bag->GetDelegage("CloseDelay")) closeDelay({});
        return;
    }
    dialog->Close(true);
}

void ClaimPurchaseDialog::OnClose(bool isShutdown, const UserData& userData) {
    if (auto* skel = GetRef<RigRenderer>("Skel"))
        if (RigState* state = skel->State(); state && m_rigListener >= 0) state->listeners.Remove(m_rigListener);
    m_rigListener = -1;
    // Closed before the tap (a scene change, the framework): what is owed is paid now, once.
    if (!isShutdown) Grants::Settle(m_grant);
    BaseDialog::OnClose(isShutdown, userData);
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
}

} // namespace brindle
