/*
 * Builds one match-3 board and advances it frame by frame. ResetLevelData is the entry: it clears
 * what the last run left, copies the level, fills the grid, and ends in StartGame or, for round
 * modes, InitRoundMode. Update then moves the game clock, runs deferred actions, moves pieces and
 * times the idle hint and no-move check. The cell queries share one index, x + y * width, over the
 * tile, level, position and curtain arrays, so these must keep the same length. The bits in
 * bitStatus and rainbowStatus tell the input, rest and idle tests when the board is busy.
 */
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/match3/modes/HolidayGift.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/playerdata/ProxyManager.h"
#include "engine/scene/Node.h"

#include "game/match3/flow/ThreeMatchUtils.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

namespace {
PuzzleGame* g_instance = nullptr;
} // namespace

PuzzleGame::PuzzleGame() { g_instance = this; }

// Needs m_matchData, puzzleMode and the filled board, so set-up calls it late. gift may be null up
// to the Qualifies test and is dereferenced after it, so Qualifies has to refuse whenever its
// first argument is false.
void PuzzleGame::InitHolidayGift() {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    const MatchProxy* match = ProxyManager::matchProxy();
    const int level = m_matchData ? m_matchData->Level : 0;
    if (!m_matchData || m_matchData->Test) return;
    if (!HolidayGift::Qualifies(gift && gift->IsEnabled(), puzzleMode == PuzzleMode::Normal, match ? match->GetLevelSuccessTimes(level) : 0)) return;
    int minSpawn = 0, maxSpawn = 0;
    if (!HolidayGift::SpawnRange(level, gift->Match3TokenCoinsRange, minSpawn, maxSpawn)) return;
    holidayGift = std::make_unique<HolidayGift>(*this, HolidayGiftType::TokenCoin, minSpawn, maxSpawn, HolidayGift::kGeneratorRate,
                                                HolidayGift::kInitGeneralNum, HolidayGift::kMaxGiftNumInRound, gift->CurrencyId());
    holidayGift->InitBoardGift();
}

PuzzleGame::~PuzzleGame() {
    // A newer board may already have registered itself before this one is destroyed; its
    // registration must survive.
    if (g_instance == this) g_instance = nullptr;
}

PuzzleGame* PuzzleGame::Instance() { return g_instance; }

void PuzzleGame::DoActionDelay(float seconds, std::function<void()> action) {
    // Negative delays count as zero. The growing order number settles ties, so two actions due at
    // the same moment run in the order they were asked.
    m_deferred.push_back({m_now + std::max(0.f, seconds), m_deferredOrder++, std::move(action)});
}

// Runs every action that is due, earliest first and in the order asked on a tie; an action may
// ask for more, and one due by now runs in this same frame.
void PuzzleGame::RunDeferred() {
    // The list is searched afresh after each action because an action may add entries or clear the
    // list, which would invalidate a kept iterator. An action that keeps asking for itself with
    // zero delay would hold this loop forever.
    for (;;) {
        auto due = m_deferred.end();
        for (auto it = m_deferred.begin(); it != m_deferred.end(); ++it)
            if (it->due <= m_now && (due == m_deferred.end() || it->due < due->due || (it->due == due->due && it->order < due->order)))
                due = it;
        if (due == m_deferred.end()) return;
        // Moved out and erased before the call, so the action neither runs twice nor is destroyed
        // while running if it starts a new set-up.
        std::function<void()> action = std::move(due->action);
        m_deferred.erase(due);
        action();
    }
}

void PuzzleGame::ResetPlayState() {
    // Everything a run changes goes back to its default, and what the last run deferred is
    // dropped: it belongs to that run and must not touch the new board.
    m_deferred.clear();
    // Copies still flying belong to the last run.
    ++flightRun;
    flyingCopies = 0;
    cntCollectedFx = 0;
    if (GameUiBase* hud = UseingGameUi())
        if (Node* parent = hud->TargetParent.TryGet()) parent->DestroyChildren();
    matchFinish = true;
    accTime = 0.f;
    gameStarted = gameFinished = gamePaused = goalCompleted = false;
    consecutiveCascades = 0;
    bitStatus = 0;
    rainbowStatus = 0;
    currentLimit = 0;
    usePerform = 0;
    operaType = OperationType::None;
    checkOnMoveEnd = true;
    isApplyGravity = false;
    regenerating = false;
    applyGravityCounter = 0;
    needCheckFinish = false;
    hasHandleMatches = false;
    updateEndTime = 0.f;
    CanChangeShifting = false;
    delayTime = 0.f;
    realLeftLimit = SkipRemainStepCount = currentFailTimes = 0;
    skipArmed = false;
    m_bonusMinimum = 0;
    m_movesCounting = false;
    ++m_autoBoom;
    selectedTile = lastSelectedTile = lastOtherSelectedTile = TileRef();
    lastSelectedTileX = lastSelectedTileY = lastOtherSelectedTileX = lastOtherSelectedTileY = -1;
    suggestedMatch.clear();
    movedBalloons.clear();
    attackingHairdryers = 0;
    CurrentFlyingMusicalNoteCount = CurrentFlyingBoxCount = TotalSpawnMusicalNoteCnt = 0;
    allReplaceingList.clear();
    palettes.clear();
    multiTiles.clear();
    ratHolesLeaving = false;
    goalCandyColors.clear();
    // m_now keeps running across set-ups, so times are reset to now and not to zero.
    m_complimentFree = m_now;
    soundLog.clear();
    complimentLog.clear();
    currentBoosterButton = Ref<IBuyBoosterButton>();
    mustUseBooster = boardBombReplace = hasConsumedBooster = false;
    boosterTypeBalloon = PuzzleBoosterType::None;
    inBoosterCount = 0;
    m_touchCell.reset();
    m_effects.clear();
    AddExtraPropQueue.clear();
    HasShowConsecutiveSuccessProp = false;
    redCandiesBoosters.clear();
    m_extraPropCheckWaiting = false;
    m_streakGifts.clear();
    // Dropped here and made again only by InitHolidayGift, so a level that does not qualify ends
    // up with none.
    holidayGift.reset();
    if (onBoosterOverlayOut) onBoosterOverlayOut();
}

void PuzzleGame::ResetLevelData(const PuzzleRunSetup& setup) {
    ResetPlayState();
    m_source = setup.level;
    // A copy by value: later changes to cells or InitRugNum stay in this run and leave the shared
    // level as it was. A null level gives a default one.
    m_level = setup.level ? *setup.level : PuzzleLevel{};
    m_test = setup.test;
    m_wonBefore = setup.wonBefore;
    m_matchData = setup.matchData;
    // Set before InitHolidayGift and IsRoundMode, which both read it further down.
    puzzleMode = m_matchData ? m_matchData->CandyMode : PuzzleMode::Normal;
    currentRound = std::max(1, setup.round);
    gameRecorder = PuzzleGameRecorder(m_matchData);
    m_random.Seed(setup.seed);
    m_width = m_level.width;
    m_height = m_level.height;
    const int cells = m_width * m_height;
    // Pads or cuts the cell list to width times height, so an index that passes InBoard is valid
    // here too.
    m_level.tiles.resize(size_t(cells));

    gameState.Reset(setup.wonBefore, setup.historyMatchGems);
    gameState.hasGoalFor = [this](int goalClass, int kind) {
        // The outer hook, when set, decides alone; the level's own goals are searched only without
        // it.
        if (hasGoalFor) return hasGoalFor(goalClass, kind);
        return std::any_of(m_level.goals.begin(), m_level.goals.end(),
                           [&](const PuzzleGoal& g) { return int(g.goalClass) == goalClass && g.kind == kind; });
    };
    // The goal entries are redrawn when what was counted reaches them (or at once without a
    // flight). The level's end is checked on the next step, once the piece's flight has begun.
    gameState.onGoalKindCounted = [this] {
        DoActionDelay(0.f, [this] { CheckGameState(); });
    };

    // These lists hold plain Tile pointers, so they are emptied along with the pool; none may
    // carry a piece of the last run over.
    m_pathTiles.clear();
    m_pool.Reset();
    tiles.assign(size_t(cells), nullptr);
    cachedTiles.assign(size_t(cells), nullptr);
    // Refilled below row by row, so the position order matches Index. The board is centred on the
    // origin with row 0 on top: at 9 by 9, cell (0, 0) lies at (-5.12, 5.12) and cell (4, 4) at
    // (0, 0).
    tilePositions.clear();
    randomTile.clear();
    tileCurtainTag.assign(size_t(cells), 0);

    // Positions first, so every piece enters at its cell; set-up runs no gravity.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            tilePositions.push_back({x * PuzzleConst::tileWidth - (m_width - 1) * PuzzleConst::tileWidth * 0.5f,
                                     (m_height - 1) * PuzzleConst::tileHeight * 0.5f - y * PuzzleConst::tileHeight});
    // Tagged before the pieces are made, so IsTileCoverCurtain already answers for the new board
    // during creation.
    for (int i = 0; i < cells; ++i)
        if (const auto& cell = m_level.tiles[size_t(i)]; cell && cell->topCoverType == TopCoverType::Drape) tileCurtainTag[size_t(i)] = 1;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) CreateTileFromLevel(LevelTile(x, y), x, y);
    ChangeRandomSprite();
    SetUpCurtains();
    SetUpEyeShadowPalettes();
    SetUpMultiTiles();
    SetUpCollectables();
    m_level.InitRugNum = m_level.GetElementNum(ElementType::Rug);
    InitHolidayGift();
    // The other modes start when their display is ready (StartRoundMode).
    if (IsRoundMode()) InitRoundMode();
    else StartGame();
    if (setup.countPlay) ThreeMatchUtils::OnLevelPlay(m_level.id);
}

void PuzzleGame::StartGame() {
    currentLimit = m_level.limit;
    // A limit of 20 becomes 18 on a level won before, and a limit of 1 becomes 0, not -1. Test
    // runs keep the full limit.
    if (!m_test && m_wonBefore) currentLimit = std::max(0, m_level.limit - 2);
    if (onLimitChanged) onLimitChanged();
    // Appends without clearing; ResetPlayState empties the list, so a second start without a reset
    // would list colours twice.
    for (const PuzzleGoal& goal : m_level.goals)
        if (goal.goalClass == GoalClass::ColorPuzzle) goalCandyColors.push_back(PuzzleColor(goal.kind));
    gameStarted = true;
}

void PuzzleGame::Update(float dt) {
    // The clock moves first, so an action falling due within this dt runs in this frame. Clock,
    // effects and piece motion also go on while gamePaused is set.
    m_now += dt;
    RunDeferred();
    std::erase_if(m_effects, [this](const BoardEffect& e) { return m_now >= e.start + e.life; });
    DelayCheckExtraPropAfterMatchFinish();
    UpdateTileMove(dt);
    for (Tile* tile : tiles)
        if (tile) tile->AdvanceMotion(dt);

    // These two returns leave accTime as it stands, so idle time resumes where it stopped, while
    // the busy states below set it back to zero.
    if (!gameStarted || gameFinished || IsFlag(PuzzleConst::BIT_AwardingBooster) || gamePaused) return;
    if (popUpCount && !m_test && popUpCount() > 0) return;
    // Idle timing: a hint after 3.5 s at rest, the no-move check from 1 s on.
    if (IsFlag(PuzzleConst::BIT_Tutorial) || IsFlag(PuzzleConst::BIT_UsingBooster) || rainbowStatus > 0 || isApplyGravity || currentLimit < 1) {
        accTime = 0.f;
        return;
    }
    accTime += dt;
    // The longer interval is tested first, or the one-second branch would always win. That branch
    // does not reset accTime, so the check is called on each idle frame between 1 and 3.5 seconds.
    if (accTime >= PuzzleConst::intervalSuggestion) {
        accTime = 0.f;
        HighlightRandomMatch();
    } else if (accTime >= PuzzleConst::intervalCheckAndResetLevel) {
        CheckAndResetLevel();
    }
}

Tile* PuzzleGame::GetTile(int x, int y) const { return InBoard(x, y) ? tiles[size_t(Index(x, y))] : nullptr; }
Tile* PuzzleGame::GetCachedTile(int x, int y) const { return InBoard(x, y) ? cachedTiles[size_t(Index(x, y))] : nullptr; }

// Null means either off the board or an empty cell of the level; callers that must tell them apart
// use InBoard.
const PuzzleLevelTile* PuzzleGame::LevelTile(int x, int y) const {
    if (!InBoard(x, y)) return nullptr;
    const auto& cell = m_level.tiles[size_t(Index(x, y))];
    return cell ? &*cell : nullptr;
}
PuzzleLevelTile* PuzzleGame::LevelTile(int x, int y) {
    if (!InBoard(x, y)) return nullptr;
    auto& cell = m_level.tiles[size_t(Index(x, y))];
    return cell ? &*cell : nullptr;
}

Vec2 PuzzleGame::GetTilePos(int x, int y) const {
    // The zero vector returned for a cell off the board is also a real position, the board's
    // centre, so it cannot serve as an error mark.
    return InBoard(x, y) && size_t(Index(x, y)) < tilePositions.size() ? tilePositions[size_t(Index(x, y))] : Vec2{0.f};
}

bool PuzzleGame::CanMatchTile(int x, int y) const {
    const PuzzleLevelTile* cell = LevelTile(x, y);
    // A cell without level data has no cover to stop a match. Chains and clouds hold a piece in
    // place yet let it match.
    if (!cell) return true;
    return cell->coverType == CoverType::None || cell->coverType == CoverType::Chain || cell->coverType == CoverType::Chain2 ||
           cell->coverType == CoverType::Cloud;
}

bool PuzzleGame::CanHorizontalOrVerticalMatch(const Tile& candy) const { return !IsTileCoverCurtain(candy.x, candy.y); }

bool PuzzleGame::IsCoveredTile(int x, int y) const {
    const PuzzleLevelTile* cell = LevelTile(x, y);
    return cell && (cell->coverType != CoverType::None || cell->topCoverType != TopCoverType::None);
}

bool PuzzleGame::IsTileCoverCurtain(int x, int y) const { return InBoard(x, y) && tileCurtainTag[size_t(Index(x, y))] == 1; }

bool PuzzleGame::IsTileAllCover(int x, int y) const {
    const PuzzleLevelTile* cell = LevelTile(x, y);
    return (cell && cell->coverType != CoverType::None) || IsTileCoverCurtain(x, y);
}

bool PuzzleGame::IsTileAllCoverExcludeChain(int x, int y) const {
    const PuzzleLevelTile* cell = LevelTile(x, y);
    // Chains are let through, but a chained cell behind a curtain still counts as covered through
    // the tag test below.
    if (cell && cell->coverType != CoverType::None && cell->coverType != CoverType::Chain && cell->coverType != CoverType::Chain2) return true;
    return IsTileCoverCurtain(x, y);
}

bool PuzzleGame::CoverHolds(const PuzzleLevelTile* cell) {
    // A cover stops holding as soon as it starts breaking, even while its coverType is still set.
    if (!cell || cell->coverBreaking) return false;
    switch (cell->coverType) {
    case CoverType::Chain:
    case CoverType::Chain2:
    case CoverType::IceCube:
    case CoverType::IceCube2:
    case CoverType::Cloud: return true;
    default: return false;
    }
}

bool PuzzleGame::IsHoldingCell(int x, int y) const { return IsTileCoverCurtain(x, y) || CoverHolds(LevelTile(x, y)); }

bool PuzzleGame::HasRug(const Tile* tile) const {
    if (!tile) return false;
    const PuzzleLevelTile* cell = LevelTile(tile->x, tile->y);
    return cell && cell->elementType == ElementType::Rug;
}

void PuzzleGame::SetTile(Tile* tile, int x, int y, bool) {
    if (!InBoard(x, y)) return;
    // Only the target cell is written. Moving a piece from (2, 3) to (2, 4) leaves the old slot
    // pointing at it until the caller sets that slot too; a null tile empties a cell.
    tiles[size_t(Index(x, y))] = tile;
    if (tile) tile->x = x, tile->y = y;
}

bool PuzzleGame::Forbidden() const {
    // The mask 65615 is 1 + 2 + 4 + 8 + 64 + 65536: flying shoes or notes, swapping, cloud growth,
    // the board booster animation and a round without moves. BIT_UsingBooster and BIT_Dragging are
    // outside it, so they do not block here.
    return (bitStatus & PuzzleConst::BlockingUserOperation) != 0 || rainbowStatus > 0 || goalCompleted;
}

bool PuzzleGame::Motionless() const {
    // Inactive pieces and finished paths are ignored, and an empty list counts as still. A lit
    // rainbow colour keeps the board busy even when nothing falls.
    return std::none_of(m_pathTiles.begin(), m_pathTiles.end(), [](const Tile* t) { return t->IsActive() && t->hasPath && !t->path.isFinish; }) &&
           rainbowStatus == 0;
}

void PuzzleGame::PlaySound(const std::string& name, float volume) {
    soundLog.push_back(name);
    if (onSound) onSound(name, volume);
}

void PuzzleGame::AddGameScore(int points, bool forceAddScore) {
    // Points arriving after the end are dropped unless forced, and then the round score is not
    // refreshed either.
    if (gameFinished && !forceAddScore) return;
    gameState.AddScore(points);
    if (IsRoundMode()) UpdatePVPScore();
}

void PuzzleGame::KindleRainbow(PuzzleColor color, bool on) {
    // One bit a colour, so several can burn at once: values 1 and 2 give 2 | 4 = 6, and putting
    // out 1 leaves 4. Lighting a colour twice is not counted; a single off clears it.
    const int bit = 1 << int(color);
    rainbowStatus = on ? (rainbowStatus | bit) : (rainbowStatus & ~bit);
}

} // namespace brindle
