// The goal panel of a heads-up display: one entry per goal of the level, with its icon and count,
// a tick once reached, a bounce when a collected piece lands and a one-off burst where a coin or
// a diamond arrives. The board finds the entry for whatever it destroys or collects here, flies a
// copy of the piece into it and redraws every entry from the level's counters. The same entry
// fills the goal rows of the level dialogs and the goal banner.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/match3/board/PuzzleLevel.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace brindle {

class HorizontalLayout;
class Image;
class Label;
class Tile;
class PuzzleGameState;

class GoalUiElement : public Component {
public:
    BRINDLE_FIELDS(GoalUiElement);

    // ---- Scene fields ------------------------------------------------------------------------
    float initScale = 1.f;       // resting scale; the bounce returns to it
    Ref<Image> image;            // the goal's icon
    Ref<Label> amountText;       // the count
    Ref<Image> tickImage;        // the tick of a reached goal

    // ---- State -------------------------------------------------------------------------------
    bool isCompleted = false;
    PuzzleGoal curGoal;
    bool hasGoal = false;
    int currentLevel = 0;
    int targetAmount = 0;        // 0 for coin and diamond goals
    int currentAmount = 0;       // the count last shown
    bool showCompleteStick = true;
    bool forceUpdate = false;
    bool reachGoalArmed = false; // a coin or diamond is on its way: burst where it lands

    // Fills the entry from a goal of a level (icon, count; hidden on knockout and co-op boards).
    virtual void Fill(const PuzzleGoal& goal, const PuzzleLevel& candyLevel);
    // The same from the shipped normal-mode level of that number.
    void Fill(const PuzzleGoal& goal, int level);
    // The text shown for a count.
    virtual std::string GetAmountText(const PuzzleGoal& goal, int amount) const;
    // Redraws the count from the counters; a reached goal ticks once, with "target_complete".
    virtual void UpdateGoal(const PuzzleGameState& state, bool hasAnimAndSound);

    // Whether a board piece counts for this entry's goal.
    bool IsTargetGoal(const Tile& tile) const;
    void SetCurrentCandyGoal(const PuzzleGoal& goal);
    void HideAmount();
    void Clear();
    void SetCompletedTick(bool completed);
    void AddTargetAmout(int n);
    int GetTargetAmount() const { return targetAmount; }
    int GetCurrentAmount() const { return currentAmount; }
    int GetRemainAmount() const { return std::max(0, targetAmount - currentAmount); }
    // Clouds of the goal: on the board now, or in the level file of `currentLevel`.
    int GetCloudAmount(bool isGameSceneCloud) const;
    // Arms the arrival burst for a coin or a diamond; plays it where the copy lands, at most
    // once in 100 ms across every entry.
    void ReadyForReachGoal(const Tile& tile);
    bool ReachGoal(Vec3 worldPosition);
    void Bounce();
    // The icon path of a goal ("PuzzleGame/Red"; the coin goal's doubled prefix reads as the coin).
    static std::string IconPath(const PuzzleGoal& goal);

protected:
    // "GoalAchieved": a short pop of a part of the entry.
    void PlayAchieved(Node* part);
    TweenHandle m_scaleSequence;
};

// A goal entry whose count reads "<n> left".
class LeftUIElement final : public GoalUiElement {
public:
    std::string GetAmountText(const PuzzleGoal& goal, int amount) const override;
};

// The goal row of the buy-more-moves dialog: "<n> Left" of what the board still needs.
class GoalUiElement4DlgStep final : public GoalUiElement {
public:
    std::string GetAmountText(const PuzzleGoal& goal, int amount) const override;
};

class GoalUi : public Component {
public:
    BRINDLE_FIELDS(GoalUi);

    Ref<HorizontalLayout> group;   // the entries, in display order

    // The active entries, in child order.
    std::vector<GoalUiElement*> Elements() const;
    // The first active entry matching, or null.
    GoalUiElement* GetGoalUiElement(const Tile& tile) const;
    GoalUiElement* GetGoalUiElement(ElementType type) const;
    GoalUiElement* GetGoalUiElement(CoverType type) const;
    GoalUiElement* GetGoalUiElement(TopCoverType type) const;
    GoalUiElement* GetGoalUiElement(PuzzleColor color) const;
    GoalUiElement* GetGoalUiElement(SpecialBlockType type) const;
    GoalUiElement* GetGoalUiElement(GathererType type) const;
    GoalUiElement* GetGoalUiElement(MovableBlockType type) const;
    GoalUiElement* GetGoalUiElement(ObstacleType type) const;
    GoalUiElement* GetGoalUiElement(const GoalUiElement& other) const;
    GoalUiElement* GetCollectCoinGoalUiElement() const;
    bool HasExtraCoinGoal() const { return GetExtraCoinElement() != nullptr; }
    GoalUiElement* GetExtraCoinElement() const;
    bool HasExtraDiamondGoal() const { return GetExtraDiamondElement() != nullptr; }
    GoalUiElement* GetExtraDiamondElement() const;
    // Whether any entry watches a goal class and kind (the counters' question).
    bool HasGoalFor(int goalClass, int kind) const;

private:
    template <class Pred> GoalUiElement* FindFirst(Pred pred) const;
};

} // namespace brindle
