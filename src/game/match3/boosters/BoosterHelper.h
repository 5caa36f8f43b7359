// The booster stock's helpers: the pre-level boosters chosen in the level goal dialog, waiting for
// the next level run to take them, and the mapping of a booster onto its unlimited-time item.
// A booster's stock is the item of the same id in the player's items; changes go through here so
// the stock never goes below 0 and every booster button hears of it (event 410).
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/tables/ItemUtils.h"

#include <string_view>
#include <vector>

namespace brindle {

struct BoosterHelper {
    // Filled by the goal dialog's Play, moved into the next normal match data and emptied there.
    static std::vector<PuzzleBoosterType> SpawnBoardBoosterList;

    // The unlimited-time item that stands in for a booster's stock while its time runs: the rainbow
    // and the bomb pair have their own, every other booster the firework's.
    static PuzzleBoosterType ChangeBooster2BoosterTime(PuzzleBoosterType type);

    static constexpr std::string_view kHasRewardNewUserBoardBooster = "kHasRewardNewUserBoardBooster";
    static constexpr int kNewUserBoardBoosters = 3;

    static int GetNum(PuzzleBoosterType type);
    // Adds `amount` (negative spends), storing at least 0; the new count. `notify` sends 410.
    static int AddAmount(PuzzleBoosterType boosterType, int amount, std::string_view source = {}, bool notify = true,
                         int costDiamondCount = 0);
    static bool IsUnlockBoardBooster();
    // The new player's gift: 3 each of the three pre-level boosters, once.
    static void AutoAddNewUserBoardBooster();
    static ItemSprite GetSpriteByBooster(PuzzleBoosterType type);
    static int GetStepCount(PuzzleBoosterType type);
};

} // namespace brindle
