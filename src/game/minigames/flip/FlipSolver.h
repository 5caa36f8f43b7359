// `solve flip`: plays the open card game to its end as a player with a perfect memory would, by
// real taps on the drawn cards: one card of a pair still on the board, then its twin, round after
// round, until the last round is over (its clock, or the last pair). The finish road after it is
// the script's to walk.
#pragma once

namespace brindle {

class DriveRegistry;

namespace FlipSolver {
void RegisterDrive(DriveRegistry& registry);
} // namespace FlipSolver

} // namespace brindle
