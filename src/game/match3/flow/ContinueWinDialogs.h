// The win streak's two forms: the gift box (form 10013) that flies in at the start of a new
// level and hands its boosters one by one to the board, and the information dialog (form 10105)
// that explains the streak and marks the current count.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/ui/BaseDialog.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace brindle {

struct RigNotice;

class ContinueWinAnimationDialog final : public GuiForm {
public:
    static constexpr int FormId = 10013;
    static constexpr float kHandOverWait = 0.2f, kBetweenBoosters = 1.f;
    // The booster's picture of each layout: for 1, 2 or 3 boosters, the i-th booster's picture.
    static std::string PictureTag(int boosterNum, int index);
    static std::string SpriteOf(PuzzleBoosterType type);
    int boosterNum = 0;
    // The box rig's fly-in, waiting and fly-out animations.
    std::string feiru = "FlyIn", idle = "Idle", feichu = "FlyOut";

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnBoxNotice(const RigNotice& notice);
    Routine HandOver();
    std::vector<PuzzleBoosterType> m_boosters;
    int m_boxListener = -1;
};

class ContinueWinInfoDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10105;
    ContinueWinInfoDialog();

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
