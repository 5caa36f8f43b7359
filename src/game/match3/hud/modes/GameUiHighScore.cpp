/*
 * Shows the run's progress on the single-player score boards, one display for a count of moves and
 * one for timed rounds. BeforePreBoard takes the match data, clones cells, markers or flags from
 * their templates and empties the bar. PlayStepsAnimation then brings the moves or the clock up,
 * and UpdateSinglePlayer recomputes the bar from the score during play. Both displays share
 * m_MatchData and SetProcess, and missing data reads as a score of 0. Nodes are held by Ref and
 * looked up at each use, so a part that is absent or destroyed is skipped.
 */
#include "game/match3/hud/modes/GameUiHighScore.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/hud/GoalUi.h"
#include "game/match3/hud/GameUi.h"
#include "game/match3/boosters/BuyBoosterButton.h"
#include "game/match3/flow/PuzzleLevelFlow.h"
#include "game/core/SpriteAtlasManager.h"
#include "engine/render/Image.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/core/Format.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
// The last stage counts as the top score, so the row's stages must rise. The result is 0 without
// data, a row or stages, and a caller that divides by it has to guard against that.
int MaxScore(const PuzzleMatchData* data) {
    const DRDiscoverMatch* row = data ? data->LevelDiscover.get() : nullptr;
    return row && !row->ScoreStage().empty() ? row->ScoreStage().back() : 0;
}
int YouScore(const PuzzleMatchData* data) { return data && data->You ? data->You->Score : 0; }
} // namespace

// ---- Shared ---------------------------------------------------------------------------------------

void GameUiScoreBase::AfterPreBoard() {
    // BeforePreBoard takes no match data for a display that is not in use, so the refresh keeps
    // the same condition.
    if (IsUse()) RefreshScore();
}

void GameUiScoreBase::SetProcess(float fill) {
    fill = std::clamp(fill, 0.f, 1.f);
    if (Image* bar = m_ProcessImage.TryGet()) bar->SetFillAmount(fill);
    if (Node* spark = m_processEffectLoader.TryGet()) {
        // The spark's x runs from -235 at an empty bar to 235 at a full one: a fill of 0.25 gives
        // 0.25 * 470 - 235 = -117.5.
        spark->SetAnchoredPosition({fill * kSparkSpan - kSparkLeft, 0.f});
        spark->SetActive(fill > 0.f && fill < 1.f);
    }
}

void GameUiScoreBase::ShowPlayer() {
    if (Label* score = playerScore.TryGet()) score->SetText(std::to_string(YouScore(m_MatchData.get())));
    // The player's chosen avatar; none chosen shows the frame alone.
    if (Image* avatar = playerAvatar.TryGet()) {
        SpritePtr sprite = m_MatchData && m_MatchData->You ? SpriteAtlasManager::Instance().GetAvatarSprite(m_MatchData->You->IconId) : nullptr;
        avatar->GetNode().SetActive(sprite != nullptr);
        // The move empties the local pointer, so the null test that shows or hides the node has to
        // come first.
        if (sprite) avatar->SetSprite(std::move(sprite));
    }
}

void GameUiScoreBase::OnStart() {
    GameUiModeBase::OnStart();
    // The pause button asks before the run is given up; each booster slot hands its button to the board.
    if (Node* pause = PauseBtn.TryGet())
        if (AnimatedButton* button = pause->GetComponent<AnimatedButton>()) button->onClick = [] { PuzzleLevelFlow::OnBackButtonClick(); };
    if (Node* bar = BottomPanel.TryGet()) {
        std::vector<BuyBoosterButton*> buttons;
        bar->GetComponentsInChildren<BuyBoosterButton>(buttons, true);
        for (BuyBoosterButton* booster : buttons) {
            // The pressable button sits on the booster's parent node, and a booster whose parent
            // has none is passed over.
            Node* slot = booster->GetNode().Parent();
            AnimatedButton* press = slot ? slot->GetComponent<AnimatedButton>() : nullptr;
            if (!press) continue;
            // The handler is stored on the slot, not on the booster, so it holds a Ref and does
            // nothing once the booster is gone.
            press->onClick = [ref = Ref<BuyBoosterButton>(*booster)] {
                if (BuyBoosterButton* b = ref.TryGet()) b->OnClick();
            };
        }
    }
}

// A template because the field list is typed by the concrete display: each one registers the
// inherited fields through its own class.
template <class T> static void DescribeScoreBase(FieldList<T>& f) {
    GameUiBase::DescribeBase(f);
    f.Add("m_ProcessImage", &T::m_ProcessImage)
        .Add("m_RewardRootTransform", &T::m_RewardRootTransform)
        .Add("m_processEffectLoader", &T::m_processEffectLoader)
        .Add("playerScore", &T::playerScore)
        .Add("playerName", &T::playerName)
        .Add("playerAvatar", &T::playerAvatar)
        .Add("PauseBtn", &T::PauseBtn)
        .Add("BottomPanel", &T::BottomPanel);
}

// ---- High score -----------------------------------------------------------------------------------

void GameUiHighScore::Describe(FieldList<GameUiHighScore>& f) {
    DescribeScoreBase(f);
    f.Add("m_ToggleCell", &GameUiHighScore::m_ToggleCell)
        .Add("m_StepRoot", &GameUiHighScore::m_StepRoot)
        .Add("m_HighScoreReward", &GameUiHighScore::m_HighScoreReward);
}
BRINDLE_REGISTER_COMPONENT(GameUiHighScore, "GameUiHighScore");

int GameUiHighScore::OwnMode() const { return int(PuzzleMode::HighScore); }

void GameUiHighScore::BeforePreBoard() {
    if (!IsUse()) return;
    if (Node* spark = m_processEffectLoader.TryGet()) spark->SetActive(false);
    // The match data must be set before the calls below, which take the move count, stages and
    // score from it.
    m_MatchData = PuzzleMatchData::MatchData();
    BuildSteps(m_MatchData ? m_MatchData->TotalMoves : 0);
    // The new cells start dark; StepsAnimation lights them one by one.
    UpdateLimitText(0);
    UpdateRewardsStage();
    SetProcess(0.f);
    ShowPlayer();
    SetMask(false);
}

// One cell per move of the run, made from the template.
void GameUiHighScore::BuildSteps(int count) {
    Node* root = m_StepRoot.TryGet();
    Node* templ = m_ToggleCell.TryGet();
    if (!root || !templ) return;
    // Cells of an earlier run go first, or a second start would add its cells to the old ones.
    for (const Ref<StepCell>& cell : m_StepsSlotList)
        if (StepCell* c = cell.TryGet()) c->GetNode().Destroy();
    m_StepsSlotList.clear();
    templ->SetActive(false);
    for (int i = 0; i < count; ++i) {
        Node& copy = Instantiate(*templ, root);
        // The template was switched off above, so each copy has to be switched on.
        copy.SetActive(true);
        copy.SetName("Step" + std::to_string(i));
        // The list keeps creation order, which lets UpdateLimitText and AddStepAnimation use the
        // index as the move's number, counted from 0.
        if (StepCell* cell = copy.GetComponent<StepCell>()) m_StepsSlotList.emplace_back(*cell);
    }
}

void GameUiHighScore::UpdateRewardsStage() {
    Node* root = m_RewardRootTransform.TryGet();
    Node* templ = m_HighScoreReward.TryGet();
    const DRDiscoverMatch* row = m_MatchData ? m_MatchData->LevelDiscover.get() : nullptr;
    if (!root || !templ || !row) return;
    for (const Ref<HighScoreReward>& marker : m_RewardsForStage)
        if (HighScoreReward* m = marker.TryGet()) m->GetNode().Destroy();
    m_RewardsForStage.clear();
    templ->SetActive(false);
    const float max = float(std::max(1, MaxScore(m_MatchData.get())));
    // A marker needs both a reward and a score, so the shorter list decides: three rewards with
    // two scores make two markers.
    for (int i = 0; i < row->RewardsCount() && size_t(i) < row->ScoreStage().size(); ++i) {
        Node& copy = Instantiate(*templ, root);
        copy.SetActive(true);
        copy.SetName("Stage" + std::to_string(i));
        copy.SetAnchoredPosition({MarkerX(row->ScoreStage()[size_t(i)], int(max)), kMarkerY});
        if (HighScoreReward* marker = copy.GetComponent<HighScoreReward>()) {
            marker->UpdateReward(*row, i);
            m_RewardsForStage.emplace_back(*marker);
        }
    }
}

// A stage of 500 against a top score of 1000 stands at 0.5 * 480 - 255 = -15, and the top score
// itself at 225. The floor of 1 prevents a division by zero.
float GameUiHighScore::MarkerX(int stageScore, int maxScore) {
    return float(stageScore) / float(std::max(1, maxScore)) * kMarkerSpan - kMarkerLeft;
}

// Lights the first remainSteps cells and darkens the rest: 3 with five cells lights 0 to 2. Zero
// darkens them all, and a number above the cell count lights them all.
void GameUiHighScore::UpdateLimitText(int remainSteps) {
    for (size_t i = 0; i < m_StepsSlotList.size(); ++i)
        if (StepCell* cell = m_StepsSlotList[i].TryGet()) cell->SetOn(int(i) < remainSteps);
}

void GameUiHighScore::UpdateSinglePlayer(int) {
    const int max = MaxScore(m_MatchData.get());
    // 750 points of 1000 give 0.75; a score above the top is clamped by SetProcess. Without stages
    // the bar stays empty.
    SetProcess(max > 0 ? float(YouScore(m_MatchData.get())) / float(max) : 0.f);
    ShowPlayer();
}

void GameUiHighScore::PlayStepsAnimation() { StartRoutine(StepsAnimation(), "steps"); }

// Each cell swells, and 0.16 later it lights and the next one starts. Pop(false) leaves both the
// lighting and the clearing of the burst to this routine.
Routine GameUiHighScore::StepsAnimation() {
    for (const Ref<StepCell>& ref : m_StepsSlotList) {
        if (StepCell* cell = ref.TryGet()) cell->Pop(false);
        co_await Wait(kStepStagger);
        // The cell is looked up again because it may have been destroyed during the wait.
        if (StepCell* cell = ref.TryGet()) cell->SetOn(true);
    }
    co_await Wait(kStepsTail);
    for (const Ref<StepCell>& ref : m_StepsSlotList)
        if (StepCell* cell = ref.TryGet()) cell->HideStepBoom();
}

void GameUiHighScore::AddStepAnimation(int steps) {
    // Stopping below 1 also keeps steps - 1 from wrapping to a huge index.
    if (m_StepsSlotList.empty() || steps < 1) return;
    // More moves than cells fly to the last cell.
    const size_t index = std::min(size_t(steps - 1), m_StepsSlotList.size() - 1);
    StepCell* cell = m_StepsSlotList[index].TryGet();
    if (!cell) return;
    const Ref<GameUiHighScore> self(*this);
    // The landing may come after the display is gone or its cells were rebuilt, so it captures the
    // index and checks everything again.
    auto land = [self, index, steps] {
        GameUiHighScore* hud = self.TryGet();
        if (!hud || index >= hud->m_StepsSlotList.size()) return;
        if (StepCell* c = hud->m_StepsSlotList[index].TryGet()) c->Pop(true);
        // This lights the target cell at once, along with any before it; the end of Pop(true) then
        // mainly clears the burst.
        hud->UpdateLimitText(steps);
    };
    PoolManager* pools = PoolManager::Check();
    EffectPool* spark = pools && fxRoot ? pools->Spawn<EffectPool>(kAddStepFx) : nullptr;
    if (!spark || !scene) {
        // With no effect to fly, the landing runs at once, so the cells still show the new count.
        land();
        return;
    }
    spark->GetNode().SetParent(fxRoot.TryGet(), false);
    spark->AttachFly(scene->ConvertToWorld({0.f, -5.f}), cell->GetNode().WorldPosition(), kAddStepFlight, land);
}

// ---- Rush ------------------------------------------------------------------------------------------

void GameUiRush::Describe(FieldList<GameUiRush>& f) {
    DescribeScoreBase(f);
    f.Add("m_HighScoreReward", &GameUiRush::m_HighScoreReward)
        .Add("m_TimerProcess", &GameUiRush::m_TimerProcess)
        .Add("m_TimerText", &GameUiRush::m_TimerText)
        .Add("m_BeginScore", &GameUiRush::m_BeginScore)
        .Add("m_CurrentTargetScore", &GameUiRush::m_CurrentTargetScore)
        .Add("m_TargetFlags", &GameUiRush::m_TargetFlags);
}
BRINDLE_REGISTER_COMPONENT(GameUiRush, "GameUiRush");

int GameUiRush::OwnMode() const { return int(PuzzleMode::Rush); }

// Rounds count from 1, and the first one is assumed while there is no scene.
int GameUiRush::Round() const { return scene ? scene->currentRound : 1; }

// An index outside the stages gives 0 instead of failing, so callers can pass round - 1 unchecked.
int GameUiRush::StageScore(int index) const {
    const DRDiscoverMatch* row = m_MatchData ? m_MatchData->LevelDiscover.get() : nullptr;
    if (!row || index < 0 || size_t(index) >= row->ScoreStage().size()) return 0;
    return row->ScoreStage()[size_t(index)];
}

void GameUiRush::BeforePreBoard() {
    if (!IsUse()) return;
    if (Node* spark = m_processEffectLoader.TryGet()) spark->SetActive(false);
    m_MatchData = PuzzleMatchData::MatchData();
    // One flag per score stage, made from the template.
    Node* root = m_RewardRootTransform.TryGet();
    Node* templ = m_HighScoreReward.TryGet();
    const DRDiscoverMatch* row = m_MatchData ? m_MatchData->LevelDiscover.get() : nullptr;
    if (root && templ && row) {
        for (const Ref<RushFlag>& flag : m_RewardsForStage)
            if (RushFlag* f = flag.TryGet()) f->GetNode().Destroy();
        m_RewardsForStage.clear();
        templ->SetActive(false);
        for (int i = 0; i < row->RewardsCount() && size_t(i) < row->ScoreStage().size(); ++i) {
            Node& copy = Instantiate(*templ, root);
            copy.SetActive(true);
            copy.SetName("Flag" + std::to_string(i));
            if (RushFlag* flag = copy.GetComponent<RushFlag>()) m_RewardsForStage.emplace_back(*flag);
        }
    }
    UpdateRewardsStage(0);
    SetProcess(0.f);
    ShowPlayer();
    // The argument is the time already spent, so passing the whole round shows an empty bar and no
    // text until the run-up.
    UpdateCountDownTime(m_MatchData ? m_MatchData->TimesPerRound : 0);
    SetMask(false);
}

void GameUiRush::UpdateRewardsStage(int finishStage) {
    for (size_t i = 0; i < m_RewardsForStage.size(); ++i)
        if (RushFlag* flag = m_RewardsForStage[i].TryGet()) flag->RefreshUI(int(i), finishStage);
}

// Takes elapsed time and shows what is left: 15 spent of 60 fills the bar to 45 / 60 = 0.75. A
// round length of 0 leaves it empty.
void GameUiRush::UpdateCountDownTime(int duration) {
    const int total = m_MatchData ? m_MatchData->TimesPerRound : 0;
    const int left = total - duration;
    if (Image* bar = m_TimerProcess.TryGet()) bar->SetFillAmount(total > 0 ? std::clamp(float(left) / float(total), 0.f, 1.f) : 0.f);
    if (Label* text = m_TimerText.TryGet()) text->SetText(TimerText(total, duration));
}

std::string GameUiRush::TimerText(int timesPerRound, int duration) {
    const int left = timesPerRound - duration;
    return left >= 1 ? Format(LocalizationUtils::GetString(kTimerKey, "{0}s"), left) : std::string();
}

// From 1000 to 2000, a score of 1500 gives 0.5. A target not above the start gives 0, which covers
// rounds without a stage score.
float GameUiRush::StageFill(int score, int begin, int target) {
    return target > begin ? std::clamp(float(score - begin) / float(target - begin), 0.f, 1.f) : 0.f;
}

void GameUiRush::UpdateSinglePlayer(int) {
    const int round = Round();
    // Round 3 runs from the score of stage index 1 to that of index 2; round 1 has no stage before
    // it and starts at 0.
    const int begin = round >= 2 ? StageScore(round - 2) : 0;
    const int target = StageScore(round - 1);
    SetProcess(StageFill(YouScore(m_MatchData.get()), begin, target));
    ShowPlayer();
}

void GameUiRush::PlayStepsAnimation() {
    const int total = m_MatchData ? m_MatchData->TimesPerRound : 0;
    // The timer runs up from empty to the round's full time.
    const Ref<GameUiRush> self(*this);
    // An earlier run-up still going would write to the same timer as the new one.
    m_runUp.Kill();
    // The count is elapsed time, so it falls for the clock to rise: with 60, the value 60 shows
    // nothing left and 0 shows all 60.
    m_runUp = Tween::Count(total, 0, kRunUpSeconds, [self](int value) {
                  if (GameUiRush* hud = self.TryGet()) hud->UpdateCountDownTime(value);
              }).SetOwner(*this);
    const int round = Round();
    // The rounds before this one are finished: in round 3, flags 0 and 1 show as passed.
    UpdateRewardsStage(round - 1);
    if (Label* begin = m_BeginScore.TryGet()) begin->SetText(std::to_string(round >= 2 ? StageScore(round - 2) : 0));
    if (Label* target = m_CurrentTargetScore.TryGet()) target->SetText(std::to_string(StageScore(round - 1)));
}

// Blanks the timer directly, so it works without match data too.
void GameUiRush::ClearRound() {
    if (Image* bar = m_TimerProcess.TryGet()) bar->SetFillAmount(0.f);
    if (Label* text = m_TimerText.TryGet()) text->SetText("");
    UpdateLimitText(0);
}

} // namespace brindle
