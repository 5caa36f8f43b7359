/*
 * Answers the questions about a board item that need its table row, draws the choices of pick-one
 * boxes and ends recharges that have run out. The row is looked up by Id each time, and a missing
 * row gives a plain fallback answer. Chain lengths and the pools to draw from come from the merge
 * save's proxy.
 */
#include "game/merge/MergeCellData.h"

#include "game/merge/MergeProxy.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/random/Random.h"

namespace brindle {

namespace {
constexpr std::size_t kPickCount = 3;
// Every generator chain but the cosmetic box.
constexpr int kPickableGenerators[] = {101, 102, 103, 105, 106, 107, 108};

RandomStream& Draws() { return Random::Stream("merge.picks"); }

// Shuffles its own copy, so the configured pool keeps its order; a pool of two ids comes back
// whole.
std::vector<int> FirstThree(std::vector<int> ids) {
    Draws().Shuffle(ids);
    if (ids.size() > kPickCount) ids.resize(kPickCount);
    return ids;
}
} // namespace

std::shared_ptr<const DRMergeCell> MergeCellData::MergeCell() const { return DataTables::Main().GetDataRow<DRMergeCell>(Id); }

int MergeCellData::MaxLv() const {
    const auto row = MergeCell();
    const MergeProxy* merge = ProxyManager::Merge();
    return row && merge ? merge->GetMaxLv(row->Group()) : 1;
}

bool MergeCellData::Waiting2Open() const {
    const auto row = MergeCell();
    return row && row->OpeningTime() >= 1 && !IsOpend() && !IsOpening();
}

const std::optional<std::vector<int>>& MergeCellData::Picks() {
    // Kept once drawn, so a box offers the same choices on later reads; an empty result is tried
    // again.
    if (!picks) picks = GeneratePicks();
    return picks;
}

std::optional<std::vector<int>> MergeCellData::GeneratePicks() const {
    const auto row = MergeCell();
    if (!row) return std::nullopt;
    const MergeProxy* merge = ProxyManager::Merge();
    if (row->Group() == static_cast<int>(MergeType::ItemPickBox)) {
        if (!merge || merge->pickOneItems.empty()) return std::nullopt;
        const auto& groups = merge->pickOneItems;
        return FirstThree(groups[static_cast<std::size_t>(Draws().Range(0, static_cast<int>(groups.size())))]);
    }
    if (row->Group() == static_cast<int>(MergeType::GeneratorPickBox)) {
        std::vector<int> ids;
        for (int chain : kPickableGenerators)
            if (const auto first = merge ? merge->GetDRMerge(chain, 1) : nullptr) ids.push_back(first->Id());
        return FirstThree(std::move(ids));
    }
    return std::nullopt;
}

bool MergeCellData::CheckResetPNum() {
    const auto row = MergeCell();
    if (!row || row->BColddown() <= 0 || LstPTime <= 0) return false;
    // With BColddown 60 and LstPTime 1000, second 1060 still answers false and second 1061 resets
    // the count.
    if (PlayerDataLinks::GameTimeSeconds() - LstPTime <= row->BColddown()) return false;
    PdNum = 0;
    LstPTime = -1;
    return true;
}

} // namespace brindle
