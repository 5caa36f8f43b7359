// The daily tasks dialog: the daily or weekly list on two tabs, sorted claimable first, the points
// gathered on a bar with the five milestones, and the claims of tasks and milestones. Payments are
// owed at the tap, so the flights that follow may outlive the dialog; they hold values, not it.
#pragma once

#include "game/liveops/DailyTaskCell.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

namespace brindle {

class DailyTasksDialog : public BaseDialog {
public:
    static constexpr int FormId = 10054;
    static constexpr int kFlowerIcons = 5;

    DailyTasksDialog();
    std::string_view TypeName() const override { return "DailyTasksDialog"; }

    void SwitchUI(bool daily);
    void ClaimTask(DailyTaskCell& cell, const TaskData& task);
    void ClaimReward(int index, Node* obj);
    bool IsDaily() const { return m_IsDaily; }
    bool IsGettingRewards() const { return isGettingRewards; }
    // Redraws the dialog if it is open (the end of a flight); `milestoneDone` ends a milestone claim.
    static void RefreshOpen(bool milestoneDone);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;

private:
    void DrawMilestone(Node& cell, int index, int points, bool claimed);

    SlotList<DailyTaskCell> m_SlotTaskList;
    bool m_IsDaily = true;
    bool isGettingRewards = false;
};

} // namespace brindle
