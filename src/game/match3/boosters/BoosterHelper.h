// The booster stock's helpers: the pre-level boosters chosen in the level goal dialog, waiting for
// the next level run to take them, and the mapping of a booster onto its unlimited-time item.
#pragma once

#include "game/match3/board/BoardTypes.h"

#include <vector>

namespace brindle {

struct BoosterHelper {
    // Filled by the goal dialog's Play, moved into the next normal match data and emptied there.
    static std::vector<PuzzleBoosterType> SpawnBoardBoosterList;

    // The unlimited-time item that stands in for a booster's stock while its time runs: the rainbow
    // and the bomb pair have their own, every other booster the firework's.
    static PuzzleBoosterType ChangeBooster2BoosterTime(PuzzleBoosterType type);
};

} // namespace brindle
