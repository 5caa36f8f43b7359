// The heads-up displays of the two modes that show other participants: the knockout (the player
// against seven replayed rivals, ranked live by score, with the red-candy booster) and co-op (the
// player and a replayed partner filling a shared target). Both show the rounds, the moves left as
// a row of pips, the round timer, the goals and an emote button.
#pragma once

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/match3/hud/GameUiBase.h"

#include "engine/routine/Routine.h"

#include <deque>
#include <optional>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class CoOpPlayerCell;
class PVPBoosterBtn;
class PVPPlayerCell;
class PuzzleMatchData;

// The parts both displays share: the round row, the step row, the timer and the emote panel.
class GameUiMatchBase : public GameUiModeBase {
public:
    Ref<Node> roundRow, roundCell;    // the row of round numbers and its cell template
    Ref<Node> stepRow, stepCell;      // the row of move pips and its pip template
    Ref<Image> timerFill;
    Ref<Label> timerText;
    Ref<Node> emojiPanel, emojiButton;

    static constexpr int kTimerKey = 128;
    // The goal entries' scale and spacing for a number of goals.
    static float GoalScale(int goals);
    static float GoalSpacing(int goals);

    void UpdateLimitText(int remainSteps) override;
    void UpdateCountDownTime(int duration) override;
    void UpdateRoundTitle(int currentRound) override;
    void PlayStepsAnimation() override;
    void ClearRound() override;
    void ShowExpressionPanel(bool show) override;
    void SetGoals(const std::vector<PuzzleGoal>& goals) override;

    template <class T> static void DescribeMatch(FieldList<T>& f) {
        GameUiBase::DescribeBase(f);
        f.Add("roundRow", &GameUiMatchBase::roundRow)
            .Add("roundCell", &GameUiMatchBase::roundCell)
            .Add("stepRow", &GameUiMatchBase::stepRow)
            .Add("stepCell", &GameUiMatchBase::stepCell)
            .Add("timerFill", &GameUiMatchBase::timerFill)
            .Add("timerText", &GameUiMatchBase::timerText)
            .Add("emojiPanel", &GameUiMatchBase::emojiPanel)
            .Add("emojiButton", &GameUiMatchBase::emojiButton)
            .Add("goalTemplate", &GameUiMatchBase::goalTemplate);
    }
    Ref<Node> goalTemplate;

protected:
    void OnStart() override;
    void OnPause(bool paused) override;
    // Fills a goal panel's row from the template.
    void FillGoals(GoalUi* panel, const std::vector<PuzzleGoal>& goals);
    void BuildSteps(int count);
    std::shared_ptr<PuzzleMatchData> m_MatchData;
    float m_goalSize = 0.8f;
    int m_stepsShown = 0;
};

class GameUiPVP final : public GameUiMatchBase {
public:
    std::string_view TypeName() const override { return "GameUiPVP"; }

    Ref<Node> playerRow, playerCell;   // the participants' row and the cell template
    Ref<PVPBoosterBtn> boosterBtn;

    float GoalSize() const override { return m_goalSize; }
    void BeforePreBoard() override;
    void LateUpdate() override;
    void UpdateSinglePlayer(int playerId) override;
    void CheckAddPlayerPath(bool cycleCheck) override;
    void PlayEmoji(int playerId, int emoji) override;
    void OnLeave() override;

    // The red-candy meter.
    void SetRedCandy(int candyNum, bool useAnimation, std::function<void()> onFinish);
    // Knocks the given participants out one after another, a second each.
    void EliminatePlayer(const MatchPlayers& players);
    bool IsPlayingPath = false;
    PVPPlayerCell* CellOf(int playerId) const;

protected:
    int OwnMode() const override;

private:
    struct ScorePath {
        MatchPlayers players;
        std::vector<int> indexes;
        std::vector<Vec2> targets;
        bool Valid() const { return !players.empty() && targets.size() == players.size(); }
    };
    void PlacePlayers();
    void FitPlayerRow(Node& row);
    float m_fittedWidth = 0.f;   // the display's width the player row was last fitted to
    void ExecutePlayerPath();
    void OnMoveFinished();
    Routine KnockOut(MatchPlayers players);

    std::map<int, Ref<PVPPlayerCell>> m_AllPlayerMap;
    std::deque<ScorePath> m_PlayerPaths;
    std::optional<ScorePath> m_ExecutingPath;
};

class GameUiCoOp final : public GameUiMatchBase {
public:
    std::string_view TypeName() const override { return "GameUiCoOp"; }

    Ref<CoOpPlayerCell> ownCell, partnerCell;
    Ref<GoalUi> partnerGoals;
    Ref<Image> targetFill;
    Ref<Label> targetText;

    void BeforePreBoard() override;
    void UpdateSinglePlayer(int playerId) override;
    void SetGoals(const std::vector<PuzzleGoal>& goals) override;
    void PlayEmoji(int playerId, int emoji) override;
    void ShowExpressionPanel(bool show) override;
    // The player's cell for id 0, the partner's for any other.
    CoOpPlayerCell* GetPlayerById(int playerId) const;
    // The shared target bar: both players' points against the board's target score.
    struct TargetBar {
        float fill;
        std::string text;
    };
    static TargetBar TargetOf(int sum, int target);

protected:
    int OwnMode() const override;
};

} // namespace brindle
