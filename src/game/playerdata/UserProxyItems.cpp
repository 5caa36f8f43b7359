// Granting, spending and counting items through the user save.
#include "game/playerdata/UserProxy.h"

#include "game/playerdata/PlayerDataLinks.h"

#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/tables/rows/DRSkinInfo.h"

#include <algorithm>
#include <limits>

namespace brindle {

namespace {

constexpr int kTimeLimitedType = 2;
constexpr int kFirstMedal = 201;
constexpr int kLastMedal = 230;

std::string Key(int itemId) { return std::to_string(itemId); }

// Counts saturate instead of wrapping.
int SaturatingAdd(int a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Notify(int eventId) { PlayerDataLinks::NotifyEvent(eventId); }
void NotifyCurrency(int itemId) { PlayerDataLinks::NotifyEvent(Constant::Event::UserCurrencyChange, {itemId}); }

void ReportGems(int count, std::string_view state, std::string_view source, int sourceNum) {
    PlayerDataLinks::ReportItemState("user_gems_state", count, state, source, sourceNum, UserProxy::consume_id);
    UserProxy::consume_id = 0;
}

} // namespace

int UserProxy::ItemCount(int itemId) const {
    const int* value = m_model.Items.Find(Key(itemId));
    return value ? *value : 0;
}

std::optional<ItemData> UserProxy::GetItemData(int itemId) const {
    const int* value = m_model.Items.Find(Key(itemId));
    if (!value) return std::nullopt;
    return ItemData(itemId, *value);
}

std::shared_ptr<const DRItem> UserProxy::GetDRItem(int itemId) const { return DataTables::Main().GetDataRow<DRItem>(itemId); }

int UserProxy::GetTimelimitItem(int itemId) const {
    const int stored = ItemCount(itemId);
    const int now = PlayerDataLinks::GameTimeSeconds();
    return stored != 0 && stored > now ? stored - now : 0;
}

bool UserProxy::HasEnoughItems4Cost(const std::vector<ItemData>& items) {
    return std::all_of(items.begin(), items.end(), [this](const ItemData& item) { return CostItem(item.id, item.num, true); });
}

std::optional<ItemData> UserProxy::GetCostItemByType(const std::vector<ItemData>& items, ItemType type) {
    for (const ItemData& item : items)
        if (item.id == static_cast<int>(type)) return ItemData(item.id, item.num);
    return std::nullopt;
}

void UserProxy::SetItemCount(int itemId, int count) {
    m_model.Items.Set(Key(itemId), count);
    Save();
}

void UserProxy::AddTimelimitItem(int itemId, int seconds) {
    const int stored = ItemCount(itemId);
    const int now = PlayerDataLinks::GameTimeSeconds();
    const int from = stored != 0 && stored > now ? stored : now;
    SetItemCount(itemId, SaturatingAdd(from, seconds));
}

bool UserProxy::AddItem(int itemId, int count, bool autoSave, std::string_view source, int source_num, bool purchase) {
    if (const auto row = GetDRItem(itemId)) {
        const bool timeLimited = row->Type() == kTimeLimitedType;
        if (timeLimited) AddTimelimitItem(itemId, count);
        else m_model.Items.Set(Key(itemId), SaturatingAdd(ItemCount(itemId), count));
        if (itemId >= kFirstMedal && itemId <= kLastMedal) PlayerDataLinks::DoTask(PlayerDataLinks::kTaskBadge, count);
        if (!timeLimited) NotifyCurrency(row->Id());
        switch (static_cast<ItemType>(itemId)) {
        case ItemType::energy:
            Notify(Constant::Event::UserDataEnergyChanged);
            if (!source.empty()) PlayerDataLinks::ReportItemState("user_energy_state", count, "get", source, source_num, 0);
            break;
        case ItemType::diamond:
            if (!purchase) {
                PlayerDataLinks::AddPiggyBank(count, false);
                PlayerDataLinks::DoTask(PlayerDataLinks::kTaskCollectGems, count);
            }
            Notify(Constant::Event::UserDataDiamondChanged);
            if (!source.empty()) ReportGems(count, "get", source, source_num);
            break;
        case ItemType::coin:
            if (!purchase) {
                PlayerDataLinks::DoTask(PlayerDataLinks::kTaskCollectCoins, count);
                PlayerDataLinks::DoTussleTask(PlayerDataLinks::kTussleCollectCoins, count);
            }
            Notify(Constant::Event::UserDataStarChanged);
            if (!source.empty()) PlayerDataLinks::ReportItemState("user_coins_state", count, "get", source, 0, 0);
            break;
        case ItemType::outfit_coin:
            Notify(Constant::Event::UserDataCashChanged);
            break;
        default:
            break;
        }
        if (autoSave) Save();
        return true;
    }
    if (DataTables::Main().GetDataRow<DRSkinInfo>(itemId)) {
        AddPendingExSkin(itemId);
        return true;
    }
    if (DataTables::Main().GetDataRow<DRMergeCell>(itemId)) {
        for (int i = 0; i < count; ++i) PlayerDataLinks::AddPendingMergeItem(itemId);
        return true;
    }
    return false;
}

void UserProxy::AddItems(const std::vector<ItemData>& items, bool purchase, std::string_view source, int source_num) {
    for (const ItemData& item : items) AddItem(item.id, item.num, true, source, source_num, purchase);
}

void UserProxy::AddPendingExSkin(int skinId) {
    auto& list = m_model.PendingExSkins;
    if (std::find(list.begin(), list.end(), skinId) != list.end()) return;
    list.push_back(skinId);
    Save();
}

void UserProxy::SetEnergy(int count, bool notify) {
    m_model.Items.Set(Key(static_cast<int>(ItemType::energy)), count);
    Save();
    if (!notify) return;
    Notify(Constant::Event::UserDataEnergyChanged);
    NotifyCurrency(static_cast<int>(ItemType::energy));
}

void UserProxy::SetEnergyTime(int lastTime, bool notify) {
    m_model.Items.Set(Key(static_cast<int>(ItemType::energy_time)), lastTime);
    Save();
    if (notify) Notify(Constant::Event::UserDataEnergyChanged);
}

bool UserProxy::CostItem(int itemId, int count, bool justCheck, std::string_view source, int source_num) {
    int* value = m_model.Items.Find(Key(itemId));
    if (!value) return false;
    const int held = *value;
    if (held < count || justCheck) return held >= count;
    *value = held - count;
    Save();
    switch (static_cast<ItemType>(itemId)) {
    case ItemType::coin:
        Notify(Constant::Event::UserDataStarChanged);
        AddCostCoin(count);
        PlayerDataLinks::CheckFinishEmptyOrder();
        if (!source.empty()) PlayerDataLinks::ReportItemState("user_coins_state", count, "consume", source, 0, 0);
        break;
    case ItemType::diamond:
        Notify(Constant::Event::UserDataDiamondChanged);
        AddCostGems(count);
        if (!source.empty()) ReportGems(count, "consume", source, source_num);
        break;
    case ItemType::energy:
        Notify(Constant::Event::UserDataEnergyChanged);
        AddCostEnergys(count);
        if (!source.empty()) PlayerDataLinks::ReportItemState("user_energy_state", count, "consume", source, source_num, 0);
        break;
    default:
        break;
    }
    if (const auto row = GetDRItem(itemId); row && row->Type() != kTimeLimitedType) NotifyCurrency(row->Id());
    return true;
}

void UserProxy::CostItems(const std::vector<ItemData>& items, std::string_view source, int source_num) {
    for (const ItemData& item : items) CostItem(item.id, item.num, false, source, source_num);
}

void UserProxy::CostCoin(int count, bool notify, std::string_view source) {
    const int coin = static_cast<int>(ItemType::coin);
    m_model.Items.Set(Key(coin), std::max(0, SaturatingAdd(ItemCount(coin), -static_cast<int64_t>(count))));
    if (!source.empty()) PlayerDataLinks::ReportItemState("user_coins_state", count, "consume", source, 0, 0);
    Save();
    if (!notify) return;
    Notify(Constant::Event::UserDataStarChanged);
    NotifyCurrency(coin);
    AddCostCoin(count);
}

void UserProxy::CostDiamond(int count, bool notify, std::string_view source, int source_num) {
    const int gems = static_cast<int>(ItemType::diamond);
    m_model.Items.Set(Key(gems), std::max(0, SaturatingAdd(ItemCount(gems), -static_cast<int64_t>(count))));
    if (!source.empty()) ReportGems(count, "consume", source, source_num);
    Save();
    AddCostGems(count);
    if (!notify) return;
    Notify(Constant::Event::UserDataDiamondChanged);
    NotifyCurrency(gems);
}

void UserProxy::CostTicket(int count, bool) {
    const int tickets = static_cast<int>(ItemType::steptickets);
    m_model.Items.Set(Key(tickets), std::max(0, SaturatingAdd(ItemCount(tickets), -static_cast<int64_t>(count))));
    Save();
}

void UserProxy::AddCostCoin(int cost) {
    m_model.totalCostCoins = SaturatingAdd(m_model.totalCostCoins, cost);
    Save();
}

void UserProxy::AddCostEnergys(int cost) {
    m_model.totalCostEnergy = SaturatingAdd(m_model.totalCostEnergy, cost);
    Save();
}

void UserProxy::AddCostGems(int cost) {
    m_model.totalCostGems = SaturatingAdd(m_model.totalCostGems, cost);
    PlayerDataLinks::ReportCostGems(m_model.totalCostGems);
    PlayerDataLinks::CheckUac30Event();
    Save();
}

void UserProxy::SetCostGemsMask(int mask) {
    m_model.costGemsMask = mask;
    Save();
}

} // namespace brindle
