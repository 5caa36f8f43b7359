// The activity save's records: one task list of the daily or weekly tasks, the newbie gift's
// state, the heavy-advert-watcher offer, and the whole record that holds them with the one-time
// flags and counters. Records of features still to come are kept whole, member for member.
#pragma once

#include "game/competitions/MatchModel.h"
#include "game/playerdata/ProgressModels.h"
#include "game/playerdata/RawRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRGameTask;

// One task in a list. Progress stays between 0 and the row's target.
struct TaskData {
    int TaskId = 0;
    int Progress = 0;
    bool Claimed = false;

    // The task's row, found by id in the current table; none once the row has gone.
    std::shared_ptr<const DRGameTask> Task() const;
    bool Finish() const;
    float fillAmount() const;
    // Claimable first, then in progress, claimed last.
    int SortIndex() const;
};

struct GameTaskModel {
    int ActiveTime = 0;            // daily: when it was built; weekly: local midnight of its Monday
    std::vector<TaskData> Tasks;   // in table order
    int ClaimStatus = 0;           // milestone k claimed: bit 1 << k

    TaskData* FindTask(int id);
    void ClaimTask(int id);
    bool IsMilestoneClaimed(int index) const { return (ClaimStatus & (1 << index)) != 0; }
};

struct NewbieModel {
    bool Enable = false;
    int PopupNum = 0;
    int ActiveTime = 0;
    bool Purchase = false;
    bool Popup = false;
    std::vector<bool> Claimed = {false, false, false};
};

// The recommended pack's record: the pack on offer (or the last one), its product and look.
struct IAPPack {
    bool Enabled = false;
    int ActiveTime = 0;
    int EndTime = 0;      // when it ended by time-out or purchase; 0 for one that has not ended so
    int iapId = 0;        // goods id; the product row is iapId + 1000
    int skinId = 0;       // the form of its look: 10661, 10662 or 10663
};

// The NPC gift event's record: the running event (or the last one) and every event the player has
// finished. Members in their stored order.
struct NPCGiftModel {
    static constexpr int kCurrentVersion = 1;

    int Version = 0;              // below 1: a record from before the row's length counted (fixed 12 days)
    bool Enabled = false;
    int ActiveTime = 0;           // moved back when the extension is bought
    bool Purchase = false;        // the last-chance extension was bought
    int ActivityId = 0;           // the running event's row; after a close, the last event's
    int EndTime = 0;              // when the last event closed; 0 while one runs
    bool ShowWelcome = false;     // the player joined the running event
    std::vector<int> ExchangeIds;     // pieces worn in the running event (never chests)
    std::vector<int> ClaimTaskIds;    // milestone keys claimed in the running event
    std::vector<int> FinishActivity;  // every event that ended for this player
    int SceneStatus = 0;          // story events: 1 resumes in the story scene, 0 on the dress screen
    int LegendStatus = 1;         // story events: the current story part, from 1
    std::shared_ptr<TaskModel> TaskData;

    // Seconds the last event lasted.
    float Duration() const { return static_cast<float>(EndTime) - static_cast<float>(ActiveTime); }
    // Carries the finished events over from the record this one replaces.
    void CopySerializableData(const NPCGiftModel& previous);
};

// The story events' makeover tasks charged at the tap, per event row: a task killed while it
// plays is handed on again without a second charge.
struct NpcPaidTasks {
    int ActivityId = 0;
    std::vector<int> TaskIds;
};

enum class DepthAdUserType : int { ads_none = 0, ads_500 = 1, ads_1000 = 2, ads_2000 = 3 };

struct DepthAdUser {
    int TiggerTime = 0;   // when the last advert threshold was reached; 0 once the offer closed
    int ActiveTime = 0;
    bool Enabled = false;
    int Purchase = 0;
    int type = 0;         // DepthAdUserType: the highest threshold reached
};

// The piggy bank's record: the gear it is on, the completed ladders, and when it last became full.
// The gems in it are item 30 of the user save.
struct PiggyBankModel {
    bool Enabled = false;
    int Lv = 0;
    int Round = 0;
    int FullActiveTime = 0;   // 0 after a completed ladder
};

// One game pass run: when it started, the finished-order count it counts from, whether the paid
// track was bought, and per level what was claimed (2 the free reward, 4 the paid one).
struct GamePassModel {
    static constexpr int kFreeClaimed = 2;
    static constexpr int kPaidClaimed = 4;

    bool Enabled = false;
    int ActivityId = 0;
    int ActiveTime = 0;
    int ActiveFloor = 0;
    bool Purchased = false;
    bool Foreshow = false;
    int EndTime = 0;          // when the pass was closed; 0 while it runs
    std::vector<int> ClaimStates;
};

struct ActivityModel {
    std::shared_ptr<NewbieModel> Newbie;
    std::shared_ptr<PiggyBankModel> Piggy;
    std::shared_ptr<GamePassModel> GamePass;
    std::shared_ptr<GameTaskModel> DailyTask;
    std::shared_ptr<GameTaskModel> WeeklyTask;
    std::shared_ptr<NPCGiftModel> NPCGift;
    std::vector<NpcPaidTasks> NPCGiftPaidTasks;
    std::shared_ptr<MatchModel> Matchs;
    std::shared_ptr<RawRecord> Winner;
    std::shared_ptr<RawRecord> ZidorSlot;
    std::shared_ptr<DepthAdUser> DepthAD;
    std::shared_ptr<IAPPack> IapPack;
    bool FlipGuide = false;
    bool PVPUnlocked = false;
    int TotalLogin = 0;
    int DothingMask = 0;
    std::vector<int> unlockedAcQue;
    int CashBoxClaimTS = 0;
    float TotalRevenue = 0.f;
    float LastTotalRevenue = 0.f;
    std::vector<std::string> UACRecordEvents;
    int UACRecordStage = 0;
    int UACRecordEpisode = 0;
    int UACRecordRewardedAds = 0;
    int UACRecordGems = 0;
    int MatchUnlockTime = 0;
    int checkMask = 0;
};

} // namespace brindle
