// The ways into and out of the boards: the pre-level chain before a normal level (the collect
// event's introduction, the energy check, the level goal dialog), entering a level whose match data
// was just made (charging it, clearing a streak the level puts at stake, switching to the puzzle
// scene or rebuilding the board in place), the switches back home from the puzzle, endless and
// merge scenes behind the transition form, the purchase dialogs opened from a level, and the play
// and failure counts of levels.
#pragma once

#include "game/liveops/ActivityType.h"
#include "game/match3/board/BoardTypes.h"
#include "game/tables/ItemData.h"
#include "game/ui/GuiParams.h"

#include <deque>
#include <functional>
#include <vector>

namespace brindle {

class ThreeMatchUtils {
public:
    // Set while a level is being entered; home clears it when entered.
    static inline bool willEnterPuzzle = false;
    // Pre-level steps still to run before the level goal dialog.
    static std::deque<std::function<void()>>& PreEntryLevelGoalActions();

    // ---- Before a level ------------------------------------------------------------------
    static void OpenLevelGoalWithActivity(int level, GuiParamsDelegate levelPlayCB, GuiParamsDelegate levelCloseCB);
    static void CheckNextActivityQueue(int level, GuiParamsDelegate levelPlayCB, GuiParamsDelegate levelCloseCB);
    // Without energy the energy dialog opens and the chain ends; `noEnergy` then runs (the board's
    // next-level road goes home from there).
    static void OpenLevelGoalDialogWithEnergyCheck(int level, GuiParamsDelegate playCB, GuiParamsDelegate closeCB,
                                                   std::function<void()> noEnergy = {});
    static void OpenLevelGoalDialog(int level, GuiParamsDelegate playCB, GuiParamsDelegate closeCB);

    // ---- Switching scenes ----------------------------------------------------------------
    // Enters the level whose match data the caller has just made: charges `costItems`, clears a
    // streak the level puts at stake, and switches to the puzzle scene (or rebuilds the board in
    // place when the puzzle is already current). A level whose file did not load is refused
    // before anything is charged: false.
    static bool EnterMatch(const std::vector<ItemData>& costItems, std::function<void()> onTransition, bool isHome);
    static void EnterMergeMatch(std::function<void()> transitionAction, bool isHome, std::function<void()> onComplete);
    static void EnterEndlessMatch(const std::vector<ItemData>& costItems, std::function<void()> onTransition, bool isHome);
    static void BackToMain(bool hasFail, std::function<void()> complete = {}, std::function<void()> middleComplete = {});
    static void EndlessBackToMain(bool hasFail, std::function<void()> complete = {}, std::function<void()> middleComplete = {});
    static void MergeBackToMain(std::function<void()> complete = {}, std::function<void()> middleComplete = {});
    // The cost of a normal level from the map: one energy unless unlimited energy runs.
    static std::vector<ItemData> LevelEntryCost();

    // Clears the saved win streak when the run is a normal level never won and the streak runs.
    static void CheckAndClearContinueWinCount();

    // ---- Purchases from a level ------------------------------------------------------------
    static void OpenBuyBoosterDialog(int form, int boosterType, GuiParamsDelegate getBoosters);
    static void OpenBuyMoreStepDialog(int level, std::function<void(const std::vector<PuzzleBoosterType>&)> buyCB,
                                      GuiParamsDelegate quitCB, std::vector<ActivityType> activityTypes);

    // ---- Bookkeeping -----------------------------------------------------------------------
    static void OnLevelFail(int candyMode, int level, int score, bool dropout);
    // Counts one start of a normal level in the saved progress.
    static void OnLevelPlay(int level);

private:
    static void SwitchFromHome(const std::string& sceneKey, std::function<void()> onTransition, std::function<void()> onComplete);
    static void SwitchHome(std::string_view sourceKey, std::function<void()> complete, std::function<void()> middleComplete);
};

} // namespace brindle
