// The save proxy of everything achieved in match-3 ("MatchProxy", local only): the ladder of
// normal levels with each level's best stars, best score, failures, plays and wins, the stages of
// the knockout, co-op, high-score and rush modes, the replay cycle that keeps the ladder going
// past the level table's end, the win streak, and the records other features keep in this save
// (the collect event, earned medals, the endless game's best). Writes are debounced.
#pragma once

#include "game/playerdata/BaseProxy.h"
#include "engine/core/OrderedMap.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRDiscoverMatch;
class DRPuzzleScore;

class MatchProxy final : public BaseProxy {
public:
    static constexpr std::string_view kName = "MatchProxy";
    static constexpr std::string_view kHasRewardNewUserBoardBooster = "kHasRewardNewUserBoardBooster";
    static constexpr int kMaxContinueWin = 3;
    static constexpr std::size_t kPvpHistory = 3;

    // One normal level's results: star, fail, playTimes, score, success.
    struct MatchLevelInfo {
        std::vector<int> v = std::vector<int>(5, 0);
        int& star() { return v[0]; }
        int& fail() { return v[1]; }
        int& playTimes() { return v[2]; }
        int& score() { return v[3]; }
        int& success() { return v[4]; }
        // Stored arrays of another length are padded with zeros or cut to five.
        void Normalize() { v.resize(5, 0); }
    };
    // The day's high-score or rush mode.
    struct HighScoreData {
        int lv = 1;
        int challenges = 0;
        int maxStage = 0;
        int rndLv = 1;
    };
    // The collect event's state, kept here for it.
    struct CollectionData {
        int ActivityId = 0;
        int ActiveTime = 0;
        bool Enable = false;
        int CollectType = 0;
        int CollectedNum = 0;
        int PuzzleColor = 0;
        int BoosterType = 0;
        int TaskIndex = 0;
        int LastCloseFloor = 0;
        bool OpenActivityUI = false;
    };
    struct MatchModel {
        int version = 1;
        std::vector<int> DoneMedal;
        int CurrentLevel = 1;
        int CurrentPVPLevel = 1;
        int RndPVPLevel = 0;
        int CurrentCoOpLevel = 1;
        std::shared_ptr<HighScoreData> HighScoreData;
        std::shared_ptr<MatchProxy::HighScoreData> RushData;
        int CoOpFailedCount = 0;
        int PVPFailCount = 0;
        std::vector<int> historyPVPScore;
        OrderedMap<std::string, MatchLevelInfo> LevelInfo;
        int ContinueWinCnt = 0;
        std::shared_ptr<CollectionData> Collection;
        int cycleVer = 0;
        int replayStage = 0;
        int realStage = 0;
        int lastMaxStage = 0;
        int EndlessHightest = 0;
    };

    explicit MatchProxy(std::string proxyName = std::string(kName));

    MatchModel& Model() { return m_model; }
    const MatchModel& Model() const { return m_model; }
    // The stored record's text and back, as the store holds it; false with the reason for a text
    // that is no record.
    static bool ReadModel(std::string_view text, MatchModel& model, std::string& why);
    static std::string WriteModel(const MatchModel& model);

    void OnRegister() override;
    void OnReloadTable() override;
    void Save() override;
    void OnReset() override;
    void ManualSave() { Save(); }

    // ---- Normal ladder -------------------------------------------------------------------
    void SetCurrentLevel(int level, bool force);
    // Forgets the saved results of `count` levels from `level` on (a developer skip); saves.
    void ForgetLevels(int level, int count);
    void SetCurrentStage(int level, bool force);
    void SetReplayStage(int level);
    static int GetCycleTargetLevel(int targetLevel);
    // Keep the best value; the improvement over the stored one (the new value for a first record).
    int SetLevelScore(int level, int score);
    int SetLevelStar(int level, int star);
    int GetLevelStar(int level) const { return Entry(level, 0); }
    int GetLevelScore(int level) const { return Entry(level, 3); }
    int GetLevelFailTimes(int level) const { return Entry(level, 1); }
    int GetLevelPlayTimes(int level) const { return Entry(level, 2); }
    int GetLevelSuccessTimes(int level) const { return Entry(level, 4); }
    void SetLevelFailTimes(int level, int times) { SetEntry(level, 1, times); }
    void SetLevelPlayTimes(int level, int times) { SetEntry(level, 2, times); }
    void SetLevelSuccessTimes(int level, int times) { SetEntry(level, 4, times); }

    // ---- Modes ---------------------------------------------------------------------------
    int GetPVPLevel();
    std::shared_ptr<const DRDiscoverMatch> GetPVPMatch(int level, bool maxLv2Rnd = false);
    void ExecuteRndPVPLevel();
    void SetCurrentPVPLevel(int level);
    std::shared_ptr<const DRDiscoverMatch> GetCoopMatch(int level) const;
    void SetCurrentCoOpLevel(int level);
    std::shared_ptr<const DRDiscoverMatch> CurrentHighScoreMatch() const { return ModeMatch(highScoreMatches, *m_model.HighScoreData); }
    std::shared_ptr<const DRDiscoverMatch> CurrentRushMatch() const { return ModeMatch(rushMatches, *m_model.RushData); }
    void SetCurrentHighScoreLevel(int level) { SetModeLevel(*m_model.HighScoreData, highScoreMatches, level); }
    void SetCurrentRushLevel(int level) { SetModeLevel(*m_model.RushData, rushMatches, level); }
    // The new day: each mode moves on one stage while within its list; today's tries and best reset.
    void OnNewDay();
    int HSUseChallenges() const { return m_model.HighScoreData->challenges; }
    void SetHSUseChallenges(int value) { m_model.HighScoreData->challenges = value; Save(); }
    int RushUseFreeChallenges() const { return m_model.RushData->challenges; }
    void SetRushUseFreeChallenges(int value) { m_model.RushData->challenges = value; Save(); }
    int HighScoreStage() const { return m_model.HighScoreData->maxStage; }
    void SetHighScoreStage(int value) { m_model.HighScoreData->maxStage = value; Save(); }
    int RushStage() const { return m_model.RushData->maxStage; }
    void SetRushStage(int value) { m_model.RushData->maxStage = value; Save(); }
    int CoOpFailedCount() const { return m_model.CoOpFailedCount; }
    void SetCoOpFailedCount(int value) { m_model.CoOpFailedCount = value; Save(); }
    int PVPFailCount() const { return m_model.PVPFailCount; }
    void SetPVPFailCount(int value) { m_model.PVPFailCount = value; Save(); }
    void RecoredPVPScore(int score);
    float AveragePVPScore() const;

    // ---- Other records -------------------------------------------------------------------
    void AddContinueWinCount(int count);
    void ClearContinueWinCount();
    void AddDoneMedal(int medalId);
    void SetEndlessMaxScore(int maxScore);

    // The "PuzzleScore" rows by id, read at every table load: the points each removed piece adds.
    std::map<int, std::shared_ptr<const DRPuzzleScore>> tableScore;
    // The points of a score row; 0 for a missing row.
    int ScoreOf(int rowId) const;

    // Stage lists of the four modes, cut from "DiscoverMatch" at every table load.
    std::vector<std::shared_ptr<const DRDiscoverMatch>> highScoreMatches;
    std::vector<std::shared_ptr<const DRDiscoverMatch>> rushMatches;
    std::vector<std::shared_ptr<const DRDiscoverMatch>> pvpMatches;
    std::vector<std::shared_ptr<const DRDiscoverMatch>> coOpMatches;

protected:
    std::string Serialize() const override;

private:
    void Load();
    void FillMissing();
    void CheckCycleLevel();
    void CheckValid();
    int Entry(int level, std::size_t index) const;
    void SetEntry(int level, std::size_t index, int value);
    int KeepBest(int level, std::size_t index, int value);
    std::shared_ptr<const DRDiscoverMatch> ModeMatch(const std::vector<std::shared_ptr<const DRDiscoverMatch>>& list,
                                                     const HighScoreData& data) const;
    void SetModeLevel(HighScoreData& data, const std::vector<std::shared_ptr<const DRDiscoverMatch>>& list, int level);

    MatchModel m_model;
};

} // namespace brindle
