// One row of the daily tasks dialog: the task's picture, text and progress, what it pays, and its
// state (in progress, ready to claim, claimed). A tap on a task ready to claim claims it.
#pragma once

#include "game/liveops/ActivityModel.h"

#include "engine/scene/Component.h"

#include <functional>

namespace brindle {

class DailyTaskCell : public Component {
public:
    using OnClaim = std::function<void(DailyTaskCell&, const TaskData&)>;

    std::string_view TypeName() const override { return "DailyTaskCell"; }
    void OnCreate() override;
    void RefreshTask(const TaskData& taskData, OnClaim onClaim);
    const TaskData& Task() const { return m_taskData; }
    // Where the reward and the points leave from when they fly.
    Node* RewardIcon() const;
    Node* PointsIcon() const;

private:
    void OnClick();

    TaskData m_taskData;
    OnClaim m_OnClaim;
};

} // namespace brindle
