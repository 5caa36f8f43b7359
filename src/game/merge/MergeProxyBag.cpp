#include "game/merge/MergeProxy.h"

#include "game/core/GameManager.h"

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

void MergeProxy::AddBagPlace() {
    // PENDING(merge): adds one empty bag slot while the bag is below the table's maximum, and saves.
}

bool MergeProxy::HasEmptyBag() const {
    return std::any_of(m_model.Bags.begin(), m_model.Bags.end(), [](const auto& slot) { return !slot; });
}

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
}

void MergeProxy::RemoveBagPlace(int count) {
    auto& bags = m_model.Bags;
    // Only empty places go, from the end, so no item in the bag is ever lost.
    for (int removed = 0; removed < count && static_cast<int>(bags.size()) > kMinBagPlaces;) {
        const auto empty = std::find(bags.rbegin(), bags.rend(), nullptr);
        if (empty == bags.rend()) break;
        bags.erase(std::next(empty).base());
        ++removed;
    }
    Save();
}

void MergeProxy::LogDifficulties() const {
    std::string line;
    for (const auto& [chain, figure] : elementDifficulty) line += fmt::format("{}={:.2f} ", chain, figure);
    Log::Info("merge difficulty: {}", line);
}

void MergeProxy::PreloadFinishActivityOrder(const std::shared_ptr<MergeOrderData>& order, bool isFinish) {
    if (!order || order->orderType != static_cast<int>(MergeOrderType::Activity) || order->activityBit) return;
    const int64_t now = GameManager::Instance().GetTimeStampOfSeconds();
    order->activityCanClaim = isFinish && now - order->createTimestamp < GetWinnerShareOrderTime();
    Save();
}

} // namespace brindle
