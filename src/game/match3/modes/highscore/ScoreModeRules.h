// What the high-score and rush runs settle after the board: the best stage reached with the
// rewards of the stages above the old best, and the claim's experience and report. The result
// banner calls `OweNewStages` when it opens on a finished run, so the new best stage and the owe of
// its rewards are written in one commit; the claim dialog adopts that owe.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/playerdata/Grants.h"

#include <vector>

namespace brindle {

class DRDiscoverMatch;
class ItemData;

struct ScoreModeRun {
    PuzzleMode mode = PuzzleMode::HighScore;
    int level = 0;          // the stage played
    int score = 0;          // the run's points
    int attempts = 0;       // free attempts left today
    int reviveTimes = 0;
};

class ScoreModeRules {
public:
    static constexpr std::string_view kOweTag = "scoremode.stage";
    static constexpr int kTicket = 534;

    static bool IsRush(PuzzleMode mode) { return mode == PuzzleMode::Rush; }
    // The mode's saved best stage of the day, today's used and free attempts, its current row.
    static int SavedStage(PuzzleMode mode);
    static int UsedAttempts(PuzzleMode mode);
    static int FreeAttempts(PuzzleMode mode);
    static int AttemptsLeft(PuzzleMode mode);
    static void CountAttempt(PuzzleMode mode);
    static std::shared_ptr<const DRDiscoverMatch> CurrentRow(PuzzleMode mode);
    // 0-3: the score stages of `row` that `score` reaches.
    static int StageOf(const DRDiscoverMatch* row, int score);
    // The rewards of stages from + 1 .. to of `row`.
    static std::vector<ItemData> Rewards(const DRDiscoverMatch* row, int from, int to);
    // A finished run reached stages above the saved best: saves the new best and owes their
    // rewards together. The owe, or none when nothing new was reached.
    static GrantId OweNewStages(PuzzleMode mode, int score);
    // The claim's own work (the banner's "OnClaimReward"): the best stage kept, the experience,
    // and the rush report.
    static void OnClaimReward(const ScoreModeRun& run);
};

} // namespace brindle
