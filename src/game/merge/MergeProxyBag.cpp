/*
 * Keeps the merge bag, the queue of pending items and the booster bits in m_model, and tells
 * whether an open order wants an item. A bag slot is a shared pointer, and null means the place is
 * there but empty, so the length of Bags is the number of places owned. A new item takes the first
 * empty slot, while deleting an item or giving up places packs the rest to the front. An item
 * whose place goes away moves to a base slot or, by its id alone, to the pending queue.
 */
#include "game/merge/MergeProxy.h"

#include "game/core/GameManager.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRBagPlace.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <iterator>

#include <algorithm>

namespace brindle {

bool MergeProxy::CheckItemIsInOrder(int itemId) const {
    bool isInOrder = false, isAllInOrder = false;
    CheckItemIsInOrder(itemId, isInOrder, isAllInOrder);
    return isInOrder;
}

// An order counts as filled once finishCount reaches its number of items. The scan goes on past
// unfilled orders that want the item, with isInOrder already true, and stops at the first filled
// one.
void MergeProxy::CheckItemIsInOrder(int itemId, bool& isInOrder, bool& isAllInOrder) const {
    isInOrder = false;
    isAllInOrder = false;
    for (const auto& order : m_model.orders) {
        if (!order) continue;
        const auto& items = order->orderItems;
        if (std::find(items.begin(), items.end(), itemId) == items.end()) continue;
        isInOrder = true;
        if (!items.empty() && order->finishCount >= static_cast<int>(items.size())) {
            isAllInOrder = true;
            return;
        }
    }
}

bool MergeProxy::CheckHasOrderByType(int orderType) const {
    return std::any_of(m_model.orders.begin(), m_model.orders.end(),
                       [orderType](const auto& order) { return order && order->orderType == orderType; });
}

// The row count of DRBagPlace is the ceiling, so without that table the limit is 0 and the bag
// does not grow.
void MergeProxy::AddBagPlace() {
    const auto* places = DataTables::Main().GetDataTable<DRBagPlace>();
    const int most = places ? static_cast<int>(places->Count()) : 0;
    if (static_cast<int>(m_model.Bags.size()) >= most) return;
    m_model.Bags.push_back(nullptr);
    Save();
}

// Null stands both for an index out of range and for an empty slot.
std::shared_ptr<MergeCellData> MergeProxy::GetItemFromBag(int bagIndex) const {
    if (bagIndex < 0 || bagIndex >= static_cast<int>(m_model.Bags.size())) return nullptr;
    return m_model.Bags[static_cast<size_t>(bagIndex)];
}

// Tries the first kMinBagPlaces slots only and does not save; RemoveBagPlace calls it in a loop
// and saves once the bag is packed.
bool MergeProxy::MoveMergeItemToInitedBag(const std::shared_ptr<MergeCellData>& cellData) {
    if (!cellData) return false;
    const size_t base = std::min<size_t>(kMinBagPlaces, m_model.Bags.size());
    for (size_t i = 0; i < base; ++i) {
        if (m_model.Bags[i]) continue;
        m_model.Bags[i] = cellData;
        return true;
    }
    return false;
}

bool MergeProxy::HasEmptyBag() const {
    return std::any_of(m_model.Bags.begin(), m_model.Bags.end(), [](const auto& slot) { return !slot; });
}

// False means a null cell or a full bag, and nothing is changed or saved then.
bool MergeProxy::PushMergeItemToBag(const std::shared_ptr<MergeCellData>& cellData) {
    if (!cellData) return false;
    for (auto& slot : m_model.Bags) {
        if (slot) continue;
        slot = cellData;
        Save();
        return true;
    }
    return false;
}

void MergeProxy::SetBoosterX2(bool on) {
    m_model.booster = on ? (m_model.booster | kBoosterX2Bit) : (m_model.booster & ~kBoosterX2Bit);
    Save();
}

void MergeProxy::SetBoosterX4(bool on) {
    m_model.booster = on ? (m_model.booster | kBoosterX4Bit) : (m_model.booster & ~kBoosterX4Bit);
    Save();
}


// checkContain lists slots already spoken for, so repeated calls can find separate copies. With
// ids 5, 7, 5 in the bag and slot 0 in checkContain, a search for 5 gives slot 2.
bool MergeProxy::TryGetItemFromBag(int id, int& bagIndex, const std::vector<int>& checkContain) const {
    bagIndex = -1;
    for (size_t i = 0; i < m_model.Bags.size(); ++i) {
        const auto& item = m_model.Bags[i];
        if (!item || item->Id != id) continue;
        if (std::find(checkContain.begin(), checkContain.end(), static_cast<int>(i)) != checkContain.end()) continue;
        bagIndex = static_cast<int>(i);
        return true;
    }
    return false;
}

// Items behind the gap move up, so slot indexes taken before the call go stale: deleting slot 1 of
// A, B, C leaves A, C and an empty slot.
void MergeProxy::DeleteItemFromBag(int bagIndex) {
    auto& bags = m_model.Bags;
    if (bagIndex < 0 || bagIndex >= static_cast<int>(bags.size())) return;
    bags[static_cast<size_t>(bagIndex)] = nullptr;
    // The rest keep their order and close up to the front; the empty slots go to the end.
    std::stable_partition(bags.begin(), bags.end(), [](const auto& slot) { return slot != nullptr; });
    Save();
}

void MergeProxy::AddPendingItem(int id) {
    m_model.pendingItems.push_back(id);
    Save();
    if (MergeGame* game = MergeGame::Instance())
        if (MergeUI* ui = game->mergeUI.TryGet()) ui->RefreshPendingList(false);
}

void MergeProxy::AddPendingItems(const std::vector<int>& ids) {
    m_model.pendingItems.insert(m_model.pendingItems.end(), ids.begin(), ids.end());
    Save();
}

void MergeProxy::DeletePendingItem(int index) {
    auto& pending = m_model.pendingItems;
    if (index < 0 || index >= static_cast<int>(pending.size())) return;
    pending.erase(pending.begin() + index);
}

void MergeProxy::RemoveBagPlace(int count) {
    auto& bags = m_model.Bags;
    const int size = static_cast<int>(bags.size());
    if (size <= kMinBagPlaces) return;
    // With 10 places and a count of 3, places 9, 8 and 7 go, unless kMinBagPlaces is above 7.
    const int keep = std::max(size - count, kMinBagPlaces);
    // From the last place down: an item goes to a free base slot, else it waits for the board.
    for (int i = size - 1; i >= keep; --i) {
        // The copy keeps the cell alive past pop_back. Popping comes first because AddPendingItem
        // saves at once, and the item must not be in the bag and in the queue together.
        std::shared_ptr<MergeCellData> item = bags[static_cast<size_t>(i)];
        bags.pop_back();
        if (item && !MoveMergeItemToInitedBag(item)) AddPendingItem(item->Id);
    }
    // The items stay packed at the front, as every bag reader expects.
    std::stable_partition(bags.begin(), bags.end(), [](const auto& slot) { return slot != nullptr; });
    Save();
}

void MergeProxy::LogDifficulties() const {
    std::string line;
    for (const auto& [chain, figure] : elementDifficulty) line += fmt::format("{}={:.2f} ", chain, figure);
    Log::Info("merge difficulty: {}", line);
}

// Settles whether an activity order may be claimed, before FinishActivityOrder acts on it. Once
// activityBit is set the answer is final. With a share time of 300 seconds, an order finished at
// 299 can be claimed and one at 300 cannot.
void MergeProxy::PreloadFinishActivityOrder(const std::shared_ptr<MergeOrderData>& order, bool isFinish) {
    if (!order || order->orderType != static_cast<int>(MergeOrderType::Activity) || order->activityBit) return;
    const int64_t now = GameManager::Instance().GetTimeStampOfSeconds();
    order->activityCanClaim = isFinish && now - order->createTimestamp < GetWinnerShareOrderTime();
    Save();
}

} // namespace brindle
