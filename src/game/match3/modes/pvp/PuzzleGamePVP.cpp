// The board controller's knockout: one board over timed rounds against seven recorded rivals,
// played back once a second beside the board; after each round the lower half is knocked out.
// Also the machinery co-op shares with it: the round start and its countdown with the playback,
// move and emote recording, pause and network loss.
#include "game/match3/controller/PuzzleGame.h"

#include "game/competitions/pvp/GameUiPVP.h"
#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/competitions/pvp/PvpRewards.h"
#include "game/core/CUtility.h"
#include "game/core/EventManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/GradeManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <any>
#include <cmath>

namespace brindle {

namespace {

constexpr int kBeepSeconds = 5;              // the last seconds of a round beep
// Compared for equality with the count of offline ticks, so the dialog opens once in each outage
// and not at every tick after the second.
constexpr int kNetworkDialogTick = 2;        // the offline tick that shows the error dialog
constexpr float kRoundOverToast = 1.2f;
constexpr float kSettleWait = 0.5f;
constexpr float kKnockOutSeconds = 1.f;      // the display's knock-out of one player
constexpr float kBoosterGravityDelay = 0.6f;
constexpr int kKnockoutMedal = 204;          // the knockout's medal of grade experience
// Logged in place of the 0 or 1 for a retry where the player was given no such choice.
constexpr int kNoTry = -1;
// The "From" value of the finish forms: 1 for the dialog opened over the board, 0 for the banner
// opened once home is reached.
constexpr int kMatchSourceCandy = 1, kMatchSourceHome = 0;
// The knockout guide's steps on the board.
constexpr int kGuideBooster = 4, kGuideRound2 = 6, kGuideAfterRound1 = 8, kGuideAfterRound2 = 10, kGuideFirstGoals = 14;

// Real seconds since the start (the scene's clock; the tests set their own).
double RealNow(const PuzzleGame& game) { return game.modeHooks.realTime ? game.modeHooks.realTime() : Clock::Instance().RealTime(); }

// The special a swapped piece is, as a record's booster field; none for a plain piece.
PuzzleBoosterType SwapBoosterType(const Tile& tile) {
    switch (tile.kind) {
        case TileKind::Rocket:
            return tile.direction == RocketDirection::Horizontal ? PuzzleBoosterType::BoardHorizontalBomb : PuzzleBoosterType::BoardVerticalBomb;
        case TileKind::Bomb: return PuzzleBoosterType::BoardRoundBomb;
        case TileKind::Firework: return PuzzleBoosterType::BoardFirework;
        case TileKind::Rainbow: return PuzzleBoosterType::BoardRainbow;
        default: return PuzzleBoosterType::None;
    }
}

// Null when the mode has no HUD or one of another type. The round code shared with co-op tests the
// result and leaves out the red candies and the paths then.
GameUiPVP* PvpUi(GameUiBase* hud) { return dynamic_cast<GameUiPVP*>(hud); }

// The guide's Continue reaches the board that is running, if any.
void OnGuideContinue(const EventArgs& args) {
    // The board is looked up when the event comes, so the listener holds no pointer that could
    // outlive the match.
    if (PuzzleGame* board = PuzzleGame::Instance()) board->OnTutorialContinue(args);
}
const EventDelegate& GuideListener() {
    // One delegate serves the whole program, so the removal names the very listener that was
    // added.
    static const EventDelegate listener = EventDelegate::Bind(&OnGuideContinue);
    return listener;
}

void CloseNetworkError() {
    UIComponent& ui = GameFramework::Instance().UI();
    if (UIComponentExtend::HasUIForm(ui, UIFormType::NetworkErrorDialog)) UIComponentExtend::CloseUIForm(ui, UIFormType::NetworkErrorDialog);
}

void OpenForm(PuzzleGame& game, UIFormType form, GuiParamsRef bag) {
    // Without the hook no form opens and the bag's callback is not run from here. The steps that
    // hang on a form, such as ReadyGo behind the round dialog, then wait for someone else to make
    // them.
    if (game.modeHooks.openForm) game.modeHooks.openForm(static_cast<int>(form), std::move(bag));
}

// The network error over the board: no close, no cancel, Retry.
void ShowNetworkError(PuzzleGame& game) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("title", std::string("Network Error"))
        .AddValue("message", std::string("Please check the mobile network!"))
        .AddValue("hasBtnClose", false)
        .AddValue("hasBtnCancel", false)
        .AddValue("hasBtnConfirm", true)
        .AddValue("cancalText", std::string())
        .AddValue("confirmText", std::string("Retry"));
    OpenForm(game, UIFormType::NetworkErrorDialog, bag);
}

} // namespace

// ---- Round state ----------------------------------------------------------------------------------

void PuzzleGame::InitPVP_CoOp() {
    // The red candies are cleared here and not in StartRound, which is what lets their count carry
    // over. The clock and offline count are cleared again by StartRound for each round.
    redCandyNum = m_Duration = lastExecuteMoveTime = preTotalScore = timeOutNum = 0;
    leavingMatch = false;
    if (!m_matchData) return;
    PuzzleMatchData& data = *m_matchData;
    if (data.You) data.You->TotalMoves = data.You->RemainMoves = data.TotalMoves;
    // InitRound counts rounds from zero while currentRound counts from one: round 1 passes 0.
    for (const auto& player : data.Players) player->InitRound(data.TotalMoves, data.TimesPerRound, currentRound - 1);
    if (GameUiBase* hud = ModeUi()) hud->SetGoals(m_level.goals);
    if (puzzleMode == PuzzleMode::PVP && data.IsTutorial) {
        // Removed before it is added, so a second pass through here leaves one listener and not
        // two.
        EventManager::Instance().RemoveEventListener(Constant::Event::TutorialContinue, GuideListener());
        EventManager::Instance().AddEventListener(Constant::Event::TutorialContinue, GuideListener());
    }
}

// Opens a round but does not start its clock. Round 1 goes through the goals form, and in the
// guided match through a Continue as well, before the round dialog; later rounds go to that dialog
// directly. ReadyGo then sets the moves and starts the seconds.
void PuzzleGame::StartRound() {
    m_Duration = 0;
    timeOutNum = 0;
    forbidCollectRed = false;
    GameUiBase* hud = ModeUi();
    if (hud) hud->SetMask(false);
    gameStarted = true;
    // Cleared for each round so that CheckRoundEndForPVP can announce spent moves again.
    SetFlag(PuzzleConst::BIT_NoneMovesInRound, false);
    operaType = OperationType::None;
    gameState.PVPBoosterUseNum = 0;
    const bool tutorial = m_matchData && m_matchData->IsTutorial;
    if (currentRound == 1) {
        if (GameUiPVP* pvp = PvpUi(hud)) pvp->SetRedCandy(0, true, {});
        // The board's address is captured only to be compared with the running instance. A form
        // that answers after the board has gone, or while another one runs, then does nothing. The
        // later callbacks in this flow use the same check.
        GuiParamsRef bag = GuiParams::Create([self = this, tutorial] {
            PuzzleGame* board = PuzzleGame::Instance();
            if (board != self) return;
            board->SetFlag(PuzzleConst::BIT_GoalShowed, true);
            if (!tutorial) {
                if (GameUiBase* ui = board->ModeUi()) ui->PlayStepsAnimation();
                board->ShowRoundDialog();
                return;
            }
            TutorialManager::Instance().SetInt_PVPPuzzleGuide(kGuideFirstGoals);
            // The guided match parks its next step here until the Continue event, and
            // OnTutorialContinue runs it.
            board->OnContinues = [board] { board->ShowRoundDialog(); };
        });
        bag->AddValue("goals", m_level.goals).AddValue("currentSelectLevel", m_level).AddValue("playSound", false);
        OpenForm(*this, UIFormType::GuideGoalExp2, bag);
        return;
    }
    if (hud) hud->PlayStepsAnimation();
    ShowRoundDialog();
}

void PuzzleGame::ShowRoundDialog() {
    GuiParamsRef bag = GuiParams::Create([self = this] {
        if (PuzzleGame* board = PuzzleGame::Instance(); board == self) board->ReadyGo();
    });
    bag->AddValue("Round", currentRound).AddValue("playSound", true);
    OpenForm(*this, UIFormType::RoundShowDialog, bag);
}

// Resets everything that belongs to one round, then starts the clock. The order matters: moves and
// players are set before the countdown that reads them, and the round is marked open last.
void PuzzleGame::ReadyGo() {
    if (!m_matchData) return;
    PuzzleMatchData& data = *m_matchData;
    // The round is added before play opens, because the recorded moves and emotes are filed under
    // currentRound.
    data.CreateAndAddRound(currentRound);
    currentLimit = data.TotalMoves;
    if (onLimitChanged) onLimitChanged();
    GameUiBase* hud = ModeUi();
    // Red candies carry over from round to round.
    if (GameUiPVP* pvp = PvpUi(hud); pvp && puzzleMode == PuzzleMode::PVP) pvp->SetRedCandy(redCandyNum, true, {});
    if (hud) hud->UpdateRoundTitle(currentRound);
    if (data.You) {
        data.You->TotalMoves = data.You->RemainMoves = data.TotalMoves;
        if (hud) hud->UpdateSinglePlayer(data.You->PlayerId);
    }
    for (const auto& player : data.Players) {
        // Each rival goes back to full moves and to the recording of this round, again by
        // zero-based index.
        player->InitRound(data.TotalMoves, data.TimesPerRound, currentRound - 1);
        if (hud) hud->UpdateSinglePlayer(player->PlayerId);
    }
    if (hud) hud->ControlBottomBtnEnable(true);
    StartPVPCountdown();
    // The real time of second 0. The tick after an outage and the return from a pause subtract it
    // from the present time to set m_Duration right.
    pvpStartTimePoint = static_cast<float>(RealNow(*this));
    // Cleared only now: while it is set the tick holds the clock, the booster is refused and the
    // pause handler does nothing.
    gameRoundFinish = false;
    SetFlag(PuzzleConst::BIT_ChessboardReady, true);
}

// ---- The countdown and the playback -----------------------------------------------------------------

void PuzzleGame::StartPVPCountdown() {
    StartRoundClock([this] { return PVPCountdownTick(); });
}

// Plays one second of the round: ends it when the time is spent, otherwise moves the rivals on to
// this second, watches the network and counts up. Returning false ends this countdown, and ReadyGo
// starts a new one for the next round.
bool PuzzleGame::PVPCountdownTick() {
    if (!m_matchData) return false;
    PuzzleMatchData& data = *m_matchData;
    // With a 60 second round, the ticks at 0 to 59 are played and the one that finds 60 ends the
    // round. A clock that jumped past 60 after an outage ends it here too.
    if (data.TimesPerRound - m_Duration < 1) {
        CheckRoundEnd();
        PlaySound("level_start");
        return false;
    }
    // A paused game (the guide) or a closing round holds the clock.
    if (gamePaused || gameRoundFinish) return true;
    GameUiBase* hud = ModeUi();
    if (hud) hud->UpdateCountDownTime(m_Duration);
    if (data.You) data.You->RemainMoves = currentLimit;
    if (CUtility::Net::NetReady()) {
        // allDone starts true and only a rival still in the match can clear it. Your own moves are
        // not part of it.
        bool scored = false, allDone = true;
        for (const auto& player : data.Players) {
            const int before = player->Score;
            // Players already knocked out are still played back and may still show emotes, but
            // they are not redrawn and neither their score nor their moves count below.
            player->Simulation(m_Duration);
            if (!player->Eliminate) {
                if (hud) hud->UpdateSinglePlayer(player->PlayerId);
                allDone = allDone && player->Done();
                scored = scored || player->Score != before;
            }
            if (const auto emoji = player->SimulationEmoji(m_Duration); emoji && hud) hud->PlayEmoji(player->PlayerId, emoji->emojiId);
        }
        if (scored) {
            if (hud) hud->CheckAddPlayerPath(false);
            // In co-op a change of score can itself decide the round, so it is checked at once and
            // not only when moves or time run out.
            if (puzzleMode == PuzzleMode::CoOp) CheckRoundEnd();
        }
        if (timeOutNum > 0) {
            // Back online: the clock follows the real time that passed.
            timeOutNum = 0;
            CloseNetworkError();
            // Example: begun at 100.0 and back online at 112.7, the clock becomes 12 and leaves
            // this tick as 13. The rivals were already moved with the old second above, so they
            // catch up at the next tick.
            m_Duration = static_cast<int>(RealNow(*this) - static_cast<double>(pvpStartTimePoint));
        }
        if (allDone) CheckRoundEnd();
        // The checks above may have closed the round; the countdown must then stop before it beeps
        // or counts another second.
        if (gameRoundFinish) return false;
    } else {
        // Counts offline ticks in a row, since the first online tick sets it back to 0. The
        // round's seconds run on below while the rivals stand still.
        ++timeOutNum;
        if (timeOutNum == kNetworkDialogTick)
            ShowNetworkError(*this);
        if (static_cast<float>(timeOutNum) >= data.NetErrorTimeout) {
            // The countdown ends here: the match is left once, not again at every later tick.
            BackToMainAndCheckNetworkUI();
            return false;
        }
    }
    // In a 60 second round the seconds 55 to 59 beep, five in all; at 60 the tick has returned
    // before this line.
    if (data.TimesPerRound - m_Duration <= kBeepSeconds) PlaySound("countdown#60033");
    ++m_Duration;
    return true;
}

// ---- Recording ------------------------------------------------------------------------------------

void PuzzleGame::RecordMoveInfo() {
    // Files what the last move brought as one step of the round's record. It relies on
    // lastExecuteMoveTime and the two booster fields still being those of that move.
    if (!m_matchData || (puzzleMode != PuzzleMode::PVP && puzzleMode != PuzzleMode::CoOp)) return;
    PuzzleMatchData& data = *m_matchData;
    // The number of the move, from the moves spent: 20 in all with 17 left gives step 3. The lower
    // bound of 1 covers a record made before the limit has dropped, and the inner max keeps the
    // clamp's bounds in order when TotalMoves is 0.
    const int step = std::clamp(data.TotalMoves - currentLimit, 1, std::max(data.TotalMoves, 1));
    const int time = std::clamp(lastExecuteMoveTime, 0, std::max(data.TimesPerRound, 0));
    const int progress = m_level.GetScore(gameState);
    // The step holds the gain and not the total: with 120 recorded before and 150 now, it stores
    // 30.
    data.AddStep(currentRound, MoveInfo{step, time, progress - preTotalScore, static_cast<int>(tile1Booster), static_cast<int>(tile2Booster)});
    // Cleared so that a following move without specials does not inherit these.
    tile1Booster = tile2Booster = PuzzleBoosterType::None;
    preTotalScore = progress;
}

void PuzzleGame::OnRoundMoveMade(bool previousStillResolving) {
    if (puzzleMode != PuzzleMode::PVP && puzzleMode != PuzzleMode::CoOp) return;
    // The previous move's progress so far belongs to it, before this move is counted.
    if (previousStillResolving) RecordMoveInfo();
    // Stamped after the record above, which must still read the time of the previous move.
    lastExecuteMoveTime = m_Duration;
}

void PuzzleGame::NoteSwapBoosters(const Tile& a, const Tile& b) {
    if (puzzleMode != PuzzleMode::PVP && puzzleMode != PuzzleMode::CoOp) return;
    // Kept until RecordMoveInfo writes them into the move's step and clears them.
    tile1Booster = SwapBoosterType(a);
    tile2Booster = SwapBoosterType(b);
}

void PuzzleGame::AddEmoji(int emojiId) {
    // Stamped with the round's second, the same measure by which the rivals' emotes are played
    // back.
    if (m_matchData) m_matchData->AddEmoji(currentRound, Emoji{m_Duration, emojiId});
}

void PuzzleGame::OnClickExpression(bool show) {
    // Only opening is refused. Closing goes through at any time, so a panel left open when the
    // round ends can still be put away.
    if (show && (gameFinished || gamePaused || gameRoundFinish)) return;
    if (GameUiBase* hud = ModeUi()) hud->ShowExpressionPanel(show);
}

void PuzzleGame::OnTutorialContinue(const EventArgs&) {
    std::function<void()> next = std::move(OnContinues);
    // The step is taken out and the member emptied before it runs. A step that sets a new
    // OnContinues is then not wiped, and a repeated event finds nothing to run twice.
    OnContinues = {};
    if (next) next();
}

// ---- Red candies and the knockout booster -----------------------------------------------------------

void PuzzleGame::AddRedCandy() {
    if (puzzleMode != PuzzleMode::PVP || forbidCollectRed || !m_matchData) return;
    const int charge = m_matchData->PVPRedCandy2Booster;
    // Candies beyond the charge are lost: with a charge of 10, the eleventh leaves the count at
    // 10.
    redCandyNum = std::min(redCandyNum + 1, charge);
    if (GameUiPVP* pvp = PvpUi(ModeUi()))
        pvp->SetRedCandy(redCandyNum, !IsFlag(PuzzleConst::BIT_Tutorial), [self = this] {
            PuzzleGame* board = PuzzleGame::Instance();
            if (board != self || !board->m_matchData) return;
            // The guide shows the charged booster once, in the guided match.
            if (board->redCandyNum >= board->m_matchData->PVPRedCandy2Booster && !board->hasGuideBooster && board->m_matchData->IsTutorial) {
                TutorialManager::Instance().SetInt_PVPPuzzleGuide(kGuideBooster);
                board->hasGuideBooster = true;
                // The pause holds the countdown while the guide speaks; the Continue lifts it.
                board->gamePaused = true;
                board->OnContinues = [board] { board->gamePaused = false; };
            }
        });
    // The flag keeps the sound to once for each charge, and using the booster clears it.
    if (redCandyNum >= charge && !redBoosterHasTips) {
        PlaySound("booster");
        redBoosterHasTips = true;
    }
}

bool PuzzleGame::CanUsePVPBooster() const {
    if (!m_matchData || redCandyNum < m_matchData->PVPRedCandy2Booster || gameRoundFinish || gameFinished || !gameStarted ||
        operaType != OperationType::None || Forbidden() || m_matchData->SelectedBoostersWithDefault.empty())
        return false;
    // Each booster needs a plain candy of its own. OnClickPVPBooster resizes the candy list to the
    // number of boosters, and with fewer candies that would fill it up with null pointers.
    return GetNormalPuzzleList(-1).size() >= m_matchData->SelectedBoostersWithDefault.size();
}

void PuzzleGame::OnClickPVPBooster() {
    if (!CanUsePVPBooster()) return;
    redBoosterHasTips = false;
    // Candies blown up by the booster must not charge it again, so collecting stays off until
    // StartRound lifts it.
    forbidCollectRed = true;
    redCandyNum = 0;
    if (GameUiPVP* pvp = PvpUi(ModeUi())) pvp->SetRedCandy(0, true, {});
    redCandiesBoosters.clear();
    ++gameState.PVPBoosterUseNum;
    const std::vector<PuzzleBoosterType> boosters = m_matchData->SelectedBoostersWithDefault;
    std::vector<Tile*> candies = GetNormalPuzzleList(-1);
    // Shuffling and then cutting the list picks the cells at random without taking one twice.
    m_random.Shuffle(candies);
    candies.resize(boosters.size());
    // All at once, each on a plain candy; when they stand they go off.
    PlayAddExtraBoardProp(candies, boosters, true, [self = this] {
        if (PuzzleGame* board = PuzzleGame::Instance(); board == self) board->RedTileExplodeSpecialPuzzle();
    }, false);
}

void PuzzleGame::RedTileExplodeSpecialPuzzle() {
    // Walks a copy, so the loop holds even if an explosion changes the map.
    for (const auto& [cell, piece] : std::map<int, TileRef>(redCandiesBoosters)) {
        Tile* tile = piece.Get();
        // A special may be gone or off the board by its turn, for instance taken by the explosion
        // of one before it.
        if (!tile || CellOf(tile) < 0) continue;
        ExplodeTiles(ExplosionData{{tile}, ExplosionType::Bomb, {}, HasRug(tile)});
    }
    // Gravity is applied once after all the explosions, so the pieces go off where they were
    // placed and not where they would have fallen.
    ApplyGravity(kBoosterGravityDelay);
}

// ---- The end of a round and of the match -------------------------------------------------------------

void PuzzleGame::CheckRoundEndForPVP() {
    if (!m_matchData) return;
    const bool timeUp = m_Duration >= m_matchData->TimesPerRound;
    if (currentLimit <= 0) {
        gameState.consumeAllMoves = true;
        // Spent moves are announced once in a round: the flag set below is still clear at the
        // first check only. When the time is up as well, the round-over toast speaks instead.
        if (!IsNoneMovesInRound() && !timeUp) StartOutOfMoves();
        SetFlag(PuzzleConst::BIT_NoneMovesInRound, true);
    }
    if (!DoneAll() && !timeUp) return;   // a player out of moves waits for the others or the clock
    if (timeUp && modeHooks.showToast) modeHooks.showToast(static_cast<int>(CandyToastType::RoundOver), kRoundOverToast);
    WaitToFinishRound();
}

// Closes the round in steps: the board comes to rest, the last player paths play out, a short wait
// follows, the HUD is cleared and locked, and then the knock-out begins. Calls that come after the
// round is finished return at once, since the clock and the moves can both lead here.
void PuzzleGame::WaitToFinishRound() {
    if (gameRoundFinish) return;
    RoundFinish();
    WaitRoundIdle(
        [self = this] {
            PuzzleGame* board = PuzzleGame::Instance();
            if (board != self) return;
            GameUiPVP* pvp = PvpUi(board->ModeUi());
            if (pvp) pvp->CheckAddPlayerPath(true);
            // The wait holds a checked reference to the HUD, so it ends if the HUD is destroyed
            // instead of reading a dead one.
            board->WaitUntil([pvp = pvp ? Ref<GameUiPVP>(*pvp) : Ref<GameUiPVP>()] { return !pvp.TryGet() || !pvp->IsPlayingPath; },
                             [self] {
                                 PuzzleGame* b = PuzzleGame::Instance();
                                 if (b != self) return;
                                 b->DoActionDelay(kSettleWait, [self] {
                                     PuzzleGame* g = PuzzleGame::Instance();
                                     if (g != self) return;
                                     if (GameUiBase* hud = g->ModeUi()) {
                                         hud->ClearRound();
                                         hud->SetMask(true);
                                         hud->ControlBottomBtnEnable(false);
                                     }
                                     g->EliminatePlayer();
                                 });
                             });
        },
        [this] {
            const GameUiPVP* pvp = PvpUi(ModeUi());
            return !pvp || !pvp->IsPlayingPath;
        });
}

void PuzzleGame::EliminatePlayer() {
    if (!m_matchData) return;
    PuzzleMatchData& data = *m_matchData;
    // You are in this list too, so the knock-out can mark you, and AfterKnockOut reads that mark.
    const MatchPlayers out = KnockOut(data.PlayersWithYou, currentRound);
    if (GameUiPVP* pvp = PvpUi(ModeUi())) pvp->EliminatePlayer(out);
    // One second for each player out, as the display takes: four players give 4 seconds, none
    // gives no wait.
    DoActionDelay(kKnockOutSeconds * static_cast<float>(out.size()), [self = this] {
        PuzzleGame* board = PuzzleGame::Instance();
        if (board != self || !board->m_matchData) return;
        board->AfterKnockOut();
    });
}

// Ends the match after the last round or when you are out, and otherwise goes on to the next. It
// uses m_matchData unchecked, so the caller must have tested it.
void PuzzleGame::AfterKnockOut() {
    PuzzleMatchData& data = *m_matchData;
    const bool youOut = data.You && data.You->Eliminate;
    if (currentRound >= data.TotalRound || youOut) {
        // The guide speaks after rounds 1 and 2 before the match ends.
        if (data.IsTutorial && currentRound <= 2) {
            TutorialManager::Instance().SetInt_PVPPuzzleGuide(currentRound == 1 ? kGuideAfterRound1 : kGuideAfterRound2);
            OnContinues = [this] { EndPVPGame(); };
            return;
        }
        EndPVPGame();
        return;
    }
    auto next = [self = this] {
        PuzzleGame* board = PuzzleGame::Instance();
        if (board != self || !board->m_matchData) return;
        const PuzzleMatchData& d = *board->m_matchData;
        // Logged before the round number goes up and before StartRound clears the clock and the
        // booster count, so the values are those of the round just played.
        GLog::match3_knockout_round(d.Level, board->currentRound, board->m_matchData->GetPVPRank(), board->currentLimit,
                                    d.TimesPerRound - board->m_Duration, board->gameState.PVPBoosterUseNum, kNoTry);
        ++board->currentRound;
        board->StartRound();
    };
    if (data.IsTutorial && currentRound == 1) {
        TutorialManager::Instance().SetInt_PVPPuzzleGuide(kGuideRound2);
        OnContinues = next;
        return;
    }
    next();
}

void PuzzleGame::EndPVPGame() {
    // gameFinished lets the end run once, and it also keeps a match already left for want of
    // network from being paid.
    if (!m_matchData || gameFinished) return;
    // A reference of its own keeps the match data alive to the end of this method, whatever the
    // calls below do to m_matchData.
    std::shared_ptr<PuzzleMatchData> data = m_matchData;
    gameFinished = true;
    int rank = 1;
    // The place is the position in PlayersWithYou, whose order is therefore the ranking: index 2
    // is third place.
    for (size_t i = 0; i < data->PlayersWithYou.size(); ++i)
        if (data->PlayersWithYou[i] == data->You) rank = static_cast<int>(i) + 1;
    data->PVPRank = rank;
    const int score = gameState.Score;
    const int level = data->Level;
    const bool tutorial = data->IsTutorial;
    MatchProxy* match = ProxyManager::matchProxy();
    GameUiBase* hud = ModeUi();
    if (hud) hud->SetMask(true);
    if (rank > PvpRewards::TopNumber()) {
        // Outside the rewarded places the experience is added directly; the rewarded ones get it
        // through FinishStage.
        GradeManager::Instance().AddExpAndCheckUpgrade(score, ExpSceneType::PVP_MATCH, true, {}, kKnockoutMedal);
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("From", kMatchSourceCandy).AddValue("Rank", rank);
        // The end is reported when the dialog closes, because only then is it known whether the
        // player tries again.
        bag->AddDelegage("OnCloseDel", [level, rank, score](const std::vector<std::any>& args) {
            // The pointer form of any_cast gives null for another type, so a missing or non-bool
            // argument counts as no retry instead of throwing.
            const bool tryAgain = !args.empty() && std::any_cast<bool>(&args[0]) && *std::any_cast<bool>(&args[0]);
            const MatchProxy* m = ProxyManager::matchProxy();
            GLog::match3_knockout_end(level, rank, tryAgain ? 1 : 0, m ? m->PVPFailCount() : 0);
            ThreeMatchUtils::OnLevelFail(static_cast<int>(PuzzleMode::PVP), level, score, false);
        });
        OpenForm(*this, UIFormType::PVPLevelFinishDialog, bag);
    } else {
        // The next stage, the match's experience and the place's reward land in one commit: a
        // kill after it pays once.
        PvpRewards::FinishStage(rank, match ? match->Model().CurrentPVPLevel : level, score);
        // Leaving for home opens the banner halfway, where the owed place is claimed.
        auto goHome = [rank, level, tutorial] {
            // Only plain values are captured, since this runs on the way home and must not depend
            // on the board.
            ThreeMatchUtils::BackToMain(false, {}, [rank, level, tutorial] {
                GuiParamsRef banner = GuiParams::Create();
                banner->AddValue("From", kMatchSourceHome).AddValue("Rank", rank).AddValue("Level", level).AddValue("IsTutorial", tutorial);
                // The experience was added with the stage; the claim fills the bar and raises the
                // grade when it has reached the next one.
                banner->AddDelegage("ClaimedCallback", [](const std::vector<std::any>&) {
                    // Adds 0, so the score is not counted a second time.
                    GradeManager::Instance().AddExpAndCheckUpgrade(0, ExpSceneType::PVP_MATCH, true, {}, kKnockoutMedal);
                });
                UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::PVPBannerDialog, GuiParams::AsUserData(banner));
            });
        };
        // Each branch gets goHome to run: the first two places after the award dialog, the others
        // after the rank toast, or at once when there is no toast manager.
        if (rank <= 2) {
            if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(TaskActivity::TaskType::KnockoutWin, rank == 1 ? 3 : 2);
            OpenForm(*this, UIFormType::PVPAwardRankDialog, GuiParams::Create(goHome));
        } else if (PuzzleToastManager* toasts = PuzzleToastManager::Instance()) {
            toasts->ShowRank(rank, goHome);
        } else {
            goHome();
        }
        GLog::match3_knockout_end(level, rank, kNoTry, match ? match->PVPFailCount() : 0);
        // Reset after the log above, which reports the failures that came before this win.
        if (match) match->SetPVPFailCount(0);
    }
    // The rank goes into the record before RecordHistory is called, so that the history has it.
    if (data->Record) data->Record->rank = rank;
    data->RecordHistory();
    if (match && data->You) match->RecoredPVPScore(data->You->Score);
    if (tutorial) EventManager::Instance().RemoveEventListener(Constant::Event::TutorialContinue, GuideListener());
}

// ---- Pause and network loss ---------------------------------------------------------------------------

void PuzzleGame::OnPauseStatus(bool paused) {
    if (puzzleMode != PuzzleMode::PVP && puzzleMode != PuzzleMode::CoOp) return;
    if (!gameStarted || gameFinished || gameRoundFinish) return;
    const double now = RealNow(*this);
    if (paused) {
        onApplicationPaseTime = static_cast<float>(now);
        return;
    }
    // Before ReadyGo has marked the board ready there is no start time to measure this round from.
    if (!IsFlag(PuzzleConst::BIT_ChessboardReady) || !m_matchData) return;
    // Time in the background counts as played. Begun at 100, paused at 110 and back at 125, the
    // clock stands at 25 and the absence is 15 seconds; a timeout of 20 lets the match go on. The
    // clock is set first so that leaving logs the true remaining time.
    m_Duration = static_cast<int>(now - static_cast<double>(pvpStartTimePoint));
    if (now - static_cast<double>(onApplicationPaseTime) >= static_cast<double>(m_matchData->NetErrorTimeout)) BackToMainAndCheckNetworkUI();
}

void PuzzleGame::BackToMainAndCheckNetworkUI() {
    // Both the offline tick and the return from a pause can lead here; the flag lets the first one
    // through and InitPVP_CoOp clears it.
    if (leavingMatch || !m_matchData) return;
    leavingMatch = true;
    // The round is over first, so no later tick can leave again.
    RoundFinish();
    gameFinished = true;
    // The dialog has no close button, so it is taken down here before the board is left.
    CloseNetworkError();
    const PuzzleMatchData& data = *m_matchData;
    const int remainingTime = data.TimesPerRound - m_Duration;
    if (puzzleMode == PuzzleMode::PVP) {
        GLog::match3_knockout_round(data.Level, currentRound, m_matchData->GetPVPRank(), currentLimit, remainingTime,
                                    gameState.PVPBoosterUseNum, 0);
    } else {
        GLog::match3_coop_round(data.Level, m_level.id, 0, data.You ? data.You->Score : 0, currentLimit, remainingTime, kNoTry);
    }
    ThreeMatchUtils::BackToMain(false);
}

// Puts the match in the state of a finished third round, with the rivals out and no moves left,
// and then hands it to the usual end-of-round check so that the normal closing steps run.
void PuzzleGame::DebugFinishPVP() {
    if (!m_matchData) return;
    for (const auto& player : m_matchData->Players) player->Eliminate = true;
    currentLimit = 0;
    if (m_matchData->You) {
        m_matchData->You->Score = 400;
        m_matchData->You->RemainMoves = 0;
        if (GameUiBase* hud = ModeUi()) hud->UpdateSinglePlayer(m_matchData->You->PlayerId);
    }
    currentRound = 3;
    UpdatePVPScore();
    CheckRoundEndForPVP();
}

} // namespace brindle
