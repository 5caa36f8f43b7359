// The lists the item info dialog shows for one item: its chain with the unreached levels blanked,
// the makers that produce it, what it produces, and what its next level adds.
#include "game/merge/MergeProxy.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"

#include <algorithm>

namespace brindle {

namespace {
using Rows = std::vector<std::shared_ptr<const DRMergeCell>>;

constexpr int kMostMakersShown = 4;
constexpr int kLastMakerChain = 200;   // boxes and chests (201 and up) are not listed as makers

bool Produces(const DRMergeCell& maker, int id) {
    const auto& outputs = maker.BBuildIds();
    return std::find(outputs.begin(), outputs.end(), id) != outputs.end();
}

void AddOnce(Rows& rows, const std::shared_ptr<const DRMergeCell>& row) {
    if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r->Id() == row->Id(); })) rows.push_back(row);
}
} // namespace

Rows MergeProxy::GetMergeItemLessLevel(const DRMergeCell& row, std::shared_ptr<const DRMergeCell>& curCell) const {
    curCell = nullptr;
    const auto chain = mergeByGroup.find(row.Group());
    if (chain == mergeByGroup.end() || chain->second.empty()) return {};
    curCell = chain->second.front();
    const int reached = GetHasUnlockMergeCell(row.Group()) ? GetMaxLevelByGroup(row.Group()) : 0;
    Rows rows = chain->second;
    for (auto& entry : rows)
        if (entry->Id() != row.Id() && entry->Level() > reached) entry = nullptr;
    return rows;
}

Rows MergeProxy::GetMergeGenerateBy(const DRMergeCell& row) const {
    // A collectable (it turns into an item when tapped) has no makers; the table writes none as
    // 0 or -1.
    if (row.ChangeItem() >= 1) return {};
    std::shared_ptr<const DRMergeCell> first;
    const Rows chain = GetMergeItemLessLevel(row, first);
    const std::vector<int> present = GetMapGenerator();
    Rows known, onBoard;
    std::shared_ptr<const DRMergeCell> fallback;
    for (int makerChain : mergeGroupOrder) {
        if (makerChain > kLastMakerChain) continue;
        const auto makers = mergeGenerator.find(makerChain);
        if (makers == mergeGenerator.end()) continue;
        for (const auto& maker : makers->second) {
            if (!fallback && first && Produces(*maker, first->Id())) fallback = maker;
            for (const auto& item : chain) {
                if (!item || !Produces(*maker, item->Id())) continue;
                // A maker above the level reached in its own chain is not shown for this item.
                if (maker->Level() > GetMaxLevelByGroup(makerChain)) break;
                AddOnce(known, maker);
                if (std::find(present.begin(), present.end(), maker->Id()) != present.end()) AddOnce(onBoard, maker);
            }
        }
    }
    Rows result = !onBoard.empty() ? onBoard : known;
    if (result.empty() && fallback) result.push_back(fallback);
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->Level() > b->Level(); });
    if (result.size() > kMostMakersShown) result.resize(kMostMakersShown);
    return result;
}

Rows MergeProxy::GetMergeGenerates(const DRMergeCell& row) const {
    Rows rows;
    const auto* table = DataTables::Main().GetDataTable<DRMergeCell>();
    if (!table) return rows;
    for (int id : row.BBuildIds())
        if (const auto made = table->GetDataRow(id)) AddOnce(rows, made);
    return rows;
}

Rows MergeProxy::GetMergeNextLvGenerates(const DRMergeCell& row) const {
    if (GetMergeGenerates(row).empty() || row.Level() >= GetMaxLv(row.Group())) return {};
    const auto next = GetDRMerge(row.Group(), row.Level() + 1);
    if (!next) return {};
    Rows added;
    for (const auto& made : GetMergeGenerates(*next))
        if (!Produces(row, made->Id())) added.push_back(made);
    return added;
}

} // namespace brindle
