// The level goal dialog (form 10616), shown before a normal level: the level's number and
// difficulty, its goals (or, on a never-won level while a win streak runs, the streak and its
// gift), the gem bonus of a hard level's first win and the pre-level boosters. Play stores the
// chosen boosters and hands on to the opener, which makes the level run and enters it.
#pragma once

#include "game/ui/BaseDialog.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"

#include <algorithm>

#include <vector>

namespace brindle {

// The pictures of one difficulty: the title ribbon, the dialog's body and inner panel, the goals'
// well, the streak block's dividers, ground and progress track.
struct LevelDifficultySprite {
    SpritePtr titleBg, dialogBg, dialogFg, goalBg, continueLine, ContinueWinBg, ContinueWinProgressBg;
};

class LevelGoalDialog final : public BaseDialogUpdatePerSec {
public:
    BRINDLE_FIELDS(LevelGoalDialog);
    static constexpr int FormId = 10616;
    static constexpr int kStreakSteps = 3;
    LevelGoalDialog();

    // By difficulty: 0 normal, 1 hard, 2 super hard (set in the template).
    std::vector<LevelDifficultySprite> difficultySprites;
    // The streak's gift for a count of 1, 2 and 3.
    SpritePtr continueWinBooster1, continueWinBooster2, continueWinBooster3;

    // The difficulty's entry among `count` looks; past the last, the last.
    static int DifficultyIndex(int difficulty, int count = 3) { return std::clamp(difficulty, 0, std::max(0, count - 1)); }
    // The title: "Level N", with the difficulty's word on a second, smaller line.
    static std::string TitleText(int level, int difficulty);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void UpdatePerSecond() override;

private:
    void FillGoals(int level);
    void FillStreak();
    void ShowDifficulty(int d);
    void RefreshBoosters();
    // The match event's Winner Share block: the round's players left and stages passed.
    void FillWinnerShare();
    std::vector<class BoosterItem*> BoosterItems() const;
    void OnBoughtBoosters(const EventArgs& e);
    GuiParamsDelegate playCB, closeCB;
    int m_level = 0;
    bool showAdBanner = false;
};

} // namespace brindle
