// `solve merge order N`: plays the merge board until the order on card N (mergeOrder_N, counting
// from 0; the Winner Share order's card by its place N in the board's orders) can be handed in,
// by real taps and drags on the drawn cells. Each step looks for the
// first wanted item the board lacks and makes one move toward it: merges the two highest pieces of
// its chain that are still below it, or, with no pair, taps a maker of that chain (a first tap
// picks the maker, the next makes a piece). Pieces the order already finds on the board are kept.
// It fails when the board is full, no maker of a chain stands on it, or nothing changes.
#pragma once

namespace brindle {

class DriveRegistry;

namespace MergeSolver {
void RegisterDrive(DriveRegistry& registry);
} // namespace MergeSolver

} // namespace brindle
