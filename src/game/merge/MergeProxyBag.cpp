#include "game/merge/MergeProxy.h"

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

} // namespace brindle
