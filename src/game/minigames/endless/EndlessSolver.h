// `solve endless SCORE`: plays the open endless game until its score reaches SCORE, by real drags
// of the piece onto the board. At each rest it tries the piece on every free cell as it is turned
// and drops it where it clears the most cells (the first such cell on a tie); when it fits
// nowhere as turned, it taps the turn button. A game that ends short of SCORE is played again as a
// player plays again: a medal it brings answered, Try again on the finish dialog, and, with no
// ticket left, one bought with gems in the shop that opens for want of it.
#pragma once

namespace brindle {

class DriveRegistry;

namespace EndlessSolver {
void RegisterDrive(DriveRegistry& registry);
} // namespace EndlessSolver

} // namespace brindle
