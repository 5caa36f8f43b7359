// The developer panel's one door to the features it edits. Every answer and request goes to the
// public operation of the feature that owns it; a feature that is not running (no merge board, no
// puzzle scene, the event off) answers "not there", so the panel does nothing beyond closing.
// Tests install their own links and record what the panel asked.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

// The board boosters the panel arms without using stock.
enum class DebugBoardBooster { Rainbow, Firework, VerticalBomb, HorizontalBomb, RoundBomb };

// The merge board's developer flags (read by nothing on the board).
enum class DebugMergeFlag { AutoMerge, AutoClick, StarGM };

class DebugLinks {
public:
    virtual ~DebugLinks() = default;

    static DebugLinks& Instance();
    // Null puts the game's own links back.
    static void Install(std::unique_ptr<DebugLinks> links);

    // ---- Messages -------------------------------------------------------------------------------
    virtual void Toast(const std::string& text);
    virtual void Log(const std::string& line);
    virtual void NotifyEvent(int eventId, std::vector<std::any> args = {});
    virtual void OpenForm(int formId);
    virtual bool IsDebugBuild() const;

    // ---- Items (developer edits through the user save, saving, no source) -----------------------
    virtual int ItemCount(int itemId) const;
    virtual bool IsTimedItem(int itemId) const;
    virtual void AddItem(int itemId, int count);
    // Sets a plain item's stock and raises its change events.
    virtual void SetItemCount(int itemId, int count);
    // A timed item that runs out now.
    virtual void EndTimedItem(int itemId);
    virtual void AddEnergy(int count);
    virtual bool ItemExists(int itemId) const;
    virtual int ItemType(int itemId) const;
    // The claim dialog 10613 paying these items as a free reward.
    virtual void OpenClaimRewards(const std::vector<std::pair<int, int>>& items);

    // ---- Switches and server --------------------------------------------------------------------
    virtual bool RemoteConfigDebug() const;
    virtual void SetRemoteConfigDebug(bool on);
    virtual bool UseServiceTime() const;
    virtual void SetUseServiceTime(bool on);
    // Moves the saved activation time by the saved server-device difference (sign +1 or -1), saves.
    virtual void ShiftActivationTime(int sign);
    virtual bool IsOfficialServer() const;
    virtual void SetOfficialServer(bool official);
    virtual bool AnalyticsDebug() const;
    virtual void SetAnalyticsDebug(bool on);

    // ---- Merge board ----------------------------------------------------------------------------
    virtual bool MergeBoardOpen() const;
    // The selected tile's merge type; none without a board or a selection.
    virtual std::optional<int> SelectedTileType() const;
    virtual void ChangeSelectedToBubble();
    virtual void CompleteMergeOrder();
    virtual bool ToggleMergeFlag(DebugMergeFlag flag);
    virtual void DeleteAllMergeItems();
    virtual bool IsMergeItem(int id) const;
    virtual void PlaceMergeItem(int id);
    virtual void AddPendingMergeItem(int id);
    virtual void RemoveBagPlaces(int count);
    virtual void LogMergeDifficulties();
    virtual void SetMergeTutorialStep(int step);
    virtual void SetSoftGuideProgress(int progress);

    // ---- Match-3 --------------------------------------------------------------------------------
    virtual bool PuzzleSceneActive() const;
    virtual void ArmBoardBooster(DebugBoardBooster booster);
    virtual void ReloadPuzzle();
    virtual void ReshufflePuzzle();
    virtual void SetMovesLeft(int moves);
    virtual void GreenScreen();
    virtual void ForgetLevelsFrom(int level, int count);
    virtual void SetCurrentLevel(int level);
    virtual void SetRushLevel(int level);
    virtual void AddWinStreak(int count);
    virtual void ClearModeTries();
    virtual bool CollectLevelRunning() const;
    virtual void AddCollected(int count);
    virtual bool EndlessRunning() const;
    virtual void AddEndlessScore(int points);
    // The knockout's finish (its board side); false when no knockout round runs.
    virtual bool FinishKnockout();

    // ---- Story and makeover ---------------------------------------------------------------------
    virtual bool StoryPartExists(int partId) const;
    virtual int PreviousStoryPart(int partId) const;
    virtual void ClearOpenTasks();
    virtual void JumpToStoryPart(int partId, const std::vector<int>& history);
    virtual bool StoryRunning() const;
    virtual void EndStoryPart();
    virtual void ResetStoryLine(int version);
    virtual int OpenTaskCount() const;
    virtual void DoFirstTask();
    virtual int RemainingTaskSections() const;

    // ---- Live-ops, store, player ----------------------------------------------------------------
    virtual void AddExperience(int count);
    virtual void SetGrade(int grade);
    virtual std::optional<int> NpcGiftToken() const;
    virtual bool Vip() const;
    virtual void SetVip(bool on);
    virtual bool CorePlayer() const;
    virtual void ClearCorePlayer();
    virtual bool SignedInWithAccount() const;
    virtual void SignOut();
    virtual void NextMatchEvent();
    virtual void EndMatchEvent();
    virtual bool MatchEventIsRace() const;
    virtual void AddRaceProgress(int count);
    virtual void SetPurchaseLevel(int level);
    virtual void AddTodayAdverts(int count);
    virtual void SetTodayAdverts(int count);
    virtual void CountOneAdvert();
    virtual void SetLifetimeAdverts(int count);
    virtual void SetCountryCode(const std::string& code);
    virtual void DoDailyTasks(int taskType, int count);
    virtual void SetPurchaseTimeout(int seconds);
    virtual void SetActivityActiveTime(int activityType, int time);
    virtual void SetSavedGameVersion(int version);
    virtual void SetIntPreference(const std::string& key, int value);

    // ---- Vibration and time texts ---------------------------------------------------------------
    virtual void SetVibration(const std::string& what, int value);
    virtual std::string FormatDaysHours(int seconds) const;

    // ---- Resources ------------------------------------------------------------------------------
    virtual bool ResourcesFromBundles() const;
    virtual void SetUpdateAllResources(bool on);
    virtual void CheckChapterResources(int chapter);

    // ---- Wipes (the panel's clear-all and the archive load) -------------------------------------
    virtual void ClearAllData();
};

} // namespace brindle
