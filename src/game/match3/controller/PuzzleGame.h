// The board controller: builds a level from its model and runs it move by move. A swap or a tap
// starts a match pass, matched candies make specials and explode, gravity drops and refills
// along timed paths, the settled board is matched again (the cascade), and when nothing matches
// the move ends. While the board rests it hints a swap after 3.5 s and reshuffles a board without
// moves. Everything steps on `Update(dt)` with drawing off; the board view only reads it.
//
// The class is defined over files named by job: PuzzleGame.cpp (state, set-up, the frame),
// PuzzleGameCreate.cpp (pieces and colours), PuzzleGameInput.cpp (touches, swaps, taps),
// PuzzleGameGravity.cpp (falls, refill, paths, the settle work), PuzzleGameMatches.cpp (match
// passes), PuzzleGameExplosions.cpp (the blast pipeline), PuzzleGameCombos.cpp (swap combos),
// PuzzleGameHints.cpp (hints and the reshuffle), PuzzleGameMovables.cpp (blockers that fall),
// PuzzleGameOwnPlay.cpp (phonograph, notes, book box, guitar, eye-shadow case),
// PuzzleGameMultiTiles.cpp (objects over several cells, rat holes, cloud makers).
#pragma once

#include "game/match3/board/ComboDetector.h"
#include "game/match3/board/Match.h"
#include "game/match3/board/PuzzleGameState.h"
#include "game/match3/board/PuzzleLevel.h"
#include "game/match3/board/Tile.h"
#include "game/match3/controller/PuzzleGameRecorder.h"
#include "game/match3/boosters/IBuyBoosterButton.h"
#include "game/match3/boosters/PuzzleBooster.h"
#include "engine/object/Ref.h"
#include "engine/random/Random.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class Node;
class PuzzleMatchData;
class HolidayGift;
class GuiParams;
class GameUi;
class GameUiBase;
class GoalUi;
class GoalUiElement;

namespace PuzzleConst {
constexpr float tileWidth = 1.28f;
constexpr float tileHeight = 1.28f;
constexpr float fallSpeed = 10.f;
constexpr float fallAcceleration = 1.9f;
constexpr float oppoCornerTimeMulti = 1.6f;
constexpr float dragSwapDuration = 0.06f;
constexpr float intervalSuggestion = 3.5f;
constexpr float intervalCheckAndResetLevel = 1.f;
constexpr float landingAnimInterval = 0.633f;
constexpr int BIT_FlyingShoes = 1, BIT_FlyingMusicalNote = 2, BIT_Swapping = 4, BIT_ExpandingCloud = 8, BIT_UsingBooster = 16,
              BIT_Dragging = 32, BIT_AddingBoardBoosterAni = 64, BIT_AwardingBooster = 128, BIT_GoalShowed = 512,
              BIT_AwardingQuit = 1024, BIT_ExplodedCloud = 4096, BIT_CanExpendCloud = 8192, BIT_NeedPutBoosterInBoard = 16384,
              BIT_NoneMovesInRound = 65536, BIT_HasSuggestedMatch = 131072, BIT_ChessboardReady = 262144, BIT_Tutorial = 524288,
              BIT_HasPossibleMatch = 1048576, BIT_IsTargetActionFlying = 2097152;
constexpr int BlockingUserOperation = 65615;
// The end of a level: the wait before bonus time, before the win form and the out-of-moves
// offer, the pace of a bonus level's conversions and the pause after each special set off.
constexpr float delayLevelSuccess = 1.f;
constexpr float endGamePopupDelay = 0.75f;
constexpr float intervalRewardSpawn = 0.15f;
constexpr float intervalRewardExplosion = 0.5f;
// The groups of the board's effect pools a burst names.
constexpr int kBurstCandies = 0, kBurstSpecialBlocks = 1, kBurstCovers = 2, kBurstMovableBlocks = 3, kBurstElements = 4, kBurstDroppables = 5;
// Bursts of the board's own animations: a rainbow's swirl, and its light reaching a candy.
constexpr int kBurstRainbow = 6, kBurstLightning = 7;
} // namespace PuzzleConst

// How a level run starts: its model (the run plays its own copy), the seed of the board's
// random stream, and what the saved progress says of it.
struct PuzzleRunSetup {
    std::shared_ptr<const PuzzleLevel> level;
    uint64_t seed = 1;
    bool wonBefore = false;   // a level won before starts two moves short
    bool test = false;        // a test run: full moves, hints of the best swap
    int historyMatchGems = 0;
    bool countPlay = false;   // a normal level of the ladder: set-up counts one play
    // The run's record; with one the board ends its level (bonus time, the win, out of moves).
    std::shared_ptr<PuzzleMatchData> matchData;
    int round = 1;            // the round the board opens (co-op plays a fresh board a round)
};

// What the end of a level asks of the scene around the board: its forms, the heads-up display's
// goal switch and flights, the engine's time scale. Every member may be empty (tests).
struct PuzzleEndHooks {
    std::function<void()> onWin;                  // the win form's road (bonus time is over)
    std::function<void()> onOutOfMoves;           // the out-of-moves offer
    std::function<void()> onEncourage;            // music paused, the goal-complete praise
    std::function<void()> onBonusGoal;            // the goal panel shows the extra gems, titled "Reward"
    std::function<void(float)> onTimeScale;       // bonus time's pace, 1 when it ends
    std::function<void(bool)> onSkipText;         // the tap-to-skip text
    std::function<void(int x, int y)> onBonusFly; // a move flies from the moves counter to a candy
    std::function<void()> onBonusGemsBounce;      // the skipped moves' gems land on the goal
};

// What the rounds of the other modes ask of the scene: their forms (round banner, revive, result
// banners), the board's toasts and the music. Every member may be empty (tests).
struct PuzzleModeHooks {
    std::function<void(int formId, std::shared_ptr<GuiParams> bag)> openForm;
    std::function<void(int toastType, float seconds)> showToast;   // a CandyToastType
    std::function<void()> startMusic;
    std::function<double()> realTime;                             // unscaled seconds since the start
};

// A picture the board shows on its own for a while: a booster in flight, a rocket's trail, a
// booster dropping onto a candy. Rules never read it; the board view draws it in board units.
struct BoardEffect {
    std::string sprite;
    std::string rig;         // a template drawn in place of the picture (the hammer, the swap hand)
    uint64_t serial = 0;     // tells one effect from the next (AddEffect numbers them)
    Vec2 from{0.f}, to{0.f};
    float start = 0.f;       // board time it appears (AddEffect sets it to now)
    float hold = 0.f;        // seconds it waits at `from` before it moves
    float flight = 0.f;      // seconds from `from` to `to`
    float life = 0.f;        // seconds shown in all, from its start
    float scaleFrom = 1.f, scaleTo = 1.f;
    float spin = 0.f;        // degrees turned over the flight
    float angle = 0.f;       // its resting turn
    bool easeInOut = false;  // cubic in and out instead of even speed
    bool swing = false;      // a hammer: raised in flight, brought down after it lands
    bool wobble = false;     // a dropping booster: rocks 10 degrees to and fro
    float size = 1.28f;      // board units at scale 1

    float Progress(float now) const;
    Vec2 PositionAt(float now) const;
    float ScaleAt(float now) const;
    float AngleAt(float now) const;
    bool Shown(float now) const { return now >= start && now < start + life; }
};

// What a copy flying to a goal shows over the goal's icon, where it has a rig: the piece itself,
// the cover or floor layer a cell lost, or the part a blocker sends (a letter, a note, a product,
// a pearl, a ring).
struct PuzzleFlightLook {
    const Tile* piece = nullptr;
    CoverType cover = CoverType::None;
    ElementType element = ElementType::None;
    std::optional<ObstacleType> part;
};

class PuzzleGame final : public MatchBoard {
public:
    // One possible move.
    struct Swap {
        TileRef tileA, tileB;
        std::vector<Tile*> matchTileList;
        SwapPriority priority = SwapPriority::NormalSwap;
    };

    PuzzleGame();
    ~PuzzleGame() override;
    PuzzleGame(const PuzzleGame&) = delete;
    PuzzleGame& operator=(const PuzzleGame&) = delete;

    // The controller of the board being played, none outside a level; late callbacks test it.
    static PuzzleGame* Instance();

    // ---- Set-up and the frame -----------------------------------------------------------
    // Builds the board of a level, dropping everything the last run left pending.
    void ResetLevelData(const PuzzleRunSetup& setup);
    void StartGame();
    void Update(float dt);
    float Now() const { return m_now; }
    // Runs `action` after `seconds` of game time, unless the run ends first (a new set-up).
    void DoActionDelay(float seconds, std::function<void()> action);
    int PendingActionCount() const { return int(m_deferred.size()); }

    // ---- The board ----------------------------------------------------------------------
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    Tile* GetTile(int x, int y) const override;
    Tile* GetCachedTile(int x, int y) const;
    bool CanMatchTile(int x, int y) const override;
    bool CanHorizontalOrVerticalMatch(const Tile& candy) const override;
    bool InBoard(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    int Index(int x, int y) const { return x + y * m_width; }
    Vec2 GetTilePos(int x, int y) const;
    const PuzzleLevelTile* LevelTile(int x, int y) const;
    PuzzleLevelTile* LevelTile(int x, int y);
    const PuzzleLevel& Level() const { return m_level; }
    const std::vector<Tile*>& Tiles() const { return tiles; }
    void SetTile(Tile* tile, int x, int y, bool resetName);
    bool IsCoveredTile(int x, int y) const;
    bool IsTileCoverCurtain(int x, int y) const;
    bool IsTileAllCover(int x, int y) const;
    bool IsTileAllCoverExcludeChain(int x, int y) const;
    bool IsHoldingCell(int x, int y) const;
    // The cell's cover holds its piece fast (a chain, an ice cube or a cloud not yet breaking).
    static bool CoverHolds(const PuzzleLevelTile* cell);
    bool HasRug(const Tile* tile) const;
    // Lays cotton over the cells from (startX, startY) to (endX, endY), nearer the centre first;
    // each new cell raises the cotton goal.
    void CreateCotton(int startX, int startY, int endX, int endY, float centerX, float centerY);

    // ---- End of the level -----------------------------------------------------------------
    PuzzleEndHooks endHooks;
    const std::shared_ptr<PuzzleMatchData>& MatchData() const { return m_matchData; }
    // Tests the end 0.6 s later (a goal counted, the idle no-move check, a flight landed).
    void CheckGameState();
    // The end test of a normal level; runs at every settled board.
    void CheckEndGame();
    void GoalsCompleteDone();
    void EndGame();
    void QuitAwardBoosters();
    // Back to play with more moves (a continue after running out).
    void Continue(int extraMove, bool fromGameOver, const std::string& source);
    void ResetMove(int moves);
    // Moves shown as left on the win form.
    int GetMoveCount() const;
    static int GetLevelStarByStepCount(int stepCount);
    bool IsBonusLevel() const { return m_level.levelType == LevelType::Bonus; }
    bool HasSpecialPuzzle() const;
    // An emptied book box is throwing its candies: the level's end waits for them to land.
    bool BookBoxThrowing() const;
    // Collected pieces fly to the goals; the end waits for them and is tested when they land.
    void SetTargetActionFlying(bool flying);
    // The minimum a first-try bonus time raises the score to, by the level row and moves left.
    static int MinimumScore(int levelId, int movesLeft, int score2, int score3);
    int realLeftLimit = 0;
    int SkipRemainStepCount = 0;
    int currentFailTimes = 0;
    PuzzleGameRecorder gameRecorder;   // the run's analytics record, new at every set-up
    bool skipArmed = false;     // bonus time takes the next touch as a skip

    // ---- Input --------------------------------------------------------------------------
    // The pointer as the board sees it: the cell under it (or none) when it went down, moved
    // while held, and came up. The scene's view hit-tests drawn pieces and calls these.
    void PointerDown(std::optional<Vec2> cellHit);
    void PointerHeld(std::optional<Vec2> cellHit);
    void PointerUp();
    bool Forbidden() const;
    // The board takes a touch now (started, not over, not paused, no pop-up, nothing blocking).
    bool TakesInput() const;
    // The board at rest still owes a look at what its rest brings (the level's start gifts, the
    // win streak's): until it has looked, a touch may meet their dialog coming in.
    bool ExtrasCheckDue() const { return m_extraPropCheckWaiting; }
    bool IsTileFalling(const Tile* tile) const;
    void PerformMove(bool booster);
    bool HasMatch(int x, int y, std::vector<Tile*>* matchTiles, SwapPriority* priority);

    // ---- Gravity ------------------------------------------------------------------------
    void ApplyGravity(float delay);
    bool Motionless() const;

    // ---- Matches and blasts -------------------------------------------------------------
    bool HandleMatches(bool isPlayerMatch, bool fromUpdate, bool hasGravity);
    struct ExplosionData {
        std::vector<Tile*> tiles;
        ExplosionType explosionType = ExplosionType::Match;
        std::string sound;
        bool rugAffect = false;
    };
    void ExplodeTiles(const ExplosionData& data);
    void ExplodeTilesNonRecursive(const ExplosionData& data);
    bool CanExplodeTile(const Tile* tile) const;
    std::vector<Tile*> GetExplodedTiles(Tile* tile);
    void ExplodeSpecialCandy(const std::vector<Tile*>& tilesToExplode);
    void ExplodeRocket(const std::vector<Tile*>& tilesToExplode);
    bool ExplodeRainbow(Tile* tile);
    PuzzleColor GetMaxNumColor(int& colorNum, int filter) const;
    void KindleRainbow(PuzzleColor color, bool on);
    void ResolveCombo(const Combo& combo);

    // ---- Creation -----------------------------------------------------------------------
    Tile* CreateTile(int x, int y, bool runtime, const std::vector<PuzzleGenInfo>& genInfos);
    Tile* CreateSpecial(TileKind kind, RocketDirection direction, int x, int y, bool isCachedTile, bool hasFxBg);
    void OnCreateTile(Tile* tile, int x, int y);
    PuzzleColor GetRandomColorNotMatch(int x, int y, PuzzleColor oldColor, bool runtime);
    void ReturnObject(Tile* tile);

    // ---- Hints and reshuffle ------------------------------------------------------------
    std::vector<Swap> DetectPossibleSwaps();
    std::vector<Swap> GetPossibleSwaps();
    void HighlightRandomMatch();
    void ClearSuggestedMatch();
    void CheckAndResetLevel();
    void ResetLevel(bool addBooster);
    const std::vector<TileRef>& SuggestedMatch() const { return suggestedMatch; }

    // ---- Curtains -----------------------------------------------------------------------
    struct Drape {
        DrapeData data;
        int remainCount = 0;
        int fakeRemainCount = 0;
        bool opening = false;
        bool ropeBroken = false;
        int shownRemain = 0;    // what its card shows: lowered as each candy lands
        float ropeAt = -1.f;    // board time the rope broke
    };
    // The middle of a curtain's cells, in board units.
    Vec2 CurtainCenter(int index) const;
    static constexpr float kCurtainRollSeconds = 0.36f;
    const std::vector<Drape>& Drapes() const { return drapes; }
    // A collectable is owed and none is on the board.
    bool NeedCreateCollectable() const { return needCreateCollectable; }

    // ---- Blockers with their own play (PuzzleGameOwnPlay.cpp) ----------------------------
    enum class EyeShadowPosition { LeftTop = 1, RightTop = 2, LeftBottom = 3, RightBottom = 4 };
    // An eye-shadow case over two to four cells: one pan a cell, filled colour by colour.
    struct EyeShadowCase {
        struct Slot {
            EyeShadowPosition position = EyeShadowPosition::LeftTop;
            PuzzleColor color = PuzzleColor::Blue;
            bool filled = false;
        };
        std::vector<TileRef> blocks;   // one a slot, in slot order
        std::vector<Slot> slots;
        bool filling = false;
        bool shown = false;            // drawn as one case (more than two pans)
        Vec2 center{0.f};
        std::vector<PuzzleColor> OpenColors() const;
    };
    const std::vector<EyeShadowCase>& EyeShadowCases() const { return palettes; }
    // The layers a piece starts with (a phonograph's charge, a book box's lid, a note's two).
    static int LayersOf(const Tile& tile);
    // Plain candies that may turn into another piece, in grid order, without those of the colour
    // bits in the mask.
    std::vector<Tile*> GetCanReplacePuzzle(int filterColorMask) const;
    int CurrentFlyingMusicalNoteCount = 0, CurrentFlyingBoxCount = 0, TotalSpawnMusicalNoteCnt = 0;

    // ---- Multi-cell objects (PuzzleGameMultiTiles.cpp) ----------------------------------
    // A rat hole's rat: out, none, hit, swung at while empty, coming out, going back, dizzy.
    enum class RatStatus { IdleRat = 0, IdleNoRat, HitJingdong, HitKongda, Chudong, Jingdong, Yunxuan };
    // One object over several cells; its cell pieces take the hits and hand them to it.
    struct MultiTile {
        MultiTileClass kind = MultiTileClass::Base;
        MultiTileObject data;
        std::vector<TileRef> cells;   // in cell order
        bool isBreaking = false;      // took its hit since the last gravity end
        int layers = 1, currentLayer = 1;
        Vec2 center{0.f};             // where it is drawn, in board units
        bool done = false;            // gone from the board
        RatStatus ratStatus = RatStatus::IdleNoRat;
        bool ratUping = false, ratDowning = false;
        uint64_t statusSerial = 0;
        int products = 0, productsMax = 0;   // a skin-care box's products
        bool opened = false, opening = false;
        int presses = 0;              // a cloud maker's puffs sideways, the last one to the right or not
        bool pressedRight = false;
    };
    const std::vector<MultiTile>& MultiTiles() const { return multiTiles; }
    // A cell piece that belongs to an object over several cells (or a cloud maker).
    static bool IsMultiTileCell(const Tile& tile);
    // The blocker kinds grass and cotton may grow under.
    static bool IsDestroyableBlock(int kind);
    // Sows grass over the cells from (startX, startY) to (endX, endY), nearer the centre first;
    // each new cell raises the grass goal.
    void CreateGrass(int startX, int startY, int endX, int endY, float centerX, float centerY);

    // ---- Heads-up displays -------------------------------------------------------------
    // The scene's displays, one per mode (none in a run without a window), and the one in use
    // by the board's mode; every goal the board counts or flies to goes through its panel.
    PuzzleMode puzzleMode = PuzzleMode::Normal;
    Ref<GameUi> gameUi;
    Ref<GameUiBase> gameUiPVP, gameUiCoop, gameUiHighScore, gameUiRush;
    GameUiBase* UseingGameUi() const;
    GoalUi* goalUi() const;
    // Every display, in the order normal, knockout, co-op, high score, rush.
    std::vector<GameUiBase*> AllGameUis() const;
    // Where a board point stands in the world (the board view answers; none: the point itself).
    std::function<Vec3(Vec2 boardPoint)> boardToWorld;
    Vec3 ConvertToWorld(Vec2 boardPoint) const;
    // Whether copies are flying into the goal panel (the level's end waits for them).
    bool IsGoalFlying() const;
    // A test run (full moves, no adverts).
    bool IsTestRun() const { return m_test; }

    // ---- Flights to goals (PuzzleGameFlights.cpp) ---------------------------------------
    // A piece, cover or floor that left the board goes to its goal entry: a copy of the entry's
    // icon flies there from the board and the entry is redrawn when it lands (at once when the
    // goal is done, has no entry or there is no display).
    using FlightLook = PuzzleFlightLook;
    void TargetGoalAction(GoalUiElement* element, Vec2 boardPoint, const FlightLook& look = {});
    void TargetCoverAction(int x, int y, CoverType cover);
    void TargetElementAction(int x, int y, ElementType type);
    void TargetPieceAction(const Tile& piece);
    // A candy turned into another piece in place (a dropped or gifted booster): its curtain takes
    // it at once, without a flight; false when no curtain wants its colour.
    bool TargetDrapeActionWithoutAnim(Tile* tile);
    // The same, and a piece no curtain takes counts itself at once. The piece stays where it is.
    void TargetActionWithoutAnim(Tile* tile);
    // Redraws every goal entry of the display in use from the counters.
    void RefreshGoals();
    // The "collected" burst where a copy lands; at most two show at once.
    void ShowCollectedFx(Vec3 world);
    int cntCollectedFx = 0;
    int flyingCopies = 0;
    uint64_t flightRun = 0;   // grows at each set-up: copies of an earlier run land nowhere
    // ---- In-level boosters (PuzzleGameBoosters.cpp) --------------------------------------
    // A bottom button pressed: arms its booster with stock, else opens its purchase form.
    void OnBoosterButtonPressed(IBuyBoosterButton& button);
    void EnableBoosterMode(IBuyBoosterButton& boosterButton);
    // Arms a type without stock: nothing is spent and refused touches keep the mode on.
    void EnableBoosterMode(PuzzleBoosterType type, bool isReplace);
    void DisableBoosterMode();
    // The touch that began on a cell (none: off the board) fires the armed booster there.
    void HandleBoosterInput(PuzzleBoosterType type, std::optional<Vec2> cellHit);
    // The swap booster's touch: down, held over a cell, up.
    void HandleSwapBoosterInput(std::optional<Vec2> cellHit, bool began, bool ended);
    // Swaps the selected piece with the one under the finger when they are neighbours.
    bool HandleSwapBoosterDrag(bool isDrag, const OnSwap& onSwap);
    void HandleRefreshBooster(PuzzleBoosterType type);
    void ConsumeBooster(IBuyBoosterButton* button);
    void OnBoosterModeEnabled();
    void OnBoosterModeDisabled() {}
    // The armed type: the button's, or the type armed without stock.
    PuzzleBoosterType ArmedBoosterType() const;
    // Where the button of a booster type stands, in board units.
    Vec2 BoosterButtonPosition(PuzzleBoosterType type) const;

    Ref<IBuyBoosterButton> currentBoosterButton;
    bool mustUseBooster = false;
    PuzzleBoosterType boosterTypeBalloon = PuzzleBoosterType::None;
    bool boardBombReplace = false;
    bool hasConsumedBooster = false;
    int inBoosterCount = 0;     // boosters armed from their buttons this run
    // The HUD's side: the purchase form of an empty button, the overlay in and out, the
    // buttons' places (board units).
    std::function<void(PuzzleBoosterType)> onBuyBooster;
    std::function<void(PuzzleBoosterType, IBuyBoosterButton*)> onBoosterOverlayIn;
    std::function<void()> onBoosterOverlayOut;
    std::function<Vec2(PuzzleBoosterType)> boosterButtonPosition;

    // ---- Board boosters and extra props (PuzzleGameExtraProps.cpp) -----------------------
    // (Re)starts the check that hands out, one at a time, what the level's start brings.
    void CheeckAndShowExtra();
    void DelayCheckExtraPropAfterMatchFinish();
    void CheckAndShowExtraPropOnBoard();
    bool ShouldShowBoardBooster() const;
    bool ShouldShowConsecutiveSucessAnimation(int needIgnoreCount);
    void MoveNextAddExtraPropQueue();
    // Plain candies a special may land on, in grid order.
    std::vector<Tile*> GetNormalPuzzleList(int limitLine) const;
    // Drops the boosters one by one on random eligible candies; what does not fit goes to stock.
    void AddBoardBooster(const std::vector<PuzzleBoosterType>& useBoosters);
    void PlayAddExtraBoardProp(std::vector<Tile*> target, std::vector<PuzzleBoosterType> spawnBoosterList, bool hasFxBg,
                               std::function<void()> putCallback, bool oneByone);
    void PlayAddBoardBoosterAnimation(std::vector<Tile*> target, std::vector<PuzzleBoosterType> spawnBoosterList, bool hasFxBg,
                                      std::function<void()> completion, bool oneByone);
    void ShowConsecutiveSuccessAnimation();
    void AddGiftBoosters(Tile* tile, PuzzleBoosterType boosterType, Vec3 startPos);
    void CreateChessboardBooster(PuzzleBoosterType type, int targetX, int targetY, bool hasFxBg);
    std::deque<std::function<void()>> AddExtraPropQueue;
    bool HasShowConsecutiveSuccessProp = false;
    std::map<int, TileRef> redCandiesBoosters;   // every special a drop made, by cell
    // The HUD's side: boosters flying to their buttons or the moves counter, the board's shake,
    // and a point of the interface's world in board units.
    std::function<void(const std::vector<PuzzleBoosterType>&, std::function<void()>)> showBoosterAnimation;
    std::function<void(float seconds)> onShakeBoard;
    // Shakes the drawn board for that long (a hammer's blow, a dropped booster's landing).
    void BuzzRootObject(float seconds) {
        if (onShakeBoard) onShakeBoard(seconds);
    }
    std::function<Vec2(Vec3 world)> worldToBoard;

    // ---- NPC gift tokens (modes/HolidayGift) ------------------------------------------------
    // The run's tokens on candies; none outside a qualifying normal level.
    std::unique_ptr<HolidayGift> holidayGift;
    void InitHolidayGift();

    // ---- Rounds of the other modes (game/match3/modes/) ------------------------------------
    // The knockout, co-op, high-score and rush runs play in rounds: a round clock of whole seconds,
    // a round-end test by mode, the player's own entry following the score. The shared part is in
    // modes/PuzzleGameRounds.cpp, each mode's rules in its own folder.
    PuzzleModeHooks modeHooks;
    int currentRound = 1;
    int m_Duration = 0;              // the round clock: whole seconds since the round started
    float pvpStartTimePoint = 0.f;   // real seconds at the round's start
    float onApplicationPaseTime = 0.f;
    int timeOutNum = 0;              // countdown ticks in a row without network
    bool gameRoundFinish = false;    // the round is over: no clock, no new move
    int lastExecuteMoveTime = 0;
    int preTotalScore = 0;           // progress (knockout, co-op) or points (high score, rush) at the last settle
    int soundStatus = 0;             // bits 2, 4, 8: the star sounds of the three score stages played
    int redCandyNum = 0;
    bool forbidCollectRed = false, redBoosterHasTips = false, hasGuideBooster = false;
    PuzzleBoosterType tile1Booster = PuzzleBoosterType::None, tile2Booster = PuzzleBoosterType::None;
    std::function<void()> OnContinues;
    bool IsNoneMovesInRound() const { return IsFlag(PuzzleConst::BIT_NoneMovesInRound); }
    // Whether the board runs one of the timed or scored modes (has a round).
    bool IsRoundMode() const { return puzzleMode != PuzzleMode::Normal; }
    // The mode's set-up and start (the level set-up's last steps outside the normal mode).
    void InitRoundMode();
    void StartRoundMode();
    // The round-end test of the running mode; does nothing once the game or the round is over.
    void CheckRoundEnd();
    // Marks the round finished and stops its clock.
    void RoundFinish();
    // The player's own entry follows the score or progress; the display shows it.
    void UpdatePVPScore();
    // The board settled after a move: extra moves, recording, the round-end test.
    void OnRoundBoardSettled();
    // The end test 0.6 s after a counter changed.
    void OnRoundCounterChanged();
    // The board takes no touch: the round is over or its time is up.
    bool RoundRefusesInput() const;
    // Waits for the board to rest (no gravity, cascade done, no operation, no flying copies).
    void WaitRoundIdle(std::function<void()> then, std::function<bool()> extra = {});
    // Every entry that plays on is out of moves, the player too.
    bool DoneAll() const;
    // Starts a once-a-second clock that runs `tick` until it answers false or the clock is
    // replaced (`StopRoundClock`, a new set-up).
    void StartRoundClock(std::function<bool()> tick);
    void StopRoundClock() { ++m_roundClock; }
    // The mode's display, when it is shown.
    GameUiBase* ModeUi() const { return UseingGameUi(); }

    // ---- High score and rush (modes/highscore/) --------------------------------------------
    bool AchievingTargetHighScore() const;
    bool AchievingTargetRush() const;
    void InitHighScore();
    void StartHightScore();
    void HighScoreAddStep();
    void CheckRoundEndForHighScore();
    void WaitToFinishRoundHighScore(bool success);
    void OnHighScoreRevive();
    void InitRush();
    void StartRoundRush();
    void StartRushCountdown();
    void CheckRoundEndForRush();
    void WaitToFinishRoundRush(bool success);
    void EndRushRound(bool successRound);
    void OnRushRevive();
    void RushAddTime();
    void OpenHighScoreForm(int currentScore, int attempts);
    void OfferReviveOrResult(int stages, int attempts, void (PuzzleGame::*revive)());
    // The start of the out-of-moves notice: once the board rests, the toast and the mask.
    void StartOutOfMoves();

    // ---- The collect event's count (PuzzleGameCollectables.cpp) ------------------------------
    // On a first try of a normal level while the collect event runs: the candies of its colour a
    // blast takes, or the specials of its kind a match makes, each counted into the run's
    // CollectItemNum with a "+1" rising from it.
    void CheckCollectItemActivity(const std::vector<Tile*>& tiles);
    void CheckCollectItemGenerateBooster(const Tile* tile, int x, int y);
    // The rising "+1" of a counted piece: the collect event's candy or special, a hit rat.
    enum class CollectRise { Candy, Booster, Rat };
    std::function<void(Vec2 boardPoint, CollectRise kind)> onCollectRise;

    // ---- Knockout (modes/pvp/) -------------------------------------------------------------
    // Also the machinery co-op shares: the round start and countdown with the playback of the
    // other players, move and emote recording, pause and network loss.
    void InitPVP_CoOp();
    void StartRound();
    void ShowRoundDialog();
    void ReadyGo();
    void StartPVPCountdown();
    void CheckRoundEndForPVP();
    void WaitToFinishRound();
    void EliminatePlayer();
    void EndPVPGame();
    void AddRedCandy();
    // Whether the charged knockout booster may go off now.
    bool CanUsePVPBooster() const;
    void OnClickPVPBooster();
    void RedTileExplodeSpecialPuzzle();
    // Records the move in progress into the player's record (its progress since the last one).
    void RecordMoveInfo();
    // A move is made; `previousStillResolving` when the last one's cascade still runs.
    void OnRoundMoveMade(bool previousStillResolving);
    // The specials of a swap go into the move's record.
    void NoteSwapBoosters(const Tile& a, const Tile& b);
    void AddEmoji(int emojiId);
    void OnClickExpression(bool show);
    void OnTutorialContinue(const std::vector<std::any>& args);
    void BackToMainAndCheckNetworkUI();
    // The engine's pause and resume during a knockout or co-op round.
    void OnPauseStatus(bool paused);
    void DebugFinishPVP();

    // ---- Co-op (modes/coop/) ------------------------------------------------------------------
    // Both players' progress on this board together reaches its shared target.
    bool AchievingTargetCoOp() const;
    void StartRoundCoop();
    void InternalStartRoundCoop();
    // Runs `callback` once the saved weak-guide mask holds `mask` (at once with the guides off).
    void WaitWeakGuideFinish(unsigned mask, std::function<void()> callback);
    void CheckRoundEndForCoOp();
    void WaitToFinishRoundCoOp(bool success);
    void NextRoundCoOp();
    void EndCoOpGame(bool success);
    bool PVPCountdownTick();        // one second of the countdown; false once it ends
    void AfterKnockOut();           // the next round, or the end of the match
    bool leavingMatch = false;       // the match is being left after network loss or a long pause

    // ---- Effects --------------------------------------------------------------------------
    void AddEffect(BoardEffect effect);
    const std::vector<BoardEffect>& Effects() const { return m_effects; }

    // ---- State others read --------------------------------------------------------------
    PuzzleGameState gameState;
    int currentLimit = 0;
    int usePerform = 0;
    bool gameStarted = false;
    bool gameFinished = false;
    bool gamePaused = false;
    bool goalCompleted = false;
    bool matchFinish = true;
    bool isApplyGravity = false;
    bool regenerating = false;
    bool checkOnMoveEnd = true;
    int consecutiveCascades = 0;
    int rainbowStatus = 0;
    int bitStatus = 0;
    float accTime = 0.f;
    bool IsFlag(int bit) const { return (bitStatus & bit) != 0; }
    void SetFlag(int bit, bool on) { bitStatus = on ? (bitStatus | bit) : (bitStatus & ~bit); }
    OperationType operaType = OperationType::None;
    // Whether a goal panel entry watches a kind (the goal panel answers; none: every goal).
    std::function<bool(int goalClass, int kind)> hasGoalFor;
    // How many forms of "Dialog-0" are open (the board is still while any is).
    std::function<int()> popUpCount;
    // A piece, cover, floor or blocker was hit where a burst belongs: the view plays the board
    // effect of that group and kind (the effect pools' groups) at the board point.
    struct BoardBurst {
        int group = 0;
        int kind = 0;
        Vec2 at{0.f};
        Vec2 to{0.f};        // a light's far end
        float delay = 0.f;   // seconds before it shows
    };
    std::function<void(const BoardBurst&)> onBurst;
    void Burst(int group, int kind, Vec2 at, Vec2 to = Vec2{0.f}, float delay = 0.f) {
        if (onBurst) onBurst({group, kind, at, to, delay});
    }
    // Every board sound played, by name, for the view to sound and tests to read.
    std::function<void(const std::string&, float)> onSound;
    std::function<void(ComplimentType)> onCompliment;
    std::function<void()> onLimitChanged;
    // The reshuffle notice (effect 30005) of a board without moves.
    std::function<void()> onReshuffle;
    std::function<void()> onGoalsChanged;
    // Called when the board may have reached its end (a goal kind counted, a move ended).
    std::function<void()> onCheckGameState;
    // A fly effect of the board (its "UIPool" id) at a board point: a flower bed losing a layer
    // or opening, a book box's bag, a grass floor thinning or going, the reshuffle's ring.
    enum FlyEffectId { kFlyBedLayer2 = 32001, kFlyBedLayer1 = 32002, kFlyBedOpen = 32003, kFlyBookBag = 32005,
                       kFlyGrassThin = 32007, kFlyGrassGone = 32008, kFlyReshuffle = 30005 };
    std::function<void(int effectId, Vec2 boardPoint)> onFlyEffect;
    // A counted piece's copy is about to fly to its goal entry, one cell wide in the copy's units.
    std::function<void(Node& copy, const FlightLook& look, float cellUnits)> onFlightCopy;
    std::vector<int> flyEffectLog;
    void FlyEffect(int effectId, Vec2 at) {
        flyEffectLog.push_back(effectId);
        if (onFlyEffect) onFlyEffect(effectId, at);
    }
    std::vector<std::string> soundLog;
    std::vector<ComplimentType> complimentLog;
    Tile* SelectedTile() const { return selectedTile.Get(); }

    void PlaySound(const std::string& name, float volume = 1.f);
    // Points of the run; none once the level is over unless forced (bonus time).
    void AddGameScore(int points, bool forceAddScore = false);
    // The points of a "PuzzleScore" row (the match save's table, or the tables themselves in a
    // run without saves); 0 for a missing row or one worth nothing.
    static int RowScore(int row);
    RandomStream& Rng() { return m_random; }

private:
    friend class PuzzleGameTestAccess;
    struct Deferred {
        float due;
        uint64_t order;
        std::function<void()> action;
    };
    struct Compliment {
        float due;
        ComplimentType type;
    };

    // Set-up
    void ResetPlayState();
    void ChangeRandomSprite();
    Tile* CreateTileFromLevel(const PuzzleLevelTile* levelTile, int x, int y);
    Tile* CreateTileByGenetorType(int x, int y, bool runtime, GeneratorType type);
    PuzzleColor ChooseColor(int x, int y, bool runtime);
    bool GoalCoveredByBoard(const PuzzleGoal& goal) const;
    Tile* SpawnCandy(PuzzleColor color, TileKind kind = TileKind::Candy);
    void RunDeferred();

    // Input
    bool HandleInputSwap(Tile* hitTile, bool isDrag);
    void HandleInputClick();
    void DelayExplodeBoosterTile(TileRef tile);
    bool WallBetween(int ax, int ay, int bx, int by) const;
    Tile* HitTile(std::optional<Vec2> cell) const;

    // Gravity
    void RunGravityPasses();
    bool ApplyGravityInternal(int moveDownCount);
    bool CreateTilesInternal(int moveDownCount);
    int GetMoveDownIndex(int x, int y);
    bool ColumnWillRefill(int e, int d) const;
    void AddPathStep(Tile* tile, int moveDownCount, Vec2 point, MoveDirection direction, bool isNew);
    void UpdateTileMove(float dt);
    void UpdatePath(Tile* tile, float dt);
    void SetPathIndex(Tile* tile, int index);
    void OnTileMoveEnd(Tile* tile);
    void SettleWork();
    void OnTileGravityEnd(bool terminus);
    void OnTileDataGravityEnd();

    // Matches
    void FilterMatch(std::vector<Match*>& list);
    void MergeMatch(std::vector<Match*>& m1, std::vector<Match*>& m2);
    void OnCreateCachedTile(Tile* tile, int x, int y);
    void ShowComplimentText(ComplimentType type);
    void ChangeShifting();

    // Blasts
    void FindExplodeTileRecursive(Tile* tile, std::vector<Tile*>& explodedTiles);
    void ExplodeSingleTile(Tile* tile, ExplosionType type, bool checkExplodeRainbow, bool rugAffect);
    std::vector<Tile*> SpecialExplode(Tile* tile);
    void UpdateGameState(Tile* tile);
    void ShowExplosionFx(Tile* tile);
    void TargetAction(Tile* tile, bool onlyDestroySelf);
    void DestroyCovers(int x, int y, ExplosionType type, bool fromNeighbour);
    void DestroyNeighbourCover(const Tile* tile, ExplosionType type);
    void DestroyElements(int x, int y);
    void DestroySpecialBlocksInternal(Tile* block, ExplosionType type, bool isNeighbourEffect, const Tile* ruin);
    void DestroyNeighbourSpecialBlocks(const Tile* tile, ExplosionType type);
    void CollectPiece(Tile* piece);
    // Movable blockers (PuzzleGameMovables.cpp): one hit wears a stage off; mussels and ring
    // boxes open and close at the end of the player's moves; a burst cushion lays cotton.
    void DestroyMovableBlocksInternal(Tile* block, ExplosionType type, bool isNeighbourEffect, const Tile* ruin);
    void DestroyNeighbourMovableBlocks(const Tile* tile, ExplosionType type);
    void OnMovablesTurnEnd(OperationType operation);
    void SpreadFloor(ElementType laid, int startX, int startY, int endX, int endY, float centerX, float centerY);
    void LayFloor(int x, int y, ElementType laid);
    // The level's obstacle goal of that kind, if any.
    const PuzzleGoal* ObstacleGoal(ObstacleType type) const;
    // A piece leaves its cell and goes back to its pool.
    void TakeOffBoard(Tile* piece);
    // Draws one piece of the list and removes it from there.
    Tile* TakeRandom(std::vector<Tile*>& list);
    std::vector<EyeShadowCase> palettes;
    std::vector<TileRef> allReplaceingList;
    void ForgetReplacing(const Tile* candy);
    void ReplaceCandyByFlight(Vec2 from, Tile* candy, const std::string& sprite, float seconds, std::function<Tile*()> make,
                              std::function<void()> landed);
    bool HitPhonograph(Tile* phonograph);
    void ChangePhonographLayer(Tile* phonograph, int layer);
    bool SpawnMusicalNotes(Tile* phonograph, int musicalNum);
    void PhonographTurnEnd(Tile* phonograph);
    void HitMusicalNote(Tile* note);
    void HitBookBox(Tile* box);
    void BookBoxTurnEnd(Tile* box);
    void ThrowShoes(Tile* box);
    void HitGuitar(Tile* guitar);
    void DestroyAllGuitar();
    void SetUpEyeShadowPalettes();
    void HitEyeShadow(Tile* pan, bool isNeighbourEffect, const Tile* ruin);
    void OnOwnPlayTurnEnd();
    std::vector<MultiTile> multiTiles;
    bool ratHolesLeaving = false;
    void SetUpMultiTiles();
    void OnMultiTileGravityEnd();
    void OnRatUpWhenGravityEnd();
    void HitMultiTile(Tile* cell, ExplosionType type, bool isNeighbourEffect);
    void RemoveNextCell(MultiTile& object);
    void RemoveAllCells(MultiTile& object);
    void BreakSkinCareBox(MultiTile& box);
    void BreakGrassLand(int index);
    void SetRatStatus(MultiTile& hole, RatStatus status, float seconds, std::function<void(MultiTile&)> then);
    bool CheckRatHit(MultiTile& hole);
    void ScoreRat();
    void SetUpCurtains();
    void SetUpCollectables();
    Tile* SendToHairdryer(const Tile& candy);
    // A copy of the candy flies to a curtain or a hairdryer; answers its flight time.
    float FlyIntoBlocker(const Tile& piece, Vec2 to, float secondsPerUnit);
    bool HandleHairdryer();
    void StartHairdryerAttack(Tile* dryer);
    int attackingHairdryers = 0;
    Tile* SpawnCollectable();
    bool CollectableDue(const std::vector<PuzzleGenInfo>& genInfos);
    void CheckCollectables();
    void CheckCollectable(Tile* tile);
    void CheckCreateCollectables();
    // The collect event wants this run's pieces counted, and which (0 none, 1 candies, 2 specials).
    int CollectTypeCounted() const;
    void DestroyNeighbourDroppableBlocks(const Tile* tile);
    std::vector<GathererType> remainGatherers;
    bool needCreateCollectable = false;
    int waitToCreateCollectable = 0;
    static bool CloudMaker(const Tile* tile);
    bool CanTakeCloud(int x, int y) const;
    void ExpandCloud();
    bool ExpandCloudFrom(std::vector<int> sources, bool makers);
    void CreateCloud(int x, int y);
    void MoveBalloons();
    void ExtendRug(int index);
    std::vector<int> movedBalloons;   // cells balloons moved into since the last spent move
    int CurtainFor(PuzzleColor color) const;
    void ReduceCurtain(int index);
    std::vector<Drape> drapes;
    int CellOf(const Tile* tile) const;   // its cell in `tiles`, else in `cachedTiles`, else -1
    std::vector<Tile*> RowOrColumn(bool row, int index) const;
    void ExplodeSpecials(const std::vector<Tile*>& specials, bool rocketBlast);

    // Combos
    void ResolveRocketCombo(Tile* a, Tile* b);
    void ResolveBombCombo(Tile* a, Tile* b);
    void ResolveFireworkCombo(Tile* a, Tile* b);
    void ResolveLineFamily(ComboKind kind, Tile* a, Tile* b);
    void ResolveRainbowCombo(ComboKind kind, Tile* a, Tile* b);
    void FinishCombo(float gravityDelay);
    std::vector<Tile*> BombArea(Tile* a, Tile* b) const;
    void ExplodeTilesByRainbowCombo(std::vector<TileRef> list, PuzzleColor color);
    struct RainbowReplace;
    void ReplaceStep(std::shared_ptr<RainbowReplace> st, size_t i);
    void ChainStep(std::shared_ptr<RainbowReplace> st, size_t i);

    // Hints
    std::vector<Swap> FilterSwaps(std::vector<Swap> swaps) const;

    // End of the level
    void WaitUntil(std::function<bool()> ready, std::function<void()> then);
    void OpenWinPopupAsync();
    void OpenNoMovesOrTimePopupAsync();
    void AwardSpecialCandies();
    void BonusStart();
    void ConvertMoves();
    void CountSkippedMoves();
    void ExplosionPhase();
    void CycleExplodeSpecialPuzzle(bool matched, bool specials, std::function<void()> done);
    void ExplodeSpecialPass(int index, std::function<void()> done);
    void FinishBonusTime();
    bool Resting() const;
    std::shared_ptr<PuzzleMatchData> m_matchData;
    int m_bonusMinimum = 0;
    bool m_movesCounting = false;   // bought moves are counting up on the HUD; the end test waits
    uint64_t m_roundClock = 0;      // the running round clock's generation; a stale one stops
    bool m_outOfMovesShown = false;
    uint64_t m_autoBoom = 0;    // the explosion phase's 10 s limit; 0 when none runs
    // Boosters
    bool RefuseBoosterTouch(PuzzleBoosterType type, Tile* tile);
    std::unique_ptr<PuzzleBooster> ChooseBooster(PuzzleBoosterType type) const;
    std::optional<Vec2> m_touchCell;   // the cell under the held finger, for the swap booster
    bool m_extraPropCheckWaiting = false;
    std::vector<PuzzleBoosterType> m_streakGifts;   // the run's win-streak gifts, drawn once
    std::vector<BoardEffect> m_effects;
    uint64_t m_effectSerial = 0;

    PuzzleLevel m_level;
    std::shared_ptr<const PuzzleLevel> m_source;
    bool m_test = false;
    bool m_wonBefore = false;
    int m_width = 0, m_height = 0;
    std::vector<Tile*> tiles;
    std::vector<Tile*> cachedTiles;
    std::vector<Vec2> tilePositions;
    std::vector<Tile*> randomTile;
    std::vector<int> tileCurtainTag;
    std::vector<Tile*> m_pathTiles;   // pieces with a fall path, in the order they got one
    std::vector<PuzzleColor> goalCandyColors;
    TilePool m_pool;
    RandomStream m_random;
    MatchDetector m_horizontal{DetectorKind::Horizontal}, m_vertical{DetectorKind::Vertical},
        m_tShaped{DetectorKind::TShaped}, m_tian{DetectorKind::Tian};

    float m_now = 0.f;
    uint64_t m_deferredOrder = 0;
    std::vector<Deferred> m_deferred;
    float m_complimentFree = 0.f;

    TileRef selectedTile;
    TileRef lastSelectedTile, lastOtherSelectedTile;
    int lastSelectedTileX = -1, lastSelectedTileY = -1, lastOtherSelectedTileX = -1, lastOtherSelectedTileY = -1;
    std::vector<TileRef> suggestedMatch;
    int applyGravityCounter = 0;
    bool needCheckFinish = false;
    bool hasHandleMatches = false;
    float updateEndTime = 0.f;
    bool CanChangeShifting = false;
    float delayTime = 0.f;
};

} // namespace brindle
