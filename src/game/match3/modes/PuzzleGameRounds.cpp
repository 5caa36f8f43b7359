// The part of the board controller every round mode shares: the set-up and start by mode, the
// round-end dispatcher, the player's own entry, the once-a-second round clock and the waits for a
// board at rest. The mode rules live beside this file, one folder each.
#include "game/match3/controller/PuzzleGame.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "game/tables/rows/DRDiscoverMatch.h"

#include <fmt/format.h>

namespace brindle {

namespace {
constexpr float kRoundTick = 1.f;
constexpr float kOutOfMovesDelay = 0.3f;
constexpr float kOutOfMovesToast = 1.2f;
} // namespace

void PuzzleGame::InitRoundMode() {
    gameRoundFinish = false;
    m_Duration = lastExecuteMoveTime = preTotalScore = timeOutNum = 0;
    soundStatus = 0;
    m_outOfMovesShown = false;
    tile1Booster = tile2Booster = PuzzleBoosterType::None;
    StopRoundClock();
    switch (puzzleMode) {
        case PuzzleMode::HighScore: InitHighScore(); break;
        case PuzzleMode::Rush: m_Duration = 0; break;
        case PuzzleMode::PVP:
        case PuzzleMode::CoOp: InitPVP_CoOp(); break;
        default: break;
    }
}

void PuzzleGame::StartRoundMode() {
    switch (puzzleMode) {
        case PuzzleMode::HighScore: StartHightScore(); break;
        case PuzzleMode::Rush: StartRoundRush(); break;
        case PuzzleMode::PVP: StartRound(); break;
        case PuzzleMode::CoOp: StartRoundCoop(); break;
        default: break;
    }
}

void PuzzleGame::CheckRoundEnd() {
    if (gameFinished || gameRoundFinish || !IsFlag(PuzzleConst::BIT_ChessboardReady)) return;
    switch (puzzleMode) {
        case PuzzleMode::HighScore: CheckRoundEndForHighScore(); break;
        case PuzzleMode::Rush: CheckRoundEndForRush(); break;
        case PuzzleMode::PVP: CheckRoundEndForPVP(); break;
        case PuzzleMode::CoOp: CheckRoundEndForCoOp(); break;
        default: break;
    }
}

void PuzzleGame::RoundFinish() {
    gameRoundFinish = true;
    if (GameUiBase* hud = ModeUi()) hud->ShowExpressionPanel(false);
    StopRoundClock();
}

void PuzzleGame::UpdatePVPScore() {
    if (gameFinished) return;
    GameUiBase* hud = ModeUi();
    const std::shared_ptr<MatchPlayerData> you = m_matchData ? m_matchData->You : nullptr;
    if (you) {
        if (puzzleMode == PuzzleMode::HighScore || puzzleMode == PuzzleMode::Rush) {
            you->Score = gameState.Score;
            you->RemainMoves = currentLimit;
            // Each score stage sounds its star the first time the points reach it.
            const DRDiscoverMatch* row = m_matchData->LevelDiscover.get();
            for (size_t i = 0; row && i < row->ScoreStage().size() && i < 3; ++i) {
                const int bit = 2 << i;
                if (gameState.Score < row->ScoreStage()[i] || (soundStatus & bit)) continue;
                soundStatus |= bit;
                PlaySound(fmt::format("star_0{}", i + 1));
            }
        } else if (puzzleMode != PuzzleMode::Normal) {
            you->Score = m_level.GetScore(gameState);
            you->RemainMoves = currentLimit;
        }
        if (hud && puzzleMode != PuzzleMode::Normal) hud->UpdateSinglePlayer(you->PlayerId);
    }
    if (hud) hud->RefreshScore();
}

void PuzzleGame::OnRoundBoardSettled() {
    if (puzzleMode == PuzzleMode::PVP || puzzleMode == PuzzleMode::CoOp) {
        // The other players' cells re-rank, then the move joins the record; red candies count again.
        if (GameUiBase* hud = ModeUi()) hud->CheckAddPlayerPath(false);
        RecordMoveInfo();
        forbidCollectRed = false;
    } else {
        HighScoreAddStep();
    }
    switch (puzzleMode) {
        case PuzzleMode::HighScore:
        case PuzzleMode::Rush:
        case PuzzleMode::CoOp: CheckRoundEnd(); break;
        case PuzzleMode::PVP:
            if (currentLimit <= 0) CheckRoundEnd();
            break;
        default: break;
    }
}

void PuzzleGame::OnRoundCounterChanged() {
    const bool timeUp = m_matchData && m_Duration >= m_matchData->TimesPerRound;
    switch (puzzleMode) {
        case PuzzleMode::HighScore:
            if (currentLimit <= 0) CheckRoundEnd();
            break;
        case PuzzleMode::PVP:
            if (currentLimit <= 0 || timeUp) CheckRoundEnd();
            break;
        case PuzzleMode::CoOp:
        case PuzzleMode::Rush: CheckRoundEnd(); break;
        default: break;
    }
}

bool PuzzleGame::RoundRefusesInput() const {
    if (!IsRoundMode()) return false;
    if (gameRoundFinish || timeOutNum > 1) return true;
    return m_matchData && m_matchData->limitedTime && m_Duration >= m_matchData->TimesPerRound;
}

void PuzzleGame::WaitRoundIdle(std::function<void()> then, std::function<bool()> extra) {
    WaitUntil(
        [this, extra = std::move(extra)] {
            const GameUiBase* hud = ModeUi();
            return Resting() && matchFinish && operaType == OperationType::None && !(hud && hud->HasFlights()) &&
                   flyingCopies == 0 && (!extra || extra());
        },
        std::move(then));
}

bool PuzzleGame::DoneAll() const {
    if (currentLimit > 0 || !m_matchData) return false;
    for (const auto& player : m_matchData->Players)
        if (player && player != m_matchData->You && !player->Eliminate && !player->Done()) return false;
    return true;
}

void PuzzleGame::StartRoundClock(std::function<bool()> tick) {
    const uint64_t clock = ++m_roundClock;
    // Each tick asks for the next one a second after its own due time, so frames never add up to
    // a late clock; a replaced clock stops at its next tick.
    auto step = std::make_shared<std::function<void(float)>>();
    *step = [this, clock, tick = std::move(tick), weak = std::weak_ptr<std::function<void(float)>>(step)](float due) {
        if (clock != m_roundClock) return;
        if (!tick()) return;
        const float next = due + kRoundTick;
        if (auto again = weak.lock()) DoActionDelay(next - m_now, [again, next] { (*again)(next); });
    };
    (*step)(m_now);
}

void PuzzleGame::StartOutOfMoves() {
    if (m_outOfMovesShown) return;
    m_outOfMovesShown = true;
    ClearSuggestedMatch();
    WaitRoundIdle([this] {
        DoActionDelay(kOutOfMovesDelay, [this] {
            // Moves came back meanwhile (extra moves of the last move): nothing to say.
            if (currentLimit > 0) {
                SetFlag(PuzzleConst::BIT_NoneMovesInRound, false);
                m_outOfMovesShown = false;
                return;
            }
            if (modeHooks.showToast) modeHooks.showToast(int(CandyToastType::OutOfMoves), kOutOfMovesToast);
            if (GameUiBase* hud = ModeUi()) hud->SetMask(true);
        });
    });
}

} // namespace brindle
