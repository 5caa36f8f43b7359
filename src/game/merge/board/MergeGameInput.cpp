// The board's pointer handling: press selects, a drag lifts and follows, the release merges,
// swaps, moves, pushes into the bag or snaps back; a tap on the selected tile uses it.
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"

#include "game/merge/MergeProxy.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/screen/MergeUI.h"
#include "game/playerdata/ProxyManager.h"
#include "game/makeover/TaskManager.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"
#include "framework/UIGroup.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace brindle {

namespace {
constexpr int kLiftDepth = 10;
constexpr float kSnapBackSeconds = 0.15f;
constexpr int kHighlightAfterFrames = 10;
constexpr int kMaxHits = 10;
constexpr std::string_view kBoardBlockingGroup = "Dialog-0";
} // namespace

bool MergeGame::FormsBlockBoard() const {
    const UIGroup* group = GameFramework::Instance().UI().GetUIGroup(kBoardBlockingGroup);
    return group && group->FormCount() > 0;
}

// Returns the first tile among the colliders under the point, or null. A dragged tile lies under
// the pointer itself, so drag and release pass filterSelected to look past it to the piece below.
TileMovable* MergeGame::RaycastTile(Vec2 screen, bool filterSelected) const {
    for (const ColliderHit& hit : Physics2D::OverlapPoint(Vec2(ScreenToBoard(screen)), Layer::Everything, kMaxHits)) {
        if (hit.tag != MergeConst::TAG_Tile) continue;
        Node* node = hit.node.TryGet();
        auto* tile = node ? node->GetComponent<TileMovable>() : nullptr;
        if (!tile || (filterSelected && tile == selectedTile)) continue;
        return tile;
    }
    return nullptr;
}

int MergeGame::RaycastBg(Vec2 screen) const {
    for (const ColliderHit& hit : Physics2D::OverlapPoint(Vec2(ScreenToBoard(screen)), Layer::Everything, kMaxHits)) {
        if (hit.tag != MergeConst::TAG_TileBg) continue;
        Node* node = hit.node.TryGet();
        if (auto* bg = node ? node->GetComponent<TileBg>() : nullptr) return bg->tileIndex();
    }
    return -1;
}

bool MergeGame::RaycastBag(Vec2 screen) const {
    for (const ColliderHit& hit : Physics2D::OverlapPoint(Vec2(ScreenToBoard(screen)), Layer::Everything, kMaxHits))
        if (hit.tag == MergeConst::TAG_TileBag) return true;
    return false;
}

void MergeGame::HandleInput() {
    if (RealNow() - startTime < MergeConst::InputDeadSeconds) return;
    // The weak hand is updated before the pointer is read, so it can appear or time out on frames
    // without input. Dialogs and UI under the pointer stop only new presses: a drag already begun
    // still gets its release, which clears the gesture flags.
    HandleWeakHand();
    const Input& input = Input::Instance();
    const Vec2 pointer = input.PointerPosition();
    if (input.PointerDown() && !FormsBlockBoard() && !EventSystem::Instance().IsPointerOverHitTarget()) OnPress(pointer);
    if (input.PointerUp()) {
        OnRelease(pointer);
    } else if (input.PointerHeld()) {
        OnDrag(pointer);
    }
}

// A press that finds no selectable tile returns before it changes state, so the earlier selection
// stays. The selected flag then remains false, and the drag and release that follow do nothing to
// that old tile.
void MergeGame::OnPress(Vec2 screen) {
    TileMovable* tile = RaycastTile(screen, false);
    if (!tile || !tile->CanSelected()) return;
    TutorialManager& guide = TutorialManager::Instance();
    // In the tutorial only the guide's first cell takes a press.
    if (IsTutorial() && !guide.IsGuidingTile1(tile->tileIndex())) return;
    deletedElement = nullptr;
    deletedTileIndex = -1;
    selectedTile = tile;
    ShowTileInfo();
    mClickPosition = screen;
    m_hasClickPosition = true;
    ShowSelectedTag(true, tile->tileIndex());
    // The flag lasts for one press and is cleared on release, while selectedTile lives on; later
    // handlers need both to know that a tile is being held.
    SetSelected(true);
    ClearSuggestMerge();
    if (Node* hand = weakHand.TryGet()) hand->SetActive(false);
    if (IsTutorial() && guide.currentStepData && guide.currentStepData->checkInfo) guide.ChessboardHandle();
}

void MergeGame::OnDrag(Vec2 screen) {
    TileMovable* tile = selectedTile;
    if (!IsSelected() || !tile || !m_hasClickPosition) return;
    const Vec2 moved = screen - mClickPosition;
    // The threshold is compared with the squared distance: a move of 3 across and 4 down counts as
    // 25, not 5. A tile that cannot move does not enter the drag, so its release is still judged
    // as a tap.
    if (!IsDragging() && (moved.x * moved.x + moved.y * moved.y <= MergeConst::DRAG_DISTANCE || !tile->CanMove())) return;
    if (!IsDragging()) {
        SetDragging(true);
        ShowSelectedTag(false, -1);
        tile->RaiseDepth(kLiftDepth);
    }
    TileMovable* target = RaycastTile(screen, true);
    if (target) {
        if (CheckCouldMerge(target, tile)) {
            // The count is tested before it is raised, so from 0 the highlight plays on the 12th
            // frame over a mergeable tile, when laterFrame is 11. Holding the target node in
            // dragingVfx keeps it from playing again on later frames.
            if (!dragingVfx && laterFrame > kHighlightAfterFrames) {
                PlayVfx(MergeConst::VfxDragHighlight, target->tileIndex());
                dragingVfx = Ref<Node>(target->GetNode());
            }
            ++laterFrame;
        } else {
            ClearDragHighlight();
        }
        if (Node* glow = bagVfx.TryGet()) glow->SetActive(false);
    } else {
        if (Node* glow = bagVfx.TryGet()) glow->SetActive(RaycastBag(screen));
        ClearDragHighlight();
    }
    // Only the node moves; the tile keeps its cell index until the release, which is what lets
    // SnapBack find the way home.
    tile->GetNode().SetLocalPosition(ScreenToBoard(screen));
    lastOperationTime = RealNow();
}

void MergeGame::ClearDragHighlight() {
    dragingVfx = Ref<Node>();
    laterFrame = 0;
}

void MergeGame::SnapBack(TileMovable* tile) {
    if (!tile) return;
    const int cell = tile->tileIndex();
    const Vec3 home = tilePositions[static_cast<size_t>(cell)];
    Ref<TileMovable> ref(*tile);
    const unsigned generation = tile->Generation();
    // The depth drops only when the slide ends, so the tile stays raised on its way. Pieces are
    // pooled, so the same object may serve as another piece within those 0.15 seconds; the
    // generation check keeps this callback off it.
    Tween::MoveLocal(Ref<Node>(tile->GetNode()), home, kSnapBackSeconds).SetOwner(*this).OnComplete([ref, generation] {
        if (TileMovable* t = ref.TryGet(); t && t->Generation() == generation) t->ResetDepth();
    });
    ShowSelectedTag(true, cell);
}

void MergeGame::OnRelease(Vec2 screen) {
    TileMovable* selected = selectedTile;
    if (selected) {
        const int c = selected->tileIndex();
        if (IsDragging()) {
            TutorialManager& guide = TutorialManager::Instance();
            const bool tutorial = IsTutorial();
            TileMovable* target = RaycastTile(screen, true);
            if (target && tutorial && !guide.IsGuidingTile2(target->tileIndex())) {
                SnapBack(selected);
            } else if (target) {
                // Merging is tried first. Failing that, a swap needs a target free of fog; a
                // fogged one sends the dragged tile back.
                if (CheckCouldMerge(selected, target)) {
                    const int cell = target->tileIndex();
                    MergeTile(selected, target);
                    ShowSelectedTag(true, cell);
                    guide.ChessboardHandle();
                } else if (target->MaskLayer() == 0) {
                    ExchangeTile(selected, target);
                    ShowSelectedTag(true, selected->tileIndex());
                    guide.ChessboardHandle();
                } else {
                    SnapBack(selected);
                }
            } else if (tutorial) {
                // A guided drag without a tile under it counts only into the bag, when the guide says so.
                if (!(guide.IsGuidingTile2(kBagCell) && RaycastBag(screen) && PushToBag(selected))) SnapBack(selected);
                else guide.ChessboardHandle();
            } else if (const int bg = RaycastBg(screen); bg >= 0) {
                if (!GetTile(bg) && bg != c) {
                    ExchangeTileWithEmpty(selected, bg);
                    ShowSelectedTag(true, bg);
                    guide.ChessboardHandle();
                } else {
                    SnapBack(selected);
                }
            } else if (!(RaycastBag(screen) && PushToBag(selected))) {
                SnapBack(selected);
            } else {
                guide.ChessboardHandle();
            }
        } else if (IsSelected() && selected == previewSelected && selected->MaskLayer() == 0) {
            // previewSelected is the selection left by the previous release, so the first tap on a
            // tile only selects it and the second one, on the same tile, reaches this call.
            HandleInputClick();
        }
        // The pointers are compared before selected is read again: after a merge or a push into
        // the bag it is used only if it is still the selection. The click bounce is for a tile
        // that ended where it began, by tap or by snapping back.
        if (selectedTile == selected && IsSelected()) {
            if (selected->tileIndex() == c) selected->SetInteger(TileAnimationState::Click);
            lastOperationTime = RealNow();
            suggest1Index = suggest2Index = -1;
            m_hintShown = false;
            if (Node* glow = bagVfx.TryGet()) glow->SetActive(false);
        }
    }
    // This runs even when nothing was selected, so a release leaves no gesture flag or highlight
    // behind for the next press.
    SetDragging(false);
    SetSelected(false);
    m_hasClickPosition = false;
    previewSelected = selectedTile;
    ClearDragHighlight();
    if (Node* glow = bagVfx.TryGet()) glow->SetActive(false);
}

// Two timers must both run past the interval: time since the last operation and time since the
// hand was last shown. Hiding comes before these tests, so a shown hand still goes away after its
// time when they would return early.
void MergeGame::HandleWeakHand() {
    Node* hand = weakHand.TryGet();
    if (!hand) return;
    const float now = RealNow();
    if (m_handShown && now - lastShowWeakTime > MergeConst::WeakHandShowSeconds) {
        hand->SetActive(false);
        m_handShown = false;
    }
    if (now - lastOperationTime <= MergeConst::WeakHandGuideInterval || IsTutorial() || m_hintShown) return;
    if (now - lastShowWeakTime <= MergeConst::WeakHandGuideInterval) return;
    const auto& file = TaskManager::Instance().curJsonModel;
    if (file && file->sectionId > MergeConst::WeakHandMaxSection) return;
    MergeProxy* merge = Merge();
    if (merge && merge->CheckHasOrderByType(static_cast<int>(MergeOrderType::Empty))) return;
    const int cell = FindCellByMergeType(static_cast<int>(MergeType::Wardrobe), 4);
    if (cell < 0) return;
    hand->SetLocalPosition(tilePositions[static_cast<size_t>(cell)]);
    hand->SetActive(true);
    m_handShown = true;
    lastShowWeakTime = now;
}

} // namespace brindle
