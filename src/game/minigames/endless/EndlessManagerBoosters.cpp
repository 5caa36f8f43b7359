// The endless boosters on the board: booster mode and its overlay, the hammer's strike on one
// cell, the refresh that shuffles the cells, and the undo of the latest placement or strike.
#include "game/minigames/endless/EndlessManager.h"

#include "game/core/CUtility.h"
#include "game/minigames/common/FlipBooster.h"
#include "game/minigames/endless/BubbleTiles.h"
#include "game/minigames/endless/EndlessMatchForm.h"
#include "game/minigames/endless/InEndlessBoosterPanel.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace brindle {

namespace {
// The strike's waits add up: the hammer flies for 0.6 s, the clear starts at 0.84 s, the shake at
// 0.89 s and the picture is hidden at 0.94 s. Changing one of the first three waits moves the
// steps after it.
constexpr float kHammerFlySeconds = 0.6f;
constexpr float kHammerStrikeAfter = 0.24f;
constexpr float kShakeAfter = 0.05f;
constexpr float kShakeSeconds = 0.7f;
constexpr float kHideAfter = 0.05f;
constexpr float kHammerScale = 0.8f;
constexpr float kShuffleSeconds = 0.3f;
constexpr int kHammerPoints = 1;
constexpr int kMaxHits = 8;

bool Is(ItemType a, ItemType b) { return a == b; }
} // namespace

// ---- Booster mode -------------------------------------------------------------------------------

void EndlessManager::ExecuteBooster(FlipBooster& boosterUI) {
    // Not in the guided game, and not while a drop resolves (no piece exists then).
    if (IsTutorial || m_resolving || IsGameOver) return;
    const ItemType type = boosterUI.Type();
    // Undo needs a record to play back. The button can be live without one, since
    // SwitchUndoBooster(false) drops the record yet leaves the button on when the stock is empty.
    if (Is(type, ItemType::endless_undo) && !endlessInfo) return;
    IsUsingBooster = true;
    m_boosterUI = Ref<FlipBooster>(boosterUI);
    m_currentUseBooster = type;
    m_dragging = false;
    if (EndlessMatchForm* form = UIForm.TryGet())
        if (InEndlessBoosterPanel* panel = form->BoosterPanel()) panel->FadeInInGameBoosterOverlay(boosterUI);
    // With the hammer the waiting piece steps back so a tap finds the board's cells only.
    if (Is(type, ItemType::endless_hammer))
        if (BubbleShape* shape = currentShape.TryGet()) shape->GetNode().SetLayerRecursively(Layer::Guide);
}

// Puts back the layer, the overlay and the button reference that ExecuteBooster set.
// m_currentUseBooster keeps its last value, so IsUsingBooster is the flag that tells whether the
// mode is on.
void EndlessManager::DisableBoosterMode() {
    if (BubbleShape* shape = currentShape.TryGet()) shape->GetNode().SetLayerRecursively(IsTutorial ? Layer::Guide : Layer::Default);
    if (EndlessMatchForm* form = UIForm.TryGet())
        if (InEndlessBoosterPanel* panel = form->BoosterPanel()) panel->FadeOutInGameBoosterOverlay();
    m_boosterUI = Ref<FlipBooster>();
    IsUsingBooster = false;
}

// The hammer has no branch here because it acts on the tap in HandleHammerInput; undo and refresh
// wait for this confirmation.
void EndlessManager::HandleConfirmBooster() {
    if (!IsUsingBooster) return;
    if (Is(m_currentUseBooster, ItemType::endless_undo)) HandleUndoBooster();
    else if (Is(m_currentUseBooster, ItemType::endless_refresh)) HandleRefreshBoster();
}

void EndlessManager::SwitchUndoBooster(bool enable) {
    EndlessMatchForm* form = UIForm.TryGet();
    if (enable) {
        if (form) form->SetUndoEnabled(true);
        return;
    }
    // Turning undo off also destroys the record, so nothing may still be reading it when this is
    // called with false.
    endlessInfo.reset();
    const UserProxy* user = ProxyManager::userProxy();
    // With none in stock the button stays live: a tap offers to buy some.
    if (form) form->SetUndoEnabled(!user || user->ItemCount(ItemType::endless_undo) <= 0);
}

// ---- Hammer -------------------------------------------------------------------------------------

void EndlessManager::HandleHammerInput() {
    if (!Is(m_currentUseBooster, ItemType::endless_hammer)) return;
    const Input& input = Input::Instance();
    if (!input.PointerDown()) return;
    BubbleElement* struck = nullptr;
    const Vec3 at = ScreenToBoard(input.PointerPosition());
    for (const ColliderHit& hit : Physics2D::OverlapPoint(Vec2(at), Layer::Mask(Layer::Default), kMaxHits)) {
        Node* node = hit.node.TryGet();
        BubbleElement* cell = node ? node->GetComponent<BubbleElement>() : nullptr;
        // The cell must still be the one its slot holds. A clearing cell leaves tiles before its
        // node goes back, so for a moment it can be seen and hit but is no longer part of the
        // board.
        if (cell && GetTile(cell->tileIndex()) == cell) {
            struck = cell;
            break;
        }
    }
    if (struck) {
        // The strike starts before DisableBoosterMode because HammerAnimation reads m_boosterUI
        // for the hammer's starting point, and ending the mode empties it.
        HammerAnimation(*struck);
        if (EndlessMatchForm* form = UIForm.TryGet()) form->CostItem(ItemType::endless_hammer);
    }
    // Hit or miss the mode ends; a miss spends nothing.
    DisableBoosterMode();
}

void EndlessManager::HammerAnimation(BubbleElement& tile) {
    const int index = tile.tileIndex();
    // Index and colour are recorded now, while the cell still exists; undo builds a new cell from
    // these two values.
    endlessInfo = std::make_unique<EndlessHammerStep>(std::vector<ElementData>{{index, tile.Color}});
    Node* hammerNode = hammer.TryGet();
    Vec3 from = tilePositions[static_cast<size_t>(index)];
    if (FlipBooster* button = m_boosterUI.TryGet()) from = ConvertToMainCameraPostion(button->GetNode().WorldPosition());
    if (hammerNode) {
        hammerNode->SetActive(true);
        hammerNode->SetWorldPosition(from);
        hammerNode->SetLocalScale(Vec3(kHammerScale, kHammerScale, 1.f));
        Tween::MoveWorld(Ref<Node>(*hammerNode), tile.GetNode().WorldPosition(), kHammerFlySeconds).SetOwner(*this);
    }
    // Started even when there is no hammer picture: the picture is decoration, and the clear and
    // the score come from this routine.
    StartRoutine(Strike(Ref<EndlessManager>(*this), Ref<BubbleElement>(tile), index), "hammer");
}

Routine EndlessManager::Strike(Ref<EndlessManager> self, Ref<BubbleElement> cell, int index) {
    co_await Wait(kHammerFlySeconds + kHammerStrikeAfter);
    // The scene may go away during a wait, so the board is looked up again after each one and no
    // raw pointer is carried across.
    EndlessManager* board = self.TryGet();
    if (!board) co_return;
    // The strike lands while play went on: the cell may have cleared with a group meanwhile.
    board->StartRoutine(DestoryTiles(self, {cell}, {index}, [self] {
        // Runs once the clear has finished, 0.35 s after it began. The strike pays a flat point,
        // not the group score, and deals no piece, since the one in hand was not used.
        if (EndlessManager* b = self.TryGet()) {
            b->AddScore(kHammerPoints, {});
            b->SwitchUndoBooster(true);
        }
    }), "clear");
    co_await Wait(kShakeAfter);
    if (EndlessManager* b = self.TryGet()) b->BuzzRootObject(kShakeSeconds);
    co_await Wait(kHideAfter);
    if (EndlessManager* b = self.TryGet())
        if (Node* h = b->hammer.TryGet()) h->SetActive(false);
}

// ---- Refresh ------------------------------------------------------------------------------------

void EndlessManager::HandleRefreshBoster() {
    std::vector<int> indexes;
    std::vector<Ref<BubbleElement>> cells;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].TryGet()) {
            // The two lists start out paired. Shuffling cells alone pairs each occupied slot with
            // a random cell, so free slots stay free and no slot gets two cells.
            indexes.push_back(static_cast<int>(i));
            cells.push_back(tiles[i]);
        }
    CUtility::Math::ShuffleList(cells);
    const int w = Width();
    for (size_t i = 0; i < cells.size(); ++i) {
        BubbleElement* cell = cells[i].TryGet();
        if (!cell) continue;
        const int index = indexes[i];
        tiles[static_cast<size_t>(index)] = cells[i];
        // The cell has to learn its new place, because hammer and clearing look it up by its own
        // index. On a board 5 wide, index 7 gives x 2, y 1.
        cell->Initial(*this, index % w, index / w);
        Tween::MoveLocal(Ref<Node>(cell->GetNode()), tilePositions[static_cast<size_t>(index)], kShuffleSeconds).SetOwner(*this);
    }
    if (EndlessMatchForm* form = UIForm.TryGet()) form->CostItem(ItemType::endless_refresh);
    DisableBoosterMode();
    // A refresh cannot be undone, nor can what it clears.
    SwitchUndoBooster(false);
    // The slots are already reassigned, so matching need not wait for the glide. All occupied
    // indexes are passed, as a shuffle can form groups anywhere.
    const auto groups = endless::DetectMatches(Snapshot(), indexes);
    if (groups.Empty()) return;
    std::vector<std::vector<int>> lists;
    for (const auto& [colour, group] : groups) lists.push_back(group);
    StartRoutine(ResolveRefresh(Ref<EndlessManager>(*this), std::move(lists)), "refresh");
}

// ---- Undo ---------------------------------------------------------------------------------------

void EndlessManager::HandleUndoBooster() {
    if (!endlessInfo) {
        DisableBoosterMode();
        return;
    }
    PoolManager* pools = PoolManager::Instance();
    EndlessMatchForm* form = UIForm.TryGet();
    const int w = Width();
    if (auto* place = dynamic_cast<EndlessPlaceStep*>(endlessInfo.get())) {
        // Example: hand A, preview B. Placing A dealt B and drew preview C. Undo discards the
        // dealt B, shows B as the preview again and rebuilds A from the recorded colours; C is
        // lost. Neither branch touches currentScore or rewardedTime.
        if (BubbleShape* shape = currentShape.TryGet(); shape && pools) pools->Despawn(shape);
        currentShape = Ref<BubbleShape>();
        previewColors = place->previewColors;
        if (form) form->ChangePreviewColor(previewColors);
        std::vector<PuzzleColor> colours;
        for (const ElementData& e : place->optionTiles) colours.push_back(e.color);
        CreateNewShape(colours, true);
        // Placed cells that are still on the board are taken off first; those that cleared are
        // already gone and are skipped. After that the cleared cells are recreated in slots that
        // are free.
        for (const ElementData& e : place->optionTiles)
            if (BubbleElement* cell = GetTile(e.tileIndex)) {
                tiles[static_cast<size_t>(e.tileIndex)] = Ref<BubbleElement>();
                ReturnCell(cell);
            }
        for (const ElementData& e : place->diffSetTiles)
            if (!GetTile(e.tileIndex)) CreateElement(e.tileIndex % w, e.tileIndex / w, e.color);
    } else {
        // A hammer record holds the struck cell in optionTiles, so here the list means cells to
        // put back, the opposite of its use for a placement.
        for (const ElementData& e : endlessInfo->optionTiles)
            if (!GetTile(e.tileIndex)) CreateElement(e.tileIndex % w, e.tileIndex / w, e.color);
    }
    if (form) form->CostItem(ItemType::endless_undo);
    // place points into this record, so it is released only after both lists have been replayed.
    endlessInfo.reset();
    SwitchUndoBooster(false);
    DisableBoosterMode();
}

} // namespace brindle
