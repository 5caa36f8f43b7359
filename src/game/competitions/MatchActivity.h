// The match event (activity kind 19): one competitive event at a time, taken in turn from the
// activity rows of kind 19. The engine decides when the feature unlocks, which event comes next
// and when, how its rounds advance and when it ends, and keeps all of it in the stored
// `MatchModel`. The variants plug in here: races against generated racers
// (MatchActivityRaces.cpp), Winner Share rounds (MatchActivityWinner.cpp) and the slot ladder's
// hooks (MatchActivitySlot.cpp).
#pragma once

#include "game/competitions/MatchModel.h"
#include "game/liveops/AbstractActivity.h"
#include "game/tables/ItemData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class DRMatchActivity;
enum class MatchDialogEvent : int;

class MatchActivity final : public AbstractActivity {
public:
    // The race goals, matched against a round's GoalType.
    enum class TaskType : int { None = 0, FinishOrder = 1, CollectCoins = 2, CollectStar = 3 };
    enum class TussleStatus : int { None = 0, Continue = 1, YouWin = 2, YouFail = 3 };

    static constexpr int kSecondsPerDay = 86400;
    static constexpr int kWinnerShareId = 71;
    static constexpr int kStarHuntId = 74;
    static constexpr int kRedCarpetId = 76;
    static constexpr int kPodiumPlaces = 3;
    // The slot ladder's targets, as offsets from where the ladder began.
    static inline const std::vector<int> TargetLevelList = {1, 3, 6, 10, 15, 20};
    static constexpr int MaxLevel = 20;
    // Actor figures drawn at stage 0 to 7 of a Winner Share round.
    static inline const std::vector<int> GeneralActor = {45, 38, 34, 28, 23, 18, 15, 12};

    using AbstractActivity::AbstractActivity;

    // ---- Lifecycle (the registry's calls) ----------------------------------------------------
    ActivityType Type() const override { return ActivityType::Match; }
    bool IsEnabled() const override;
    bool PreviewEnable() const override;
    int RemainTime() const override;
    bool IsLaseChance() const override;
    void Initial() override;
    void Activate() override;
    void Close() override;
    void Update() override;
    void CheckActivity() override;
    int GetRedPointNum() const override { return 1; }
    int GetForeshowRemainTime() const override;
    void LostIt() override;
    void CheckPreviewActivity() override;

    // ---- Engine --------------------------------------------------------------------------------
    std::shared_ptr<MatchModel> MatchData() const;
    void Save();
    bool IsWinnerShare() const;
    bool IsTussle() const;
    bool IsZidor() const;
    bool IsZezarStarHunt() const;
    int GetMatchRound() const;
    int ToatalRound() const;
    int CurrentTaskType() const;
    int CollectingItem() const;
    int PreviewMatchTime() const;
    // Local midnight of `time`'s date, `day` days on, as Unix seconds.
    static int GetNextDayTime(int day, int time);
    int GetWinnerForeshowRemainTime() const;
    // Moves to the next round; false, and nothing changed, on the last one.
    bool GoNextRound(bool isSetRound);
    // Opens the running round's event dialog, or the preview's coming-soon view.
    void OpenEventDialog(MatchDialogEvent dialogEvent, std::function<void()> closeCB = {});
    void PopupCommingSoon();
    void DebugNextActivity();
    // The id after the stored one in the rotation (the first without one, or when it has left).
    int FindAvailable() const;

    // ---- Slot ladder hooks -------------------------------------------------------------------------
    std::shared_ptr<ZidorSlot> SlotModel() const;
    bool HasShowOpenGuide() const;
    void SetOpenGuideShow(bool show);
    void SetLastStage(int level);
    int GetPlayTimes() const;
    bool HasFinished(int level) const;
    bool HasRewarded(int level) const;
    void AddRewarded(int level);
    bool IsUnlockSlot(int currentLevel) const;
    bool IsForFinalLevel() const;
    bool IsFinalLevel(int level) const;
    bool HasAllDone() const;

    // ---- Races ---------------------------------------------------------------------------------------
    std::shared_ptr<MultTussle> CreateTussle(const DRMatchActivity& row) const;
    void DoTussleTask(TaskType type, int num);
    void FreshOtherPlayerProcess();
    TussleStatus CheckTussleStatus(int& rank);
    std::vector<TusslePlayer> GetFinishedPlayers();
    std::optional<TusslePlayer> CheckPlayer(int& rank);
    int CurrentMultPorcess() const;
    void SyncTussleData();
    void CheckTussleDialog();
    // Owes the place's rewards and marks the race settled in one commit; none when the race was
    // settled before or the player did not place. The claim dialog adopts it by the tag.
    std::optional<int64_t> OweTusslePlace(int place);
    static constexpr const char* kRaceOweTag = "race.round";

    // ---- Winner Share ----------------------------------------------------------------------------------
    void OnStageChange();
    bool CheckWinnerDay();
    bool ShouldFinishEvent() const;
    int GetFinishActivityCount() const;
    int WinnerLastStage() const;
    bool CheckWaitRound();
    void InitComingWinner();
    void InitStartWinner();
    bool GetInWinnerActivity();
    bool IsWinenrShareGuiding() const;
    void OnSuccess_WinnerShare_OneNode();
    void GoMatchWinnerJoin();
    void OnCheckWinnerShare();
    int GetCurrentStageActorNum(int index) const;
    std::optional<ItemData> GetRewardGems() const;
    std::optional<ItemData> GetTotalReward() const;
    // Owes the player's share in the commit that completes the round (once per round).
    void OweWinnerShare();
    static constexpr const char* kWinnerOweTag = "winner.share";

    // ---- In-memory state (rebuilt by Initial) -------------------------------------------------------
    std::vector<std::shared_ptr<const DRActivityInfo>> m_AllActivitys;
    std::map<int, std::vector<std::shared_ptr<const DRMatchActivity>>> dicMatchs;
    std::shared_ptr<const DRMatchActivity> matchActivity;
    MatchDialogEvent MatchStatus{};
    bool isFirstWinnerGuide = false;
    bool isFirsStarGuide = true;
    bool needShowReward = false;

private:
    void CalcuPreviewData();
    void QueuePopup();
    bool IsStyle(int id) const;
    void InitialWithZidor();
    void InitialWithTussle();
    void InitialWithWinner();
    void _TussleInnerNextRound();
    void _WinnerInnerNextRound();
    void _ZidorInnerNextRound();
    std::vector<TusslePlayer> FinishedList();
    std::shared_ptr<const DRMatchActivity> RoundRow() const;
};

} // namespace brindle
