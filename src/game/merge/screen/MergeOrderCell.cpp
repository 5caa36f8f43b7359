/*
 * Builds the order cards of the merge board and drives what they show, from a new order to its
 * delivery. OnInit gathers a card's slots, Init binds an order and loads its customer, and Refresh
 * compares the wanted items with what the player has. When the order becomes complete or stops
 * being so, RefreshFinishState flips the light, the plate and the claim button. A claim goes to
 * MergeGame, and SetFinishState then freezes the card until its next Init. OnDeSpawn must run
 * between two orders, since it removes the old figure and stops the tweens. The activity card adds
 * a countdown to this, and the Empty card replaces most of it with a caption and a button.
 */
#include "game/merge/screen/MergeOrderCell.h"

#include "game/competitions/MatchActivity.h"
#include "game/competitions/MatchModel.h"
#include "game/core/AssetManager.h"
#include "game/core/GameManager.h"
#include "game/core/TimeUtils.h"
#include "game/core/AssetTable.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/merge/MergeModel.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/GuiParams.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/object/Clone.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace brindle {

void MergeOrderItem::Describe(FieldList<MergeOrderItem>& f) {
    f.Add("itemIcon", &MergeOrderItem::itemIcon).Add("tick", &MergeOrderItem::tick).Add("selfButton", &MergeOrderItem::selfButton);
}
BRINDLE_REGISTER_COMPONENT(MergeOrderItem, "MergeOrderItem");

void MergeOrderReward::Describe(FieldList<MergeOrderReward>& f) {
    f.Add("rewardIcon", &MergeOrderReward::rewardIcon).Add("rewardCount", &MergeOrderReward::rewardCount);
}
BRINDLE_REGISTER_COMPONENT(MergeOrderReward, "MergeOrderReward");

void OrderNpc::Describe(FieldList<OrderNpc>& f) {
    f.Add("skeletonGraphic", &OrderNpc::skeletonGraphic).Add("offset", &OrderNpc::offset).Add("emptyOrder", &OrderNpc::emptyOrder);
}
BRINDLE_REGISTER_COMPONENT(OrderNpc, "OrderNpc");

namespace {
// The fields shared by the three card classes. It is a template so that the list of each class
// gets its member pointers through that class's own type.
template <class T> void DescribeCell(FieldList<T>& f) {
    f.Add("AssetId", &T::AssetId)
        .Add("orderItemPlane", &T::orderItemPlane)
        .Add("rewardItemPlane", &T::rewardItemPlane)
        .Add("lightImage", &T::lightImage)
        .Add("npcParent", &T::npcParent)
        .Add("imagePlate", &T::imagePlate)
        .Add("ClaimButton", &T::ClaimButton);
}
constexpr int kItemInfoDialog = 11003;
constexpr int kCompleteSound = 2113;
constexpr int kActivityCustomer = 17206;
constexpr float kPopSeconds = 0.3f;
constexpr float kLightTurnSeconds = 6.f;
constexpr float kNpcScale = 0.9f;
constexpr float kEnterSeconds = 0.5f;
// Counted from the start of the card's growth, so the customer comes in at 0.3 s, while the card
// is still growing until 0.5 s.
constexpr float kEnterNpcAt = 0.3f;
constexpr float kHidePause = 0.4f;
constexpr float kHideSeconds = 0.5f;
constexpr int kEmptyCaptionKey = 1074;

MergeProxy* Merge() { return ProxyManager::Merge(); }

void ScaleNode(const Ref<Node>& node, float s) {
    if (Node* n = node.TryGet()) n->SetLocalScale({s, s, 1});
}

// String keys are numbers written as text, so key 1074 is looked up as "1074".
std::string Text(int key) { return GameFramework::Instance().Localization().GetString(std::to_string(key)); }
} // namespace

void MergeOrderCell::Describe(FieldList<MergeOrderCell>& f) { DescribeCell(f); }
BRINDLE_REGISTER_COMPONENT(MergeOrderCell, "MergeOrderCell");

void ActivityMergeOrderCell::Describe(FieldList<ActivityMergeOrderCell>& f) {
    DescribeCell(f);
    f.Add("time", &ActivityMergeOrderCell::time).Add("timeText", &ActivityMergeOrderCell::timeText).Add("l5Text", &ActivityMergeOrderCell::l5Text);
}
BRINDLE_REGISTER_COMPONENT(ActivityMergeOrderCell, "ActivityMergeOrderCell");

void EmptyMergeOrderCell::Describe(FieldList<EmptyMergeOrderCell>& f) {
    DescribeCell(f);
    f.Add("desText", &EmptyMergeOrderCell::desText);
}
BRINDLE_REGISTER_COMPONENT(EmptyMergeOrderCell, "EmptyMergeOrderCell");

// ---- Slots -------------------------------------------------------------------------------------

void MergeOrderItem::OnStart() {
    if (Button* button = selfButton.TryGet())
        button->onClick.Add(*this, [this] {
            // The row is read at the click, not when the handler is added, so a reused slot opens
            // the item of its present order. A slot that was never refreshed has no row and
            // ignores the click.
            if (!drMergeCell) return;
            GuiParamsRef bag = GuiParams::Create();
            bag->AddValue("UIMergeCellId", drMergeCell->Id());
            UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kItemInfoDialog, bag);
        });
}

// With init the tick takes its final state at once; otherwise it pops in or shrinks away from the
// opposite state. Callers pass init false only for a real change, or the tick would replay its
// animation.
void MergeOrderItem::Refresh(std::shared_ptr<const DRMergeCell> row, bool finish, bool init) {
    drMergeCell = std::move(row);
    if (Image* icon = itemIcon.TryGet(); icon && drMergeCell) icon->SetSprite(Sprites::Find("MergeElement/" + drMergeCell->Icon()));
    Node* mark = tick.TryGet();
    if (!mark) return;
    if (init) {
        mark->SetActive(finish);
        mark->SetLocalScale({1, 1, 1});
        return;
    }
    // Active even when the item was lost, because the tick has to be visible while it shrinks. It
    // then stays active at zero scale.
    mark->SetActive(true);
    // An earlier pop may still be running, and two tweens would both write the scale.
    Tweens::KillTarget(*mark);
    mark->SetLocalScale(finish ? Vec3(0, 0, 1) : Vec3(1, 1, 1));
    Tween::Scale(Ref<Node>(*mark), finish ? 1.f : 0.f, kPopSeconds).SetEase(finish ? Ease::OutBack : Ease::InBack).SetOwner(*this);
}

// Hands back the label's own width through width, while the node's size is held between 25 and
// 200. A label 10 wide gives a node of 25 but still returns 10.
void MergeOrderReward::Refresh(int itemId, int count, float& width) {
    if (Image* icon = rewardIcon.TryGet())
        icon->SetSprite(Sprites::Find(itemId == MergeOrderCell::kCoinItem ? "General/icon_coin" : "General/icon_gem"));
    width = 0.f;
    if (Label* label = rewardCount.TryGet()) {
        label->SetText(Format("+{0}", count));
        width = label->PreferredWidth();
    }
    Node& node = GetNode();
    node.SetSizeDelta({std::clamp(width, 25.f, 200.f), node.SizeDelta().y});
}

// ---- The customer -------------------------------------------------------------------------------

void OrderNpc::PlayFinishItemAnim() {
    RigRenderer* rig = skeletonGraphic.TryGet();
    if (!rig) return;
    rig->Play("Response", false);
    // Response plays once, so a looping idle has to be queued behind it or the figure would stop
    // on its last pose.
    rig->Queue(Random::Effects().Range(0, 2) == 0 ? "Idle_Smile" : "Idle", true);
}

void OrderNpc::Enter() {
    RigRenderer* rig = skeletonGraphic.TryGet();
    if (!rig || emptyOrder) return;
    rig->Play("Enter", false);
    rig->Queue("Idle", true);
}

void OrderNpc::Exit() {
    // No idle is queued after this one, as HideAnim shrinks the card away next.
    if (RigRenderer* rig = skeletonGraphic.TryGet()) rig->Play("Exit", false);
}

// ---- The card ---------------------------------------------------------------------------------------

void MergeOrderCell::OnInit(PoolManager& ppm) {
    // Must run once per card object: it appends to the slot lists and adds a click handler, so a
    // second run would double both.
    ActivatablePoolPrefabBase::OnInit(ppm);
    // The slots are the card's own, in tree order.
    std::vector<MergeOrderItem*> slots;
    GetNode().GetComponentsInChildren<MergeOrderItem>(slots, true);
    // The order of this list matters, since Refresh pairs slot i with the order's item i and with
    // finishItemState[i].
    for (MergeOrderItem* slot : slots) orderItems.emplace_back(*slot);
    std::vector<MergeOrderReward*> rewards;
    GetNode().GetComponentsInChildren<MergeOrderReward>(rewards, true);
    for (MergeOrderReward* reward : rewards) rewardItems.emplace_back(*reward);
    if (Button* claim = ClaimButton.TryGet()) claim->onClick.Add(*this, [this] { OnClaimButton(); });
}

void MergeOrderCell::OnDeSpawn(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnDeSpawn(ppm);
    sequence.Kill();
    // The spin loops without end, so it never stops by itself.
    m_lightSpin.Kill();
    if (Node* npc = m_npcNode.TryGet()) npc->Destroy();
    m_npcNode = Ref<Node>();
    m_npc = Ref<OrderNpc>();
    // Without an order, Refresh and OnClaimButton return at once, so a card resting in the pool
    // reacts to nothing.
    m_order = nullptr;
}

// Resets everything an earlier order may have left on a reused card, then fills it without item
// animations.
void MergeOrderCell::Init(std::shared_ptr<MergeOrderData> order) {
    m_order = std::move(order);
    GetNode().SetLocalScale({1, 1, 1});
    if (Button* claim = ClaimButton.TryGet()) claim->GetNode().SetLocalScale({0, 0, 1});
    ScaleNode(lightImage, 0.f);
    // Cleared before Refresh, which acts on changes only. An incomplete order causes no change, so
    // the zero scales set above are what hides the light and the button. An order already complete
    // flips finishAll to true and plays the pop and the sound right away.
    finishAll = m_isFinish = false;
    finishItemState.fill(false);
    if (Image* plate = imagePlate.TryGet()) plate->SetSprite(Sprites::Find("MergeBoard/bg_order"));
    CreateNPC();
    bool changed = false;
    Refresh(changed, true);
    if (Button* claim = ClaimButton.TryGet()) claim->SetInteractable(true);
    // SetFinishState shrinks the rewards to nothing, so a reused card has to bring them back.
    ScaleNode(rewardItemPlane, 1.f);
}

// Only adds a figure and never removes one; that is left to OnDeSpawn.
void MergeOrderCell::CreateNPC() {
    if (!m_order) return;
    // Activity orders share one customer, whatever customerID they carry.
    const int asset = m_order->orderType == static_cast<int>(MergeOrderType::Activity) ? kActivityCustomer : m_order->customerID;
    Node* parent = npcParent.TryGet();
    if (!parent || asset <= 0) return;
    // A customer without a template leaves the card without a figure.
    if (!AssetTable::AssetInfoByAssetID(asset)) return;
    std::unique_ptr<Node> figure = PoolManager::LoadTemplate(asset);
    if (!figure) return;
    // Taken before the move, which leaves figure null. The parent owns the node from then on.
    Node& placed = *figure;
    parent->AdoptChild(std::move(figure));
    placed.SetLocalPosition({0, 0, 0});
    placed.SetLocalScale({kNpcScale, kNpcScale, 1});
    placed.SetActive(true);
    m_npcNode = Ref<Node>(placed);
    if (auto* npc = placed.GetComponent<OrderNpc>()) {
        m_npc = Ref<OrderNpc>(*npc);
        placed.SetAnchoredPosition({0, npc->offset});
        // Toffee on the Empty card keeps her own idle from her template.
        if (RigRenderer* rig = npc->skeletonGraphic.TryGet(); rig && !npc->emptyOrder) rig->Play("Idle", true);
    }
}

// Sets changed when some item became ready or was lost, and returns true only on the call that
// makes the whole order complete.
bool MergeOrderCell::Refresh(bool& changed, bool init) {
    changed = false;
    // A card being delivered keeps its look, even though its items are leaving the board.
    if (m_isFinish || !m_order) return false;
    MergeProxy* merge = Merge();
    m_order->finishCount = 0;
    const auto& wanted = m_order->orderItems;
    for (size_t i = 0; i < wanted.size() && i < orderItems.size(); ++i) {
        MergeOrderItem* slot = orderItems[i].TryGet();
        const auto row = DataTables::Main().GetDataRow<DRMergeCell>(wanted[i]);
        if (!slot || !row) continue;
        const bool ready = merge && merge->CheckHasOrderItem(row->Id());
        if (ready == finishItemState[i]) {
            // The same readiness can still belong to a new order, so on init the icon is drawn
            // anyway. Later calls leave an unchanged slot alone.
            if (init) slot->Refresh(row, ready, true);
        } else {
            // The customer reacts to items that become ready while the card is shown, not to those
            // ready from the start.
            if (ready && !init) {
                if (OrderNpc* npc = Npc()) npc->PlayFinishItemAnim();
            }
            finishItemState[i] = ready;
            changed = true;
            slot->Refresh(row, ready, init);
        }
        if (ready) ++m_order->finishCount;
        slot->GetNode().SetActive(true);
    }
    // Cleared after the loop and not inside it, so all items of this order are checked against the
    // same map.
    if (merge) merge->ClearCheckOrderItemTargetedMap();
    // An order without items would match 0 with 0, hence the test for empty. Items without a table
    // row or a slot are not counted, so with 3 wanted and 2 found in the table, finishCount stops
    // at 2 and the order stays incomplete.
    const bool result = RefreshFinishState(!wanted.empty() && m_order->finishCount == static_cast<int>(wanted.size()));
    for (size_t i = wanted.size(); i < orderItems.size(); ++i)
        if (MergeOrderItem* slot = orderItems[i].TryGet()) slot->GetNode().SetActive(false);
    if (Node* plane = orderItemPlane.TryGet()) plane->SetSizeDelta({wanted.size() > 2 ? 252.f : 236.f, plane->SizeDelta().y});
    float width = 0.f;
    // Only the first reward slot is used, for the coins; the others are hidden below.
    if (!rewardItems.empty())
        if (MergeOrderReward* coins = rewardItems[0].TryGet()) coins->Refresh(kCoinItem, m_order->totalCoins, width);
    for (size_t i = 1; i < rewardItems.size(); ++i)
        if (MergeOrderReward* other = rewardItems[i].TryGet()) other->GetNode().SetActive(false);
    // The plate follows the text with 54 to spare: a label 80 wide gives 134.
    if (Node* plane = rewardItemPlane.TryGet()) plane->SetSizeDelta({width + 54.f, plane->SizeDelta().y});
    return result;
}

// Does nothing while the state stays the same, so repeated refreshes neither restart the pop nor
// repeat the sound.
bool MergeOrderCell::RefreshFinishState(bool all) {
    if (all == finishAll) return false;
    if (MergeGame* game = MergeGame::Instance()) game->RefreshAllTile();
    finishAll = all;
    if (all) SoundExtension::PlaySound(GameFramework::Instance().Sound(), kCompleteSound);
    Node* light = lightImage.TryGet();
    Node* claim = ClaimButton ? &ClaimButton->GetNode() : nullptr;
    // Both stay active in either direction, since they must be seen while shrinking.
    if (light) light->SetActive(true);
    if (claim) claim->SetActive(true);
    // Stops a pop that is still running before the start scales are set, for instance when an item
    // is lost right after completion.
    sequence.Kill();
    if (MergeProxy* merge = Merge()) merge->PreloadFinishActivityOrder(m_order, finishAll);
    const float from = all ? 0.f : 1.f, to = all ? 1.f : 0.f;
    const Ease ease = all ? Ease::OutBack : Ease::InBack;
    if (light) light->SetLocalScale({from, from, 1});
    if (claim) claim->SetLocalScale({from, from, 1});
    if (Image* plate = imagePlate.TryGet()) plate->SetSprite(Sprites::Find(all ? "MergeBoard/bg_order2" : "MergeBoard/bg_order"));
    sequence = Tween::Sequence();
    if (light) sequence.Append(Tween::Scale(Ref<Node>(*light), to, kPopSeconds).SetEase(ease));
    // Joined to the light's tween, so both take the same 0.3 s.
    if (claim) sequence.Join(Tween::Scale(Ref<Node>(*claim), to, kPopSeconds).SetEase(ease));
    sequence.SetOwner(*this);
    m_lightSpin.Kill();
    // One turn in 6 s is 60 degrees a second, and the linear ease keeps the speed even where the
    // loop restarts.
    if (all && light)
        m_lightSpin = Tween::Rotate(Ref<Node>(*light), {0, 0, -360}, kLightTurnSeconds).SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Restart).SetOwner(*this);
    // Reached only after a change, so true means the order has just become complete.
    return all;
}

void MergeOrderCell::OnClaimButton() {
    // A card that is delivering, or no longer complete, takes no claim.
    if (m_isFinish || !m_order || !finishAll) return;
    // The card changes nothing of its own here; it counts as delivering only once SetFinishState
    // is called.
    if (MergeGame* game = MergeGame::Instance()) game->FinishOrder(m_order->orderItems, m_order);
}

// From here on Refresh and OnClaimButton do nothing, until Init clears m_isFinish for another
// order.
void MergeOrderCell::SetFinishState() {
    m_isFinish = true;
    Node* light = lightImage.TryGet();
    Node* claim = ClaimButton ? &ClaimButton->GetNode() : nullptr;
    Node* reward = rewardItemPlane.TryGet();
    // Full size first, so that all three shrink from 1 even if a pop was cut off halfway.
    for (Node* n : {light, claim, reward})
        if (n) n->SetLocalScale({1, 1, 1});
    if (Image* plate = imagePlate.TryGet()) plate->SetSprite(Sprites::Find("MergeBoard/bg_order"));
    sequence.Kill();
    m_lightSpin.Kill();
    sequence = Tween::Sequence();
    bool first = true;
    for (Node* n : {light, claim, reward}) {
        if (!n) continue;
        TweenHandle shrink = Tween::Scale(Ref<Node>(*n), 0.f, kPopSeconds).SetEase(Ease::InBack);
        // Whichever node exists first opens the sequence and the rest join it, so they shrink
        // together even if one is missing.
        if (first) sequence.Append(shrink);
        else sequence.Join(shrink);
        first = false;
    }
    sequence.SetOwner(*this);
}

Routine MergeOrderCell::HideAnim(Ref<MergeOrderCell> self) {
    MergeOrderCell* cell = self.TryGet();
    if (!cell) co_return;
    for (auto& slot : cell->orderItems)
        if (MergeOrderItem* item = slot.TryGet()) item->GetNode().SetActive(false);
    if (OrderNpc* npc = cell->Npc()) npc->Exit();
    co_await Wait(kHidePause);
    // Looked up again, as the pointer from before the wait may no longer be valid.
    cell = self.TryGet();
    if (!cell) co_return;
    co_await Tween::Scale(Ref<Node>(cell->GetNode()), 0.f, kHideSeconds).SetEase(Ease::InBack).SetOwner(*cell);
}

SequenceHandle MergeOrderCell::ShowAnim() {
    OrderNpc* npc = Npc();
    const bool figure = npc && !npc->emptyOrder;
    // Hidden until the callback below, so the customer is not seen standing idle while the card
    // starts to grow.
    if (figure) ScaleNode(npcParent, 0.f);
    GetNode().SetLocalScale({0, 0, 1});
    SequenceHandle entry = Tween::Sequence();
    entry.Append(Tween::Scale(Ref<Node>(GetNode()), 1.f, kEnterSeconds).SetEase(Ease::OutBack));
    if (figure) {
        Ref<MergeOrderCell> self(*this);
        entry.InsertCallback(kEnterNpcAt, [self] {
            MergeOrderCell* cell = self.TryGet();
            if (!cell) return;
            // Enter starts before the figure is scaled up, so it appears in its entrance and not
            // in the idle that CreateNPC started.
            if (OrderNpc* n = cell->Npc()) n->Enter();
            ScaleNode(cell->npcParent, 1.f);
        });
    }
    entry.SetOwner(*this);
    return entry;
}

Node* MergeOrderCell::GetOrderItem(int index) const {
    // An index outside the slots gives null, as does a slot that no longer exists.
    if (index < 0 || index >= static_cast<int>(orderItems.size())) return nullptr;
    MergeOrderItem* slot = orderItems[static_cast<size_t>(index)].TryGet();
    return slot ? &slot->GetNode() : nullptr;
}

// ---- The activity card ----------------------------------------------------------------------------

namespace {
// The Winner Share guide step whose end starts the order's time afresh.
constexpr int kWinnerShareRestartStep = 3;
// Written back once the restart is handled, so the next Update does not restart the time again.
constexpr int kWinnerShareStepDone = -1;

int64_t GameNow() { return GameManager::Instance().GetTimeStampOfSeconds(); }
} // namespace

// Seconds left, below zero once the time has run out. With an order made at 1000, a time of 300
// and a clock at 1290, this gives 1000 + 300 - 1290 = 10.
int ActivityMergeOrderCell::Remaining() const {
    if (!m_order) return 0;
    return static_cast<int>(m_order->createTimestamp + MergeProxy::GetWinnerShareOrderTime() - GameNow());
}

void ActivityMergeOrderCell::Init(std::shared_ptr<MergeOrderData> order) {
    MergeOrderCell::Init(std::move(order));
    if (!m_order) return;
    MatchActivity* match = ActivityManager::Match();
    // While the Winner Share guide shows the order, its time does not run.
    if (match && match->IsWinenrShareGuiding()) {
        // Every Init during the guide starts the time afresh, and the save keeps the new start.
        m_order->createTimestamp = GameNow();
        if (MergeProxy* merge = Merge()) merge->Save();
    }
    const int left = Remaining();
    const auto round = match ? match->MatchData() : nullptr;
    // The clock runs only in a Winner Share round that is not waiting, with at least a second left
    // and activityBit not set. Otherwise Update has nothing to do.
    isCounting = match && match->IsWinnerShare() && round && !round->IsWaitRound && left >= 1 && !m_order->activityBit;
    if (Node* clock = time.TryGet()) clock->SetActive(isCounting);
    ShowRemaining(left);
    // Starts with the normal text even when little time is left; the next counting Update swaps in
    // the warning label.
    if (Label* text = timeText.TryGet()) text->GetNode().SetActive(true);
    if (Label* text = l5Text.TryGet()) text->GetNode().SetActive(false);
}

void ActivityMergeOrderCell::ShowRemaining(int seconds) {
    const std::string text = TimeUtils::TimeFormatMMss(std::max(0, seconds));
    // Both labels get the text, so the swap between them never shows an old time.
    for (const Ref<Label>& ref : {timeText, l5Text})
        if (Label* label = ref.TryGet()) label->SetText(text);
}

void ActivityMergeOrderCell::Update() {
    if (!isCounting || !m_order) return;
    const MatchActivity* match = ActivityManager::Match();
    // The shown time stands still while the guide runs.
    if (match && match->IsWinenrShareGuiding()) return;
    TutorialManager& guides = TutorialManager::Instance();
    if (guides.GetIntVariable(BlackboardKey::Int_WinnerShareStep) == kWinnerShareRestartStep) {
        guides.SetVariableValue(BlackboardKey::Int_WinnerShareStep, kWinnerShareStepDone);
        // One second back, so the countdown visibly starts: an order time of 300 shows 299 at
        // once.
        m_order->createTimestamp = GameNow() - 1;
        if (MergeProxy* merge = Merge()) merge->Save();
    }
    const int left = Remaining();
    // Both labels are set again on each update below the limit, which changes nothing after the
    // first.
    if (left <= kWarnSeconds) {
        if (Label* text = l5Text.TryGet()) text->GetNode().SetActive(true);
        if (Label* text = timeText.TryGet()) text->GetNode().SetActive(false);
    }
    if (left < 1 || m_order->activityBit) {
        // Clears isCounting, so later updates return early and the sort below is asked for once.
        StopCounting();
        // Out of the front places kept for young activity orders.
        if (MergeGame* game = MergeGame::Instance())
            if (MergeUI* ui = game->mergeUI.TryGet()) ui->SortCells(true);
        return;
    }
    ShowRemaining(left);
}

void ActivityMergeOrderCell::StopCounting() {
    isCounting = false;
    if (Node* clock = time.TryGet()) clock->SetActive(false);
}

void ActivityMergeOrderCell::OnDeSpawn(PoolManager& ppm) {
    // Stopped first, while the card still has its order; the base class drops it.
    StopCounting();
    MergeOrderCell::OnDeSpawn(ppm);
}

// ---- The Empty card ------------------------------------------------------------------------------------

void EmptyMergeOrderCell::Init(std::shared_ptr<MergeOrderData> order) {
    // Does not call the base Init: there are no items to match, and the button must be usable at
    // once instead of waiting at zero scale for completion.
    m_order = std::move(order);
    GetNode().SetLocalScale({1, 1, 1});
    m_isFinish = false;
    if (Label* text = desText.TryGet()) text->SetText(Text(kEmptyCaptionKey));
    if (Button* claim = ClaimButton.TryGet()) {
        claim->GetNode().SetActive(true);
        claim->GetNode().SetLocalScale({1, 1, 1});
        claim->SetInteractable(true);
    }
    // The figure comes from the order's customerID, so without an order the card shows none.
    CreateNPC();
}

// With nothing to collect, the card never reports a change or a completion.
bool EmptyMergeOrderCell::Refresh(bool& changed, bool init) {
    changed = false;
    return false;
}

// Takes no account of finishAll, which this card does not use.
void EmptyMergeOrderCell::OnClaimButton() { MergeUI::BackToTasks(); }

} // namespace brindle
