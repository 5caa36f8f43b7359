// The record of one level run: the mode and level played, the level's table row and loaded file,
// the boosters chosen before the level, and the counters the run's dialogs read and write. One
// exists at a time (`MatchData()`); an entry point creates it just before the board is entered,
// the board and the run's dialogs read it, and leaving the puzzle procedure drops it. The board
// keeps its own run's pointer, so a next-level Play may replace the slot while the old board
// still updates.
#pragma once

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/liveops/ActivityType.h"
#include "game/match3/board/BoardTypes.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace brindle {

class DRDiscoverMatch;
class DRLevelInfo;
class ItemData;
struct PuzzleLevel;
class RandomStream;

class PuzzleMatchData {
public:
    // The current run, or null.
    static std::shared_ptr<PuzzleMatchData> MatchData();
    // A normal level run; level < 1 plays the saved current level. Replaces the current run.
    static std::shared_ptr<PuzzleMatchData> CreateLevelMatchData(int level, int costEnergy, bool test);
    // The knockout, co-op, high-score and rush runs.
    static std::shared_ptr<PuzzleMatchData> CreatePVPMatchData();
    static std::shared_ptr<PuzzleMatchData> CreateCoopMatchData();
    static std::shared_ptr<PuzzleMatchData> CreateHighScoreMatchData();
    static std::shared_ptr<PuzzleMatchData> CreateRushMatchData();
    // What the high-score and rush runs share (their factories).
    static std::shared_ptr<PuzzleMatchData> CreateScoreModeData(PuzzleMode mode);
    // Drops the current run (leaving the puzzle procedure).
    static void Clear();
    // Makes `data` the current run (the factories do, at once).
    static void SetMatchData(std::shared_ptr<PuzzleMatchData> data);
    // The folder of a mode's level files.
    static std::string_view ModeFolder(PuzzleMode mode);
    // Re-reads the tables the other modes cache, after a content update.
    static void OnReloadTable();

    PuzzleMode CandyMode = PuzzleMode::Normal;
    int continueWinCnt = 0;          // the saved win streak when the run was created
    int costEnergyCount = 0;         // energy charged for the entry: 1 or 0
    std::vector<PuzzleBoosterType> SpawnBoardBoosterList;         // pre-level boosters chosen
    std::vector<PuzzleBoosterType> SpawnBoardBoosterListSingle;   // the same as single board pieces
    bool Test = false;
    int Level = 0;
    int TotalMoves = 0;              // 0: the level file's limit applies
    int BallonStartLevel = 0;
    bool limitedTime = false;
    int match3SuccessTime = 0;       // the level's saved win count when the run was created
    int CollectItemNum = 0;
    bool LevelSuccess = false;
    std::shared_ptr<const DRLevelInfo> LevelInfo;
    std::shared_ptr<const PuzzleLevel> puzzleLevel;   // null when the level file failed to load
    int TryAgainTimes = 0;           // continues after running out of moves, however paid
    int UseDiamondTimes = 0;         // continues paid with gems
    int BubbleAdTimes = 0;
    int MatchInBoosterAdTimes = 0;
    bool BeginAddSteps = false;

    int UseADTimes() const { return TryAgainTimes - UseDiamondTimes; }
    int TotalAdCount() const { return UseADTimes() + BubbleAdTimes + MatchInBoosterAdTimes; }
    bool IsBonusLevel() const;
    // The level file's id for this run (the level row's id in normal mode).
    int LevelFileId() const;

    // Loads the level file into `puzzleLevel` (co-op plays one board a round).
    void LoadLevelConfig(int round);
    // 0-3 stars for a score against the level row's three marks.
    int GetStarNum(int score) const;
    // The win-streak gift of a never-won level; null in a test run or another mode.
    std::optional<std::vector<PuzzleBoosterType>> GetContinueWinBoosters();
    // What quitting now would lose, for the quit and out-of-moves dialogs.
    std::vector<ActivityType> GetStayContinueTypes() const;
    // Bonus gems of a level's first win, by its difficulty.
    int GetLevelExtraGems() const;
    // Seconds of one sweep of the finish dialog's arrow, quicker further up the ladder.
    float GetArrowDuration() const;
    // The special a left-over move becomes in bonus time.
    PuzzleBoosterType BonusBoosterType(int stepCount);
    // Spends the pre-level boosters once they are on the board and empties both lists.
    void UseBoardBooster();
    static std::vector<PuzzleBoosterType> Change2SingleBooster(const std::vector<PuzzleBoosterType>& list);

    // ---- The other modes: knockout, co-op, high score, rush ----------------------------------
    static constexpr int MaxMatchPlayers = 7;     // rivals of a knockout
    static constexpr float OpponentWidth = 90.f;  // the step between the knockout display's player cells
    static constexpr float YouWidth = 120.f;      // the player's own cell; cells after it shift by the difference
    // The knockout boosters picked before the match; the next knockout match takes them over.
    static std::optional<std::vector<PuzzleBoosterType>> SelectedBoostersTemp;
    // config "HighScore.ScoreToStep": points one move must beat for extra moves.
    static int ScoreToStep();
    // 0-3: how many of the stage row's score stages `score` reaches (high score, rush).
    int GetRewardStageHS_Rush(int score) const;
    // The rewards of stages beginStage + 1 .. endStage of the stage row, in stage order.
    std::vector<ItemData> GetHighScoreRushRewards(int beginStage, int endStage) const;

    MatchPlayers Players;            // knockout: the 7 rivals; co-op: the partner; high score, rush: `You` alone
    MatchPlayers PlayersWithYou;     // `You` then `Players` (high score, rush: a copy of `Players`); ranking sorts it
    std::shared_ptr<MatchPlayerData> You;
    std::vector<PuzzleBoosterType> SelectedBoosters;             // knockout boosters paid for
    std::vector<PuzzleBoosterType> SelectedBoostersWithDefault;  // the level's default booster, then those
    int PVPRedCandy2Booster = 0;     // red candies that charge the knockout booster
    int TimesPerRound = 0;           // seconds a round
    int TotalRound = 0;
    float NetErrorTimeout = 0.f;     // seconds offline (or paused) before a knockout or co-op match is left
    int PVPRank = 0;                 // the final knockout place, from 1
    bool IsTutorial = false;         // the guided first knockout
    std::shared_ptr<PuzzleRecord> Record;                   // the player's own game
    std::shared_ptr<const DRDiscoverMatch> LevelDiscover;   // the mode's stage row
    int Tickets = 0;                 // entry tickets charged for a knockout or co-op match
    int CostGems = 0;                // knockout: gems for the picked boosters; high score, rush: tickets charged

    // The player's place: sorts `PlayersWithYou` by score (ties keep their order), from 1.
    int GetPVPRank();
    // The entry at place `rank` (from 0) of `PlayersWithYou`, or null.
    std::shared_ptr<MatchPlayerData> GetPlayerDataWithRank(int rank) const;
    // Where a player's cell stands on the knockout display; `index` is its place in `PlayersWithYou`.
    static Vec2 GetPlayerAnchoredPos(const MatchPlayerData& player, int& index);
    // Re-reads the fake-name and robot tables the knockout and co-op runs cache.
    static void ReloadRivalTables();
    // The player's own entry: id 0, "You", the chosen avatar, the grade.
    static std::shared_ptr<MatchPlayerData> MakeYou();

    // The own record: a round at each round's start, moves (a second recording of a step adds to
    // it) and emotes into a round by number (dropped when it does not exist), and the upload at the end.
    void CreateAndAddRound(int roundNum);
    RoundInfo* FindRound(int roundNum);
    void AddStep(int roundNum, const MoveInfo& info);
    void AddEmoji(int roundNum, const Emoji& emoji);
    // Uploads the own record; a knockout lost in round 1 before half the moves is not kept.
    void RecordHistory();
    // Whether `RecordHistory` sends the record.
    bool ShouldUploadRecord() const;
    // Asks the server for other players' records of a stage. A record that is not of the wire's
    // shape is logged with the request and left out (its rival plays a robot).
    static void RequestMatchPlayers(int level, int playerLevel, PuzzleMode mode, int failedCount,
                                    std::function<void(std::vector<std::shared_ptr<PuzzleRecord>>)> callback,
                                    std::function<void()> errorCallback);
    // Gives every rival a record: the server's by position, a robot's where there is none.
    void BindRobat(const std::vector<std::shared_ptr<PuzzleRecord>>& records);

    // The draws of the streak gift and the bonus-time specials.
    static RandomStream& Draws();
};

} // namespace brindle
