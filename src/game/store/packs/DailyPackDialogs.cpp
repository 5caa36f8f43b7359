/*
 * Runs the daily pack, with a free gift, an advert gift and a paid bundle, and the treasure chain,
 * whose cards are taken strictly in order. Both read and advance their progress through
 * UserLayerActivity, fetched anew by Ladder at each use. Free rewards are marked as taken, then
 * owed through Grants, then shown by a claim dialog that carries the grant's id; paid ones go
 * through LumoIAPManager. In the chain, closing the claim dialog starts AniReward, which slides
 * the cards one place along and unlocks the next.
 */
#include "game/store/packs/DailyPackDialogs.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/UserLayerActivity.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProgressModels.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/PackDialogParts.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRTreasureFest.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigEventNames.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinearLayout.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DailyPackDialog, "DailyPackDialog", [](FieldList<DailyPackDialog>&) {});
BRINDLE_REGISTER_COMPONENT(TreasureCell, "TreasureCell", [](FieldList<TreasureCell>& f) {
    // The names on the left are the field keys and differ from the members: "lock" is the rig
    // m_Rig, and "lian" is the chain node shown on paid cards.
    f.Add("lock", &TreasureCell::m_Rig)
        .Add("rewardLayout", &TreasureCell::m_RewardLayout)
        .Add("btnBuy", &TreasureCell::m_BtnBuy)
        .Add("lian", &TreasureCell::LIAN)
        .Add("textFree", &TreasureCell::m_TextFree)
        .Add("reward", &TreasureCell::m_Reward)
        .Add("background", &TreasureCell::m_Background)
        .Add("vfx", &TreasureCell::vfx);
});
BRINDLE_REGISTER_COMPONENT(TreasureFestDialog, "TreasureFestDialog", [](FieldList<TreasureFestDialog>&) {});

namespace {

using namespace PackDialogParts;

constexpr int kFreeTextKey = 28;
constexpr int kTakenTextKey = 256;
constexpr int kSlideSound = 2032;
constexpr int kClaimedAllKey = 5746;
constexpr const char* kClaimedAllToast = "You've claimed all the rewards!";
constexpr float kFewSpacing = 30.f;
constexpr float kManySpacing = 4.f;
const RigAwaits kPushEvent{"toffee", "push"};

UserLayerActivity* Ladder() { return ActivityManager::UserLayer(); }

// Null until the activity proxy is registered, so callers test the table before use.
const DataTable<DRTreasureFest>* Treasures() {
    const ActivityProxy* proxy = ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr;
    return proxy ? proxy->tableTreasure() : nullptr;
}

// How many treasures have been taken, which is also the id of the last one, as the rows are taken
// in id order from 1. With 3 taken, rows 1 to 3 are claimed, row 4 is current and row 5 is still
// locked. Without a model it is 0.
int TakenCount() {
    const UserLayerActivity* ladder = Ladder();
    const RecommendPackModel* model = ladder ? ladder->PackModel() : nullptr;
    return model ? model->TreasurePackIndex : 0;
}

// The free gifts and free treasures are owed in the commit that marks them taken; the claim
// dialog pays the owe it is named.
void ClaimOwed(const std::string& rewards, GrantId grant, std::function<void()> onClose = {}) {
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(rewards, ClaimRewardType::Reward, true, SceneType::OTHER, true, 0,
                                                                      "Rewarded", 0, std::to_string(grant)),
                                  std::move(onClose));
}

} // namespace

// ---- Daily pack -------------------------------------------------------------------------------

DailyPackDialog::DailyPackDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("BtnFree", [this](Node*) { OnClick_BtnFree(); });
    HandleClick("BtnFreeAd", [this](Node*) { OnClick_BtnFreeAd(); });
    HandleClick("BtnPurchase", [this](Node*) { OnClick_BtnPurchase(); });
}

void DailyPackDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // The three lists share one template cell and differ only in the layout they fill.
    RewardItemOne* temp = GetRef<RewardItemOne>("RewardItemPack");
    freeList.Init(temp, GetRef("Free"));
    freeAdList.Init(temp, GetRef("FreeAD"));
    purchaseList.Init(temp, GetRef("Purchase"));
}

void DailyPackDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const int id = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    m_ActivityInfo = ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivityInfo(id) : nullptr;
    const auto products = m_ActivityInfo ? DRExcelExtend::GetIAPProductID(*m_ActivityInfo) : std::vector<int>{};
    m_ItemIAP = products.empty() ? nullptr : StoreUtils::GetItemIAP(products.front());
    const UserLayerActivity* ladder = Ladder();
    // The rows below read their gifts from the ladder and the price from the product, so the
    // dialog closes if either is missing.
    if (!m_ItemIAP || !ladder) {
        Close(true);
        return;
    }
    RefreshButtons();
    Fill(freeList, "Free", ladder->freeRewards);
    Fill(freeAdList, "FreeAD", ladder->freeAdRewards);
    Fill(purchaseList, "Purchase", StoreUtils::GetItems(m_ItemIAP->Rewards()));
    // The product's price on its button (the form's price text).
    SetText(*this, "Price", Price(*m_ItemIAP));
    GLog::popup_show("pack_show", m_ActivityInfo->LogName());
}

// Takes the items by value because the outlines are attached to them here, which leaves the
// caller's list as it was. One or two items are spaced 30 apart, three or more are packed at 4.
void DailyPackDialog::Fill(SlotList<RewardItemOne>& list, const char* layoutTag, std::vector<ItemData> items) {
    if (Node* layout = GetRef(layoutTag))
        if (LinearLayout* group = layout->GetComponent<LinearLayout>()) group->spacing = items.size() < 3 ? kFewSpacing : kManySpacing;
    ItemData::AttachItemOutline(items);
    list.SetCount(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        RewardItemOne* slot = list[static_cast<int>(i)];
        if (!slot) continue;
        slot->SetData(items[i]);
        // Restarts the cell's effect after its data is set, since cells are used again from one
        // opening to the next.
        if (UIEffectLoader* fx = slot->vfx.TryGet()) fx->Reload();
    }
}

// A gift button is grey once its gift is taken, and also when there is no model to tell.
void DailyPackDialog::RefreshButtons() {
    const UserLayerActivity* ladder = Ladder();
    const RecommendPackModel* model = ladder ? ladder->PackModel() : nullptr;
    SetGrey(GetRef("BtnFree"), !model || model->claimFree);
    SetGrey(GetRef("BtnFreeAd"), !model || model->claimFreeAd);
}

void DailyPackDialog::OnClick_BtnFree() {
    UserLayerActivity* ladder = Ladder();
    const RecommendPackModel* model = ladder ? ladder->PackModel() : nullptr;
    // The grey look does not have to block the tap; this test is what refuses a second claim.
    if (!model || model->claimFree) return;
    const std::string rewards = PlayerDataLinks::ConfigString("DailyPackFree");
    // Marking and owing follow each other directly, before any screen work, so the record of the
    // gift and the debt for it stay together. The claim dialog comes last, as it needs the grant's
    // id.
    ladder->ClaimDailyPackFree();
    const GrantId grant = Grants::Owe(StoreUtils::GetItems(rewards), "Rewarded");
    RefreshButtons();
    ClaimOwed(rewards, grant);
}

void DailyPackDialog::OnClick_BtnFreeAd() {
    const UserLayerActivity* ladder = Ladder();
    const RecommendPackModel* model = ladder ? ladder->PackModel() : nullptr;
    if (!model || model->claimFreeAd) return;
    Ref<DailyPackDialog> self(*this);
    // The advert's reward callback outlives the dialog; the gift is marked and owed there.
    LumoSDK::Ads().showRewardedAD(kAdPlacement, {}, {}, {}, [self](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
        // Time has passed since the tap, so ladder and model are looked up again and the flag is
        // tested a second time. If the gift was taken in the meantime, nothing more is owed.
        UserLayerActivity* again = Ladder();
        const RecommendPackModel* now = again ? again->PackModel() : nullptr;
        if (!now || now->claimFreeAd) return;
        const std::string rewards = PlayerDataLinks::ConfigString("DailyPackFreeAD");
        again->ClaimDailyPackFreeAD();
        const GrantId grant = Grants::Owe(StoreUtils::GetItems(rewards), "Rewarded");
        // Only the button refresh needs the dialog. The gift is owed and the claim dialog opened
        // even if this one has been closed.
        if (DailyPackDialog* dialog = self.TryGet()) dialog->RefreshButtons();
        ClaimOwed(rewards, grant);
    });
}

void DailyPackDialog::OnClick_BtnPurchase() {
    if (!m_ItemIAP || !m_ActivityInfo) return;
    Ref<DailyPackDialog> self(*this);
    const auto iap = m_ItemIAP;
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            // The ladder hears of the purchase before the claim dialog opens, and through a fresh
            // lookup that does not depend on this dialog.
            if (UserLayerActivity* ladder = Ladder()) ladder->OnNotifyPurchase(iap->ProductId());
            RouterManger::Instance().Goto(
                RouterManger::GetDlgClaimRewardsURL(iap->Rewards(), ClaimRewardType::Purchase, true, SceneType::OTHER, true, 0, "Rewarded",
                                                    SourceNum(*iap)),
                [] {
                    if (UserLayerActivity* ladder = Ladder()) ladder->ClaimDailyPackFreeAD();
                });
            if (DailyPackDialog* dialog = self.TryGet()) dialog->Close();
        },
        nullptr, m_ActivityInfo->Id(), true);
}

// ---- Treasure card --------------------------------------------------------------------------------

void TreasureCell::initSlot() {
    // SetData runs on the same card at each refresh, but its reward list must be built just once.
    if (m_slotReady) return;
    SlotRewards.Init(m_Reward.TryGet(), m_RewardLayout.TryGet());
    m_slotReady = true;
}

// Draws one card from its row and the number of treasures taken. The steps build on each other:
// the price or "Free" text comes first, and a claimed row then replaces it with "Claimed", so the
// claimed block has to stay after them.
void TreasureCell::SetData(int index, std::shared_ptr<const DRTreasureFest> row,
                           std::function<void(std::shared_ptr<const DRTreasureFest>)> onClick, bool forceBlueBg) {
    // The slide shrinks the first card to nothing and grows the last one from zero, so the scale
    // is reset before the card is used again.
    GetNode().SetLocalScale(Vec3(1.f));
    initSlot();
    m_Index = index;
    m_Treasure = std::move(row);
    m_OnClickCallback = std::move(onClick);
    // A card without a row keeps its old picture, and OnClick ignores taps on it.
    if (!m_Treasure) return;
    m_ItemRewards = StoreUtils::GetItems(m_Treasure->Rewards());
    const int taken = TakenCount();
    // Type 0 is a free treasure, so no product is looked up for it.
    m_IAP = m_Treasure->Type() != 0 ? StoreUtils::GetItemIAP(m_Treasure->IAPId()) : nullptr;
    if (m_Treasure->Type() == 1 && m_IAP) {
        if (Label* text = m_TextFree.TryGet()) text->SetText(Price(*m_IAP));
        if (Node* chain = LIAN.TryGet()) chain->SetActive(true);
    } else {
        if (Label* text = m_TextFree.TryGet()) text->SetText(Text(kFreeTextKey, "Free"));
        if (Node* chain = LIAN.TryGet()) chain->SetActive(false);
    }
    // With 3 taken, only row 4 is current: it gets the yellow background, no lock and its lights
    // on.
    const bool current = m_Treasure->Id() == taken + 1;
    if (Image* bg = m_Background.TryGet())
        bg->SetSprite(Sprites::Find(current && !forceBlueBg ? "PurchasePack/treasure/di_yellow" : "PurchasePack/treasure/di_blue"));
    // Locks claimed rows as well as later ones; the claimed block below takes the lock off again.
    ShowUnlock(!current);
    SlotRewards.SetCount(static_cast<int>(m_ItemRewards.size()));
    for (size_t i = 0; i < m_ItemRewards.size(); ++i) {
        RewardItemOne* slot = SlotRewards[static_cast<int>(i)];
        if (!slot) continue;
        slot->SetData(m_ItemRewards[i]);
        if (Node* icon = slot->img.TryGet() ? &slot->img->GetNode() : nullptr) {
            const bool card = m_ItemRewards[i].id >= 404 && m_ItemRewards[i].id <= 406;
            // Items 404 to 406 have a size of their own, whatever the number of rewards. Any other
            // item is 140 across when it is the card's single reward and 120 when it shares the
            // card.
            icon->SetSizeDelta(card ? Vec2{112.f, 115.5f} : m_ItemRewards.size() == 1 ? Vec2{140.f, 140.f} : Vec2{120.f, 120.f});
        }
        if (Node* light = slot->GetNode().Find("Light")) light->SetActive(current);
    }
    const bool takenRow = taken >= m_Treasure->Id();
    SetGrey(m_BtnBuy.TryGet(), takenRow);
    if (takenRow) {
        if (Label* text = m_TextFree.TryGet()) text->SetText(Text(kTakenTextKey, "Claimed"));
        ShowUnlock(false);
    }
    // UnlockAnimation starts this effect on the first card, so a redraw has to clear it.
    if (UIEffectLoader* fx = vfx.TryGet()) fx->ClearEffect();
    if (Button* button = m_BtnBuy.TryGet() ? m_BtnBuy->GetComponent<Button>() : nullptr) {
        // Drops the handler of the last refresh, so that one tap still means one call.
        button->onClick.Clear();
        Ref<TreasureCell> self(*this);
        button->onClick.Add(*this, [self] {
            if (TreasureCell* cell = self.TryGet()) cell->OnClick();
        });
    }
}

// Reads the count again at the tap instead of trusting what was drawn. With 3 taken, a tap on row
// 2 shows the toast, row 4 calls back to the dialog and row 5 does nothing.
void TreasureCell::OnClick() {
    if (!m_Treasure) return;
    const int taken = TakenCount();
    if (taken >= m_Treasure->Id()) {
        UIManager::Toast(Text(kClaimedAllKey, kClaimedAllToast));
        return;
    }
    if (m_Treasure->Id() == taken + 1 && m_OnClickCallback) m_OnClickCallback(m_Treasure);
}

void TreasureCell::ShowUnlock(bool show) {
    RigRenderer* lock = m_Rig.TryGet();
    if (!lock) return;
    lock->GetNode().SetActive(show);
    if (show) lock->Play("idle", true);
}

// Opens the lock, gives the clip 1.5 s, then shows the effect and the yellow background and hides
// the lock. The parts are fetched again after the wait, as they may have gone in the meantime.
Routine TreasureCell::UnlockAnimation() {
    if (RigRenderer* lock = m_Rig.TryGet()) lock->Play("open", false);
    co_await Wait(1.5f);
    if (UIEffectLoader* fx = vfx.TryGet()) fx->Reload();
    if (Image* bg = m_Background.TryGet()) bg->SetSprite(Sprites::Find("PurchasePack/treasure/di_yellow"));
    if (RigRenderer* lock = m_Rig.TryGet()) lock->GetNode().SetActive(false);
}

// ---- Treasure fest ------------------------------------------------------------------------------

TreasureFestDialog::TreasureFestDialog() { HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); }); }

void TreasureFestDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // The template is the first card; the others are its copies.
    m_SlotTreasure.Init(GetRef<TreasureCell>("Temp"), GetRef("Layout"), false, true);
    // Anchor i marks the place of card i. They are separate nodes, so the places stay put while
    // the cards move.
    m_TempPAnchorPosition.clear();
    if (Node* anchors = GetRef("Anchors"))
        for (size_t i = 0; i < anchors->ChildCount(); ++i) m_TempPAnchorPosition.emplace_back(anchors->Child(i));
}

void TreasureFestDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const int id = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    m_ActivityInfo = ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivityInfo(id) : nullptr;
    // Cleared here because a slide cut short would leave it set, and the dialog would then refuse
    // both taps and closing.
    m_IsPlayingAni = false;
    RefreshUI();
    StartRoutine(Countdown());
    RigRenderer* rig = GetRef<RigRenderer>("Rig");
    if (RigState* state = rig ? rig->State() : nullptr) {
        Ref<TreasureFestDialog> self(*this);
        m_rigListener = state->listeners.Add(*this, [self](const RigNotice& notice) {
            if (TreasureFestDialog* dialog = self.TryGet()) dialog->OnRigEvent(notice);
        });
    }
    if (rig) rig->Play("Idle", true);
}

Routine TreasureFestDialog::Countdown() {
    while (true) {
        if (const UserLayerActivity* ladder = Ladder()) SetText(*this, "SubTitle", DaysHours(ladder->RemainTime()));
        co_await Wait(1.f);
    }
}

// Gives the ladder's current treasures to the cards in order and puts each card back on its own
// anchor. A card beyond the last anchor keeps its place. With forceBlueBg the current card is
// drawn blue, so the unlock can turn it yellow later.
void TreasureFestDialog::RefreshUI(bool forceBlueBg) {
    const UserLayerActivity* ladder = Ladder();
    const auto* table = Treasures();
    const std::vector<int> ids = ladder ? ladder->GetTreasures() : std::vector<int>{};
    m_SlotTreasure.SetCount(static_cast<int>(ids.size()));
    Ref<TreasureFestDialog> self(*this);
    for (size_t i = 0; i < ids.size(); ++i) {
        TreasureCell* cell = m_SlotTreasure[static_cast<int>(i)];
        if (!cell) continue;
        if (i < m_TempPAnchorPosition.size())
            if (Node* anchor = m_TempPAnchorPosition[i].TryGet()) cell->GetNode().SetWorldPosition(anchor->WorldPosition());
        cell->SetData(static_cast<int>(i), table ? table->GetDataRow(ids[i]) : nullptr,
                      [self](std::shared_ptr<const DRTreasureFest> row) {
                          if (TreasureFestDialog* dialog = self.TryGet()) dialog->OnClickTreasure(std::move(row));
                      },
                      forceBlueBg);
    }
}

void TreasureFestDialog::OnClickTreasure(std::shared_ptr<const DRTreasureFest> row) {
    // Taps are ignored during a slide, because the cards are then between two states.
    if (m_IsPlayingAni || !row) return;
    Ref<TreasureFestDialog> self(*this);
    // Run when the claim dialog is done, so the cards move in view of the player. It does nothing
    // if this dialog is gone by then.
    auto slide = [self] {
        if (TreasureFestDialog* dialog = self.TryGet()) dialog->StartSlide();
    };
    if (row->Type() != 0) {
        const auto iap = StoreUtils::GetItemIAP(row->IAPId());
        if (!iap) return;
        // Copied so that the callback can open the claim dialog without the row.
        const std::string rewards = row->Rewards();
        LumoIAPManager::Instance().BuyProductID(
            iap, IAPSourceType::dialog,
            [iap, rewards, slide](const std::string&) {
                if (UserLayerActivity* ladder = Ladder()) ladder->OnNotifyPurchase(iap->ProductId());
                RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(rewards, ClaimRewardType::Purchase, true, SceneType::OTHER,
                                                                                  true, 0, "rewarded", SourceNum(*iap)),
                                              slide);
            },
            nullptr, m_ActivityInfo ? m_ActivityInfo->Id() : 0, true);
        return;
    }
    // A free treasure advances and is owed in one commit.
    if (UserLayerActivity* ladder = Ladder()) ladder->OnGetTreasureReward();
    // Unlike the paid path, a free treasure is owed here, and the claim dialog is given that
    // grant's id to pay.
    const GrantId grant = Grants::Owe(StoreUtils::GetItems(row->Rewards()), "rewarded");
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(row->Rewards(), ClaimRewardType::Reward, true, SceneType::OTHER, true,
                                                                      0, "rewarded", 0, std::to_string(grant)),
                                  slide);
}

void TreasureFestDialog::StartSlide() { StartRoutine(AniReward()); }

void TreasureFestDialog::OnRigEvent(const RigNotice& notice) {
    // Only raises a flag; AniReward waits on it before it moves the cards.
    if (notice.kind == RigNoticeKind::Event && notice.event && notice.event->name == "push") m_pushed = true;
}

// Slides the window by one treasure: the first card shrinks, the others move one anchor down the
// line, the data is redrawn in the new order, a new last card comes in and the first one unlocks.
// It runs after the claim, so TakenCount already includes the treasure just taken.
Routine TreasureFestDialog::AniReward() {
    const auto* table = Treasures();
    const int rows = table ? static_cast<int>(table->GetAllDataRows().size()) : 0;
    // Near the end of the chain the window no longer moves.
    if (rows - TakenCount() < UserLayerActivity::kMaxShowCount) {
        RefreshUI();
        co_return;
    }
    // Holds off taps and closing until the last line of this routine clears it; a new early return
    // below this point would have to clear it too.
    m_IsPlayingAni = true;
    // Lowered before the clip starts, or the event of an earlier slide would end the wait at once.
    m_pushed = false;
    RigRenderer* rig = GetRef<RigRenderer>("Rig");
    if (rig) rig->Play("push", false);
    co_await Wait(0.3f);
    if (TreasureCell* first = m_SlotTreasure[0]) Tween::Scale(Ref<Node>(first->GetNode()), 0.f, 0.2f);
    co_await Until([this] { return m_pushed; });
    PlayUISound(kSlideSound);
    // The moves overlap, since each pause is shorter than its move until the last. Cards start at
    // 0, 0.2, 0.4, 0.6 and 0.8 s; the last move ends at 1.1 s and the loop at 1.2 s, so the cards
    // have arrived before they are redrawn.
    const float moves[] = {0.4f, 0.4f, 0.4f, 0.4f, 0.3f};
    const float pauses[] = {0.2f, 0.2f, 0.2f, 0.2f, 0.4f};
    for (int i = 1; i <= 5; ++i) {
        TreasureCell* cell = m_SlotTreasure[i];
        // Card i goes to anchor i - 1: card 1 takes the place of the shrunken first card, card 2
        // that of card 1, and so on.
        Node* anchor = static_cast<size_t>(i - 1) < m_TempPAnchorPosition.size() ? m_TempPAnchorPosition[static_cast<size_t>(i - 1)].TryGet() : nullptr;
        if (cell && anchor) Tween::MoveWorld(Ref<Node>(cell->GetNode()), anchor->WorldPosition(), moves[i - 1]);
        co_await Wait(pauses[i - 1]);
    }
    if (RigRenderer* again = GetRef<RigRenderer>("Rig")) again->Play("Idle", true);
    // The cards jump back to their own anchors, but their data has moved on by one, so the picture
    // looks unchanged. The first card stays blue until its lock opens.
    RefreshUI(true);
    const int last = m_SlotTreasure.Count() - 1;
    if (TreasureCell* cell = m_SlotTreasure[last]) {
        Node& node = cell->GetNode();
        // The resting place is read before the card is moved aside, as it is the end point of the
        // tween.
        const Vec3 target = node.LocalPosition();
        node.SetLocalPosition({365.f, 0.f, 0.f});
        node.SetLocalScale(Vec3(0.f));
        Tween::MoveLocal(Ref<Node>(node), target, 0.3f);
        Tween::Scale(Ref<Node>(node), 1.f, 0.2f);
    }
    TreasureCell* first = m_SlotTreasure[0];
    // The redraw took the lock off the current card; it is put back here so that there is a lock
    // to open.
    if (first) first->ShowUnlock(true);
    co_await Wait(0.3f);
    if (first) co_await first->UnlockAnimation();
    co_await Wait(0.5f);
    if (TreasureCell* again = m_SlotTreasure[0]) again->ShowUnlock(false);
    m_IsPlayingAni = false;
}

void TreasureFestDialog::OnClick_CloseBtn() {
    // Closing in mid-slide would cut the routine short, so the button waits for it to finish.
    if (m_IsPlayingAni) return;
    Close();
}

void TreasureFestDialog::OnClose(bool isShutdown, const UserData& userData) {
    if (RigRenderer* rig = GetRef<RigRenderer>("Rig"))
        if (RigState* state = rig->State(); state && m_rigListener >= 0) state->listeners.Remove(m_rigListener);
    m_rigListener = -1;
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
