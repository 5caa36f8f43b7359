// The merge board controller: a component of the merge scene, reachable as MergeGame::Instance()
// while the scene lives. It builds the 7 x 9 board from the merge save a frame after it starts
// (once the merge screen is up, since the board hangs below its order strip), owns the pooled
// tiles, turns the pointer into selection, drags, merges, swaps, moves and bag pushes, runs
// generator taps, the half-second tick, the merge hint and the hand guide, and writes every
// change back to the merge save. Its jobs are spread over files named by job.
#pragma once

#include "game/merge/MergeCellData.h"
#include "game/merge/board/MergeConst.h"

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Camera;
class MBuilder;
class MergeProxy;
class MergeUI;
class SpriteRenderer;
class TileBg;
class TileMovable;
class UIMergeForm;
struct MergeOrderData;

class MergeGame : public Component {
public:
    BRINDLE_FIELDS(MergeGame);
    std::string_view TypeName() const override { return "MergeGame"; }

    static MergeGame* Instance();

    // ---- Scene references (set in the scene template) ---------------------------------------
    Ref<Camera> mainCamera;
    Ref<Node> tileBgRoot;
    Ref<Node> tileRoot;
    Ref<SpriteRenderer> bgRenderer;
    Ref<Node> mergeSelect;
    Ref<Node> coliderBag;
    Ref<Node> bagVfx;
    Ref<Node> mergeCavas;
    Ref<Node> weakHand;
    // The interface draws on an overlay canvas: no camera, its world space is screen pixels.
    Camera* uiCamera = nullptr;

    // ---- Set by the merge screen ------------------------------------------------------------
    Ref<MergeUI> mergeUI;
    Ref<UIMergeForm> UIForm;

    // ---- Board state ------------------------------------------------------------------------
    std::vector<TileMovable*> tiles;        // per cell; null for an empty cell
    std::vector<Ref<TileBg>> backgrounds;
    std::vector<Vec3> tilePositions;
    int bitStatus = 0;
    TileMovable* selectedTile = nullptr;
    TileMovable* previewSelected = nullptr;
    std::shared_ptr<MergeCellData> deletedElement;
    int deletedTileIndex = -1;
    std::vector<int> bagsPushBoardTileIndex;

    int BitStatus() const { return bitStatus; }
    bool IsDragging() const { return Has(MergeConst::BIT_Dragging); }
    void SetDragging(bool on) { Set(MergeConst::BIT_Dragging, on); }
    bool IsSelected() const { return Has(MergeConst::BIT_IsSelected); }
    void SetSelected(bool on) { Set(MergeConst::BIT_IsSelected, on); }
    bool IsTutorial() const { return Has(MergeConst::BIT_Tutorial); }
    void SetTutorial(bool on) { Set(MergeConst::BIT_Tutorial, on); }
    bool IsInitial() const { return Has(MergeConst::BIT_Initial); }
    void SetInitial(bool on) { Set(MergeConst::BIT_Initial, on); }
    static constexpr int Width() { return MergeConst::Width; }
    static constexpr int Height() { return MergeConst::Height; }
    bool HasEmptyPlace() const;
    bool IsBuilt() const { return m_built; }
    bool IsHintShown() const { return m_hintShown; }
    TileMovable* SelectedTile() const { return selectedTile; }
    void SetSelectedTile(TileMovable* tile);

    // ---- Operations other screens use -------------------------------------------------------
    int FindCellByMergeId(int id, const std::vector<int>* excepts = nullptr, int maskLayer = -1, bool exceptBubble = false) const;
    int FindCellByMergeType(int mergeType, int minlevel) const;
    int FindBubbleCellByIndex(int id) const;
    int FindOpeningCellIndex() const;
    int FindNearestElement(int tileIndex2) const;
    // The bag guide after a guided-free generator tap fills the board (its "MergeStep" and cell).
    void CheckBagGuide();
    // The merge board's one-shot guides: blackboard steps and what they wait for.
    static constexpr int kBagCell = -2;              // a guide's second cell that means the bag
    static constexpr int kBubbleGuideStep = 11;      // "CommonStep" of the bubble guide
    static constexpr int kBagGuideStep = 11;         // "MergeStep" of the bag guide
    static constexpr int kBagGuideSection = 8;       // the bag guide waits for this task section
    static constexpr int kBagGuideCorner = 56;       // the bag guide points near the bottom-left cell
    static constexpr int kShopGuideStep = 1;         // "MergeStep" of the shop guide
    static constexpr int kShopGuideOrder = 5;
    static constexpr int kShopGuideGroup = 9;
    static constexpr int kShopGuideGoods = 8;
    bool HasEpmtyInOneStep(int index) const;
    Vec3 ConvertToMainCameraPostion(Vec3 pos, const Camera* currentCamera, const Camera* willToCamera) const;
    Vec3 UiToBoard(Vec3 uiWorld) const { return ConvertToMainCameraPostion(uiWorld, uiCamera, mainCamera.TryGet()); }
    Vec3 BoardToUi(Vec3 board) const;
    bool PupToBoard(std::shared_ptr<MergeCellData> data, Vec3 originPosition);
    void OnMergeBagOpen();
    void OnMergeBagClose();
    void RefreshAllTile();
    void ReleaseScene();
    void BoardElementTip(const std::string& txt, const TileMovable& tile);
    void BoardElementTip(const std::string& txt, Vec3 startPos);
    void OperaionTile(TileActionType type);
    void FinishOrder(const std::vector<int>& orderItems, const std::shared_ptr<MergeOrderData>& order);
    void DebugAddItem(int id);
    void DebugChange2Bubble();
    void DeleteAllMergeElement();
    void DebugOrder();
    // Developer flags the debug panel toggles; nothing on the board reads them yet.
    bool autoMerge = false;
    bool autoClick = false;
    bool IsStarGM = false;

    // ---- Board primitives -------------------------------------------------------------------
    TileMovable* CreateTile(std::shared_ptr<MergeCellData> cellData, int x, int y);
    TileMovable* CreateTileInBoard(int id, int tileIndex, bool syncData);
    TileMovable* AddTileAnyPlace(int id, bool syncData);
    void DeleteTile(int tileIndex, bool syncData, bool hasDelAni, bool needCheckBagBox);
    void DeleteTiles(const std::vector<int>& tileIndexs);
    TileMovable* GetTile(int x, int y) const;
    TileMovable* GetTile(int tileIndex) const;
    static int GetTileIndex(int x, int y) { return x + MergeConst::Width * y; }
    int GetEmptyPlaceSort(int builderIndex) const;
    // The nearest-free-cell order over a board's empty marks (63 cells, row by row from the top):
    // the nearest ring around the origin first, within a ring clockwise from straight up; -1 when
    // no cell is empty.
    static int NearestEmptyCell(const std::vector<bool>& empty, int origin);
    void ShowSelectedTag(bool isShow, int tileIndex);
    bool CheckCouldMerge(const TileMovable* tile1, const TileMovable* tile2) const;
    // Writes the board back to the merge save (the save itself is written 0.3 s later).
    void SyncData();

    // ---- Tile actions (MergeGameActions.cpp) --------------------------------------------------
    void HandleInputClick();
    bool CheckCanUseEnergy(int cost);
    void BuildTile(TileMovable* builder, int id, int place, bool syncData, bool createToken, bool boosterEff);
    void SpawnEventToken(TileMovable* from, int origin, bool boosterEff);
    void TileChange(int index);
    void AutoProductBag(int bagBoxIndex);
    void CheckAutoProductBag();
    bool HasUsefulBagBoxAround(int index) const;
    void CollectItemWithTile(TileMovable* tile);
    void HandleTimePerSecond();
    void HandleSuggestMerge();
    void SuggestAnimation(int tileIndex1, int tileIndex2);
    void ClearSuggestMerge();
    void MergeTile(TileMovable* tile1, TileMovable* tile2);
    void ExchangeTile(TileMovable* tile1, TileMovable* tile2);
    void ExchangeTileWithEmpty(TileMovable* tile1, int emptyIndex);
    bool PushToBag(TileMovable* tile);
    void OnPickOneItem(int pickIndex, int id);
    int CreateBubbleTile(int id, int parentTileIdex, bool syncData);

    int suggest1Index = -1;
    int suggest2Index = -1;
    float RealNow() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Has(int bit) const { return (bitStatus & bit) != 0; }
    void Set(int bit, bool on) { bitStatus = on ? (bitStatus | bit) : (bitStatus & ~bit); }
    void AdapterUI();
    void CreateMap(int width, int height);
    void ReturnTile(TileMovable* tile);
    void PlayVfx(int id, int tileIndex);
    void PlayVfxAt(int id, Vec3 position);
    void PlaySound(int id);
    MergeProxy* Merge() const;

    // Input (MergeGameInput.cpp).
    void HandleInput();
    void OnPress(Vec2 screen);
    void OnRelease(Vec2 screen);
    void OnDrag(Vec2 screen);
    void SnapBack(TileMovable* tile);
    TileMovable* RaycastTile(Vec2 screen, bool filterSelected) const;
    int RaycastBg(Vec2 screen) const;
    bool RaycastBag(Vec2 screen) const;
    bool FormsBlockBoard() const;
    void HandleWeakHand();
    void ClearDragHighlight();
    Vec3 ScreenToBoard(Vec2 screen) const;

    // Actions (MergeGameActions.cpp).
    void ConfirmFinishOrder(std::vector<int> deleteTiles, std::vector<int> itemInBag, std::vector<int> itemGetPos,
                            std::shared_ptr<MergeOrderData> order);
    static Routine PlayFinishOrderAnim(Ref<MergeGame> self, std::vector<int> deleteTiles, std::vector<int> itemInBag,
                                       std::vector<int> itemGetPos, std::shared_ptr<MergeOrderData> order,
                                       std::vector<std::string> boardIcons, std::vector<Vec3> boardFrom, int grant);
    void CheckMergeBubble(TileMovable* result);
    void BonusCoin(TileMovable* result, int place);
    void EndCoolDown(TileMovable* tile);
    void EndOpening(TileMovable* tile);
    void ShowTileInfo();

    bool m_built = false;
    int m_framesSinceStart = 0;
    float startTime = 0.f;
    float lastChectTime = 0.f;
    float lastOperationTime = 0.f;
    float lastShowWeakTime = -100.f;
    float m_lastBuildTime = -100.f;
    int m_raiseDepth = 10;
    Vec2 mClickPosition{0, 0};
    bool m_hasClickPosition = false;
    Ref<Node> dragingVfx;
    int laterFrame = 0;
    bool m_hintShown = false;
    bool m_handShown = false;
};

} // namespace brindle
