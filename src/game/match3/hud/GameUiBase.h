// The common base of the puzzle scene's heads-up displays and the only way the board controller
// talks to them. The scene holds one display per puzzle mode; only the one of the running mode is
// shown (`PuzzleGame::UseingGameUi`), and every goal the board counts or flies to goes through its
// goal panel. The operations that do nothing here are safe on every display; callers call the one
// in use, except `Check`, which runs on all of them when the scene becomes active.
#pragma once

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class GoalUi;
class HorizontalLayout;
class Image;
class Label;
class PuzzleGame;
class PuzzleGameState;
struct PuzzleGoal;

// Plays a board sound by name ("target_complete"): through the board while one runs, so it is
// logged with the board's own, else straight to the sound group.
void PlayBoardSound(const std::string& name, float volume = 1.f);

// Shows a picture of the board's atlases; a missing one leaves the image as it was (with a warning).
void SetHudSprite(Image* image, const std::string& name);

class GameUiBase : public Component {
public:
    // ---- Scene fields (set by the display's author) -------------------------------------
    Ref<Image> maskImg;          // dark backdrop behind the granted-booster flight; alpha 0 when idle
    Ref<Node> Mask;              // stops touches on the display while play is stopped
    Ref<GoalUi> goalUi;          // the goal panel of this display
    Ref<Node> gameUi2;           // a second layer: the board's compliment words stand under it
    Ref<Node> TestButton;        // developer test button
    Ref<Node> TargetParent;      // copies flying into the goal panel; while it has children, flights run
    Ref<Label> scoreTest;        // score read-out
    Ref<Node> vfsItem;           // template of one flying booster
    Ref<Node> vfxRoot;           // parent of the flying boosters
    Ref<Node> collectedFx;       // template of the burst where a collected piece lands
    Ref<Node> fxRoot;            // parent of the bursts

    // The board controller, taken when the display is created.
    PuzzleGame* scene = nullptr;

    // ---- The contract (virtual, in the order the board relies on) -----------------------
    // True when the board's puzzle mode is this display's own.
    virtual bool IsUse() const { return false; }
    // The end scale of a piece flying into a goal entry.
    virtual float GoalSize() const { return 0.8f; }
    // Scene activation: mask off (the mode displays also show themselves only when in use).
    virtual void Check() { SetMask(false); }
    // Around the board's construction for a level; only the display in use acts.
    virtual void BeforePreBoard() {}
    virtual void AfterPreBoard() { RefreshScore(); }
    // After every score change.
    virtual void RefreshScore();
    // After every change of the remaining moves or time.
    virtual void UpdateLimitText(int remainSteps) {}
    virtual void UpdateCountDownTime(int duration) {}
    virtual void UpdateSinglePlayer(int playerId) {}
    virtual void SetGoals(const std::vector<PuzzleGoal>& goals) {}
    virtual void UpdateRoundTitle(int currentRound) {}
    virtual void CheckAddPlayerPath(bool cycleCheck) {}
    virtual void PlayStepsAnimation() {}
    virtual void AddStepAnimation(int steps) {}
    virtual void ShowExpressionPanel(bool show) {}
    virtual void PlayEmoji(int playerId, int emoji) {}
    virtual void ClearRound() {}
    virtual void OnLeave() {}

    // ---- Shared operations ----------------------------------------------------------------
    // The mask over the display while play is stopped.
    bool IsMask() const;
    void SetMask(bool on);
    // Redraws every active goal entry from the counters, in child order.
    void UpdateGoals(const PuzzleGameState& gameState, bool hasAnimAndSound);
    // Only the entries whose goal is of one class (always with animation and sound).
    void UpdateGoalsOfClass(const PuzzleGameState& gameState, int goalClass);
    // Switches every animated button of the display (the bottom boosters, the pause button).
    void ControlBottomBtnEnable(bool enable);
    // The goal panel's spacing for a number of goals.
    static float GetSpace(int elementNum);
    // Whether copies are flying into the goal panel now.
    bool HasFlights() const;
    // A burst at a world point (false without its template).
    bool PlayBurst(Vec3 world);

    template <class T> static void DescribeBase(FieldList<T>& f) {
        f.Add("maskImg", &GameUiBase::maskImg)
            .Add("Mask", &GameUiBase::Mask)
            .Add("goalUi", &GameUiBase::goalUi)
            .Add("gameUi2", &GameUiBase::gameUi2)
            .Add("TestButton", &GameUiBase::TestButton)
            .Add("TargetParent", &GameUiBase::TargetParent)
            .Add("scoreTest", &GameUiBase::scoreTest)
            .Add("vfsItem", &GameUiBase::vfsItem)
            .Add("vfxRoot", &GameUiBase::vfxRoot)
            .Add("collectedFx", &GameUiBase::collectedFx)
            .Add("fxRoot", &GameUiBase::fxRoot);
    }

protected:
    // The creation hook takes the board controller; the start hook shows the test button only
    // to developers.
    void OnCreate() override;
    void OnStart() override;
};

// The displays of the other puzzle modes. Each is shown only in its own mode; their play belongs
// to those modes.
class GameUiModeBase : public GameUiBase {
public:
    bool IsUse() const override;
    void Check() override;

protected:
    virtual int OwnMode() const = 0;
};

// The knockout and co-op displays: game/competitions/pvp/GameUiPVP.h.
// The high-score and rush displays: game/match3/hud/modes/GameUiHighScore.h.

} // namespace brindle
