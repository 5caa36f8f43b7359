/*
 * Runs the merge screen's panel: wires its buttons and keeps the horizontal strip of order cards
 * matched to the orders in MergeProxy's model. OnStart fills the strip's outer layout, then
 * InitOrder spawns a pooled card per order into the inner card row and sorts it. After that,
 * RefreshOrder updates the ticks, while DeleteOrder removes a card and, once the row is still,
 * lets ShowNewOrders add the orders that have no card yet. The card list keeps spawn order and
 * sorting only hands the row a list of indexes, so list and row must gain and lose cards together.
 * Leaving for home goes through a scene transition.
 */
#include "game/merge/screen/MergeUI.h"

#include "game/core/CoroutineHelper.h"
#include "game/core/EventManager.h"
#include "game/home/UIHomeForm.h"
#include "game/core/TestConfig.h"
#include "game/debug/DebugDialog.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/competitions/MatchActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/makeover/TaskManager.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/screen/MergeOrderCell.h"
#include "game/merge/screen/PendingClaimItemsListUI.h"
#include "game/core/DateTimeHelper.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/widgets/LayoutGroupNew.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/time/Clock.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace brindle {

// Ties each reference to a string key. The methods below look every reference up with TryGet and
// test it before use, so an unset one skips its own part and the rest of the screen still works.
void MergeUI::Describe(FieldList<MergeUI>& f) {
    f.Add("btnBag", &MergeUI::btnBag)
        .Add("btnBackHome", &MergeUI::btnBackHome)
        .Add("btnBooster", &MergeUI::btnBooster)
        .Add("taskBtn", &MergeUI::taskBtn)
        .Add("taskBtnHome", &MergeUI::taskBtnHome)
        .Add("testBtn", &MergeUI::testBtn)
        .Add("homeRedPoint", &MergeUI::homeRedPoint)
        .Add("MergeOrderBtm", &MergeUI::MergeOrderBtm)
        .Add("mainOrderContent", &MergeUI::mainOrderContent)
        .Add("mergeOrderGroup", &MergeUI::mergeOrderGroup)
        .Add("pendingClaimItemsListUI", &MergeUI::pendingClaimItemsListUI)
        .Add("boosterIcon", &MergeUI::boosterIcon)
        .Add("boosterNumTxt", &MergeUI::boosterNumTxt)
        .Add("info", &MergeUI::info)
        .Add("infoEmpty", &MergeUI::infoEmpty)
        .Add("infoIcon", &MergeUI::infoIcon)
        .Add("infoName", &MergeUI::infoName)
        .Add("infoDesc", &MergeUI::infoDesc)
        .Add("operatDes", &MergeUI::operatDes)
        .Add("btnBreakTile", &MergeUI::btnBreakTile)
        .Add("btnOpenTile", &MergeUI::btnOpenTile)
        .Add("btnDelTile", &MergeUI::btnDelTile)
        .Add("btnGems", &MergeUI::btnGems)
        .Add("btnSell", &MergeUI::btnSell)
        .Add("btnFree", &MergeUI::btnFree)
        .Add("btnInfo", &MergeUI::btnInfo)
        .Add("btnUndo", &MergeUI::btnUndo)
        .Add("btnlayout", &MergeUI::btnlayout)
        .Add("sellCoinTxt", &MergeUI::sellCoinTxt)
        .Add("gemsTxt", &MergeUI::gemsTxt)
        .Add("openTxt", &MergeUI::openTxt)
        .Add("colddownTxt", &MergeUI::colddownTxt)
        .Add("emptyDes", &MergeUI::emptyDes)
        .Add("delElement", &MergeUI::delElement)
        .Add("undoTrans", &MergeUI::undoTrans)
        .Add("delCoinValue", &MergeUI::delCoinValue)
        .Add("btnNormalSize", &MergeUI::btnNormalSize)
        .Add("btnCountDownSize", &MergeUI::btnCountDownSize)
        .Add("emptyDescShort", &MergeUI::emptyDescShort)
        .Add("emptyDescLong", &MergeUI::emptyDescLong)
        .Add("descLeft", &MergeUI::descLeft);
}
BRINDLE_REGISTER_COMPONENT(MergeUI, "MergeUI");

namespace {
constexpr int kClickSound = 2001;
constexpr int kBoosterDialog = 11009;
constexpr int kBagDialog = 11002;
constexpr int kBoosterSection = 34;
constexpr std::string_view kWaitTag = "WaitToShowNewOrders";
constexpr float kScrollSeconds = 0.5f;
constexpr double kHomeWaitSeconds = 10.0;   // how long the task list waits for home to open
constexpr float kActivityScrollDelay = 0.5f;
constexpr float kActivityScrollSeconds = 0.3f;
constexpr float kActivityCardLeft = 400.f;   // where the activity card comes to stand in the strip
constexpr float kPopSeconds = 0.3f;

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
void Click() { SoundExtension::PlaySound(GameFramework::Instance().Sound(), kClickSound); }
MergeProxy* Merge() { return ProxyManager::Merge(); }

// Picks the pooled card by order type; a type that is neither Activity nor Empty gets the normal
// card. The activity bit plays no part here, only in the name SpawnCard gives.
int CardAsset(const MergeOrderData& order) {
    if (order.orderType == static_cast<int>(MergeOrderType::Activity)) return MergeUI::ActivityMergeOrderCellAssetId;
    if (order.orderType == static_cast<int>(MergeOrderType::Empty)) return MergeUI::EmptyMergeOrderCellAssetId;
    return MergeUI::MergeOrderCellAssetId;
}
} // namespace

// The order of the steps matters: the strip must hold its fixed children before InitOrder, which
// refreshes it and then adds the activity entrances in front of the closing spacer.
void MergeUI::OnStart() {
    if (Button* test = testBtn.TryGet()) {
        test->GetNode().SetActive(TestConfig::ShowTestButton());
        test->onClick.Add(*this, [] { DebugDialog::OpenFromTestButton(); });
    }
    if (Button* home = btnBackHome.TryGet()) home->onClick.Add(*this, [this] { OnClickBackHome(); });
    if (Button* bag = btnBag.TryGet()) bag->onClick.Add(*this, [this] { OnClickBag(); });
    if (Button* booster = btnBooster.TryGet()) {
        booster->onClick.Add(*this, [this] { OnClickBooster(); });
        // The section is tested here as the screen starts: in section 33 the button is hidden,
        // from 34 on it shows.
        booster->GetNode().SetActive(TaskManager::Instance().CurrentSectionId() >= kBoosterSection);
    }
    WireInfoButtons();
    // Both task buttons share one handler. It captures nothing because BackToTasks needs no
    // instance.
    for (Button* task : {taskBtn.TryGet(), taskBtnHome.TryGet()})
        if (task) task->onClick.Add(*this, [] {
            Click();
            BackToTasks();
        });
    if (MergeGame* game = MergeGame::Instance()) game->mergeUI = Ref<MergeUI>(*this);
    // The strip lays out the waiting-items button, the card row, the task button, the activity
    // entrances (inserted before the last child) and a closing spacer.
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) {
        strip->Clear();
        if (PendingClaimItemsListUI* pending = pendingClaimItemsListUI.TryGet()) strip->AddRectTransform(pending->GetNode());
        if (LayoutGroupNew* cards = mergeOrderGroup.TryGet()) strip->AddRectTransform(cards->GetNode());
        if (Button* task = taskBtn.TryGet()) strip->AddRectTransform(task->GetNode());
        if (Node* end = strip->GetNode().Find("End")) strip->AddRectTransform(*end);
        // RefreshTaskButton switches the task button on and off without taking it out of the
        // strip, so an inactive child must not hold a gap open.
        strip->SetIgnoreInactiveObjects(true);
    }
    InitOrder();
    if (Node* dot = homeRedPoint.TryGet()) dot->SetActive(TaskManager::Instance().CanDoTask(1));
    OnBoosterChange();
    EventManager& events = EventManager::Instance();
    events.AddEventListener(Constant::Event::UserDataStarChanged, EventDelegate::Bind(*this, &MergeUI::OnCoinsChanged));
    events.AddEventListener(Constant::Event::HomePageLeftAndRightBarUpdate, EventDelegate::Bind(*this, &MergeUI::OnEntrancesChanged));
    events.AddEventListener(Constant::Event::MergeUIEntranceRefresh, EventDelegate::Bind(*this, &MergeUI::OnEntranceRefresh));
    Ref<MergeUI> self(*this);
    // The minute event is shared and can outlive the screen, so the callback holds a Ref and looks
    // it up on each call instead of capturing this. The handle is kept for OnDestroy.
    m_minuteHandle = DateTimeHelper::OneMinuteEvent().Add([self] {
        if (MergeUI* ui = self.TryGet()) ui->RefreshEntrances();
    });
}

// Undoes what OnStart hooked into shared objects. Each listener is removed through a freshly bound
// delegate, so the event, object and method here must match the ones added in OnStart; a listener
// added there needs its counterpart here.
void MergeUI::OnDestroy() {
    EventManager& events = EventManager::Instance();
    events.RemoveEventListener(Constant::Event::UserDataStarChanged, EventDelegate::Bind(*this, &MergeUI::OnCoinsChanged));
    events.RemoveEventListener(Constant::Event::HomePageLeftAndRightBarUpdate, EventDelegate::Bind(*this, &MergeUI::OnEntrancesChanged));
    events.RemoveEventListener(Constant::Event::MergeUIEntranceRefresh, EventDelegate::Bind(*this, &MergeUI::OnEntranceRefresh));
    // Zero means no subscription, as when OnStart never ran; resetting the handle afterwards keeps
    // it from being removed twice.
    if (m_minuteHandle) DateTimeHelper::OneMinuteEvent().Remove(m_minuteHandle);
    m_minuteHandle = 0;
    ReleaseHomeEntrys();
}

// Gives the world origin when the reference is unset, so a caller cannot tell that case from a
// real position at zero.
Vec3 MergeUI::OrderBottomPosition() const {
    const Node* bottom = MergeOrderBtm.TryGet();
    return bottom ? bottom->WorldPosition() : Vec3(0, 0, 0);
}

Vec3 MergeUI::BagButtonPosition() const {
    const Button* bag = btnBag.TryGet();
    return bag ? bag->GetNode().WorldPosition() : Vec3(0, 0, 0);
}

// ---- The order strip ------------------------------------------------------------------------------

MergeOrderCell* MergeUI::SpawnCard(const std::shared_ptr<MergeOrderData>& order, int index) {
    // Returns null when the pool, the row or the order is missing, or when the spawned object is
    // not an order card; callers skip that order. The card is parented and initialised here, but
    // adding it to the row's layout and to mergeOrderCells is left to the caller, which must do
    // both.
    PoolManager* pools = PoolManager::Check();
    LayoutGroupNew* group = mergeOrderGroup.TryGet();
    if (!pools || !group || !order) return nullptr;
    auto* card = dynamic_cast<MergeOrderCell*>(pools->Spawn(CardAsset(*order)));
    if (!card) return nullptr;
    card->GetNode().SetParent(&group->GetNode(), false);
    // A pooled card may come back with a scale left from earlier use, so it is reset before Init.
    card->GetNode().SetLocalScale({1, 1, 1});
    card->Init(order);
    // The name is a lookup key: ScrollToActivityOrder finds its card by "ActivityMergeOrder", and
    // MergeSolver finds the others by "mergeOrder_N". An activity order with activityBit set uses
    // the activity card but gets a numbered name, so the scroll passes it over.
    const bool activity = order->orderType == static_cast<int>(MergeOrderType::Activity) && !order->activityBit;
    card->GetNode().SetName(activity ? std::string("ActivityMergeOrder") : Format("mergeOrder_{0}", index));
    return card;
}

// Rebuilds the whole row from the model: the old cards go back to the pool, then both the list and
// the layout are emptied before new cards are spawned.
void MergeUI::InitOrder() {
    MergeProxy* merge = Merge();
    if (!merge) return;
    // Comes before the order list is read below, so that the cards are built from the list as this
    // check leaves it.
    merge->CheckFinishEmptyOrder();
    PoolManager* pools = PoolManager::Instance();
    for (auto& ref : mergeOrderCells)
        if (MergeOrderCell* card = ref.TryGet(); card && pools) pools->Despawn(card);
    mergeOrderCells.clear();
    if (LayoutGroupNew* group = mergeOrderGroup.TryGet()) group->Clear();
    // This is a copy, so the loop walks a fixed list and keeps each order alive even if the
    // model's list changes while cards are being spawned.
    const auto orders = merge->Model().orders;
    for (size_t i = 0; i < orders.size(); ++i) {
        MergeOrderCell* card = SpawnCard(orders[i], static_cast<int>(i));
        if (!card) continue;
        if (LayoutGroupNew* group = mergeOrderGroup.TryGet()) group->AddRectTransform(card->GetNode());
        mergeOrderCells.emplace_back(*card);
    }
    SortCells(false);
    RefreshTaskButton(false);
    if (PendingClaimItemsListUI* pending = pendingClaimItemsListUI.TryGet()) pending->Init(mainOrderContent.TryGet());
    // SortCells has already refreshed the strip, but the task button and the waiting-items list
    // were set up after it and can change what the strip has to lay out.
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh();
    InitLeftAndRightBar();
    // While the Winner Share guide runs, the strip brings its order card into view.
    if (const MatchActivity* match = ActivityManager::Match(); match && match->IsWinenrShareGuiding())
        StartRoutine(ScrollToActivityOrder(Ref<MergeUI>(*this)));
}

Routine MergeUI::ScrollToActivityOrder(Ref<MergeUI> self) {
    co_await Wait(kActivityScrollDelay);
    // The screen may be gone after the wait, so the Ref is resolved only now, and the card is
    // looked up now too rather than before the wait.
    MergeUI* ui = self.TryGet();
    LayoutGroupNew* strip = ui ? ui->mainOrderContent.TryGet() : nullptr;
    LayoutGroupNew* group = ui ? ui->mergeOrderGroup.TryGet() : nullptr;
    if (!strip || !group) co_return;
    const Node* card = nullptr;
    for (const auto& ref : ui->mergeOrderCells)
        if (const MergeOrderCell* c = ref.TryGet(); c && c->GetNode().Name() == "ActivityMergeOrder") card = &c->GetNode();
    if (!card) co_return;
    Node& content = strip->GetNode();
    // The card's centre comes to stand kActivityCardLeft from the view's left edge, within the
    // strip's own scroll range, so a card at the front is never pushed off that edge.
    const Node* viewport = content.Parent();
    if (!viewport) co_return;
    const Rect view = viewport->GetRect();
    const float W = view.width;
    const float C = content.SizeDelta().x;
    const float cardInView = viewport->InverseTransformPoint(card->WorldPosition()).x - view.x;
    // Shifts the content by the gap between the card's centre and its target. With the content at
    // 0, the view 750 wide, the content 2000 wide and the card at 900, x is 0 + 400 - 900 = -500,
    // inside -1250..0. A card at 200 would give 200, which is cut to 0. The inner min keeps the
    // lower bound at or below 0 when the content is narrower than the view, as std::clamp
    // requires.
    const float x = std::clamp(content.AnchoredPosition().x + kActivityCardLeft - cardInView, std::min(W - C, 0.f), 0.f);
    Tween::MoveAnchored(Ref<Node>(content), {x, content.AnchoredPosition().y}, kActivityScrollSeconds).SetOwner(*ui);
}

// Sorts indexes, not cards: mergeOrderCells stays in spawn order and the row receives the
// permutation. If the third of three cards belongs first and the others tie, the list is {2, 0,
// 1}. This works only while index i means the same card in the list and in the row.
void MergeUI::SortCells(bool anim) {
    LayoutGroupNew* group = mergeOrderGroup.TryGet();
    if (!group) return;
    // The order by precomputed position among the cards; a stable sort keeps ties as spawned.
    std::vector<int> order(mergeOrderCells.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    auto data = [this](int i) -> const MergeOrderData* {
        const MergeOrderCell* card = mergeOrderCells[static_cast<size_t>(i)].TryGet();
        return card && card->mergeOrderData() ? card->mergeOrderData().get() : nullptr;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const MergeOrderData* da = data(a);
        const MergeOrderData* db = data(b);
        // Cards that are gone or carry no order sort last, and two such cards count as equal.
        // Without this the comparison would not be a valid ordering for stable_sort.
        if (!da || !db) return da != nullptr && db == nullptr;
        return MergeProxy::CompareOrders(*da, *db) < 0;
    });
    group->Refresh(anim, {}, &order);
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh();
}

// Adds cards only for orders that have none, so calling it with nothing new spawns nothing and
// merely refreshes and sorts.
void MergeUI::ShowNewOrders() {
    MergeProxy* merge = Merge();
    LayoutGroupNew* group = mergeOrderGroup.TryGet();
    if (!merge || !group) return;
    // Marks where the new cards begin: with three cards present, the first new one has index 3.
    // The row lays out from there without animation, and SortCells(true) at the end then moves the
    // cards to their sorted places.
    const int firstNew = static_cast<int>(mergeOrderCells.size());
    const auto orders = merge->Model().orders;
    for (size_t i = 0; i < orders.size(); ++i) {
        if (GetMergeOrderCell(orders[i])) continue;
        MergeOrderCell* card = SpawnCard(orders[i], static_cast<int>(i));
        if (!card) continue;
        card->ShowAnim();
        group->AddRectTransform(card->GetNode());
        mergeOrderCells.emplace_back(*card);
    }
    group->RefreshFrom(firstNew, false);
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh();
    if (MergeGame* game = MergeGame::Instance()) game->RefreshAllTile();
    SortCells(true);
}

bool MergeUI::RefreshOrder(bool sort) {
    bool complete = false, changed = false;
    // Walks a copy of the list, so the loop stays valid if refreshing a card leads to cards being
    // added or removed.
    for (auto& ref : std::vector<Ref<MergeOrderCell>>(mergeOrderCells)) {
        MergeOrderCell* card = ref.TryGet();
        if (!card) continue;
        bool cardChanged = false;
        // The |= operator does not short-circuit, so every live card is refreshed even after one
        // has reported itself complete.
        complete |= card->Refresh(cardChanged, false);
        changed |= cardChanged;
    }
    // Sorting comes before the scroll because a complete order sorts to the front, which is the
    // part ScrollViewGoBack brings into view. With sort false the scroll still happens, but the
    // cards keep their places.
    if (sort && changed) SortCells(true);
    if (complete) ScrollViewGoBack();
    return complete;
}

// Matches by pointer, not by content: an equal order held in another object counts as having no
// card.
MergeOrderCell* MergeUI::GetMergeOrderCell(const std::shared_ptr<MergeOrderData>& order) const {
    for (const auto& ref : mergeOrderCells)
        if (MergeOrderCell* card = ref.TryGet(); card && card->mergeOrderData() == order) return card;
    return nullptr;
}

// Removes at most one card. If no card shows the order, nothing is removed, yet the sort and the
// wait for new orders still run.
void MergeUI::DeleteOrder(const std::shared_ptr<MergeOrderData>& order) {
    for (size_t i = 0; i < mergeOrderCells.size(); ++i) {
        MergeOrderCell* card = mergeOrderCells[i].TryGet();
        if (!card || card->mergeOrderData() != order) continue;
        // The card leaves the layout and the list while it is still this order's card, and only
        // then returns to the pool, where it can be reused for another order.
        if (LayoutGroupNew* group = mergeOrderGroup.TryGet()) group->RemoveRectTransform(card->GetNode());
        mergeOrderCells.erase(mergeOrderCells.begin() + static_cast<long>(i));
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(card);
        break;
    }
    SortCells(true);
    ReplaceRoutine(std::string(kWaitTag), WaitToShowNewOrders(Ref<MergeUI>(*this)));
}

Routine MergeUI::WaitToShowNewOrders(Ref<MergeUI> self) {
    // New orders come in only once the others have slid into place.
    co_await Until([self] {
        const MergeUI* ui = self.TryGet();
        const LayoutGroupNew* group = ui ? ui->mergeOrderGroup.TryGet() : nullptr;
        return !group || !group->IsAnimating();
    });
    // The wait also ends when the screen or its row is gone, so the screen is looked up once more
    // before use.
    if (MergeUI* ui = self.TryGet()) ui->ShowNewOrders();
}

// Scrolls back to the start of the card row, leaving room to its left.
void MergeUI::ScrollViewGoBack() {
    LayoutGroupNew* strip = mainOrderContent.TryGet();
    LayoutGroupNew* group = mergeOrderGroup.TryGet();
    if (!strip || !group) return;
    Node& content = strip->GetNode();
    const Node* viewport = content.Parent();
    const float W = viewport ? viewport->GetRect().width : 750.f;
    const float C = content.SizeDelta().x;
    // Content narrower than the view has nothing to scroll. The check also ensures W - C is not
    // above 0, which the clamp below needs.
    if (C < W) return;
    // The card group's left edge: the strip places each child by its pivot, so the group's
    // anchored x stands half its width further right. Measured from the pivot, the scroll would
    // push the front cards (where a complete order sorts) off the strip's left edge.
    const Node& cards = group->GetNode();
    const float g = cards.AnchoredPosition().x - cards.Pivot().x * cards.SizeDelta().x;
    // The room left of the cards is taken from the child just before the closing spacer: its width
    // plus one and a half gaps. With fewer than two children it stays 0.
    const int count = strip->Count();
    float w = 0.f;
    if (count > 1)
        if (Node* secondLast = strip->rectTransforms[static_cast<size_t>(count - 2)].TryGet())
            w = secondLast->SizeDelta().x + 1.5f * strip->space;
    // Puts the row's left edge w from the view's left. With W 750, C 1500, g 300, and a child 120
    // wide with gaps of 20, w is 120 + 30 = 150 and x is -150, within -750..0.
    const float x = std::clamp(w - g, W - C, 0.f);
    Tween::MoveAnchored(Ref<Node>(content), {x, content.AnchoredPosition().y}, kScrollSeconds).SetEase(Ease::InOutSine).SetOwner(*this);
}

// Without anim the button is simply set to whether a task can be done, shown or hidden. With anim
// it can only appear, never disappear.
void MergeUI::RefreshTaskButton(bool anim) {
    Button* task = taskBtn.TryGet();
    if (!task) return;
    const bool can = TaskManager::Instance().CanDoTask(1);
    Node& node = task->GetNode();
    if (!anim) {
        node.SetActive(can);
        node.SetLocalScale({1, 1, 1});
        return;
    }
    // A button already showing is left alone, so repeated coin changes do not replay the pop.
    if (!can || node.ActiveSelf()) return;
    node.SetActive(true);
    node.SetLocalScale({0, 0, 1});
    Tween::Scale(Ref<Node>(node), 1.f, kPopSeconds).SetEase(Ease::OutBack).SetOwner(*this);
    // Runs after the button is made active, because the strip ignores inactive children and would
    // otherwise leave no place for it.
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh(true, {});
    if (Node* dot = homeRedPoint.TryGet()) dot->SetActive(true);
    if (Button* home = taskBtnHome.TryGet()) {
        home->GetNode().SetActive(true);
        home->GetNode().SetLocalScale({0, 0, 1});
        Tween::Scale(Ref<Node>(home->GetNode()), 1.f, kPopSeconds).SetEase(Ease::OutBack).SetOwner(*this);
    }
}

// The event's arguments are not read; RefreshTaskButton asks TaskManager afresh.
void MergeUI::OnCoinsChanged(const std::vector<std::any>&) { RefreshTaskButton(true); }

// ---- Buttons -------------------------------------------------------------------------------------

void MergeUI::OnClickBackHome() {
    Click();
    BackToMain();
}

void MergeUI::OnClickBag() {
    Click();
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kBagDialog);
}

void MergeUI::OnClickBooster() { UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kBoosterDialog, GuiParams::Create()); }

// The x4 booster is tested first and also counts as boosted. With neither booster, or with no
// proxy, the button shows x1.
void MergeUI::OnBoosterChange() {
    const MergeProxy* merge = Merge();
    const bool x4 = merge && merge->BoosterX4();
    const bool boosted = x4 || (merge && merge->BoosterX2());
    if (Label* num = boosterNumTxt.TryGet()) num->SetText(x4 ? "x4" : (boosted ? "x2" : "x1"));
    // The x4 state has no pictures of its own: only the number tells it from x2.
    if (Image* icon = boosterIcon.TryGet()) icon->SetSprite(Sprites::Find(boosted ? "MergeBoard/Booster/energy_x2" : "MergeBoard/Booster/energy_x1"));
    if (Button* button = btnBooster.TryGet())
        if (Image* face = button->GetNode().GetComponent<Image>())
            face->SetSprite(Sprites::Find(boosted ? "MergeBoard/Booster/btn_boosterx2" : "MergeBoard/Booster/btn_boosterx1"));
}

void MergeUI::RefreshPendingList(bool isAnim) {
    if (PendingClaimItemsListUI* pending = pendingClaimItemsListUI.TryGet()) pending->Refresh(isAnim);
}

// The scene switch and the release of the board both happen inside the transition's callback, not
// at the click.
void MergeUI::BackToMain() {
    UIManager::PerformMergeTransition(std::string(Constant::Config::SceneHome), 0.f, [](const std::string& sceneKey) {
        if (ProcedureBase* current = ProcedureBase::Current())
            current->SwitchScene(sceneKey, true, false, Constant::Config::SceneMerge, false, -1, -1, -1, false);
        if (MergeGame* game = MergeGame::Instance()) game->ReleaseScene();
    });
}

// Takes the same way home as BackToMain, with a second callback that opens the task list. That
// routine runs on CoroutineHelper rather than on this component, so it does not depend on the
// merge screen still existing.
void MergeUI::BackToTasks() {
    UIManager::PerformMergeTransition(
        std::string(Constant::Config::SceneHome), 0.f,
        [](const std::string& sceneKey) {
            if (ProcedureBase* current = ProcedureBase::Current())
                current->SwitchScene(sceneKey, true, false, Constant::Config::SceneMerge, false, -1, -1, -1, false);
            if (MergeGame* game = MergeGame::Instance()) game->ReleaseScene();
        },
        [] { CoroutineHelper::Instance().StartRoutine(OpenTaskListAtHome()); });
}

Routine MergeUI::OpenTaskListAtHome() {
    // The way back ends before home has opened its form, so the list waits for it, a while at most.
    const double giveUp = Clock::Instance().RealTime() + kHomeWaitSeconds;
    // The limit is a point in real time: started at 100 seconds, the wait ends when home's form
    // exists or the clock passes 110. If the form is still absent then, no event is sent and the
    // player simply stays at home without the list.
    co_await Until([giveUp] { return UIHomeForm::Current() != nullptr || Clock::Instance().RealTime() > giveUp; });
    // Home opens the task list over its boutique page.
    if (UIHomeForm::Current())
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageScrollTo,
                                             {static_cast<int>(UIHomeTab::Home), std::string("ShowTaskDialog")});
}

} // namespace brindle
