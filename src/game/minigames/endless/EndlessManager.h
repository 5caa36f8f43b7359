// The endless game's board controller: a component of the endless scene, reachable as
// EndlessManager::Instance() while the scene lives. It deals pieces, takes the dragged piece
// onto the board, clears the groups the placed cells join, scores them, moves the game through
// the bands of "EndlessConfig" (growing the board at the top and right), pays a stage reward every
// "Endless.ScoreStage" points and ends the game when the next piece fits nowhere. It also runs
// the boosters with their undo record and the board's side of the guided first game. Its jobs
// are spread over files named by job.
#pragma once

#include "game/minigames/endless/EndlessRules.h"
#include "game/minigames/endless/EndlessStep.h"
#include "game/playerdata/Grants.h"
#include "game/tables/ItemType.h"

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class BubbleElement;
class BubbleShape;
class BubbleTileBg;
class Camera;
class DREndlessConfig;
class EndlessMatchForm;
class FlipBooster;
struct EndTuStepData;

class EndlessManager : public Component {
public:
    BRINDLE_FIELDS(EndlessManager);
    std::string_view TypeName() const override { return "EndlessManager"; }

    static EndlessManager* Instance();

    static constexpr float kPitch = 1.28f;
    static constexpr int kBoardOrder = 3;
    static constexpr int kPieceOrder = 10;
    static constexpr int kPlaceSound = 2028;
    static constexpr int kClearSound = 2030;
    static constexpr int kScoreLabelEffect = 32004;
    // Owe tags: what a kill mid-flight leaves owed is settled at the next start.
    static constexpr const char* kCellGrantTag = "endless.cell";
    static constexpr const char* kStageGrantTag = "endless.stage";
    static constexpr int kBoosterGuideStep = 7;
    static constexpr int kBoostersOpenStep = 8;

    // ---- Scene references (set in the scene template) ---------------------------------------
    Ref<Node> tileBgRoot;
    Ref<Node> tileRoot;
    Ref<Camera> mainCamera;
    Ref<Node> hammer;   // the hammer's picture, flown to the struck cell
    Vec2 Offset{0.f};

    // ---- Set by the procedure ---------------------------------------------------------------
    Ref<EndlessMatchForm> UIForm;

    // ---- Board state ------------------------------------------------------------------------
    std::vector<int> m_ScoreMap;
    int rewardCycle = 0;
    int SCORE_STAGE = 50;
    std::vector<Ref<BubbleElement>> tiles;        // per cell; empty for a free cell
    std::vector<Ref<BubbleTileBg>> backgrounds;
    std::vector<Vec3> tilePositions;
    endless::ConfigRow currentConfig;
    std::vector<PuzzleColor> colorPools;
    Ref<BubbleShape> currentShape;
    std::vector<PuzzleColor> previewColors;
    int currentScore = 0;
    int rewardedTime = 0;
    int m_rewardRndIndex = 0;
    int multRewardRndIndex = 0;
    int shape2TileSpawnNum = 0;
    bool IsTutorial = false;
    bool IsGameOver = false;

    // ---- Boosters and undo ------------------------------------------------------------------
    bool IsUsingBooster = false;
    ItemType m_currentUseBooster = static_cast<ItemType>(0);
    Ref<FlipBooster> m_boosterUI;
    std::unique_ptr<EndlessStep> endlessInfo;

    // ---- Game -------------------------------------------------------------------------------
    void StartGame();
    void ReleaseScene();
    void CreateMap(int width, int height);
    BubbleShape* CreateNewShape(const std::vector<PuzzleColor>& rndColor, bool canDrag);
    BubbleElement* CreateElement(int x, int y, PuzzleColor color);
    BubbleElement* GetTile(int x, int y) const;
    BubbleElement* GetTile(int index) const;
    int GetTileIndex(int x, int y) const { return x + y * Width(); }
    int Width() const;
    int Height() const;
    // The board's colours as the rules read them.
    endless::Grid Snapshot() const;
    std::vector<PuzzleColor> GetRndColors(int count);
    endless::ConfigRow GetConfigByScore() const;
    endless::ConfigRow GetCurrentRewardConfig(int stage) const;
    int GetScoreByMatchTiels(int size) const;
    bool CheckGameOver() const;
    void RotateShape();
    void BuzzRootObject(float duration);
    Vec3 ConvertToMainCameraPostion(Vec3 uiWorld) const;
    Vec3 BoardToUi(Vec3 board) const;
    void DebugAddScore(int points) { AddScore(points, {}); }

    // Drop of the piece (the pointer released over the board): true when placed.
    bool TryDropShape();
    void ExecuteMatch(std::vector<BubbleElement*> placed);
    void AddScore(int points, std::function<void()> callback);
    void OnConfigChange(const endless::ConfigRow& band, bool hasReward);
    void OnMapChange(const endless::ConfigRow& band);
    void OpenBoosterGuide();

    // ---- Boosters (EndlessManagerBoosters.cpp) ------------------------------------------------
    void ExecuteBooster(FlipBooster& boosterUI);
    void DisableBoosterMode();
    void HandleConfirmBooster();
    void HandleRefreshBoster();
    void HandleUndoBooster();
    void HammerAnimation(BubbleElement& tile);
    void SwitchUndoBooster(bool enable);

    // ---- Guided game (EndlessManagerGuide.cpp) ------------------------------------------------
    void ExecuteTutorial(const EndTuStepData& step);
    void OnGuidePlayEnd();

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Clears the cells (the routine of the game's clearing), pays their bonus, then calls back.
    static Routine DestoryTiles(Ref<EndlessManager> self, std::vector<Ref<BubbleElement>> cells, std::vector<int> indexes,
                                std::function<void()> callback);
    static Routine Strike(Ref<EndlessManager> self, Ref<BubbleElement> cell, int index);
    static Routine ResolveRefresh(Ref<EndlessManager> self, std::vector<std::vector<int>> groups);
    void ClearCell(BubbleElement& cell, int index);
    void PayBonus(PuzzleColor color, Vec3 boardPosition, GrantId grant);
    void NextPiece();
    void GameOver();
    void GiveStageReward(bool changedBand, std::function<void()> callback);
    void FinishStage(bool changedBand);
    void ShowScoreLabel(int points);
    void ReturnCell(BubbleElement* cell);
    void HandleInput();
    void HandleHammerInput();
    Vec3 ScreenToBoard(Vec2 screen) const;
    Vec3 WaitingPlace() const;
    void PlaySound(int id) const;
    void ReadConfiguration();
    void FitCamera();
    void KeepPieceInTray();

    std::vector<endless::ConfigRow> m_rows;
    bool m_dragging = false;
    bool m_resolving = false;
    bool m_shaking = false;
    // A piece dropped off the board slides back to the tray.
    bool m_snapping = false;
    float m_snapTime = 0.f;
    Vec3 m_snapFrom{0.f};
    float m_unitsPerPixel = 0.f;
};

} // namespace brindle
