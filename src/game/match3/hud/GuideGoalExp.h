// The goal banner (form 10308): before play starts it drops in with the level's goals, pops each
// goal in turn, then flies the goals into the heads-up display's goal panel and closes, 0.3 s
// per goal after its fade.
#pragma once

#include "game/match3/board/PuzzleLevel.h"
#include "game/ui/GuiForm.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class CanvasGroup;
class Image;

class GuideGoalExp final : public GuiForm {
public:
    BRINDLE_FIELDS(GuideGoalExp);

    Ref<Node> panel;
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> maskImage;
    Ref<Node> goalTemplate;   // one goal entry
    PuzzleLevel currentLevel;

    // Opens the banner for a level's goals; `onClose` runs when it has closed.
    static void Open(const std::vector<PuzzleGoal>& goals, const PuzzleLevel& level, bool playSound, std::function<void()> onClose);
    // The banner's spacing between goals.
    static float GoalSpacing(int goals);
    // Seconds from the goals' take-off to the close: the fade, then 0.3 s a goal.
    static float CloseAfterFlight(int goals);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void BuildGoals(const std::vector<PuzzleGoal>& goals);
    void FlyGoals();
    void Finish();
    std::vector<Ref<Node>> m_icons;
    SequenceHandle m_startSequence;
};

} // namespace brindle
