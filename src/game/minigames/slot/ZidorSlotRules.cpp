/*
 * Works out numbers only and touches no screen: PickTarget draws a wheel index, StepToFreeCell
 * moves an index off cells already won, and SlowPhase turns pointer and target into timed steps.
 * GetProcess serves the ladder's bar separately. The functions keep no state; chance comes from
 * the random stream passed in.
 */
#include "game/minigames/slot/ZidorSlotRules.h"

#include "game/tables/rows/DRZidorSlot.h"

#include "engine/random/Random.h"

#include <algorithm>

namespace brindle::slot {

namespace {
constexpr float kSixth = 1.f / 6.f;
constexpr float kStartInterval = 0.1f;
constexpr int kFarSteps = 12, kNearSteps = 5, kExtraLapSteps = 4;
constexpr float kFarFactor = 1.15f, kMiddleFactor = 1.25f, kNearFactor = 1.1f;
} // namespace

float GetProcess(int level) {
    if (level == 1) return kSixth;
    if (level >= 2 && level <= 3) return kSixth + static_cast<float>(level - 1) / 12.f;
    // Level 5 gives 2/6 + 2/18 = 0.444, and level 6 gives 3/6, exactly where the next part begins.
    if (level >= 4 && level <= 6) return 2.f * kSixth + static_cast<float>(level - 3) / 18.f;
    if (level >= 7 && level <= 10) return 3.f * kSixth + static_cast<float>(level - 6) / 24.f;
    if (level >= 11 && level <= 15) return 4.f * kSixth + static_cast<float>(level - 10) / 30.f;
    if (level >= 16 && level <= 20) return 5.f * kSixth + static_cast<float>(level - 15) / 30.f;
    return 0.f;
}

int PickTarget(const std::vector<SlotRow>& rows, bool firstLadderUnrewarded, RandomStream& random) {
    if (firstLadderUnrewarded)
        for (const SlotRow& row : rows)
            if (row && row->Id() == kFirstSpinRow) return row->Index() - 1;
    int total = 0;
    for (const SlotRow& row : rows)
        if (row) total += std::max(0, row->Probability());
    if (total <= 0) return 0;
    const int r = random.Range(0, total);
    int sum = 0;
    for (const SlotRow& row : rows) {
        if (!row) continue;
        sum += std::max(0, row->Probability());
        // With weights 10, 30 and 60, r = 10 passes the first row (10 > 10 fails) and takes the
        // second (40 > 10). A row of weight 0 is never drawn.
        if (sum > r) return row->Index() - 1;
    }
    return 0;
}

int StepToFreeCell(int index, const std::vector<int>& won, int cells, RandomStream& random) {
    if (cells <= 1) return index;
    auto taken = [&](int i) { return std::find(won.begin(), won.end(), i) != won.end(); };
    int free = 0;
    for (int i = 0; i < cells; ++i) free += taken(i) ? 0 : 1;
    // Without this return the loop below would never end on a full wheel.
    if (free == 0) return index;
    // The second modulo brings negative indexes into range: -1 on 12 cells becomes 11.
    int at = ((index % cells) + cells) % cells;
    while (taken(at)) at = (at + random.Range(1, cells)) % cells;
    return at;
}

std::vector<SpinStep> SlowPhase(int pointer, int target, int cells) {
    std::vector<SpinStep> steps;
    if (cells <= 0) return steps;
    pointer = ((pointer % cells) + cells) % cells;
    target = ((target % cells) + cells) % cells;
    const int d = target - pointer;
    float factor = kNearFactor;
    int end = target;
    // On 12 cells, pointer 2 and target 5 are 3 apart, so end becomes 17 and the pointer passes
    // the target once before stopping there.
    if (d > kFarSteps) factor = kFarFactor;
    else if (d >= kNearSteps) factor = kMiddleFactor;
    else end = target + cells;   // near, at or behind the pointer: one more lap
    float interval = kStartInterval;
    for (int at = pointer; at < end; ++at) {
        steps.push_back({at % cells, interval});
        interval *= factor;
    }
    steps.push_back({target, interval});
    return steps;
}

} // namespace brindle::slot
