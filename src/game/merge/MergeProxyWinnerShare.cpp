// The merge board's side of Winner Share: the one timed order of the current stage, made on
// request, expired by the game clock and handed in through FinishActivityOrder.
#include "game/merge/MergeProxy.h"

#include "game/competitions/MatchActivity.h"
#include "game/core/GameManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityMergeOrder.h"
#include "game/tables/rows/DRMatchActivity.h"

#include <algorithm>

namespace brindle {

namespace {

// The activity kind of Winner Share orders.
constexpr int kWinnerShareOrderKind = 16;

// Setting activityBit is what closes an order: it stays in the list but stops matching here. Null
// entries are tolerated and don't match.
bool IsOpenWinnerShareOrder(const std::shared_ptr<MergeOrderData>& order) {
    return order && order->orderType == static_cast<int>(MergeOrderType::Activity) && order->activityType == kWinnerShareOrderKind &&
           !order->activityBit;
}

// The authored orders that teach the first round of the first Winner Share event, in table order.
std::vector<std::shared_ptr<const DRActivityMergeOrder>> GuidedOrders() {
    std::vector<std::shared_ptr<const DRActivityMergeOrder>> rows;
    if (const auto* table = DataTables::Main().GetDataTable<DRActivityMergeOrder>())
        for (const auto& row : *table)
            if (row->ActivityType() == kWinnerShareOrderKind) rows.push_back(row);
    return rows;
}

} // namespace

bool MergeProxy::IsHasWinnerShareActivity() const {
    return std::any_of(m_model.orders.begin(), m_model.orders.end(), IsOpenWinnerShareOrder);
}

// Does nothing while an order is still open, so this method never adds a second one beside it. An
// expired order doesn't block a new one.
void MergeProxy::CreateWinnerShareOrder() {
    if (IsHasWinnerShareActivity()) return;
    MatchActivity* match = ActivityManager::Match();
    if (!match || !match->IsWinnerShare()) return;
    const auto model = match->MatchData();
    const auto row = model->activity();
    // The count is used as an index below, so a negative one is raised to 0.
    const int stage = std::max(0, match->GetFinishActivityCount());
    std::vector<int> items;
    const auto guided = GuidedOrders();
    // In the first round, stage 0 takes the first guided order, stage 1 the second and so on. Once
    // the guided rows run out, the stage falls through to a generated order.
    if (model->WinnerShareTimes <= 1 && model->Rounds == 0 && stage < static_cast<int>(guided.size())) {
        items = guided[static_cast<std::size_t>(stage)]->OrderItems();
    } else {
        const auto& difficulties = row ? row->Orders() : std::vector<int>{};
        // A stage past the end of the authored difficulties, or a missing row, passes -1 as the
        // difficulty.
        const int difficulty = stage < static_cast<int>(difficulties.size()) ? difficulties[static_cast<std::size_t>(stage)] : -1;
        bool addOne = false;
        items = CreateCreateOrderItems(false, addOne, difficulty);
    }
    // An empty list or a 0 among the items means no usable order, so nothing is added or saved.
    if (items.empty() || std::find(items.begin(), items.end(), 0) != items.end()) return;
    // The id counts finished orders plus those now in the list, before this one is added: 12
    // finished and 3 listed gives the offset plus 15.
    m_model.orders.push_back(CreateOrderData(OrderIDOffset + m_model.finishOrderCount + static_cast<int>(m_model.orders.size()), items,
                                             kWinnerShareCustomer, MergeOrderType::Activity, kWinnerShareOrderKind, false));
    Save();
}

// Returns false only on the call that expires the order; no open order, or one still in time,
// gives true. With a limit of 600 seconds, an age of 599 gives true and 600 closes the order and
// gives false. The next call gives true again, since the closed order no longer matches.
bool MergeProxy::CheckExpiredActivityOrder() {
    const auto it = std::find_if(m_model.orders.begin(), m_model.orders.end(), IsOpenWinnerShareOrder);
    if (it == m_model.orders.end()) return true;
    const int64_t now = GameManager::Instance().GetTimeStampOfSeconds();
    if (now - (*it)->createTimestamp < GetWinnerShareOrderTime()) return true;
    (*it)->activityBit = true;
    (*it)->activityCanClaim = false;
    Save();
    return false;
}

// Closes the open order at once, whatever its age, with the same two flags as the timed expiry.
// Without an open order nothing changes and nothing is saved.
void MergeProxy::SetAcitivityOrderExpired() {
    const auto it = std::find_if(m_model.orders.begin(), m_model.orders.end(), IsOpenWinnerShareOrder);
    if (it == m_model.orders.end()) return;
    (*it)->activityBit = true;
    (*it)->activityCanClaim = false;
    Save();
}

} // namespace brindle
