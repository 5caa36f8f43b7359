// The rules the merge board and the store read their rows by: rows the board would mishandle
// (an item that deletes itself, a generator that never cools down, an output the order draw
// recurses on), orders a card cannot show, and store goods whose product, advert row or board
// item is missing, which the store would leave as an empty cell.
#include "TableCompiler.h"

#include "game/merge/MergeTypeUtils.h"
#include "game/tables/rows/DataRows.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace brindle {

namespace {

constexpr int kOrderSlots = 3;
constexpr int kRatesTotal = 100;
constexpr int kLastPlainChain = 9;
// Added to a goods number to get its ItemIAP row: goods 12 is row 1012.
constexpr int kIapOffset = 1000;
constexpr int kTypeIap = 1;
constexpr int kTypeAd = 2;
// Both ends belong to the range. An advert reward with an id outside it is not looked up in
// MergeCell.
constexpr int kFirstMergeItem = 600000;
constexpr int kLastMergeItem = 699999;

// An integer-array cell with no values, or only the "-1" marker.
bool IsEmptyArray(const std::vector<int>& values) { return values.empty() || (values.size() == 1 && values[0] == -1); }

// Chain 0 is not plain, which leaves 0 free to mean "no row" in CheckMergeCells.
bool IsPlainChain(int group) { return group >= 1 && group <= kLastPlainChain; }
bool IsCollectable(int group) { return MergeTypeUtils::IsCollect(group); }
bool IsGenerator(int group) { return MergeTypeUtils::IsNormalBuilder(group); }
bool HasOutputs(const DRMergeCell& row) { return !IsEmptyArray(row.BBuildIds()); }

} // namespace

void TableCompiler::CheckMergeCells() {
    const Merged& merged = m_merged.find("MergeCell")->second;
    const auto* table = m_tables.GetDataTable<DRMergeCell>();
    const auto& rows = table->GetAllDataRows();
    // Counted over all rows before the main loop, because a generator may produce a chain whose
    // rows come later in the table. The count also stands for the chain's highest level.
    std::map<int, int> levels;   // chain -> number of rows
    for (const auto& row : rows) ++levels[row->Group()];
    auto groupOf = [table](int id) {
        const auto row = table->GetDataRow(id);
        return row ? row->Group() : 0;
    };
    // chain -> the recharging generator chains that feed it, in the order first met
    std::map<int, std::vector<int>> feeders;

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DRMergeCell& row = *rows[i];
        const Origin& at = merged.order[i];
        const int group = row.Group();
        auto error = [&](const std::string& message) { Error(at, fmt::format("MergeCell {}: {}", row.Id(), message)); };
        // Looks at BBuildIds alone; a row with just ViceBBuildIds counts as having no outputs.
        const bool outputs = HasOutputs(row);

        // A bonus coin or token built from an item deletes it unless it has no production count.
        if ((MergeTypeUtils::IsNormalElement(group) || IsCollectable(group) || MergeTypeUtils::IsPickOne(group)) &&
            row.BProductNum() != -1)
            error(fmt::format("a plain, currency or pick item keeps BProductNum -1, not {}", row.BProductNum()));
        if (IsGenerator(group) && !outputs && (row.BProductNum() != 0 || row.GemsValue() <= 0))
            error("a generator piece (no outputs) has BProductNum 0 and a GemsValue above 0");
        if (outputs && row.BColddown() == 0 && row.BProductNum() == -1)
            error("outputs with BColddown 0 and BProductNum -1 would count as a producing generator in the order draw");
        // Cosmetic boxes are exempt here, so they can have outputs without a cooldown;
        // checkOutputs then does not count them as feeders.
        if (outputs && IsGenerator(group) && group != static_cast<int>(MergeType::CosmeticBox) && row.BColddown() < 1)
            error("a recharging generator with outputs needs a BColddown of 1 or more");
        if (outputs && group == static_cast<int>(MergeType::BagBox) && row.BProductNum() < 1)
            error("a bag box with outputs needs a BProductNum of 1 or more");
        if (outputs && (MergeTypeUtils::IsPickOne(group) || IsCollectable(group)))
            error("a pick box or collectable has no outputs");
        if (IsCollectable(group) && (row.ChangeItem() < 1 || row.ChangeValue() < 1))
            error("a collectable names the item it pays (ChangeItem) and how many (ChangeValue)");
        if (outputs) {
            const auto& rates = row.BBuildRates();
            // A missing list, or a lone -1, counts as 0 and so fails for a row with outputs. Rates
            // 60, 30 and 10 pass; 60 and 30 are reported as 90.
            const int total = IsEmptyArray(rates) ? 0 : std::accumulate(rates.begin(), rates.end(), 0);
            if (total != kRatesTotal) error(fmt::format("BBuildRates sum to {}, not {}", total, kRatesTotal));
        }
        // The checks below concern generators that have outputs. Other rows stop here, after the
        // general rules above.
        if (!IsGenerator(group) || !outputs) continue;

        // Generator outputs: plain chains only, each with its level limits.
        auto checkOutputs = [&](const std::vector<int>& ids, const std::vector<int>& limits, const char* limitName) {
            if (IsEmptyArray(ids)) return;
            // Becomes the chain of the first output that has a row, and stays 0 if none has. The
            // level limits and the feeder entry below are for this chain.
            int chain = 0;
            for (int id : ids) {
                const int outputGroup = groupOf(id);
                if (outputGroup == 0) error(fmt::format("output {} has no row", id));
                else if (!IsPlainChain(outputGroup))
                    error(fmt::format("output {} is of chain {}, outside the plain chains 1 to {}", id, outputGroup, kLastPlainChain));
                if (!chain) chain = outputGroup;
            }
            // For a chain of 8 rows the limits 2 and 5 pass, while 5 and 2 (wrong order) or 3 and
            // 9 (past the top) fail. With no known chain the top is 0, so no pair of limits can
            // pass.
            const int top = chain ? levels[chain] : 0;
            if (limits.size() != 2 || limits[0] < 1 || limits[0] > limits[1] || limits[1] > top)
                error(fmt::format("{} is two levels of the product chain {} (1 to {})", limitName, chain, top));
            // Without a cooldown the generator does not recharge, so it does not count as a feeder
            // of the chain.
            if (row.BColddown() < 1 || !chain) return;
            auto& list = feeders[chain];
            // A generator chain is listed once, however many of its levels produce the same chain
            // and whether through main or vice outputs.
            if (std::find(list.begin(), list.end(), group) == list.end()) {
                list.push_back(group);
                // Testing for exactly two reports a shared chain once, at the row where the second
                // feeder appears. A third feeder adds no further message.
                if (list.size() == 2)
                    error(fmt::format("plain chain {} is fed by the recharging generators {} and {}; one feeds each chain",
                                      chain, list[0], list[1]));
            }
        };
        // The two output lists are checked separately, each against its own limits. An empty list
        // returns at once, so its limits are not looked at.
        checkOutputs(row.BBuildIds(), row.MainPtLimit(), "MainPtLimit");
        checkOutputs(row.ViceBBuildIds(), row.VicePtLimit(), "VicePtLimit");
    }
}

void TableCompiler::CheckMergeOrders() {
    const Merged& merged = m_merged.find("MergeOrder")->second;
    const auto& rows = m_tables.GetDataTable<DRMergeOrder>()->GetAllDataRows();
    const auto* cells = m_tables.GetDataTable<DRMergeCell>();
    // With no MergeCell rows loaded, the item lookups are skipped, so orders can be checked
    // without the board's table; the count rule still applies.
    const bool haveCells = cells->Count() > 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& items = rows[i]->OrderItems();
        const int count = IsEmptyArray(items) ? 0 : static_cast<int>(items.size());
        if (count < 1 || count > kOrderSlots)
            Error(merged.order[i], fmt::format("MergeOrder {}: an order wants 1 to {} items, not {}", rows[i]->Id(), kOrderSlots, count));
        // An order with no items has been reported by its count already. Going on would look up
        // the -1 marker as if it were an item.
        if (!haveCells || count == 0) continue;
        for (int id : items)
            if (!cells->GetDataRow(id))
                Error(merged.order[i], fmt::format("MergeOrder {}: item {} has no MergeCell row", rows[i]->Id(), id));
    }
}

void TableCompiler::CheckStoreGoods() {
    const auto* iap = m_tables.GetDataTable<DRItemIAP>();
    const auto* ads = m_tables.GetDataTable<DRItemAd>();
    const auto* cells = m_tables.GetDataTable<DRMergeCell>();
    // Types other than in-app product and advert pass without a lookup.
    auto checkGoods = [&](const Origin& at, const std::string& what, int type, int goodsId) {
        if (type == kTypeIap && !iap->GetDataRow(goodsId + kIapOffset))
            Error(at, fmt::format("{}: goods {} has no ItemIAP row {}", what, goodsId, goodsId + kIapOffset));
        else if (type == kTypeAd && !ads->GetDataRow(goodsId))
            Error(at, fmt::format("{}: goods {} has no ItemAd row", what, goodsId));
    };
    // The two accessors let row types with different columns share one loop. `tableName` must be
    // the table `rows` came from, since its origins are indexed by row position.
    auto walk = [&](const char* tableName, const auto& rows, auto typeOf, auto goodsOf) {
        const Merged& merged = m_merged.find(tableName)->second;
        for (std::size_t i = 0; i < rows.size(); ++i)
            checkGoods(merged.order[i], fmt::format("{} {}", tableName, rows[i]->Id()), typeOf(*rows[i]), goodsOf(*rows[i]));
    };
    walk("StoreItem", m_tables.GetDataTable<DRStoreItem>()->GetAllDataRows(), [](const DRStoreItem& r) { return r.Type(); },
         [](const DRStoreItem& r) { return r.GoodsId(); });
    walk("ChestItem", m_tables.GetDataTable<DRChestItem>()->GetAllDataRows(), [](const DRChestItem& r) { return r.Type(); },
         [](const DRChestItem& r) { return r.GoodsId(); });
    // The advert watchers' packs are in-app products (their store entries have Type 1).
    walk("ADUserPack", m_tables.GetDataTable<DRADUserPack>()->GetAllDataRows(), [](const DRADUserPack&) { return kTypeIap; },
         [](const DRADUserPack& r) { return r.IAPProduct(); });

    // Advert rows can point back into their own table through ItemArr, so they are checked here
    // and not through `walk`.
    const Merged& merged = m_merged.find("ItemAd")->second;
    const auto& rows = ads->GetAllDataRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DRItemAd& row = *rows[i];
        if (!IsEmptyArray(row.ItemArr()))
            for (int goods : row.ItemArr())
                if (!ads->GetDataRow(goods)) Error(merged.order[i], fmt::format("ItemAd {}: goods {} in ItemArr has no row", row.Id(), goods));
        // The store leaves a merge goods cell empty when its item has no board row.
        if (row.ItemId() >= kFirstMergeItem && row.ItemId() <= kLastMergeItem && !cells->GetDataRow(row.ItemId()))
            Error(merged.order[i], fmt::format("ItemAd {}: merge item {} has no MergeCell row", row.Id(), row.ItemId()));
    }
}

} // namespace brindle
