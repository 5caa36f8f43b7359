// The customer orders of the merge save: how guide stacks, random, retain, clear-storage and
// Empty orders are made, matched against the board, sorted, finished and paid; and the draw of a
// random order's items (which chains, which levels).
#include "game/merge/MergeProxy.h"

#include "game/competitions/MatchActivity.h"
#include "game/core/GameManager.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/makeover/TaskManager.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/services/GLog.h"
#include "game/story/LegendManager.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/tables/rows/DRMergeOrder.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
// Seconds, used when the Winner.OrderTime setting is absent.
constexpr int kDefaultOrderTime = 300;
constexpr int kRecursionWhenSame = MergeProxy::recursionTimeWhenOrderSame;
constexpr int kMaxDifficultyDepth = 4;   // a chain of makers that feed makers ends here
constexpr int kRetainMinLevel = 3;
constexpr int kClearStorageMinLevel = 5;
constexpr int kClearStorageMinMainLevel = 7;
constexpr int kOrderFloorSection = 46;

// The draws below share this one stream, so adding, dropping or moving a call shifts the results
// of the draws after it.
RandomStream& Rng() { return Random::Stream("merge-orders"); }
// The upper end of Range is exclusive, as the index draws below need, so a roll runs from 0 to 99.
int Roll100() { return Rng().Range(0, 100); }

std::shared_ptr<const DRMergeCell> Cell(int id) { return DataTables::Main().GetDataRow<DRMergeCell>(id); }

const DataTable<DRMergeOrder>* OrderTable() { return DataTables::Main().GetDataTable<DRMergeOrder>(); }

// Takes a row's position in the table; guide orders keep that position in orderID. The result is
// null without a table or outside its rows, and callers use that to notice the end of the guide.
std::shared_ptr<const DRMergeOrder> OrderRow(int position) {
    const auto* table = OrderTable();
    if (!table || position < 0) return nullptr;
    const auto& rows = table->GetAllDataRows();
    return position < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(position)] : nullptr;
}

bool CanDoAllTask() { return TaskManager::Instance().CanDoAllTask(); }

// Rolls 0 to 3 give one order, 4 to 51 two and 52 to 99 three, which is 4, 48 and 48 percent.
int BatchLimit() {
    const int r = Roll100();
    return r <= 3 ? 1 : (r <= 51 ? 2 : 3);
}

void ShowNewOrders() {
    if (MergeGame* game = MergeGame::Instance())
        if (MergeUI* ui = game->mergeUI.TryGet()) ui->ShowNewOrders();
}

void CountTask(TaskActivity::TaskType type) {
    if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(type, 1);
}

// The order log has three item columns; -1 fills those the order does not use.
int ItemAt(const std::vector<int>& items, size_t i) { return i < items.size() ? items[i] : -1; }
} // namespace

// ---- Records ----------------------------------------------------------------------------------

std::shared_ptr<MergeOrderData> MergeProxy::CreateOrderData(int orderID, std::vector<int> orderItems, int customerID,
                                                            MergeOrderType orderType, int activityType, bool isAddOne) {
    // Builds and logs the record but does not open the order: callers add it to m_model.orders
    // themselves.
    auto order = std::make_shared<MergeOrderData>();
    order->orderID = orderID;
    order->orderItems = std::move(orderItems);
    order->customerID = customerID;
    order->orderType = static_cast<int>(orderType);
    order->activityType = activityType;
    order->isAddOne = isAddOne;
    // Activity orders run on the game clock, which also expires them; the others on the device's.
    order->createTimestamp = orderType == MergeOrderType::Activity ? GameManager::Instance().GetTimeStampOfSeconds()
                                                                   : TimeUtils::NowTimeStamp();
    // An item without a row adds no coins but stays in the order, where CheckOrderLegitimate can
    // find it later. Items with task values 10 and 15 add 25.
    if (orderType != MergeOrderType::Empty)
        for (int id : order->orderItems) {
            if (const auto row = Cell(id)) order->totalCoins += row->TaskValue();
            else Log::Error("merge: order {} wants item {}, which has no row", orderID, id);
        }
    // The parameter was moved from above, so the items have to be read back from the order.
    const auto& items = order->orderItems;
    GLog::gm_order_state("create", order->orderType, orderID, order->totalCoins, ItemAt(items, 0), ItemAt(items, 1), ItemAt(items, 2));
    return order;
}

int MergeProxy::GetWinnerShareOrderTime() {
    return GameFramework::Instance().Config().GetInt("Winner.OrderTime", kDefaultOrderTime);
}

// Looks the order up by its table position, so a guide order whose row is gone gives false.
bool MergeProxy::IsFirstGuide(const MergeOrderData& order) {
    if (order.orderType != static_cast<int>(MergeOrderType::Guide)) return false;
    const auto row = OrderRow(order.orderID);
    return row && row->Trigger() > 0;
}

// Three-way comparison where -1 puts a first. The rules run from strongest to weakest and the
// first that tells the two apart decides: Empty orders, activity orders still within their share
// time, filled orders, triggered guide orders, then the higher finishCount.
int MergeProxy::CompareOrders(const MergeOrderData& a, const MergeOrderData& b) {
    const int empty = static_cast<int>(MergeOrderType::Empty);
    if ((a.orderType == empty) != (b.orderType == empty)) return a.orderType == empty ? -1 : 1;
    const int64_t now = GameManager::Instance().GetTimeStampOfSeconds();
    auto young = [now](const MergeOrderData& o) {
        return o.orderType == static_cast<int>(MergeOrderType::Activity) && now - o.createTimestamp < GetWinnerShareOrderTime();
    };
    // An activity order past its share time loses this lead and is ranked by the rules below.
    if (young(a) != young(b)) return young(a) ? -1 : 1;
    auto complete = [](const MergeOrderData& o) { return !o.orderItems.empty() && o.finishCount >= static_cast<int>(o.orderItems.size()); };
    if (complete(a) != complete(b)) return complete(a) ? -1 : 1;
    if (IsFirstGuide(a) != IsFirstGuide(b)) return IsFirstGuide(a) ? -1 : 1;
    if (a.finishCount != b.finishCount) return a.finishCount > b.finishCount ? -1 : 1;
    // Two part-filled orders with the same finishCount go by coins, the smaller sum first, so 30
    // comes before 50. Equal sums are a tie and creation time is not asked; it decides between
    // filled orders and between orders with nothing found yet.
    if (!complete(a) && !complete(b) && a.finishCount > 0) {
        if (a.totalCoins != b.totalCoins) return a.totalCoins < b.totalCoins ? -1 : 1;
        return 0;
    }
    if (a.createTimestamp != b.createTimestamp) return a.createTimestamp < b.createTimestamp ? -1 : 1;
    return 0;
}

// ---- Guide orders -----------------------------------------------------------------------------

void MergeProxy::CreateGuideOrder(int nextId, int stack, bool skipCheckFull) {
    // Opens guide orders from consecutive table rows, starting at position nextId, until the batch
    // size, the cap or the end of the stack stops it. With a batch of 3 and stacks 2, 2, 3 at
    // positions 4 to 6, it opens 4 and 5 and stops at 6.
    const int limit = BatchLimit();
    int producing = 0;
    // CurMaxLvMap is keyed by the chain number as text, hence atoi. A chain counts when the row at
    // its highest reached level is a maker that can produce.
    for (const auto& [group, level] : m_model.CurMaxLvMap) {
        const auto row = GetDRMerge(std::atoi(group.c_str()), level);
        if (row && DRExcelExtend::IsBuilderAndCanProduct(*row)) ++producing;
    }
    // Two orders more than there are producing chains, so three chains allow five open orders.
    const int cap = producing + 2;
    for (int i = 0; i < limit; ++i) {
        const int position = nextId + i;
        const auto row = OrderRow(position);
        if (!row) break;
        // A stack of -1 means no stack is asked for, and the first row sets it for the rest of the
        // batch.
        if (stack == -1) stack = row->Stack();
        if (!skipCheckFull && static_cast<int>(m_model.orders.size()) >= cap) break;
        // Rows of stack 1 are opened one at a time, so the batch ends after the first of them.
        if (row->Stack() != stack || (i > 0 && stack == 1)) break;
        // While CanDoAllTask() holds, no guide order is opened. Its position is parked instead,
        // once only, and FinishOrder turns it into an order when the Empty order is finished.
        if (CanDoAllTask()) {
            auto& held = m_model.pendingOrderOfEmptyOrder;
            if (std::find(held.begin(), held.end(), nextId) == held.end()) held.push_back(nextId);
            Save();
            break;
        }
        int customer = row->CustomerID();
        // The row names a fixed customer; if that one already stands with an open order, a free
        // one is drawn so the same customer is not shown twice.
        const bool shown = std::any_of(m_model.orders.begin(), m_model.orders.end(),
                                       [customer](const auto& o) { return o && o->customerID == customer; });
        if (shown) customer = CreateCustomerId();
        m_model.orders.push_back(CreateOrderData(position, row->OrderItems(), customer, MergeOrderType::Guide, 0, false));
        // FinishOrder continues the guide from the position after this one.
        m_model.currentGuideOrderId = position;
    }
}

// Opens the guide orders tied to a trigger. Passing true skips the cap, so a triggered order
// appears however many are open, and -1 takes the stack from the row itself.
void MergeProxy::CheckCreateGuideOrder(int triggerId) {
    const auto* table = OrderTable();
    if (!table) return;
    bool made = false;
    for (const auto& row : table->GetAllDataRows()) {
        if (row->Trigger() != triggerId) continue;
        CreateGuideOrder(row->Id(), -1, true);
        made = true;
    }
    if (made) ShowNewOrders();
}

// ---- Random orders ----------------------------------------------------------------------------

bool MergeProxy::ExistSameOrder(const std::vector<int>& items) const {
    // The sizes must agree but positions do not matter, so 5, 7 matches an open 7, 5. An empty
    // list matches an open order without items, which is why the random draw tests for empty
    // first.
    for (const auto& order : m_model.orders) {
        if (!order || order->orderItems.size() != items.size()) continue;
        if (std::all_of(items.begin(), items.end(), [&](int id) {
                return std::find(order->orderItems.begin(), order->orderItems.end(), id) != order->orderItems.end();
            }))
            return true;
    }
    return false;
}

// Draws among customers without an open order. When all of them are taken it draws from the full
// list again, so a repeat is possible then; 0 comes back only if there are no customers at all.
int MergeProxy::CreateCustomerId() {
    std::vector<int> left = customerIds;
    for (const auto& order : m_model.orders) {
        if (!order) continue;
        if (auto it = std::find(left.begin(), left.end(), order->customerID); it != left.end()) left.erase(it);
    }
    if (left.empty()) left = customerIds;
    if (left.empty()) return 0;
    return left[static_cast<size_t>(Rng().Range(0, static_cast<int>(left.size())))];
}

// Tops up the random orders. An open guide order blocks it, so guide and random orders are not
// made side by side, and so does CanDoAllTask().
void MergeProxy::CreateCreateOrder() {
    if (CheckHasOrderByType(static_cast<int>(MergeOrderType::Guide)) || CanDoAllTask()) return;
    const int limit = BatchLimit();
    int producing = 0;
    for (const auto& [group, level] : m_model.CurMaxLvMap) {
        const auto row = GetDRMerge(std::atoi(group.c_str()), level);
        if (row && DRExcelExtend::IsBuilderAndCanProduct(*row)) ++producing;
    }
    const int cap = producing + 2;
    // One open order with a stretched level is enough: while it is there, the draw gets no extra
    // level. The flag is updated in the loop so later rounds see an order made just now.
    bool hasAddOne = std::any_of(m_model.orders.begin(), m_model.orders.end(), [](const auto& o) { return o && o->isAddOne; });
    for (int round = 0; round < limit; ++round) {
        // Read again in each round because the round before may have added an order; both limits
        // and the new order's id depend on it.
        const int open = static_cast<int>(m_model.orders.size());
        if (open >= cap || open >= kMaxRandomOpenOrders) break;
        bool addOne = false;
        std::vector<int> items = CreateCreateOrderItems(hasAddOne, addOne, -1);
        int redraws = 0;
        // Draws again while an equal order is open, up to kRecursionWhenSame times. An empty list
        // ends the loop at once, since another draw would meet the same lack of chains.
        while (!items.empty() && ExistSameOrder(items) && redraws < kRecursionWhenSame) {
            items = CreateCreateOrderItems(hasAddOne, addOne, -1);
            ++redraws;
        }
        // An order nobody can fill is never made: no candidate, an undrawable level or a duplicate.
        if (items.empty() || ExistSameOrder(items) || std::find(items.begin(), items.end(), 0) != items.end()) continue;
        // With 12 orders finished and 3 open the id is OrderIDOffset + 15. It is not a table
        // position, unlike the orderID of a guide order.
        m_model.orders.push_back(CreateOrderData(OrderIDOffset + m_model.finishOrderCount + open, items, CreateCustomerId(),
                                                 MergeOrderType::Create, 0, addOne));
        hasAddOne |= addOne;
    }
    Save();
}

// ---- Empty, finishing -------------------------------------------------------------------------

void MergeProxy::CreateEmptyOrder() {
    // At most one Empty order is open. It has no items and holds the place of real orders until
    // CheckFinishEmptyOrder finds that CanDoAllTask() no longer holds.
    if (CheckHasOrderByType(static_cast<int>(MergeOrderType::Empty))) return;
    m_model.orders.push_back(CreateOrderData(OrderIDOffset + m_model.finishOrderCount + static_cast<int>(m_model.orders.size()), {},
                                             kEmptyCustomer, MergeOrderType::Empty, 0, false));
    Save();
}

void MergeProxy::CheckFinishEmptyOrder() {
    if (CanDoAllTask()) return;
    // Walks a copy because FinishOrder erases from m_model.orders and adds to it; the copy also
    // keeps the reference passed along valid.
    for (const auto& order : std::vector<std::shared_ptr<MergeOrderData>>(m_model.orders))
        if (order && order->orderType == static_cast<int>(MergeOrderType::Empty)) {
            FinishOrder(order);
            ShowNewOrders();
            return;
        }
}

// Closes an order and opens what follows it, depending on its type. The reference must not point
// into m_model.orders, since the erase moves the elements there while order is still read below.
void MergeProxy::FinishOrder(const std::shared_ptr<MergeOrderData>& order) {
    if (!order) return;
    CountTask(TaskActivity::TaskType::MergeOrder);
    auto& orders = m_model.orders;
    orders.erase(std::remove(orders.begin(), orders.end(), order), orders.end());
    // Counted before the follow-ups are made, because the ids of new orders are built from this
    // number.
    ++m_model.finishOrderCount;
    switch (static_cast<MergeOrderType>(order->orderType)) {
        case MergeOrderType::Guide: {
            const auto row = OrderRow(order->orderID);
            const auto next = OrderRow(order->orderID + 1);
            // A stack ends where the next row belongs to another stack or there is no next row.
            const bool lastOfStack = !row || !next || next->Stack() != row->Stack();
            if (!row) CreateCreateOrder();   // a row gone with a content update ends its stack
            else if (row->Stack() != 1 && lastOfStack) CreateCreateOrder();
            else CreateGuideOrder(m_model.currentGuideOrderId + 1, row->Stack() == 1 ? -1 : row->Stack(), false);
            break;
        }
        case MergeOrderType::Create: CreateCreateOrder(); break;
        case MergeOrderType::Empty: {
            // Takes the parked positions out before orders are made from them. A moved-from vector
            // has no guaranteed content, so the clear() is what leaves the saved list empty.
            const std::vector<int> held = std::move(m_model.pendingOrderOfEmptyOrder);
            m_model.pendingOrderOfEmptyOrder.clear();
            for (int position : held)
                if (const auto row = OrderRow(position)) {
                    // Parked orders are opened directly, with the customer from their row and
                    // without the cap of CreateGuideOrder.
                    orders.push_back(CreateOrderData(position, row->OrderItems(), row->CustomerID(), MergeOrderType::Guide, 0, false));
                    m_model.currentGuideOrderId = position;
                }
            // With nothing parked, the Empty order gives way to random orders.
            if (held.empty()) CreateCreateOrder();
            break;
        }
        // Other types bring no follow-up of their own; only the check for an empty list below can
        // replace them.
        default: break;
    }
    // Keeps the list from staying empty where it can: the Empty order if CanDoAllTask() holds,
    // random orders if not.
    if (orders.empty()) {
        if (CanDoAllTask()) CreateEmptyOrder();
        else CreateCreateOrder();
    }
    // Both counters measure play without a finished order, so finishing one of whatever type
    // starts them again.
    m_model.continualUseEnergyButNoOrderFinishCount = 0;
    m_model.continualMergeButNoOrderFinishCount = 0;
    if (MatchActivity* match = ActivityManager::Match()) match->DoTussleTask(MatchActivity::TaskType::FinishOrder, 1);
    const auto& items = order->orderItems;
    GLog::gm_order_state("complete", order->orderType, order->orderID, order->totalCoins, ItemAt(items, 0), ItemAt(items, 1), ItemAt(items, 2));
    GLog::gm_ua_order_finish(m_model.finishOrderCount);
    Save();
}

// Claims an activity order. One that was already settled, or that PreloadFinishActivityOrder did
// not mark as claimable, leads to GoMatchWinnerJoin() and stays as it is.
void MergeProxy::FinishActivityOrder(const std::shared_ptr<MergeOrderData>& order) {
    if (!order) return;
    MatchActivity* match = ActivityManager::Match();
    if (order->activityBit || !order->activityCanClaim) {
        if (match) match->GoMatchWinnerJoin();
        return;
    }
    // Set before the activity is told, so the same order cannot be claimed a second time. An order
    // whose activity is no longer running is settled too, but not counted.
    order->activityBit = true;
    order->activityCanClaim = false;
    if (match && match->GetInWinnerActivity()) {
        ++m_model.finishActivityOrderCount;
        Save();
        match->OnSuccess_WinnerShare_OneNode();
        return;
    }
    Save();
}

// ---- Retain and clear-storage orders ----------------------------------------------------------------

bool MergeProxy::CheckShouldCreateRetainAndClearStorageOrder() const {
    // Retain and clear-storage orders need at least two producing chains and at most one order of
    // these two types already open. They are also held back while CanDoAllTask() is true.
    if (CanDoAllTask()) return false;
    int producing = 0;
    for (const auto& [group, level] : m_model.CurMaxLvMap) {
        const auto row = GetDRMerge(std::atoi(group.c_str()), level);
        if (row && DRExcelExtend::IsBuilderAndCanProduct(*row) && ++producing >= 2) break;
    }
    if (producing < 2) return false;
    const int special = GetOrderNumByType(static_cast<int>(MergeOrderType::Retain)) + GetOrderNumByType(static_cast<int>(MergeOrderType::ClearStorage));
    return special <= 1;
}

// Counts energy use only while a special order would be allowed; otherwise the counter keeps its
// value. Reaching the maximum makes one retain order and starts the count again, and FinishOrder
// resets it as well.
void MergeProxy::AddContinualUserEnergyCount() {
    if (!CheckShouldCreateRetainAndClearStorageOrder()) return;
    if (++m_model.continualUseEnergyButNoOrderFinishCount >= continualUseEnergyButNoOrderFinishMaxCount) {
        CreateRetainOrder(1);
        m_model.continualUseEnergyButNoOrderFinishCount = 0;
    }
}

void MergeProxy::AddContinualMergeCount() {
    if (!CheckShouldCreateRetainAndClearStorageOrder()) return;
    if (++m_model.continualMergeButNoOrderFinishCount >= continualMergeButNoOrderFinishMaxCount) {
        CreateRetainOrder(1);
        m_model.continualMergeButNoOrderFinishCount = 0;
    }
}

// A filled order waiting to be handed in is reason enough not to add a retain order.
void MergeProxy::CheckRetainUserOrder() {
    if (CheckShouldCreateRetainAndClearStorageOrder() && !HasAnyOrderFinish()) CreateRetainOrder(1);
}

// Makes orders out of items the player already holds, on the open board layer or in the bag, so
// they can be filled at once.
void MergeProxy::CreateRetainOrder(int orderCount) {
    std::vector<int> used;
    for (int n = 0; n < orderCount; ++n) {
        std::vector<int> candidates;
        // Leaves out empty cells, bubbles, items of special chains and levels below 3.
        auto consider = [&](const std::shared_ptr<MergeCellData>& cell) {
            const auto row = cell ? cell->MergeCell() : nullptr;
            if (row && MergeTypeUtils::IsNormalElement(row->Group()) && !cell->IsBubble() && row->Level() >= kRetainMinLevel)
                candidates.push_back(cell->Id);
        };
        for (size_t i = 0; i < m_model.MapData.size(); ++i)
            if (GetMergeLayer(static_cast<int>(i)) == 0) consider(m_model.MapData[i]);
        for (const auto& item : m_model.Bags) consider(item);
        // Takes out one copy for each id used by an earlier order of this call, so a second copy
        // of the same item can still be asked for.
        for (int id : used)
            if (auto it = std::find(candidates.begin(), candidates.end(), id); it != candidates.end()) candidates.erase(it);
        if (candidates.empty()) break;
        // One or two candidates are all asked for. From three up, rolls 0 to 29 give one item, 30
        // to 69 two and 70 to 99 three.
        int size = static_cast<int>(candidates.size());
        if (size >= 3) {
            const int r = Roll100();
            size = r <= 29 ? 1 : (r >= 70 ? 3 : 2);
        }
        // The highest task values come first, the list is cut to four and then shuffled. With
        // values 40, 30, 20, 10, 5 and a size of 2, the 5 drops out and two of the other four are
        // drawn evenly.
        std::stable_sort(candidates.begin(), candidates.end(), [](int a, int b) {
            const auto ra = Cell(a), rb = Cell(b);
            return (ra ? ra->TaskValue() : 0) > (rb ? rb->TaskValue() : 0);
        });
        if (candidates.size() > 4) candidates.resize(4);
        Rng().Shuffle(candidates);
        candidates.resize(static_cast<size_t>(std::min<int>(size, static_cast<int>(candidates.size()))));
        used.insert(used.end(), candidates.begin(), candidates.end());
        m_model.orders.push_back(CreateOrderData(OrderIDOffset + m_model.finishOrderCount + static_cast<int>(m_model.orders.size()),
                                                 candidates, CreateCustomerId(), MergeOrderType::Retain, 0, false));
    }
    ShowNewOrders();
    Save();
}

// Offers an order for a high-level item, alone or with a second one from the board.
void MergeProxy::CreateClearStorageOrder(int topLevelItemId) {
    if (!CheckShouldCreateRetainAndClearStorageOrder()) return;
    const auto row = Cell(topLevelItemId);
    // Main products have to reach level 7, others level 5.
    if (!row || row->Level() < (row->MainProduct() ? kClearStorageMinMainLevel : kClearStorageMinLevel)) return;
    // An item some order already wants is passed over before the roll is made. Rolls 90 to 99 then
    // make no order, one case in ten.
    if (CheckItemIsInOrder(topLevelItemId) || Roll100() > 89) return;
    // Rolls 0 to 29 ask for the one item, the remaining 70 percent for two.
    const int count = Roll100() < 30 ? 1 : 2;
    auto draw = [&] {
        std::vector<int> items{topLevelItemId};
        const int cells = static_cast<int>(m_model.MapData.size());
        if (count < 2 || cells == 0) return items;
        // Starts at a random cell and walks round the board to the first fitting item of another
        // id. On 10 cells from 7, it looks at 7, 8, 9, 0 and so on. If none fits, the order asks
        // for the single item.
        const int start = Rng().Range(0, cells);
        for (int k = 0; k < cells; ++k) {
            const int i = (start + k) % cells;
            const auto& cell = m_model.MapData[static_cast<size_t>(i)];
            const auto r = cell ? cell->MergeCell() : nullptr;
            if (r && GetMergeLayer(i) == 0 && MergeTypeUtils::IsNormalElement(r->Group()) && !cell->IsBubble() && cell->Id != topLevelItemId) {
                items.push_back(cell->Id);
                break;
            }
        }
        return items;
    };
    std::vector<int> items = draw();
    for (int redraws = 0; ExistSameOrder(items) && redraws < kRecursionWhenSame; ++redraws) items = draw();
    if (ExistSameOrder(items)) return;
    m_model.orders.push_back(CreateOrderData(OrderIDOffset + m_model.finishOrderCount + static_cast<int>(m_model.orders.size()),
                                             items, CreateCustomerId(), MergeOrderType::ClearStorage, 0, false));
    ShowNewOrders();
    Save();
}

// ---- Matching and checks --------------------------------------------------------------------------

bool MergeProxy::CheckHasOrderItem(int id) {
    // Finds one copy of the item and claims its place, so the next call for the same id needs
    // another copy. With one copy on the board and one in the bag, the first call takes the
    // board's, the second the bag's and the third returns false. Bubbles and cells on other layers
    // do not count.
    for (size_t i = 0; i < m_model.MapData.size(); ++i) {
        const auto& cell = m_model.MapData[i];
        const int index = static_cast<int>(i);
        if (!cell || cell->Id != id || cell->IsBubble() || GetMergeLayer(index) != 0) continue;
        if (std::find(mCheckOrderItemTargetedMap.begin(), mCheckOrderItemTargetedMap.end(), index) != mCheckOrderItemTargetedMap.end()) continue;
        mCheckOrderItemTargetedMap.push_back(index);
        return true;
    }
    // The bag keeps its own list of claims because its indexes overlap those of the board.
    for (size_t i = 0; i < m_model.Bags.size(); ++i) {
        const auto& item = m_model.Bags[i];
        const int index = static_cast<int>(i);
        if (!item || item->Id != id) continue;
        if (std::find(mCheckOrderItemTargetedBag.begin(), mCheckOrderItemTargetedBag.end(), index) != mCheckOrderItemTargetedBag.end()) continue;
        mCheckOrderItemTargetedBag.push_back(index);
        return true;
    }
    return false;
}

// Has to run before a new round of matching; claims left from the last round would make items that
// are there look missing.
void MergeProxy::ClearCheckOrderItemTargetedMap() {
    mCheckOrderItemTargetedMap.clear();
    mCheckOrderItemTargetedBag.clear();
}

bool MergeProxy::HasAnyOrderFinish() const {
    // Orders without items are left out, because 0 found of 0 wanted would make an Empty order
    // look filled.
    return std::any_of(m_model.orders.begin(), m_model.orders.end(), [](const auto& o) {
        return o && !o->orderItems.empty() && o->finishCount >= static_cast<int>(o->orderItems.size());
    });
}

int MergeProxy::GetOrderNumByType(int orderType) const {
    return static_cast<int>(std::count_if(m_model.orders.begin(), m_model.orders.end(),
                                          [orderType](const auto& o) { return o && o->orderType == orderType; }));
}

// Counts copies, not orders: an order that wants the item twice adds 2.
int MergeProxy::GetItemCountInOrder(int itemId) const {
    int count = 0;
    for (const auto& order : m_model.orders)
        if (order) count += static_cast<int>(std::count(order->orderItems.begin(), order->orderItems.end(), itemId));
    return count;
}

void MergeProxy::CheckOrderLegitimate() {
    bool changed = false;
    // Saved orders holding items a content update removed can never be filled.
    for (int i = static_cast<int>(m_model.orders.size()) - 1; i >= 0; --i) {
        const auto& order = m_model.orders[static_cast<size_t>(i)];
        if (!order) continue;
        const bool rowless = std::any_of(order->orderItems.begin(), order->orderItems.end(), [](int id) { return !Cell(id); });
        // Also drops orders for items whose maker chain the player has not raised to
        // kMinMakerLevel. This waits until the guide is done and has passed kEntryCheckGuideOrder,
        // so guide orders before that are kept.
        bool unreachable = false;
        if (GuideFinish() && m_model.currentGuideOrderId >= kEntryCheckGuideOrder)
            for (int id : order->orderItems)
                if (const auto row = Cell(id); row && GetMaxLevelByGroup(row->CreateBy()) < kMinMakerLevel) unreachable = true;
        if (!rowless && !unreachable) continue;
        // Logged before the erase, since order refers to the element that goes away.
        GLog::gm_error_order(order->orderType, m_model.currentGuideOrderId);
        m_model.orders.erase(m_model.orders.begin() + i);
        changed = true;
    }
    // With nothing open, orders are made again now: an earlier round may have found no chain.
    if (m_model.orders.empty()) {
        if (CanDoAllTask()) CreateEmptyOrder();
        else if (m_model.currentGuideOrderId == 0 && m_model.finishOrderCount == 0) CreateGuideOrder(0, -1, false);
        // Guide orders may have come to nothing, so the list is looked at again before random
        // orders are tried.
        if (m_model.orders.empty() && !CanDoAllTask()) CreateCreateOrder();
        changed = true;
    }
    if (changed) Save();
}

// ---- The item draw ----------------------------------------------------------------------------

float MergeProxy::StoryProgress() {
    // The share of the story reached, from 0 to 1, which pushes random orders to higher levels.
    // Part 5 of 20 chapters gives 0.25; a missing setting or part gives 0, and ids beyond the last
    // chapter are held at 1.
    const int chapters = GameFramework::Instance().Config().GetInt("MaxChapter", 0);
    const auto& part = LegendManager::Instance().CurPartInfo;
    if (chapters <= 0 || !part) return 0.f;
    return std::clamp(static_cast<float>(part->Id()) / static_cast<float>(chapters), 0.f, 1.f);
}

// Draws a level from low to maxLevel with a hump of squared weights that moves up as progress
// grows. From 2 to 6, the weights are 1, 4, 9, 4, 1 at progress 0 and 1, 4, 9, 16, 25 at progress
// 1. A roll01 of 0.5 then gives level 4 in the first case and 5 in the second.
int MergeProxy::GetRandomLevel(int maxLevel, bool canAddOne, bool& getMaxLevel, bool& addOne, int defaultMinLv, float progress,
                               float roll01) {
    getMaxLevel = addOne = false;
    const int low = defaultMinLv < 1 ? 2 : defaultMinLv;
    // With no span to draw from, the lower bound wins, even above maxLevel, and both flags stay
    // false.
    if (low >= maxLevel) return low;
    const int n = maxLevel - low;
    // m is the middle of the span and d moves the peak up from it, by at most half a level more
    // than half the span.
    const float c = (n + 1) / 2.f, m = c - 0.5f, d = c * progress;
    std::vector<float> weights;
    float total = 0.f;
    for (int i = 0; i <= n; ++i) {
        const float w = d + m - std::fabs(m - (static_cast<float>(i) - d)) + 1.f;
        weights.push_back(w * w);
        total += w * w;
    }
    const float r = roll01 * total;
    float sum = 0.f;
    for (int i = 0; i <= n; ++i) {
        sum += weights[static_cast<size_t>(i)];
        if (sum <= r) continue;
        // With canAddOne, the highest level sets both flags and the one below it sets getMaxLevel
        // alone. Without it, only the highest level counts as the maximum.
        if (canAddOne) {
            addOne = i == n;
            getMaxLevel = i >= n - 1;
        } else {
            getMaxLevel = i == n;
        }
        return low + i;
    }
    // Reached when the roll lands on the total itself, as with a roll01 of 1.
    return maxLevel;
}

// Adds up, for each chain, how much a maker yields: level times rate, divided by the depth plus
// one. A level 2 output with rate 30 adds 60 when made directly and 30 when made through one other
// maker.
void MergeProxy::GetDifficulty(int needClickCount, const DRMergeCell& mergeCell, OrderedMap<int, float>& difficulty) const {
    // Depths 0 to 4 are worked through; the limit also ends chains of makers that lead back to
    // themselves.
    if (needClickCount > kMaxDifficultyDepth) return;
    const auto& outputs = mergeCell.BBuildIds();
    const auto& rates = mergeCell.BBuildRates();
    for (size_t i = 0; i < outputs.size(); ++i) {
        const auto out = Cell(outputs[i]);
        if (!out) continue;
        const float weight = i < rates.size() ? static_cast<float>(rates[i]) : 0.f;
        if (MergeTypeUtils::IsNormalBuilder(out->Group())) {
            // An output that is itself a builder is followed through the highest level of its
            // chain, whatever level the player has reached.
            if (const auto last = GetDRMerge(out->Group(), GetMaxLv(out->Group()))) GetDifficulty(needClickCount + 1, *last, difficulty);
            continue;
        }
        const float* held = difficulty.Find(out->Group());
        difficulty.Set(out->Group(), (held ? *held : 0.f) + static_cast<float>(out->Level()) * weight / static_cast<float>(needClickCount + 1));
    }
}

// Works out the figures the random draw is based on, from the makers on the open board. Until it
// has found some, CreateCreateOrderItems has no candidates and no random order can be made.
void MergeProxy::RefreshElementDifficulty() {
    OrderedMap<int, std::shared_ptr<const DRMergeCell>> makers;
    for (size_t i = 0; i < m_model.MapData.size(); ++i) {
        const auto& cell = m_model.MapData[i];
        const auto row = cell ? cell->MergeCell() : nullptr;
        if (!row || cell->IsBubble() || GetMergeLayer(static_cast<int>(i)) != 0) continue;
        if (DRExcelExtend::IsEmptyArray(row->BBuildIds())) continue;
        // Keeps makers that recharge, or that have neither a cooldown nor an end to their
        // products.
        if (!(row->BColddown() > 0 || (row->BColddown() == 0 && row->BProductNum() == -1))) continue;
        // Of several makers in one chain, the highest level stands for the chain.
        const auto* kept = makers.Find(row->Group());
        if (!kept || (*kept)->Level() < row->Level()) makers.Set(row->Group(), row);
    }
    elementDifficulty.Clear();
    for (const auto& [group, maker] : makers) {
        OrderedMap<int, float> sums;
        GetDifficulty(0, *maker, sums);
        // Cooldown for one product: 60 for 12 products gives 5. With a yield sum of 200 the figure
        // below is 100 * 5 / 200 = 2.5, so slower makers and smaller yields both raise it.
        const float per = maker->BProductNum() > 0 ? static_cast<float>(maker->BColddown()) / static_cast<float>(maker->BProductNum()) : 1.f;
        for (const auto& [chain, sum] : sums) {
            // The first maker to reach a chain sets its figure; later ones are logged and skipped.
            if (elementDifficulty.Contains(chain)) {
                Log::Error("merge: chain {} is fed by two recharging makers", chain);
                continue;
            }
            float figure = sum > 0.f ? 100.f * per / sum : 0.f;
            const int id = maker->Id();
            // These four makers get fixed figures in place of the computed one.
            if (id == 610004 || id == 610005 || id == 610104 || id == 610105) figure = (chain == 2 || chain == 4) ? 15.f : 2.f;
            elementDifficulty.Set(chain, figure);
        }
    }
}

// Picks the chains that open orders burden least, counting the items already drawn for the new
// order. A chain qualifies if nothing asks for it or its load is not above the average of the
// loaded chains: with loads 20 and 60 the average is 40, so the second is left out.
std::vector<int> MergeProxy::GetOrderCanGetElements(const std::vector<int>& currentGetElements) const {
    OrderedMap<int, float> load;
    auto add = [&](int id) {
        const auto row = Cell(id);
        if (!row) return;
        const float* figure = elementDifficulty.Find(row->Group());
        if (!figure) return;
        const float* held = load.Find(row->Group());
        // Each level doubles the load, as if it took two items of the level below. A level 4 item
        // in a chain with figure 2.5 weighs 8 * 2.5 = 20.
        load.Set(row->Group(), (held ? *held : 0.f) + std::ldexp(1.f, row->Level() - 1) * *figure);
    };
    for (const auto& order : m_model.orders)
        if (order)
            for (int id : order->orderItems) add(id);
    for (int id : currentGetElements) add(id);
    float total = 0.f;
    for (const auto& [chain, value] : load) total += value;
    const float average = load.Size() > 0 ? total / static_cast<float>(load.Size()) : 0.f;
    std::vector<int> candidates;
    for (const auto& [chain, figure] : elementDifficulty) {
        const float* value = load.Find(chain);
        if (!value || *value <= average) candidates.push_back(chain);
    }
    // Falls back to the full set, so an empty result means elementDifficulty itself is empty.
    if (candidates.empty())
        for (const auto& [chain, figure] : elementDifficulty) candidates.push_back(chain);
    return candidates;
}

// Reads the lowest level worth asking for from the maker of this chain, at the level the player
// has reached in the maker's chain. Main and side products have separate limits. Without a lower
// and an upper limit in the row the answer is 2; a missing row or a limit of 0 gives the caller's
// default.
int MergeProxy::GetElementMinLvWithBuilder(int elementMergeType, int defaultMinLv) const {
    const auto first = GetDRMerge(elementMergeType, 1);
    if (!first) return defaultMinLv;
    const auto maker = GetDRMerge(first->CreateBy(), GetMaxLevelByGroup(first->CreateBy()));
    if (!maker) return defaultMinLv;
    const auto& limits = first->MainProduct() ? maker->MainPtLimit() : maker->VicePtLimit();
    const int low = limits.size() >= 2 ? limits[0] : 2;
    return low > 0 ? low : defaultMinLv;
}

int MergeProxy::GetElementMaxLvWithBuilder(int elementMergeType, int defaultMaxLv) const {
    const auto first = GetDRMerge(elementMergeType, 1);
    if (!first) return defaultMaxLv;
    const auto maker = GetDRMerge(first->CreateBy(), GetMaxLevelByGroup(first->CreateBy()));
    if (!maker) return defaultMaxLv;
    const auto& limits = first->MainProduct() ? maker->MainPtLimit() : maker->VicePtLimit();
    const int high = limits.size() >= 2 ? limits[1] : 0;
    // The maker's limit can lower the caller's cap but not raise it: a cap of 8 becomes 6 under a
    // limit of 6 and stays 8 under a limit of 10.
    return high > 0 ? std::min(defaultMaxLv, high) : defaultMaxLv;
}

int MergeProxy::FindMaxLevelInOrder() const {
    int top = 0;
    for (const auto& order : m_model.orders)
        if (order)
            for (int id : order->orderItems)
                if (const auto row = Cell(id)) top = std::max(top, row->Level());
    return top;
}

// Rolls 0 to 19 give one item, 20 to 59 two and 60 to 99 three.
int MergeProxy::OrderItemCount(int roll) { return roll <= 19 ? 1 : (roll <= 59 ? 2 : 3); }

// Draws the items of one random order, slot by slot: a lightly loaded chain first, then a level
// within what the player and the maker allow.
std::vector<int> MergeProxy::CreateCreateOrderItems(bool hasAddOne, bool& addOne, int difficulty) {
    addOne = false;
    const int count = OrderItemCount(Roll100());
    bool topTaken = false;
    std::vector<int> used, items;
    const auto& file = TaskManager::Instance().curJsonModel;
    const int section = file ? file->sectionId : 0;
    for (int slot = 0; slot < count; ++slot) {
        // Passing the items drawn so far lets them weigh on the load, so the next slot leans
        // towards other chains.
        const std::vector<int> candidates = GetOrderCanGetElements(items);
        if (candidates.empty()) return {};
        int at = Rng().Range(0, static_cast<int>(candidates.size()));
        int chain = candidates[static_cast<size_t>(at)];
        // Walks on from a random start to a chain this order does not use yet. If the candidates
        // are all used, the last one looked at is taken and the chain repeats.
        for (size_t k = 0; k < candidates.size(); ++k) {
            chain = candidates[static_cast<size_t>((at + static_cast<int>(k)) % static_cast<int>(candidates.size()))];
            if (std::find(used.begin(), used.end(), chain) == used.end()) break;
        }
        used.push_back(chain);
        const int reached = GetMaxLevelByGroup(chain);
        const int stretch = hasAddOne ? 0 : 1;
        const int top = reached + stretch;
        // Chains hardly begun get a cap of 5: reached level 1 plus the stretch is 2, so the cap is
        // 5, while reached level 5 gives 6.
        int cap = top < 3 ? 5 : top;
        const auto first = GetDRMerge(chain, 1);
        const bool main = first && first->MainProduct();
        int lowest;
        switch (difficulty) {
            case 3: cap = std::min(cap, main ? 7 : 5); lowest = main ? 3 : 4; break;
            case 2: cap = std::min(cap, main ? 5 : 4); lowest = 3; break;
            case 1: cap = std::min(cap, main ? 4 : 3); lowest = 3; break;
            // A difficulty of -1, as CreateCreateOrder passes, ends up here: the maker's limit
            // sets the lowest level, with 2 or 3 as the default depending on the section.
            default: lowest = GetElementMinLvWithBuilder(chain, section < kOrderFloorSection ? 2 : 3); break;
        }
        cap = GetElementMaxLvWithBuilder(chain, cap);
        bool canAddOne = top > 2 && stretch == 1;
        // The chain's last level bounds the cap, and then there is no level beyond it to stretch
        // to.
        if (GetMaxLv(chain) < cap) {
            cap = GetMaxLv(chain);
            canAddOne = false;
        }
        const int ordersTop = FindMaxLevelInOrder();
        // The cap drops by one if it is at least the highest level in the open orders, or if an
        // earlier slot took the maximum. A cap of 6 becomes 5 when the open orders go up to 5, and
        // stays 6 when they go up to 8.
        const int maxLevel = (cap >= ordersTop || topTaken) ? cap - 1 : cap;
        bool getMax = false, stretched = false;
        const int level = GetRandomLevel(maxLevel, canAddOne, getMax, stretched, lowest, StoryProgress(), Rng().Value01());
        addOne |= stretched;
        topTaken |= getMax;
        const auto row = GetDRMerge(chain, level);
        // A level without a row is entered as 0, which makes CreateCreateOrder discard the whole
        // draw.
        items.push_back(row ? row->Id() : 0);
    }
    return items;
}

} // namespace brindle
