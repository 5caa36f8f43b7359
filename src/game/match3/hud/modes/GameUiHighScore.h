// The displays of the single-player score modes. High score: one step cell per move of the run,
// a bar towards the stage row's top score with a marker per score stage, and the player's cell.
// Rush: the round timer's bar and seconds, the stage's start and target scores, a bar within the
// stage and a flag per stage. Both read the run's match data.
#pragma once

#include "game/match3/hud/GameUiBase.h"
#include "game/match3/hud/modes/ScoreModeCells.h"

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace brindle {

class PuzzleMatchData;

// What both score displays share: the mode's match data, the player's cell and the bar's spark.
class GameUiScoreBase : public GameUiModeBase {
public:
    static constexpr float kSparkSpan = 470.f, kSparkLeft = 235.f;

    Ref<Image> m_ProcessImage;     // the progress bar's fill
    Ref<Node> m_RewardRootTransform;
    Ref<Node> m_processEffectLoader;   // the spark at the fill's tip
    Ref<Label> playerScore;        // the player's cell: the points so far
    Ref<Label> playerName;
    Ref<Image> playerAvatar;
    Ref<Node> PauseBtn;            // the quit question, as on every board
    Ref<Node> BottomPanel;         // the booster bar

    void AfterPreBoard() override;

protected:
    void OnStart() override;
    // The fill, with the spark at its tip while it is neither empty nor full.
    void SetProcess(float fill);
    void ShowPlayer();
    std::shared_ptr<PuzzleMatchData> m_MatchData;
};

class GameUiHighScore final : public GameUiScoreBase {
public:
    BRINDLE_FIELDS(GameUiHighScore);
    static constexpr float kMarkerSpan = 480.f, kMarkerLeft = 255.f, kMarkerY = -130.f;
    static constexpr int kAddStepFx = 30004;
    static constexpr float kAddStepFlight = 0.7f, kStepStagger = 0.16f, kStepsTail = 0.5f;

    Ref<Node> m_ToggleCell;        // template of a step cell
    Ref<Node> m_StepRoot;
    Ref<Node> m_HighScoreReward;   // template of a stage marker

    void BeforePreBoard() override;
    void UpdateLimitText(int remainSteps) override;
    void UpdateSinglePlayer(int playerId) override;
    void PlayStepsAnimation() override;
    void AddStepAnimation(int steps) override;
    void UpdateRewardsStage();
    // Where a stage's marker stands on the bar, by its score against the top score.
    static float MarkerX(int stageScore, int maxScore);

    const std::vector<Ref<StepCell>>& StepCells() const { return m_StepsSlotList; }
    const std::vector<Ref<HighScoreReward>>& Markers() const { return m_RewardsForStage; }

protected:
    int OwnMode() const override;

private:
    Routine StepsAnimation();
    void BuildSteps(int count);
    std::vector<Ref<StepCell>> m_StepsSlotList;
    std::vector<Ref<HighScoreReward>> m_RewardsForStage;
};

class GameUiRush final : public GameUiScoreBase {
public:
    BRINDLE_FIELDS(GameUiRush);
    static constexpr float kRunUpSeconds = 1.8f;
    static constexpr int kTimerKey = 128;

    Ref<Node> m_HighScoreReward;   // template of a stage flag
    Ref<Image> m_TimerProcess;
    Ref<Label> m_TimerText;
    Ref<Label> m_BeginScore;
    Ref<Label> m_CurrentTargetScore;
    Ref<Node> m_TargetFlags;

    void BeforePreBoard() override;
    void UpdateCountDownTime(int duration) override;
    void UpdateSinglePlayer(int playerId) override;
    void UpdateRoundTitle(int currentRound) override {}
    void PlayStepsAnimation() override;
    void ClearRound() override;
    void UpdateRewardsStage(int finishStage);
    // The bar within the round's stage: from the last stage's score to this round's.
    static float StageFill(int score, int begin, int target);
    // The clock's text: the whole seconds left, none once time is up.
    static std::string TimerText(int timesPerRound, int duration);

    const std::vector<Ref<RushFlag>>& Flags() const { return m_RewardsForStage; }

protected:
    int OwnMode() const override;

private:
    int Round() const;
    int StageScore(int index) const;
    std::vector<Ref<RushFlag>> m_RewardsForStage;
    TweenHandle m_runUp;
};

} // namespace brindle
