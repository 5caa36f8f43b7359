// The end of a normal level: the end test after every settled board and goal count, bonus time
// (the moves left become specials that go off for points and gems), the win form's road, and the
// wait for a board that ran out of moves before the out-of-moves offer. Every wait is board time,
// deferred on the run, so a new set-up drops what an old run still had pending.
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/hud/GameUi.h"
#include "game/services/VibrateManager.h"
#include "game/tables/rows/DRLevelInfo.h"

#include "framework/GameFramework.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
// Decides when a level is over and plays out what follows. CheckGameState schedules CheckEndGame,
// which leads either to GoalsCompleteDone or to the out-of-moves offer. A win with a move limit
// runs bonus time as a chain of delayed steps: BonusStart, ConvertMoves once per move,
// CountSkippedMoves, ExplosionPhase and FinishBonusTime, which reports the win. The steps share
// currentLimit, the AwardingQuit flag and the m_autoBoom counter, so a skip made between two steps
// is seen by the next one.
constexpr float kCheckEndDelay = 0.6f;
constexpr float kEncourageWait = 0.8f;
constexpr float kBonusGoalWait = 0.5f;
constexpr float kBonusFlight = 0.3f;
constexpr float kConvertPause = 0.01f;
constexpr float kAutoBoomSeconds = 10.f;
constexpr float kSkipTextWait = 1.f;
constexpr float kExtraGoalWait = 1.f;
constexpr float kSpecialGravityDelay = 0.6f;
constexpr float kPoll = 0.001f;   // the next frame
// Tries at hitting a candy by random index before the conversions stop.
constexpr int kConvertDraws = 100;
constexpr int kBonusPointsMin = 10, kBonusPointsMax = 20;
// Bonus time runs faster with more moves left.
constexpr int kFastMoves = 5, kFastestMoves = 10;
constexpr float kFast = 1.1f, kFastest = 1.2f;

// A missing key reads as 0.
int ConfigInt(std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); }
} // namespace

// Tests at once and, if ready, runs the follow-up inside the caller's own call; otherwise it tries
// again after a tiny delay. There is no time limit, so the condition must be one that comes true.
// The lambda is mutable so that both functions can be moved on from poll to poll instead of
// copied.
void PuzzleGame::WaitUntil(std::function<bool()> ready, std::function<void()> then) {
    if (ready()) {
        then();
        return;
    }
    DoActionDelay(kPoll, [this, ready = std::move(ready), then = std::move(then)]() mutable { WaitUntil(std::move(ready), std::move(then)); });
}

bool PuzzleGame::Resting() const { return !isApplyGravity && rainbowStatus < 1 && Motionless(); }

// Without match data only the hook runs and no end test is scheduled.
void PuzzleGame::CheckGameState() {
    if (onCheckGameState) onCheckGameState();
    if (m_matchData) DoActionDelay(kCheckEndDelay, [this] { CheckEndGame(); });
}

// Only the change from flying to landed starts a new test; clearing a flag that was already clear
// does nothing.
void PuzzleGame::SetTargetActionFlying(bool flying) {
    const bool was = IsFlag(PuzzleConst::BIT_IsTargetActionFlying);
    SetFlag(PuzzleConst::BIT_IsTargetActionFlying, flying);
    // The end test refused to run while the pieces flew: it runs again once they have landed.
    if (was && !flying) CheckGameState();
}

void PuzzleGame::CheckEndGame() {
    if (!m_matchData) return;
    if (m_matchData->CandyMode != PuzzleMode::Normal) {
        OnRoundCounterChanged();
        return;
    }
    // Returns without scheduling a retry, so whatever clears one of these conditions has to bring
    // the test back, as SetTargetActionFlying does. gameFinished also stops the later ones when
    // several delayed tests are pending, so the ending starts once.
    if (IsGoalFlying() || rainbowStatus > 0 || IsFlag(PuzzleConst::BIT_AwardingBooster) || gameFinished ||
        isApplyGravity || !matchFinish || m_movesCounting || BookBoxThrowing())
        return;
    // Set before the goals are evaluated, because GoalComplete reads gameState.
    if (currentLimit == 0) gameState.consumeAllMoves = true;
    goalCompleted = m_level.GoalComplete(gameState);
    // The board is finished at 0 moves whether or not the goals are met. If the last move met
    // them, the win branch below is taken; if not, gameFinished leads to the offer.
    if (currentLimit == 0) {
        EndGame();
        gameRecorder.leftStep = 0;
    }
    Log::Debug("==> CheckEndGame: {}, {}", goalCompleted, gameFinished);
    if (goalCompleted) GoalsCompleteDone();
    else if (gameFinished) OpenNoMovesOrTimePopupAsync();
}

void PuzzleGame::EndGame() { gameFinished = true; }

void PuzzleGame::GoalsCompleteDone() {
    EndGame();
    gameRecorder.leftStep = currentLimit;
    // Both booster overlays fade: nothing can be armed on a finished board.
    if (onBoosterOverlayOut) onBoosterOverlayOut();
    // A timed level or a negative limit has no moves to convert, so it goes straight to the win
    // form.
    if (m_level.limitType == LimitType::Time || currentLimit < 0) {
        OpenWinPopupAsync();
        return;
    }
    // Bonus time counts currentLimit down, so the number at the win is kept here for
    // BonusBoosterType and GetMoveCount.
    realLeftLimit = currentLimit;
    AwardSpecialCandies();
}

// Gives the score a win is raised to for its moves left. Level 150 with 10 moves gets score3, with
// 6 it gets score2 and with 4 nothing. Level 250 needs 5 moves for score3, and levels from 301
// need 3.
int PuzzleGame::MinimumScore(int levelId, int movesLeft, int score2, int score3) {
    if ((levelId >= 301 && movesLeft >= 3) || (levelId >= 201 && levelId <= 300 && movesLeft >= 5) || (levelId <= 200 && movesLeft >= 10))
        return score3;
    if (levelId >= 101 && levelId <= 200 && movesLeft >= 5) return score2;
    return 0;
}

// ---- Bonus time -------------------------------------------------------------------------------

void PuzzleGame::AwardSpecialCandies() {
    DoActionDelay(PuzzleConst::delayLevelSuccess, [this] {
        if (endHooks.onEncourage) endHooks.onEncourage();
        DoActionDelay(kEncourageWait, [this] {
            // A bonus level skips the base diamonds and the goal display and starts converting
            // directly.
            if (IsBonusLevel()) {
                BonusStart();
                return;
            }
            gameState.AddExtraDiamond(ConfigInt("Puzzle.Reward.DiamondBase"));
            if (endHooks.onBonusGoal) endHooks.onBonusGoal();
            if (onGoalsChanged) onGoalsChanged();
            DoActionDelay(kBonusGoalWait, [this] { BonusStart(); });
        });
    });
}

void PuzzleGame::BonusStart() {
    const int moves = currentLimit;
    // With 10 or more moves the scale is 1.2, with 5 to 9 it is 1.1, and below that 1.
    // FinishBonusTime sets it back.
    const float scale = moves >= kFastestMoves ? kFastest : (moves >= kFastMoves ? kFast : 1.f);
    if (endHooks.onTimeScale) endHooks.onTimeScale(scale);
    m_bonusMinimum = 0;
    const auto& row = m_matchData ? m_matchData->LevelInfo : nullptr;
    // The minimum applies only to a normal level won without a retry. It is only stored here;
    // ExplosionPhase pays it.
    if (row && !IsBonusLevel() && m_matchData->TryAgainTimes == 0) m_bonusMinimum = MinimumScore(row->Id(), moves, row->Score2(), row->Score3());
    // The skip: the next touch ends the conversions.
    SetFlag(PuzzleConst::BIT_AwardingQuit, false);
    skipArmed = true;
    if (endHooks.onSkipText) endHooks.onSkipText(true);
    // While this is set CheckEndGame returns early, so the cascades of bonus time cannot end the
    // level again.
    SetFlag(PuzzleConst::BIT_AwardingBooster, true);
    for (Tile* tile : tiles)
        if (tile && tile->IsBooster()) tile->fxBgShown = true;
    ConvertMoves();
}

// Spends one move per call and schedules itself for the next. It ends when the moves run out, the
// player skips or no candy is found, and each of these goes on through CountSkippedMoves.
void PuzzleGame::ConvertMoves() {
    if (currentLimit <= 0 || IsFlag(PuzzleConst::BIT_AwardingQuit)) {
        CountSkippedMoves();
        return;
    }
    int index = -1;
    // Indices that hit an empty cell or another kind of piece are drawn again. After 100 misses
    // the conversions stop, even with moves left.
    for (int draw = 0; draw < kConvertDraws && index < 0; ++draw) {
        const int candidate = m_random.Range(0, int(tiles.size()));
        if (tiles[size_t(candidate)] && tiles[size_t(candidate)]->IsPuzzle()) index = candidate;
    }
    if (index < 0) {
        CountSkippedMoves();
        return;
    }
    Tile* candy = tiles[size_t(index)];
    const TileRef candyRef(candy);
    // The slot is emptied now, while the candy itself goes back to the pool only in place(). An
    // occupied cell at that time therefore means that something else has moved in.
    tiles[size_t(index)] = nullptr;
    --currentLimit;
    AddGameScore(m_random.Range(kBonusPointsMin, kBonusPointsMax + 1), true);
    VibrateManager::Instance().PlayOnce();
    // Rounds to 0 or 1 gem: a draw of 0.4 gives none, 0.9 gives one.
    gameState.AddExtraDiamond(int(std::nearbyint(m_random.Range(0.f, 1.1f))));
    if (onGoalsChanged) onGoalsChanged();
    if (onLimitChanged) onLimitChanged();
    // On a board 9 wide, index 20 is x 2, y 2.
    const int x = index % m_width, y = index / m_width;
    auto place = [this, candyRef, x, y] {
        if (Tile* old = candyRef.Get()) ReturnObject(old);
        // Something fell in meanwhile (a late cascade): that move goes without its special, and
        // bonus time goes on with the next.
        if (GetTile(x, y)) {
            DoActionDelay(kConvertPause, [this] { ConvertMoves(); });
            return;
        }
        // The bomb stands unless a case below changes it, which covers a bonus level that does not
        // award rockets and a missing match data.
        TileKind kind = TileKind::Bomb;
        RocketDirection direction = RocketDirection::Horizontal;
        if (IsBonusLevel()) {
            if (m_level.extInfos.awardPuzzleType == AwardedSpecialPuzzleType::Rocket) {
                kind = TileKind::Rocket;
                direction = m_random.Range(0, 2) == 0 ? RocketDirection::Horizontal : RocketDirection::Vertical;
            }
        } else {
            // Chosen by the moves left at the win, not by the falling currentLimit, so the count
            // going down does not affect the choice.
            switch (m_matchData ? m_matchData->BonusBoosterType(realLeftLimit) : PuzzleBoosterType::BoardRoundBomb) {
                case PuzzleBoosterType::BoardRainbow: kind = TileKind::Rainbow; break;
                case PuzzleBoosterType::BoardHorizontalBomb: kind = TileKind::Rocket; break;
                case PuzzleBoosterType::BoardVerticalBomb: kind = TileKind::Rocket, direction = RocketDirection::Vertical; break;
                case PuzzleBoosterType::BoardFirework: kind = TileKind::Firework; break;
                default: break;
            }
        }
        CreateSpecial(kind, direction, x, y, false, true);
        PlaySound("EndSteps");
        DoActionDelay(IsBonusLevel() ? PuzzleConst::intervalRewardSpawn : kConvertPause, [this] { ConvertMoves(); });
    };
    // A bonus level has no flight, so the special is placed in the same call.
    if (IsBonusLevel()) {
        place();
        return;
    }
    if (endHooks.onBonusFly) endHooks.onBonusFly(x, y);
    DoActionDelay(kBonusFlight, place);
}

// The conversions end here on each path, skipped or not. Without a skip, on a bonus level or with
// nothing left to count, it passes straight on to the explosions.
void PuzzleGame::CountSkippedMoves() {
    if (!IsFlag(PuzzleConst::BIT_AwardingQuit) || IsBonusLevel() || SkipRemainStepCount <= 0) {
        ExplosionPhase();
        return;
    }
    // One skipped move a frame: its points and up to two gems, with no special.
    --SkipRemainStepCount;
    AddGameScore(m_random.Range(kBonusPointsMin, kBonusPointsMax + 1), true);
    gameState.AddExtraDiamond(int(std::nearbyint(m_random.Range(0.f, 2.f))));
    if (SkipRemainStepCount > 0) {
        DoActionDelay(kPoll, [this] { CountSkippedMoves(); });
        return;
    }
    if (onGoalsChanged) onGoalsChanged();
    if (endHooks.onBonusGemsBounce) endHooks.onBonusGemsBounce();
    ExplosionPhase();
}

void PuzzleGame::ExplosionPhase() {
    // Each start takes a new number. FinishBonusTime and QuitAwardBoosters raise the counter, so a
    // timer from a phase already over finds a different number and does nothing. If the explosions
    // last 10 seconds, the timer skips the rest.
    const uint64_t boom = ++m_autoBoom;
    DoActionDelay(kAutoBoomSeconds, [this, boom] {
        if (boom == m_autoBoom && !IsFlag(PuzzleConst::BIT_AwardingQuit)) QuitAwardBoosters();
    });
    const auto& row = m_matchData ? m_matchData->LevelInfo : nullptr;
    // Tops the score up in two steps, and the second reads Score again. With 1200 points, a Score1
    // of 2000 and a minimum of 5000, it adds 800 and then 3000.
    if (row && gameState.Score < row->Score1()) AddGameScore(row->Score1() - gameState.Score, true);
    if (gameState.Score < m_bonusMinimum) AddGameScore(m_bonusMinimum - gameState.Score, true);
    // matched is passed as true, so one pass and one match check run even on a board without
    // specials.
    CycleExplodeSpecialPuzzle(true, HasSpecialPuzzle(), [this] {
        DoActionDelay(PuzzleConst::intervalRewardExplosion, [this] {
            if (IsFlag(PuzzleConst::BIT_AwardingQuit)) {
                FinishBonusTime();
                return;
            }
            DoActionDelay(kSkipTextWait, [this] {
                skipArmed = false;
                if (endHooks.onSkipText) endHooks.onSkipText(false);
                FinishBonusTime();
            });
        });
    });
}

// Repeats pass, rest and match check until a round brings neither matches nor specials. The quit
// flag is tested after each step, and each way out calls done, which bonus time needs to finish.
void PuzzleGame::CycleExplodeSpecialPuzzle(bool matched, bool specials, std::function<void()> done) {
    if (IsFlag(PuzzleConst::BIT_AwardingQuit) || (!matched && !specials)) {
        done();
        return;
    }
    ExplodeSpecialPass(0, [this, done] {
        if (IsFlag(PuzzleConst::BIT_AwardingQuit)) {
            done();
            return;
        }
        // Matches are looked for only once the board rests, since pieces still falling have not
        // reached their cells.
        WaitUntil([this] { return Resting(); }, [this, done] {
            const bool again = HandleMatches(false, false, true);
            if (IsFlag(PuzzleConst::BIT_AwardingQuit)) {
                done();
                return;
            }
            if (again) {
                CycleExplodeSpecialPuzzle(true, true, done);
                return;
            }
            // Waits again because the board may still have been moving, then goes on only if a
            // special is left.
            WaitUntil([this] { return Resting(); }, [this, done] { CycleExplodeSpecialPuzzle(false, HasSpecialPuzzle(), done); });
        });
    });
}

// Sets off one special per call, then resumes at the next index after a pause. Cells are read
// afresh each time, so a special already destroyed by an earlier blast is passed over. One that
// turns up behind the walk is left to the next pass.
void PuzzleGame::ExplodeSpecialPass(int index, std::function<void()> done) {
    // The walk goes on to its end even when skipped.
    for (; index < int(tiles.size()); ++index) {
        Tile* tile = tiles[size_t(index)];
        if (!tile || !tile->IsBooster()) continue;
        ExplosionData blast;
        blast.tiles = {tile};
        blast.explosionType = ExplosionType::Bomb;
        ExplodeTiles(blast);
        ApplyGravity(kSpecialGravityDelay);
        DoActionDelay(PuzzleConst::intervalRewardExplosion, [this, index, done] { ExplodeSpecialPass(index + 1, done); });
        return;
    }
    done();
}

void PuzzleGame::FinishBonusTime() {
    ++m_autoBoom;
    if (endHooks.onTimeScale) endHooks.onTimeScale(1.f);
    const float goalWait = IsBonusLevel() ? 0.f : kExtraGoalWait;
    DoActionDelay(goalWait, [this] {
        if (IsBonusLevel()) {
            if (endHooks.onWin) endHooks.onWin();
            return;
        }
        // A rainbow may still be at work after a skip, so the win waits for it on a normal level.
        WaitUntil([this] { return rainbowStatus < 1; }, [this] {
            if (endHooks.onWin) endHooks.onWin();
        });
    });
}

// Raises the flag that the running steps test; it does not stop them itself. A pending
// ConvertMoves sees it on its next call and goes over to counting.
void PuzzleGame::QuitAwardBoosters() {
    ++m_autoBoom;
    SetFlag(PuzzleConst::BIT_AwardingQuit, true);
    skipArmed = false;
    // Must come before the limit is zeroed. With 6 moves unconverted, CountSkippedMoves then pays
    // out 6 times.
    SkipRemainStepCount = currentLimit;
    currentLimit = 0;
    if (onLimitChanged) onLimitChanged();
    if (endHooks.onSkipText) endHooks.onSkipText(false);
}

// Holds back the end test while a BookBox is still spawning.
bool PuzzleGame::BookBoxThrowing() const {
    return std::any_of(tiles.begin(), tiles.end(), [](const Tile* t) { return t && t->IsSpecialBlock() && t->blockType == int(SpecialBlockType::BookBox) && t->spawning; });
}

bool PuzzleGame::HasSpecialPuzzle() const {
    return std::any_of(tiles.begin(), tiles.end(), [](const Tile* t) { return t && t->IsBooster(); });
}

// ---- The win and the loss ---------------------------------------------------------------------

void PuzzleGame::OpenWinPopupAsync() {
    DoActionDelay(PuzzleConst::endGamePopupDelay, [this] {
        if (endHooks.onWin) endHooks.onWin();
    });
}

void PuzzleGame::OpenNoMovesOrTimePopupAsync() {
    WaitUntil([this] { return hasHandleMatches; }, [this] {
        // The extra delayTime is used for one wait and then reset, so it does not lengthen the
        // next one.
        DoActionDelay(delayTime + PuzzleConst::endGamePopupDelay, [this] {
            delayTime = 0.f;
            // The goals are tested again after the wait, since a late cascade may have met them;
            // the level is then won instead of offering moves.
            if (m_level.GoalComplete(gameState)) {
                goalCompleted = true;
                GoalsCompleteDone();
                return;
            }
            if (endHooks.onOutOfMoves) endHooks.onOutOfMoves();
        });
    });
}

// Reopens a finished board. Clearing gameFinished lets CheckEndGame run again, and clearing
// hasHandleMatches makes the next out-of-moves offer wait for matches to be handled first. A timed
// level gets no moves here.
void PuzzleGame::Continue(int extraMove, bool fromGameOver, const std::string& source) {
    (void)source;   // where the moves came from; the level record does not keep it
    gameFinished = false;
    hasHandleMatches = false;
    updateEndTime = 0.f;
    if (m_level.limitType == LimitType::Moves) {
        // The HUD counts the number up and then sets the moves; until then the old count stands
        // and the end test waits, so a board still at 0 is not lost a second time meanwhile.
        GameUi* hud = gameUi.TryGet();
        if (hud && UseingGameUi() == hud) {
            m_movesCounting = true;
            hud->AnimationUpdateMoveStep(currentLimit, currentLimit + extraMove);
        } else {
            // Without the game HUD in use there is no count-up to set the moves later, so they are
            // set at once.
            ResetMove(currentLimit + extraMove);
        }
    }
    // Only grants of exactly 5 or 3 moves taken from the game-over offer are recorded.
    if (fromGameOver && (extraMove == 5 || extraMove == 3)) gameRecorder.add_steps += extraMove;
}

// Ends the hold that Continue put on the end test, so it must be called once the count-up is over.
void PuzzleGame::ResetMove(int moves) {
    m_movesCounting = false;
    currentLimit = moves;
    if (onLimitChanged) onLimitChanged();
}

// Once bonus time has used up currentLimit, the number kept at the win is given instead: a win
// with 7 left still reads 7 afterwards. A timed level gives -1.
int PuzzleGame::GetMoveCount() const {
    if (m_level.limitType == LimitType::Time) return -1;
    return std::max(0, currentLimit < 1 ? realLeftLimit : currentLimit);
}

// More than 10 steps give 3 stars, 6 to 10 give 2, and fewer than 6 give 1.
int PuzzleGame::GetLevelStarByStepCount(int stepCount) {
    if (stepCount > 10) return 3;
    if (stepCount < 6) return 1;
    return 2;
}

} // namespace brindle
