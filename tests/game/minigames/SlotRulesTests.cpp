// The slot machine's rules: the ladder bar, the landing cell, the final target's repeated
// spins and the slow phase of a spin.
#include "game/minigames/slot/ZidorSlotRules.h"
#include "game/tables/rows/DRZidorSlot.h"

#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace brindle::test {

namespace {
slot::SlotRow Row(int id, int index, int weight, int type = 1) {
    DRZidorSlot::RMZidorSlot r;
    r.Id = id;
    r.Index = index;
    r.ItemId = 3;
    r.ItemNum = 10;
    r.Probability = weight;
    r.Type = type;
    return DRZidorSlot::ConvertTo(r);
}
} // namespace

TEST(SlotRules, TheLadderBarFillsASixthPerTarget) {
    const std::pair<int, float> cases[] = {{1, 1.f / 6.f}, {3, 1.f / 3.f}, {6, 0.5f}, {10, 2.f / 3.f},
                                           {15, 5.f / 6.f}, {20, 1.f},       {0, 0.f},  {21, 0.f}, {-2, 0.f}};
    for (auto [level, fill] : cases) EXPECT_NEAR(slot::GetProcess(level), fill, 1e-6f) << level;
}

TEST(SlotRules, TheFirstLadderLandsOnRowElevenThenTheWeightsDecide) {
    RandomStream random(9);
    const std::vector<slot::SlotRow> rows{Row(1, 1, 0), Row(2, 2, 5), Row(11, 7, 0), Row(3, 3, 0)};
    EXPECT_EQ(slot::PickTarget(rows, true, random), 6);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(slot::PickTarget(rows, false, random), 1) << "only row 2 weighs";
}

TEST(SlotRules, RepeatedSpinsLandOnCellsNotWonYet) {
    RandomStream random(4);
    for (int run = 0; run < 50; ++run) {
        std::vector<int> won{3};
        const int second = slot::StepToFreeCell(3, won, 14, random);
        won.push_back(second);
        const int third = slot::StepToFreeCell(second, won, 14, random);
        EXPECT_NE(second, 3);
        EXPECT_NE(third, 3);
        EXPECT_NE(third, second);
        EXPECT_LT(third, 14) << "within the wheel's cells";
    }
}

TEST(SlotRules, ANearOrPassedTargetTakesAnExtraLap) {
    struct Case {
        int pointer, target;
        size_t steps;   // cells lit, the landing one included
    };
    const Case cases[] = {
        {0, 13, 14},        // far ahead: straight there
        {2, 8, 7},          // five to twelve ahead
        {5, 9, 4 + 14 + 1}, // four ahead: one more lap
        {9, 5, 10 + 1},     // behind: on round to it
        {6, 6, 14 + 1},     // on it: a full lap
    };
    for (const Case& c : cases) {
        const auto steps = slot::SlowPhase(c.pointer, c.target, 14);
        EXPECT_EQ(steps.size(), c.steps) << c.pointer << " -> " << c.target;
        EXPECT_EQ(steps.back().cell, c.target);
        EXPECT_GT(steps.back().seconds, steps.front().seconds) << "it slows down";
    }
}

} // namespace brindle::test
