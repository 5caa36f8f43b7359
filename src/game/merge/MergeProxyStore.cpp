// The merge save's store state: what each merge-store group of the store has sold since its last
// refresh, its drawn offer and when it renews; and the draws behind the hot sale's offers.
#include "game/merge/MergeProxy.h"

#include "game/core/CUtility.h"
#include "game/core/TimeUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItemAd.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

// Both chain bounds are inclusive, so the loop in GetRandomMergeFragment looks at chains 101 to
// 108.
constexpr int kFirstGeneratorChain = 101;
constexpr int kLastGeneratorChain = 108;
constexpr int kMinReachedLevel = 2;
constexpr std::string_view kRefreshTimeFormat = "{0}:{1}:{2}";

// The offer shuffles and the piece roll all pull from this one named stream, so adding, removing
// or reordering a draw changes the results of the draws after it.
RandomStream& StoreDraws() { return Random::Stream("merge-store"); }

// Returns 0 unless the whole key parses as an int: "12" gives 12, while "12a", an empty key or an
// overflowing number gives 0. A negative number does parse, which is why the caller also rejects
// values below 1.
int ChainNumber(const std::string& key) {
    int chain = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), chain);
    return error == std::errc() && end == key.data() + key.size() ? chain : 0;
}

std::shared_ptr<const DRItemAd> GroupRow(int groupGoodsId) { return DataTables::Main().GetDataRow<DRItemAd>(groupGoodsId); }

} // namespace

MergeProxy* MergeProxy::Find() {
    return ProxyManager::Instance().HasProxy(kName) ? ProxyManager::Merge() : nullptr;
}

// Creates the store data and the group's record on first use, so the reference is to the entry in
// the save model and edits through it change the save. Callers still have to call Save()
// themselves.
MergeStoreGroupData& MergeProxy::StoreGroup(int groupGoodsId) {
    if (!m_model.storeData) m_model.storeData = std::make_shared<MergeStoreData>();
    if (MergeStoreGroupData* group = m_model.storeData->GetGroupData(groupGoodsId)) return *group;
    return m_model.storeData->group.Set(std::to_string(groupGoodsId), MergeStoreGroupData{});
}

// A group is due only once the clock has passed endTime; at the very second of endTime it still
// counts as running. Forcing zeroes endTime so that the same check lets the refresh through. The
// refresh sets the next end, wipes the claim counts and redraws the offer together, so old counts
// never apply to a new offer.
void MergeProxy::CheckAndRefreshMergeStoreGroup(int groupGoodsId, bool forceRefresh) {
    MergeStoreGroupData& group = StoreGroup(groupGoodsId);
    if (forceRefresh) group.endTime = 0;
    if (group.endTime >= TimeUtils::GetTimeStampOfSeconds()) return;
    const auto row = GroupRow(groupGoodsId);
    // A group without a refresh interval stays due and keeps its counts.
    if (!row || row->Interval() < 1) return;
    group.endTime = static_cast<int>(TimeUtils::ConvertDateTimeLong(TimeUtils::GetNextTargetDateTime(row->Interval())));
    group.claimTimes.Clear();
    group.itemList.clear();
    if (row->IsRandom()) group.itemList = GetRandomMergeItemList(*row);
    Save();
}

MergeStoreGroupData& MergeProxy::GetMergeStoreGroupData(int groupGoodsId) {
    // This has to be read before StoreGroup runs, because StoreGroup would create the record. A
    // group that already exists is returned as it stands, even when overdue; renewing it is left
    // to CheckAndRefreshMergeStoreGroup.
    const bool existed = m_model.storeData && m_model.storeData->GetGroupData(groupGoodsId);
    if (!existed) CheckAndRefreshMergeStoreGroup(groupGoodsId, false);
    return StoreGroup(groupGoodsId);
}

std::vector<int> MergeProxy::GetMergeStoreGroupItemList(int groupGoodsId) {
    MergeStoreGroupData& group = GetMergeStoreGroupData(groupGoodsId);
    // An empty list is taken as not drawn yet, so a random group whose draw came back empty tries
    // again on the next call. A group that isn't random keeps an empty list.
    if (group.itemList.empty()) {
        const auto row = GroupRow(groupGoodsId);
        if (row && row->IsRandom()) group.itemList = GetRandomMergeItemList(*row);
        Save();
    }
    return group.itemList;
}

std::string MergeProxy::GetMergeStoreGroupRefreshTime(int groupGoodsId) {
    int64_t left = static_cast<int64_t>(GetMergeStoreGroupData(groupGoodsId).endTime) - TimeUtils::GetTimeStampOfSeconds();
    // With endTime 1000 and the clock at 1000, left is 0 but the refresh does nothing until 1001,
    // so the text shows zero for that second. Groups without an interval stay at or below zero
    // too, hence the clamp before narrowing to 32 bits.
    if (left < 1) {
        CheckAndRefreshMergeStoreGroup(groupGoodsId, false);
        left = static_cast<int64_t>(StoreGroup(groupGoodsId).endTime) - TimeUtils::GetTimeStampOfSeconds();
    }
    return TimeUtils::TimeFormatHHMMSS(static_cast<int32_t>(std::max<int64_t>(left, 0)), kRefreshTimeFormat, true);
}

// Being const, this neither creates nor refreshes the group; one not met yet has its full
// allowance. The result isn't clamped: 3 allowed and 4 claimed gives -1.
int MergeProxy::GetMergeStoreItemLeftTimes(int groupGoodsId, int goodsId, int maxTimes) const {
    const MergeStoreGroupData* group = m_model.storeData ? m_model.storeData->GetGroupData(groupGoodsId) : nullptr;
    return group ? maxTimes - group->GetClaimTimes(goodsId) : maxTimes;
}

void MergeProxy::AddMergeStoreItemClaimTimes(int groupGoodsId, int goodsId, int times) {
    // A group met for the first time is refreshed before the claim counts, so its first refresh
    // cannot wipe the claim.
    MergeStoreGroupData& group = GetMergeStoreGroupData(groupGoodsId);
    const std::string key = std::to_string(goodsId);
    group.claimTimes.Set(key, group.GetClaimTimes(goodsId) + times);
    Save();
}

bool MergeProxy::CheckMergeItems4StoreHotSale() {
    // Only a positive answer is remembered. Until enough items qualify, each call scans again;
    // afterwards the scan is skipped.
    if (!m_hasEnoughMergeItems4StoreHotSale)
        m_hasEnoughMergeItems4StoreHotSale = static_cast<int>(GetValidMergeItemList().size()) >= kHotSaleMinItems;
    return m_hasEnoughMergeItems4StoreHotSale;
}

std::vector<std::shared_ptr<const DRMergeCell>> MergeProxy::GetValidMergeItemList() const {
    std::vector<std::shared_ptr<const DRMergeCell>> rows;
    for (const auto& [key, reached] : m_model.CurMaxLvMap) {
        const int chain = ChainNumber(key);
        // Chains beyond the store range or not yet raised to level 2 add nothing; a chain that
        // passes adds each of its levels that has a gem value.
        if (chain < 1 || chain > kLastStoreChain || reached < kMinReachedLevel) continue;
        const int top = GetMaxLevelByGroup(chain);
        for (int level = 1; level <= top; ++level) {
            const auto row = GetDRMerge(chain, level);
            if (row && row->GemsValue() > 0) rows.push_back(row);
        }
    }
    return rows;
}

std::vector<int> MergeProxy::GetRandomMergeItems(int num) const {
    auto rows = GetValidMergeItemList();
    // All or nothing: with 4 valid rows and 5 wanted the result is empty, not a short list. The
    // check comes before the shuffle, so a refusal uses no draws.
    if (num < 0 || static_cast<int>(rows.size()) < num) return {};
    // Shuffling once and taking the front means no entry of the list is picked twice.
    CUtility::Math::ShuffleList(rows, StoreDraws());
    std::vector<int> ids;
    for (int i = 0; i < num; ++i) ids.push_back(rows[static_cast<std::size_t>(i)]->Id());
    return ids;
}

// Returns the id of one level 1 item, or -1 when the roll fails or no chain qualifies. The roll
// comes first, so a failed one skips the chain scan and the shuffle.
int MergeProxy::GetRandomMergeFragment() const {
    if (StoreDraws().Range(0, 100) > kFragmentChancePercent) return -1;
    std::vector<int> pieces;
    for (int chain = kFirstGeneratorChain; chain <= kLastGeneratorChain; ++chain) {
        const int* reached = m_model.CurMaxLvMap.Find(std::to_string(chain));
        if (!reached || *reached < kMinReachedLevel) continue;
        const auto first = GetDRMerge(chain, 1);
        if (first && first->BProductNum() == 0 && first->GemsValue() > 0) pieces.push_back(first->Id());
    }
    if (pieces.empty()) return -1;
    CUtility::Math::ShuffleList(pieces, StoreDraws());
    return pieces.front();
}

std::vector<int> MergeProxy::GetRandomMergeItemList(const DRItemAd& info) const {
    // Only a drawn group has an offer to draw; the piece comes last, in place of the sixth item.
    if (!info.IsRandom()) return {};
    // The piece is drawn first because it decides how many ordinary items to ask for. If those
    // can't all be supplied, the offer holds just the piece, or nothing when there is no piece
    // either.
    const int fragment = GetRandomMergeFragment();
    std::vector<int> items = GetRandomMergeItems(fragment >= 0 ? kRandomOfferSize - 1 : kRandomOfferSize);
    if (fragment >= 0) items.push_back(fragment);
    return items;
}

// Going through Find makes this answer false, rather than fail, while the merge proxy isn't
// registered.
bool MergeProxy::CanSale(int itemId) {
    const MergeProxy* merge = Find();
    return merge && merge->ShopUnlock() && GetStoreMergeData(itemId).has_value();
}

// The first entry with a matching id wins and is returned as a copy, so changing it leaves the
// static table alone.
std::optional<StoreMergeData> MergeProxy::GetStoreMergeData(int itemId) {
    for (const StoreMergeData& sale : StaticDataManager::Instance().SaleMergeItemList)
        if (sale.itemId == itemId) return sale;
    return std::nullopt;
}

} // namespace brindle
