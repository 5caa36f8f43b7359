// The slot machine's rules apart from its dialog: the ladder bar's fill for a ladder offset,
// which cell a spin lands on, where the repeated spins of the final target step to, and the
// slow phase of a spin (how far the pointer runs and how it slows down).
#pragma once

#include <memory>
#include <vector>

namespace brindle {

class DRZidorSlot;
class RandomStream;

namespace slot {

using SlotRow = std::shared_ptr<const DRZidorSlot>;

// The ladder's targets (offsets from the level it began at) and the final one.
inline constexpr int kTargets[] = {1, 3, 6, 10, 15, 20};
inline constexpr int kFinalTarget = 20;
// The row every first spin of a player's first ladder lands on.
inline constexpr int kFirstSpinRow = 11;

// Fill of the ladder bar for an offset: six equal parts, one per target, each filled evenly over
// the levels up to its target; 0 outside 1..20.
float GetProcess(int level);

// The wheel index (row Index - 1) a spin lands on: the row with Id 11 during the player's first
// ladder before anything of it was rewarded, else a draw weighted by Probability over all rows.
int PickTarget(const std::vector<SlotRow>& rows, bool firstLadderUnrewarded, RandomStream& random);

// A repeated spin of the final target must land on a cell not won yet: from `index` it steps on
// by 1 to cells - 1 positions, modulo the number of cells of the wheel, until it is free. With
// every cell won it answers `index`.
int StepToFreeCell(int index, const std::vector<int>& won, int cells, RandomStream& random);

// The slow phase of one spin from `pointer` to `target` on a wheel of `cells`: the steps the
// pointer makes (each the cell lit and the seconds it stays lit), ending on the target. A target
// 4 cells ahead or less, or at or behind the pointer, takes one full extra lap.
struct SpinStep {
    int cell = 0;
    float seconds = 0.f;
};
std::vector<SpinStep> SlowPhase(int pointer, int target, int cells);

} // namespace slot
} // namespace brindle
