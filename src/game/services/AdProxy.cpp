/*
 * Answers and records claims using two saved maps, one with the counts of the day and one with the
 * times of the last claims. The permission checks come down to the three-argument CanShow and
 * differ in the limit they pass; a claim itself is recorded only by AddShowCount, which the caller
 * has to call separately. The non-const queries can still write the save, because they may be the
 * first use on a new day. Row-based queries find nothing until OnReloadTable has loaded the rows.
 */
#include "game/services/AdProxy.h"

#include "game/core/TimeUtils.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/SaveJson.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItemAd.h"

#include <fmt/format.h>

#include <limits>

namespace brindle {

BRINDLE_SAVE_FIELDS(AdModel, showCntDic, showTimeDic, showCntUpdateTS)

std::string AdModel::ToJson() const { return SaveJson::ToText(*this); }

bool AdModel::FromJson(std::string_view text, std::string& error) {
    // Reads into a temporary, so a failed parse leaves the current model untouched.
    AdModel read;
    if (!SaveJson::FromText(text, read, error)) return false;
    *this = std::move(read);
    return true;
}

namespace {

int32_t Now() { return PlayerDataLinks::GameTimeSeconds(); }

int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Added in 64 bits, where two 32-bit values cannot overflow, then clamped: 2147483647 + 1
    // stays 2147483647 instead of wrapping to a negative count.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace

AdProxy::AdProxy(std::string proxyName) : BaseProxy(std::move(proxyName)) {
    // A missing or unreadable save starts from an empty model (the damaged text is kept aside).
    LoadStored([this](const std::string& text, std::string& why) { return m_model.FromJson(text, why); });
}

void AdProxy::OnReloadTable() {
    // Cleared first, so that a missing table leaves no rows from the previous load.
    m_rows.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRItemAd>()) m_rows = table->GetAllDataRows();
}

// Id 7 gives "ItemAd_7". These keys are stored in the save, so another format would no longer find
// the existing counts and times.
std::string AdProxy::KeyOf(int itemAdId) { return fmt::format("ItemAd_{}", itemAdId); }

std::shared_ptr<const DRItemAd> AdProxy::Row(int itemAdId) const {
    for (const auto& row : m_rows)
        if (row->Id() == itemAdId) return row;
    return nullptr;
}

// The 0 of an unused save is ruled out first, as it would otherwise be converted like a real date.
// A clock set back to an earlier day also counts as "not today".
bool AdProxy::CountsAreToday(int32_t now) const {
    return m_model.showCntUpdateTS != 0 &&
           TimeUtils::IsSameDay(TimeUtils::GetDateTime(m_model.showCntUpdateTS), TimeUtils::GetDateTime(now));
}

void AdProxy::NewDay(int32_t now) {
    m_model.showCntUpdateTS = now;
    for (auto& [key, count] : m_model.showCntDic) count = 0;   // the keys and the last-claim times stay
    Save();
}

void AdProxy::AddShowCount(int itemAdId, int count) { AddShowCount(KeyOf(itemAdId), count); }

void AdProxy::AddShowCount(const std::string& key, int count) {
    const int32_t now = Now();
    // The rollover must come before the addition, or yesterday's count would be carried into
    // today.
    if (!CountsAreToday(now)) NewDay(now);
    const int32_t* had = m_model.showCntDic.Find(key);
    m_model.showCntDic.Set(key, SaturatingAdd(had ? *had : 0, count));
    m_model.showTimeDic.Set(key, now);
    Save();
}

bool AdProxy::CanShow(int itemAdId, int limitTimes, int64_t limitCD) {
    // A limit of 0, such as a row without free claims, is refused before the save is touched.
    if (limitTimes < 1) return false;
    const std::string key = KeyOf(itemAdId);
    const int32_t now = Now();
    // With a last claim at 1000 and a cool-down of 300, second 1299 is refused and 1300 passes. It
    // is tested before the day, so a cool-down that began before midnight still holds after it.
    if (const int32_t* last = m_model.showTimeDic.Find(key); last && now < *last + limitCD) return false;
    if (CountsAreToday(now)) {
        const int32_t* count = m_model.showCntDic.Find(key);
        return !count || *count < limitTimes;
    }
    // The counts have just become 0, which is below any limit that got this far, so no lookup is
    // needed.
    NewDay(now);
    return true;
}

bool AdProxy::CanShow(int itemAdId) {
    const auto row = Row(itemAdId);
    // Interval is in minutes: 5 becomes 300 seconds. It is widened before the multiplication so
    // that the product cannot overflow an int.
    return row && CanShow(itemAdId, row->MaxTimes(), static_cast<int64_t>(row->Interval()) * kSecondsPerMinute);
}

bool AdProxy::CanShowItem(int itemType) {
    for (const auto& row : m_rows)
        if (row->ItemId() == itemType) return CanShow(row->Id());
    return false;
}

bool AdProxy::IsFreeShow(int itemAdId) {
    const auto row = Row(itemAdId);
    return row && CanShow(itemAdId, row->FreeTimes(), static_cast<int64_t>(row->Interval()) * kSecondsPerMinute);
}

int AdProxy::GetShowCount(int itemAdId) {
    const int32_t now = Now();
    // Rolls over here too, so that yesterday's number is not returned as today's.
    if (!CountsAreToday(now)) {
        NewDay(now);
        return 0;
    }
    const int32_t* count = m_model.showCntDic.Find(KeyOf(itemAdId));
    return count ? *count : 0;
}

std::string AdProxy::GetLimitCD(int itemAdId) const {
    const auto row = Row(itemAdId);
    if (!row) return {};
    const int32_t* last = m_model.showTimeDic.Find(KeyOf(itemAdId));
    if (!last) return {};
    // With a last claim at 1000, an Interval of 5 and the clock at 1180, 120 seconds are left. The
    // day plays no part, since the claim times survive the rollover.
    const int64_t left = static_cast<int64_t>(*last) + static_cast<int64_t>(row->Interval()) * kSecondsPerMinute - Now();
    return left > 0 ? TimeUtils::TimeFormatMMss(static_cast<int32_t>(left)) : std::string();
}

int AdProxy::GetFreeNum4Chest(int itemAdId) const {
    const auto row = Row(itemAdId);
    const UserProxy* user = ProxyManager::userProxy();
    // A negative item count is reported as 0, as is a missing user proxy.
    return row && user ? std::max(0, user->ItemCount(row->ItemId())) : 0;
}

} // namespace brindle
