// The swap-combo table: which combo a swap of two pieces sets off when at least one of them is a
// special piece, and how good that swap is for the hints. The board controller plays the combo.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/match3/board/Tile.h"

#include <optional>

namespace brindle {

enum class ComboKind {
    RocketCombo, BombCombo, FireworkCombo, BombWithRocketCombo, FireworkWithBombCombo, FireworkWithRocketCombo,
    RainbowWithPuzzleCombo, RainbowWithBombCombo, RainbowWithFireworkCombo, RainbowWithRocketCombo, TwoRainbowCombo,
};

// One combo: `tileB` is the piece the player moved, `tileA` the neighbour it was swapped with.
struct Combo {
    ComboKind kind = ComboKind::RocketCombo;
    TileRef tileA, tileB;
};

class ComboDetector {
public:
    // The combo of a pair (either may be none), or none; `swapPriority` is always written.
    static std::optional<Combo> GetCombo(Tile* tileA, Tile* tileB, SwapPriority& swapPriority);
};

} // namespace brindle
