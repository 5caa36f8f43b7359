// What a normal level's end does around the board: the win (the energy given back, the result
// stored and its rewards owed in one commit, the level record, the win form), the out-of-moves
// offer with its continue and its give-up, the quit from the back control, and the next-level
// road of the win form. The board decides when; this decides what the saves and forms do.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"

#include <string_view>
#include <vector>

namespace brindle {

class PuzzleGame;
class PuzzleMatchData;

class PuzzleLevelFlow {
public:
    // The tag of the win's owe: the win form's claim settles it, leaving the board or the next
    // start pays it otherwise.
    static constexpr std::string_view kWinGrantTag = "match3-win";
    // The tag of a bought try's bottom boosters: owed with the payment, settled when they land.
    static constexpr std::string_view kTryGrantTag = "match3-try";
    // The engine's fixed step at normal pace.
    static constexpr float kFixedStep = 0.02f;

    // Connects a board set up for a level run to the end of its level.
    static void Attach(PuzzleGame& game);

    static void OpenWinPopup();
    static void OpenNoMovesPopup();
    // The back control: the quit dialog unless the level is over.
    static void OnBackButtonClick();
    static void OpenQuitGameDialog();
    static void InternalQuitGame();
    // The quit report of a knockout, co-op, high-score or rush run.
    static void ReportModeQuit(const PuzzleGame& game, const PuzzleMatchData& data);
    // The win form's road on to the next level.
    static void OpenLevelGoalDialogInternal(int level);
    // Bonus time's pace: the time scale, with the fixed step divided by it.
    static void SetPace(float scale);
    // Bonus time's pace back to normal (scale 1, the 0.02 s step).
    static void RestoreTimeScale();

    // The gems a gem medal adds to a count; 0 without one.
    static int MedalBonus(int gems);
    // What the win owes: the reward list with the gems raised by the medal and the first-win bonus.
    static std::vector<ItemData> OwedRewards(std::vector<ItemData> rewards, int extraGems, bool firstWin);
};

} // namespace brindle
