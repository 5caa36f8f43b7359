// The activity save's records: one task list of the daily or weekly tasks, the newbie gift's
// state, the heavy-advert-watcher offer, and the whole record that holds them with the one-time
// flags and counters. Records of features still to come are kept whole, member for member.
#pragma once

#include "game/competitions/MatchModel.h"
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

enum class DepthAdUserType : int { ads_none = 0, ads_500 = 1, ads_1000 = 2, ads_2000 = 3 };

struct DepthAdUser {
    int TiggerTime = 0;   // when the last advert threshold was reached; 0 once the offer closed
    int ActiveTime = 0;
    bool Enabled = false;
    int Purchase = 0;
    int type = 0;         // DepthAdUserType: the highest threshold reached
};

struct ActivityModel {
    std::shared_ptr<NewbieModel> Newbie;
    std::shared_ptr<RawRecord> Piggy;
    std::shared_ptr<RawRecord> GamePass;
    std::shared_ptr<GameTaskModel> DailyTask;
    std::shared_ptr<GameTaskModel> WeeklyTask;
    std::shared_ptr<RawRecord> NPCGift;
    std::shared_ptr<MatchModel> Matchs;
    std::shared_ptr<RawRecord> Winner;
    std::shared_ptr<RawRecord> ZidorSlot;
    std::shared_ptr<DepthAdUser> DepthAD;
    std::shared_ptr<RawRecord> IapPack;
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
