// The board controller's co-op: the player and one partner work toward a shared target, a fresh
// board a round. A round is won when both players' goal progress together reaches the board's
// target within its moves and seconds; the first lost round ends the match. The countdown, the
// partner's playback, recording, pause and network loss are the knockout's (modes/pvp/).
#include "game/match3/controller/PuzzleGame.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/GradeManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/flow/PuzzleScene.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "game/match3/modes/coop/LevelFailedDialog.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIFormType.h"

#include <any>

namespace brindle {

namespace {

constexpr float kGoalShowedDelay = 0.5f;
constexpr float kSettleWait = 0.5f;
constexpr float kPraiseSeconds = 1.5f;
constexpr float kRoundOverToast = 1.2f;
constexpr float kRoundOverWait = 1.3f;
constexpr int kGoalAchieved = 1;     // the encouragement banner's "goal reached"
constexpr int kCoopMedal = 206;      // the co-op's medal of grade experience
constexpr int kNoTry = -1;
// The analytics' round outcome, as the reports have always read it: 0 won, 1 lost.
constexpr int kRoundWon = 0, kRoundLost = 1;

void OpenForm(PuzzleGame& game, UIFormType form, GuiParamsRef bag) {
    if (game.modeHooks.openForm) game.modeHooks.openForm(static_cast<int>(form), std::move(bag));
}

// The board still being played by this controller; late banner closes and waits test it.
PuzzleGame* Board(const PuzzleGame* self) { return PuzzleGame::Instance() == self ? PuzzleGame::Instance() : nullptr; }

} // namespace

bool PuzzleGame::AchievingTargetCoOp() const {
    if (!m_matchData) return false;
    const int target = m_level.GetTargetScore();
    // A board without amount goals has no target to reach (a content error the loader reports).
    if (target <= 0) return false;
    int sum = 0;
    for (const auto& player : m_matchData->PlayersWithYou)
        if (player) sum += player->Score;
    return sum >= target;
}

// ---- The round's start --------------------------------------------------------------------------

void PuzzleGame::StartRoundCoop() {
    m_Duration = 0;
    timeOutNum = 0;
    if (GameUiBase* hud = ModeUi()) hud->SetMask(false);
    gameStarted = true;
    SetFlag(PuzzleConst::BIT_NoneMovesInRound, false);
    DoActionDelay(kGoalShowedDelay, [this] { SetFlag(PuzzleConst::BIT_GoalShowed, true); });
    if (m_matchData && m_matchData->Level > 1) {
        InternalStartRoundCoop();
        return;
    }
    // The first floor waits for the guide's word on the shared target.
    WaitWeakGuideFinish(static_cast<unsigned>(WeakGuideMask::GuideNotEnoughtEnergy), [this] { InternalStartRoundCoop(); });
}

void PuzzleGame::WaitWeakGuideFinish(unsigned mask, std::function<void()> callback) {
    WaitUntil([mask] { return TutorialManager::guidesOff || (TutorialManager::Instance().WeakGuideStatus() & mask) != 0; },
              std::move(callback));
}

void PuzzleGame::InternalStartRoundCoop() {
    GuiParamsRef round = GuiParams::Create([self = this] {
        PuzzleGame* board = Board(self);
        if (!board) return;
        if (GameUiBase* hud = board->ModeUi()) hud->PlayStepsAnimation();
        GuiParamsRef goals = GuiParams::Create([self] {
            PuzzleGame* b = Board(self);
            if (!b) return;
            b->SetFlag(PuzzleConst::BIT_GoalShowed, true);
            b->ReadyGo();
        });
        goals->AddValue("goals", board->m_level.goals).AddValue("currentSelectLevel", board->m_level).AddValue("playSound", true);
        OpenForm(*board, UIFormType::GuideGoalExp2, goals);
    });
    round->AddValue("Round", currentRound).AddValue("playSound", false);
    OpenForm(*this, UIFormType::RoundShowDialog, round);
}

// ---- The round's end ----------------------------------------------------------------------------

void PuzzleGame::CheckRoundEndForCoOp() {
    if (!m_matchData) return;
    if (AchievingTargetCoOp()) {
        WaitToFinishRoundCoOp(true);
        return;
    }
    const bool timeUp = m_Duration >= m_matchData->TimesPerRound;
    if (currentLimit <= 0) {
        gameState.consumeAllMoves = true;
        if (!IsNoneMovesInRound() && !timeUp) StartOutOfMoves();
        SetFlag(PuzzleConst::BIT_NoneMovesInRound, true);
    }
    // Out of moves, the player waits for the partner or the clock.
    if (!DoneAll() && !timeUp) return;
    WaitToFinishRoundCoOp(false);
}

void PuzzleGame::WaitToFinishRoundCoOp(bool success) {
    if (gameRoundFinish) return;
    RoundFinish();
    WaitRoundIdle([self = this, success] {
        PuzzleGame* board = Board(self);
        if (!board) return;
        board->DoActionDelay(kSettleWait, [self, success] {
            PuzzleGame* g = Board(self);
            if (!g || !g->m_matchData) return;
            if (GameUiBase* hud = g->ModeUi()) {
                hud->SetMask(true);
                hud->ControlBottomBtnEnable(false);
            }
            // Progress gained while the board settled counts.
            const bool won = success || g->AchievingTargetCoOp();
            auto close = [self, won] {
                PuzzleGame* b = Board(self);
                if (!b || !b->m_matchData) return;
                const PuzzleMatchData& data = *b->m_matchData;
                GLog::match3_coop_round(data.Level, b->m_level.id, won ? kRoundWon : kRoundLost, data.You ? data.You->Score : 0,
                                        b->currentLimit, data.TimesPerRound - b->m_Duration, kNoTry);
                GameUiBase* hud = b->ModeUi();
                if (hud) hud->ClearRound();
                b->currentLimit = 0;
                b->m_Duration = data.TimesPerRound;
                if (hud) {
                    hud->UpdateCountDownTime(data.TimesPerRound);
                    hud->UpdateLimitText(0);
                }
                if (b->modeHooks.showToast) b->modeHooks.showToast(static_cast<int>(CandyToastType::RoundOver), kRoundOverToast);
                b->DoActionDelay(kRoundOverWait, [self, won] {
                    PuzzleGame* g2 = Board(self);
                    if (!g2 || !g2->m_matchData) return;
                    if (won && g2->currentRound < g2->m_matchData->TotalRound) g2->NextRoundCoOp();
                    else g2->EndCoOpGame(won);
                });
            };
            if (!won) {
                close();
                return;
            }
            GuiParamsRef praise = GuiParams::Create();
            praise->AddValue("EncourgeType", std::any(kGoalAchieved));
            OpenForm(*g, UIFormType::EncourgeText, praise);
            g->DoActionDelay(kPraiseSeconds, close);
        });
    });
}

void PuzzleGame::NextRoundCoOp() {
    const std::shared_ptr<PuzzleMatchData> data = m_matchData;
    const int next = currentRound + 1;
    // The next board is entry `next` - 1 of the stage's board list.
    data->LoadLevelConfig(next - 1);
    std::optional<PuzzleRunSetup> setup = PuzzleScene::RunSetupOf(data);
    if (!setup) {
        // No board to play (the loader logged it): the match ends as it stands.
        EndCoOpGame(false);
        return;
    }
    setup->round = next;
    // Rebuilding the level re-runs the round's set-up and start (InitPVP_CoOp, StartRoundCoop).
    if (PuzzleBoardView* view = PuzzleBoardView::Current(); view && &view->Game() == this) view->Restart(*setup);
    else {
        ResetLevelData(*setup);
        StartRoundMode();
    }
    // Each board starts both players from nothing.
    GameUiBase* hud = ModeUi();
    for (const auto& player : data->PlayersWithYou) {
        if (!player) continue;
        player->Score = 0;
        if (hud) hud->UpdateSinglePlayer(player->PlayerId);
    }
    if (hud) hud->RefreshScore();
}

// ---- The match's end ----------------------------------------------------------------------------

void PuzzleGame::EndCoOpGame(bool success) {
    if (!m_matchData || gameFinished) return;
    const std::shared_ptr<PuzzleMatchData> data = m_matchData;
    gameFinished = true;
    data->RecordHistory();
    if (GameUiBase* hud = ModeUi()) hud->SetMask(false);
    const int score = gameState.Score;   // the points of the last board, not a sum over boards
    const int level = data->Level;
    if (success) {
        data->LevelSuccess = true;
        if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(TaskActivity::TaskType::CoopWin, 1);
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("From", static_cast<int>(MatchSource::Candy));
        // The list runs this in the commit of the floor's owe, so a kill never loses the floor or
        // its experience. The grade is checked once the floor's rewards have landed, by the list.
        bag->AddDelegage("OnClaimReward", [score, level](const std::vector<std::any>&) {
            GradeManager::Instance().AddExp(score, ExpSceneType::COOP_MATCH, false);
            if (MatchProxy* match = ProxyManager::matchProxy()) {
                match->SetCurrentCoOpLevel(level + 1);
                match->SetCoOpFailedCount(0);
            }
        });
        OpenForm(*this, UIFormType::CoOpMatchListForm, bag);
        return;
    }
    data->LevelSuccess = false;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("FailType", static_cast<int>(LevelFailType::Coop)).AddValue("CostTickets", data->Tickets);
    bag->AddDelegage("OnCloseDel", [level](const std::vector<std::any>& args) {
        const bool* flag = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
        const bool tryAgain = flag && *flag;
        const MatchProxy* match = ProxyManager::matchProxy();
        GLog::match3_coop_floor(level, match ? match->CoOpFailedCount() : 0, tryAgain ? 1 : 0);
        // A retry is the failed dialog's own: it reopens the partner search.
        if (!tryAgain) ThreeMatchUtils::BackToMain(false);
    });
    OpenForm(*this, UIFormType::LevelFailedDialog, bag);
    GradeManager::Instance().AddExpAndCheckUpgrade(score, ExpSceneType::COOP_MATCH, true, {}, kCoopMedal);
    ThreeMatchUtils::OnLevelFail(static_cast<int>(PuzzleMode::CoOp), level, score, false);
}

} // namespace brindle
