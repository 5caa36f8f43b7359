// The daily and weekly tasks: two lists of small goals counted from all over the game through
// DoTask, a daily list renewed every day and a weekly one every week. A finished task is claimed
// for its reward and points; the points of claimed tasks open five milestones per list.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityModel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRGameTask;

class TaskActivity final : public AbstractActivity {
public:
    enum class TaskType : int {
        Login = 1,
        Episode = 2,
        CollectGems = 3,
        Floor = 5,
        Giftbox = 6,
        Knockout = 7,
        KnockoutWin = 8,
        AlbunmPage = 9,
        FinishChangeTask = 10,
        Online = 11,
        CoopWin = 12,
        Badge = 13,
        Purchase = 14,
        Shopaholic = 15,
        MergeOrder = 20,
        MergeAction = 21,
        CollectCoins = 22,
        CostEnergy = 23,
    };
    static constexpr int kActivityRow = 32;
    static constexpr int kMilestones = 5;
    static constexpr int kPointsPerMilestone = 20;
    static constexpr int kPointsItem = 20;   // the points a claim credits, as item "flower"
    static constexpr float kOnlineSeconds = 60.f;

    using AbstractActivity::AbstractActivity;

    ActivityType Type() const override { return ActivityType::Task; }
    bool IsEnabled() const override;
    bool NeedBubble() const override { return true; }
    void Initial() override;
    void Activate() override;
    void Close() override {}
    void Update() override;
    void CheckActivity() override;
    int GetRedPointNum() const override;

    std::shared_ptr<GameTaskModel> Daily() const;
    std::shared_ptr<GameTaskModel> Weekly() const;
    std::shared_ptr<GameTaskModel> List(bool daily) const { return daily ? Daily() : Weekly(); }
    const std::array<std::string, kMilestones>& ProgressRewards(bool daily) const {
        return daily ? dailyProgressRewards : weeklyProgressRewards;
    }
    bool IsUnlock() const;

    void DoTask(TaskType taskType, int num);
    bool HasClaim(bool daily) const;
    bool HasProcessPoint(bool daily) const;
    int GetTotalPoints(bool daily) const;
    void ClaimTask(int id, bool daily);
    void ClaimRewardProcess(bool daily, int index);
    void OnNewDay();

    // Display order: claimable first, then in progress by fill, claimed last; ties by id.
    static int SortTask(const TaskData& t1, const TaskData& t2);
    // The list as shown: a copy, stably sorted.
    static std::vector<TaskData> Sorted(const GameTaskModel& list);
    // Local midnight of this week's Monday, in Unix seconds; a Sunday belongs to the week before.
    static int StartOfWeek();

    std::vector<std::shared_ptr<const DRGameTask>> DailyTaskList;
    std::vector<std::shared_ptr<const DRGameTask>> WeeklyTaskList;
    std::array<std::string, kMilestones> dailyProgressRewards;
    std::array<std::string, kMilestones> weeklyProgressRewards;

private:
    std::shared_ptr<GameTaskModel> RefreshTask(bool daily) const;
    void ExcludeTask(GameTaskModel& model) const;
    std::shared_ptr<GameTaskModel> NewWeekly() const;
    void Save() const;

    float m_duration = 0.f;
};

} // namespace brindle
