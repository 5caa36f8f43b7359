// The level goal dialog (form 10616), shown before a normal level: the level's number and
// difficulty, its goals (or, on a never-won level while a win streak runs, the streak and its
// gift), the gem bonus of a hard level's first win and the pre-level boosters. Play stores the
// chosen boosters and hands on to the opener, which makes the level run and enters it.
#pragma once

#include "game/ui/BaseDialog.h"

namespace brindle {

class LevelGoalDialog final : public BaseDialogUpdatePerSec {
public:
    static constexpr int FormId = 10616;
    static constexpr int kStreakSteps = 3;
    LevelGoalDialog();

    // The difficulty's look: 0 normal, 1 hard, 2 super hard; past the last, the last.
    static int DifficultyIndex(int difficulty) { return difficulty < 0 ? 0 : (difficulty > 2 ? 2 : difficulty); }
    // The title: "Level N", with the difficulty's word on a second, smaller line.
    static std::string TitleText(int level, int difficulty);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void UpdatePerSecond() override;

private:
    void FillGoals(int level);
    void FillStreak();
    void RefreshBoosters();
    std::vector<class BoosterItem*> BoosterItems() const;
    void OnBoughtBoosters(const EventArgs& e);
    GuiParamsDelegate playCB, closeCB;
    int m_level = 0;
    bool showAdBanner = false;
};

} // namespace brindle
