// The board controller's single-player score modes. High score: a fixed number of moves on one
// board; a move earning more than "HighScore.ScoreToStep" points adds moves, reaching the last
// score stage ends the run at once. Rush: unlimited moves over timed rounds, one per score stage;
// round r must reach stage r's score in the round's seconds, points carrying over. A run that falls
// short is offered a revive (moves, or seconds), then the result banner records the best stage.
#include "game/match3/controller/PuzzleGame.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/core/QueueActionHelper.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "game/match3/modes/highscore/ScoreModeRules.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIFormType.h"

#include "framework/GameFramework.h"

#include <algorithm>
#include <any>

namespace brindle {

namespace {
constexpr float kHighScoreStartDelay = 1.4f;
constexpr float kMusicDelay = 1.f;
constexpr float kSettlePause = 0.2f;
constexpr float kRushSettlePause = 0.5f;
constexpr float kPraiseSeconds = 1.5f;
constexpr float kClearSeconds = 1.5f;
constexpr float kRoundOverToast = 1.2f;
// The wait outlasts the toast by 0.1 s, so the round-over text has had its time before the next
// banner or dialog opens.
constexpr float kRoundOverWait = 1.3f;
constexpr float kQueueSeconds = 0.5f;
constexpr int kGoalAchieved = 1;

int Config(std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); }

// Stages are read as ascending, so the last entry is the top score. The 0 given without a row or
// stages would count as reached by a score of 0, which is why both target checks test for an empty
// list first.
int MaxScore(const DRDiscoverMatch* row) { return row && !row->ScoreStage().empty() ? row->ScoreStage().back() : 0; }

// The board of a round mode that is still the one being played.
PuzzleGame* Board(const PuzzleGame* self) { return PuzzleGame::Instance() == self ? PuzzleGame::Instance() : nullptr; }
} // namespace

// Without a row or stages the target is never met, and only running out of moves can end the run.
bool PuzzleGame::AchievingTargetHighScore() const {
    const DRDiscoverMatch* row = m_matchData ? m_matchData->LevelDiscover.get() : nullptr;
    return row && !row->ScoreStage().empty() && gameState.Score >= MaxScore(row);
}

// The total score is compared, not the points of the current round. With stages 100, 250 and 400,
// round 2 is met at a total of 250. A round number outside the list falls back to the top stage.
bool PuzzleGame::AchievingTargetRush() const {
    const DRDiscoverMatch* row = m_matchData ? m_matchData->LevelDiscover.get() : nullptr;
    if (!row || row->ScoreStage().empty()) return false;
    const std::vector<int>& stages = row->ScoreStage();
    if (currentRound >= 1 && size_t(currentRound) <= stages.size()) return gameState.Score >= stages[size_t(currentRound - 1)];
    return gameState.Score >= MaxScore(row);
}

// ---- High score ---------------------------------------------------------------------------------

void PuzzleGame::InitHighScore() {
    if (!m_matchData || !m_matchData->You) return;
    m_matchData->You->TotalMoves = m_matchData->You->RemainMoves = m_matchData->TotalMoves;
}

void PuzzleGame::StartHightScore() {
    if (GameUiBase* hud = ModeUi()) {
        hud->SetMask(false);
        hud->PlayStepsAnimation();
    }
    // Input-related state is opened in two steps: the run counts as started here, but the bottom
    // buttons, gameRoundFinish and the ready flag change only after the start delay, once the move
    // count is in place.
    gameStarted = true;
    SetFlag(PuzzleConst::BIT_NoneMovesInRound, false);
    soundStatus = 0;
    DoActionDelay(kHighScoreStartDelay, [this] {
        const int moves = m_matchData ? m_matchData->TotalMoves : 0;
        if (m_matchData && m_matchData->You) m_matchData->You->TotalMoves = m_matchData->You->RemainMoves = moves;
        // currentLimit is the count the mode plays on; RemainMoves is a copy of it for the player
        // data. Code that changes the limit has to write both, as the step bonus and the revive
        // do.
        currentLimit = moves;
        if (onLimitChanged) onLimitChanged();
        if (GameUiBase* hud = ModeUi()) {
            hud->ControlBottomBtnEnable(true);
            hud->UpdateSinglePlayer(0);
        }
        gameRoundFinish = false;
        SetFlag(PuzzleConst::BIT_ChessboardReady, true);
        PlaySound("level_start");
        DoActionDelay(kMusicDelay, [this] {
            if (modeHooks.startMusic) modeHooks.startMusic();
        });
    });
}

void PuzzleGame::HighScoreAddStep() {
    const int gained = gameState.Score - preTotalScore;
    // The mark moves on before the test, so a gain too small for the bonus is used up and cannot
    // add to the next one. With a threshold of 50, going from 120 to 170 earns nothing, and a
    // further 50 to 220 earns nothing either; a single gain of 51 does.
    preTotalScore = gameState.Score;
    if (puzzleMode != PuzzleMode::HighScore || gained <= PuzzleMatchData::ScoreToStep()) return;
    currentLimit += Config("HS.Reach50ExtraStep");
    if (m_matchData && m_matchData->You) m_matchData->You->RemainMoves = currentLimit;
    // The limit has already grown; only the display is queued. The total is captured per bonus, so
    // with 3 moves left and two bonuses of 2 the animations get 5 and then 7, even though the
    // limit is 7 before the second one runs.
    const int moves = currentLimit;
    // The extra moves fly in one after another when several moves earn them quickly.
    QueueActionHelper::Instance().AddQueueAction(kQueueSeconds, [self = this, moves] {
        // The queue does not belong to the board, so an action can run after the board was
        // replaced. The captured pointer is compared with the current instance first and used only
        // if they match.
        PuzzleGame* board = Board(self);
        if (!board) return;
        if (GameUiBase* hud = board->ModeUi()) hud->AddStepAnimation(moves);
        board->PlaySound("extramove");
    });
}

void PuzzleGame::CheckRoundEndForHighScore() {
    // The target is tested before the moves, so reaching the top stage with the last move is a
    // success and not a run out of moves.
    if (AchievingTargetHighScore()) {
        WaitToFinishRoundHighScore(true);
        return;
    }
    if (currentLimit <= 0) {
        gameState.consumeAllMoves = true;
        // The flag is read before it is set, so repeated checks at zero moves call StartOutOfMoves
        // once. The revive clears it and lets the call happen again for the next shortage.
        if (!IsNoneMovesInRound()) StartOutOfMoves();
        SetFlag(PuzzleConst::BIT_NoneMovesInRound, true);
        WaitToFinishRoundHighScore(false);
    }
}

void PuzzleGame::WaitToFinishRoundHighScore(bool success) {
    // The round is marked finished at once, but its outcome is settled only after the board is
    // idle and a short pause, because falling pieces can still raise the score or earn moves.
    gameRoundFinish = true;
    WaitRoundIdle([this, success] {
        DoActionDelay(kSettlePause, [this, success] {
            // Extra moves came in while the board settled: play goes on.
            if (!AchievingTargetHighScore() && currentLimit > 0) {
                gameRoundFinish = false;
                return;
            }
            GameUiBase* hud = ModeUi();
            if (hud) {
                hud->SetMask(true);
                hud->ControlBottomBtnEnable(false);
            }
            auto finish = [this] {
                if (GameUiBase* ui = ModeUi()) ui->ClearRound();
                // Moves left over after an early success are dropped too. A later revive therefore
                // counts up from 0.
                currentLimit = 0;
                if (onLimitChanged) onLimitChanged();
                DoActionDelay(kClearSeconds, [this] {
                    // Without a row the stage count is 0, which any reached stage satisfies, so
                    // the result banner opens with no revive offer.
                    const int stages = m_matchData && m_matchData->LevelDiscover ? int(m_matchData->LevelDiscover->ScoreStage().size()) : 0;
                    OfferReviveOrResult(stages, ScoreModeRules::AttemptsLeft(PuzzleMode::HighScore), &PuzzleGame::OnHighScoreRevive);
                });
            };
            // The score is tested again because the settling board may have reached the top stage
            // after the moves ran out. Such a run gets the praise as well.
            if (!success && !AchievingTargetHighScore()) {
                finish();
                return;
            }
            GuiParamsRef praise = GuiParams::Create();
            praise->AddValue("EncourgeType", std::any(kGoalAchieved));
            if (modeHooks.openForm) modeHooks.openForm(int(UIFormType::EncourgeText), std::move(praise));
            DoActionDelay(kPraiseSeconds, finish);
        });
    });
}

void PuzzleGame::OnHighScoreRevive() {
    ++gameRecorder.ReviveTime;
    // The ending left the limit at 0, so the revived run gets the configured number of moves. The
    // flags below undo what the ending set; with gameRoundFinish still true the round would stay
    // closed.
    currentLimit += Config("HS.AddStepsAD");
    gameRoundFinish = false;
    gameStarted = true;
    gameFinished = false;
    SetFlag(PuzzleConst::BIT_NoneMovesInRound, false);
    m_outOfMovesShown = false;
    if (m_matchData && m_matchData->You) m_matchData->You->RemainMoves = currentLimit;
    // The ending switched the bottom boosters off: the revived run gets them back.
    if (GameUiBase* hud = ModeUi()) {
        hud->SetMask(false);
        hud->ControlBottomBtnEnable(true);
    }
    if (onLimitChanged) onLimitChanged();
}

// ---- Rush ---------------------------------------------------------------------------------------

void PuzzleGame::InitRush() { m_Duration = 0; }

void PuzzleGame::StartRoundRush() {
    // m_Duration counts the time used up in this round, upwards from 0. The score is left alone,
    // since later stages are measured against the running total.
    m_Duration = 0;
    GameUiBase* hud = ModeUi();
    if (hud) hud->SetMask(false);
    gameStarted = true;
    SetFlag(PuzzleConst::BIT_NoneMovesInRound, false);
    soundStatus = 0;
    if (hud) hud->PlayStepsAnimation();
    // The round really begins in here, once the banner calls back, so the countdown does not run
    // while the banner is showing. Without an openForm hook it is called directly, otherwise the
    // round would never start.
    auto play = [self = this] {
        PuzzleGame* board = Board(self);
        if (!board) return;
        const int moves = board->m_matchData ? board->m_matchData->TotalMoves : 0;
        board->currentLimit = moves;
        GameUiBase* ui = board->ModeUi();
        if (ui) ui->UpdateRoundTitle(board->currentRound);
        if (board->m_matchData && board->m_matchData->You) board->m_matchData->You->TotalMoves = board->m_matchData->You->RemainMoves = moves;
        if (ui) {
            ui->UpdateSinglePlayer(0);
            ui->ControlBottomBtnEnable(true);
        }
        board->StartRushCountdown();
        board->pvpStartTimePoint = board->modeHooks.realTime ? float(board->modeHooks.realTime()) : board->Now();
        board->gameRoundFinish = false;
        board->SetFlag(PuzzleConst::BIT_ChessboardReady, true);
        board->DoActionDelay(kMusicDelay, [board] {
            if (board->modeHooks.startMusic) board->modeHooks.startMusic();
        });
    };
    GuiParamsRef banner = GuiParams::Create(play);
    banner->AddValue("Round", currentRound);
    banner->AddValue("playSound", true);
    if (modeHooks.openForm) modeHooks.openForm(int(UIFormType::RoundShowDialog), std::move(banner));
    else play();
}

void PuzzleGame::StartRushCountdown() {
    StartRoundClock([this] {
        const int total = m_matchData ? m_matchData->TimesPerRound : 0;
        // What remains is the round's time less m_Duration. With 60 per round the ticks show 0 to
        // 59 as elapsed, and the tick that finds 60 ends the round and returns false to stop this
        // clock, so whoever resumes play must start a new one.
        if (total - m_Duration <= 0) {
            CheckRoundEnd();
            return false;
        }
        // A closing round holds the clock where it is.
        if (gameRoundFinish) return true;
        // The HUD is given the elapsed time, not the remaining time. The value is shown before it
        // is counted up, so the first tick shows the full round.
        if (GameUiBase* hud = ModeUi()) hud->UpdateCountDownTime(m_Duration);
        ++m_Duration;
        return true;
    });
}

void PuzzleGame::CheckRoundEndForRush() {
    // Testing the target first makes a round won when its score is met just as time runs out. With
    // time left and the target unmet, the call changes nothing.
    if (AchievingTargetRush()) {
        WaitToFinishRoundRush(true);
        return;
    }
    if (m_matchData && m_Duration < m_matchData->TimesPerRound) return;
    WaitToFinishRoundRush(false);
}

void PuzzleGame::WaitToFinishRoundRush(bool success) {
    RoundFinish();
    WaitRoundIdle([this, success] {
        DoActionDelay(kRushSettlePause, [this, success] {
            const int total = m_matchData ? m_matchData->TimesPerRound : 0;
            // Time can be given back while the board settles. If the elapsed count drops from 60
            // to 55 and the target is still unmet, the round reopens with 5 seconds. The clock has
            // to be started again because the tick that ended the round stopped it.
            if (m_Duration < total && !AchievingTargetRush()) {
                gameRoundFinish = false;
                SetFlag(PuzzleConst::BIT_NoneMovesInRound, false);
                StartRushCountdown();
                return;
            }
            if (GameUiBase* hud = ModeUi()) {
                hud->SetMask(true);
                hud->ControlBottomBtnEnable(false);
            }
            // A round that closed on time can still be won by points from the last cascades, so
            // the outcome is taken again here and passed on to the later steps.
            const bool won = success || AchievingTargetRush();
            auto close = [this, won, total] {
                if (GameUiBase* ui = ModeUi()) {
                    ui->ClearRound();
                    ui->UpdateCountDownTime(total);
                }
                // The count is filled up so that a round won early also reads as used up, matching
                // the HUD. The next round resets it, and a revive sets it anew.
                m_Duration = total;
                if (modeHooks.showToast) modeHooks.showToast(int(CandyToastType::RoundOver), kRoundOverToast);
                DoActionDelay(kRoundOverWait, [this, won] {
                    // With three rounds, winning round 1 or 2 starts the next one; winning round 3
                    // or losing any round ends the run.
                    if (won && m_matchData && currentRound < m_matchData->TotalRound) {
                        ++currentRound;
                        if (GameUiBase* ui = ModeUi()) ui->UpdateSinglePlayer(0);
                        StartRoundRush();
                        return;
                    }
                    EndRushRound(won);
                });
            };
            if (!won) {
                close();
                return;
            }
            GuiParamsRef praise = GuiParams::Create();
            praise->AddValue("EncourgeType", std::any(kGoalAchieved));
            if (modeHooks.openForm) modeHooks.openForm(int(UIFormType::EncourgeText), std::move(praise));
            DoActionDelay(kPraiseSeconds, close);
        });
    });
}

void PuzzleGame::EndRushRound(bool successRound) {
    (void)successRound;
    // Each round stands for one stage, so the number of rounds serves as the stage count that the
    // high score mode takes from its row.
    OfferReviveOrResult(m_matchData ? m_matchData->TotalRound : 0, ScoreModeRules::AttemptsLeft(PuzzleMode::Rush), &PuzzleGame::OnRushRevive);
}

// A run short of the top stage is offered a revive, whose close shows the result banner; one that
// reached it goes straight to the banner.
void PuzzleGame::OfferReviveOrResult(int stages, int attempts, void (PuzzleGame::*revive)()) {
    // Score and attempts are fixed now and handed to the close callback. With 3 stages, a score at
    // stage 2 gets the offer, and one at stage 3 goes to the banner.
    const int score = gameState.Score;
    const int stage = m_matchData ? m_matchData->GetRewardStageHS_Rush(score) : 0;
    if (!m_matchData || stage >= stages) {
        OpenHighScoreForm(score, attempts);
        return;
    }
    GuiParamsRef bag = GuiParams::Create({}, [self = this, score, attempts](const std::string& button) {
        // Only the close button leads to the banner. After a revive the run plays on and comes
        // through here again with its new score.
        if (button != "CloseBtn") return;
        if (PuzzleGame* board = Board(self)) board->OpenHighScoreForm(score, attempts);
    });
    bag->AddValue("Score", score);
    bag->AddValue("currentStage", stage);
    bag->AddDelegage("OnRevive", [self = this, revive](const std::vector<std::any>&) {
        if (PuzzleGame* board = Board(self)) (board->*revive)();
    });
    if (modeHooks.openForm) modeHooks.openForm(int(UIFormType::HighScoreReviveDialog), std::move(bag));
}

void PuzzleGame::OnRushRevive() {
    ++gameRecorder.ReviveTime;
    const int total = m_matchData ? m_matchData->TimesPerRound : 0;
    // The revive continues the same round. With 60 per round and 15 added, the count restarts at
    // 45, leaving 15; the floor of 0 keeps a larger gift from exceeding a full round.
    m_Duration = std::max(0, total - Config("Rush.AddTimeAD"));
    gameRoundFinish = false;
    gameStarted = true;
    gameFinished = false;
    SetFlag(PuzzleConst::BIT_NoneMovesInRound, false);
    if (GameUiBase* hud = ModeUi()) {
        hud->SetMask(false);
        // The round's close switched the bottom boosters off: the revived round gets them back.
        hud->ControlBottomBtnEnable(true);
        hud->UpdateCountDownTime(m_Duration);
    }
    StartRushCountdown();
}

void PuzzleGame::RushAddTime() {
    // Lowering the elapsed count is what gives time back. The change and the HUD update are
    // immediate, and only the sound waits in the queue.
    m_Duration -= Config("HS.Reach50ExtraTime");
    if (GameUiBase* hud = ModeUi()) hud->UpdateCountDownTime(m_Duration);
    QueueActionHelper::Instance().AddQueueAction(kQueueSeconds, [self = this] {
        if (PuzzleGame* board = Board(self)) board->PlaySound("extratime");
    });
}

// ---- The result banner --------------------------------------------------------------------------

void PuzzleGame::OpenHighScoreForm(int currentScore, int attempts) {
    // The snapshot takes the score passed in, so the banner and the claim work with the same
    // number. ReviveTime is included because the rush log turns it into added seconds.
    ScoreModeRun run;
    run.mode = puzzleMode;
    run.level = m_matchData ? m_matchData->Level : 0;
    run.score = currentScore;
    run.attempts = attempts;
    run.reviveTimes = gameRecorder.ReviveTime;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("From", static_cast<int>(MatchSource::Candy));
    bag->AddValue("puzzleMode", static_cast<int>(puzzleMode));
    bag->AddValue("currentScore", currentScore);
    // The claim runs after the board may be gone: it works on the values of this run alone.
    bag->AddDelegage("OnClaimReward", [run](const std::vector<std::any>&) { ScoreModeRules::OnClaimReward(run); });
    if (modeHooks.openForm) modeHooks.openForm(int(UIFormType::HighScoreBannerDialog), std::move(bag));
}

} // namespace brindle
