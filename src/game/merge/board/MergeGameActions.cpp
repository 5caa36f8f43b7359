// What the board does besides reading the pointer: merging, swapping and moving, taps on
// generators, boxes and collectables, bag boxes filling their neighbours, the half-second tick
// of the timed states, the merge hint, items arriving from the bag or the pending list, the
// floating tip and the operations of the info bar.
#include "game/home/tutorial/TutorialManager.h"
#include "game/competitions/MatchActivity.h"
#include "game/merge/board/MergeGame.h"

#include "game/core/GameManager.h"
#include "game/home/HomeTopBar.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/TaskActivity.h"
#include "game/makeover/TaskManager.h"
#include "game/merge/EnergyManager.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/screen/MergeUI.h"
#include "game/merge/screen/UIMergeForm.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/ItemData.h"
#include "game/tables/ItemType.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/physics/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace brindle {

namespace {
constexpr int kEnergyDialog = 10609;
constexpr int kPickOneDialog = 11006;
// Seconds the two sources take to shrink. The result starts growing after that, so a merge takes
// 0.08 + 0.13 = 0.21 seconds to show, although the board data changes at once.
constexpr float kMergeShrink = 0.08f;
constexpr float kMergeGrow = 0.13f;
constexpr float kMergeStartScale = 0.3f;
// The first tile of a swap travels for 0.1 seconds and the second for 0.05. A plain move into an
// empty cell uses the shorter time.
constexpr float kSwapFirst = 0.1f;
constexpr float kSwapSecond = 0.05f;
constexpr float kLift = 10.f;
// The comparison is strict: a merge result needs level 8 or more to earn the bonus coin.
constexpr int kBonusCoinAbove = 7;
// Merge types from this number up get no bubble from a merge.
constexpr int kBubbleBelowType = 101;
constexpr int kStarTypeLimit = 11;       // items below this merge type may carry a star-hunt star
constexpr int kFirstStarGuideStep = 21;  // the merge guide's step that shows the first star
// Merges make bubbles only in sections after this one, so from section 4 on.
constexpr int kBubbleSection = 3;
constexpr float kPlaceSeconds = 0.3f;
constexpr float kTipRise = 1.f;
constexpr float kTipStart = 1.2f;
constexpr float kTipSeconds = 1.f;
constexpr float kTipEdge = 0.36f;       // a tip keeps this far from the screen's sides
constexpr std::string_view kGrantTag = "merge";   // what the board owes while its flies are out
constexpr float kTipTextScale = 0.012f;   // the tip template's text scale
constexpr int kTipOrder = 120;

// The clock for time stamps kept in the cells, in whole seconds. Idle, hint and tick delays are
// measured with RealNow instead, and the two must not be mixed.
int Now() { return GameManager::Instance().GetTimeStampOfSeconds(); }

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }

// The neighbours in the refill order: up, up-right, right, down-right, down, down-left, left, up-left.
constexpr int kAround[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// Accepts null, so callers can pass the result of GetTile directly.
bool IsBagBox(const TileMovable* tile) { return tile && tile->mergeType() == static_cast<int>(MergeType::BagBox); }

// True when the box could put out an item right now, apart from the question of free cells: it has
// a row and cell data, is not cooling down, has products left and has something to build.
bool BagBoxCanProduce(const TileMovable* tile) {
    if (!IsBagBox(tile)) return false;
    const auto row = tile->Row();
    const auto& cell = tile->MergeData();
    return row && cell && !cell->IsColddown() && cell->PdNum < row->BProductNum() && !DRExcelExtend::IsEmptyArray(row->BBuildIds());
}
} // namespace

// ---- Merging, swapping, moving --------------------------------------------------------------

void MergeGame::MergeTile(TileMovable* tile1, TileMovable* tile2) {
    // Merges tile1 into tile2: the result takes tile2's cell and tile1's cell becomes free. The
    // caller must have checked that the two may merge, since here only null and identical tiles
    // are refused. The board array, fog and save are brought up to date immediately, while the old
    // tiles stay visible until their tween ends.
    MergeProxy* merge = Merge();
    if (!tile1 || !tile2 || tile1 == tile2 || !merge) return;
    const int i1 = tile1->tileIndex(), i2 = tile2->tileIndex();
    // Kept in a local because the fog is lifted further down, while the tween's callback still
    // needs to know which effect belongs to this merge.
    const bool fogMerge = tile2->MaskLayer() == 1;
    if (fogMerge) PlayVfx(MergeConst::VfxFogMerge, i2);
    const int level = tile1->Level();
    const int group = tile1->mergeType();
    // The best level of the group before this merge. It is taken before the result is created and
    // compared with the result's level near the end.
    const int reachedBefore = merge->GetMaxLevelByGroup(group);
    const int resultId = merge->GetNextLevelMergeId(tile1->MergeData()->Id, level);
    // A cell index splits into column and row by the board width: with a width of 7, index 16
    // would be column 2, row 2.
    TileMovable* result = CreateTile(std::make_shared<MergeCellData>(resultId), i2 % MergeConst::Width, i2 / MergeConst::Width);
    ++merge->Model().totalMerge;
    // Gives 0, 1 or 2. The result is built from new cell data holding just an id, so the sources'
    // stars have to be counted here.
    const int stars = (tile1->MergeData()->IsStar() ? 1 : 0) + (tile2->MergeData()->IsStar() ? 1 : 0);
    if (stars > 0)
        if (MatchActivity* match = ActivityManager::Match()) {
            match->DoTussleTask(MatchActivity::TaskType::CollectStar, stars);
            // The race counted them already: the icons only show where they went.
            if (match->ActivityInfo)
                EffectManager::Instance().FlySingleElement(static_cast<int>(ItemType::StarHunt), BoardToUi(tile2->GetNode().WorldPosition()),
                                                           nullptr, match->ActivityInfo->Id(), nullptr, stars, stars);
        }

    // The sources shrink together, then the result pops out of where they met.
    for (TileMovable* source : {tile1, tile2}) {
        // The shrinking tiles are still in the scene after they have left the board array, so
        // their colliders are switched off to keep them out of pointer hits.
        if (BoxCollider2D* collider = source->Collider2D()) collider->SetEnabled(false);
    }
    Ref<MergeGame> self(*this);
    Ref<TileMovable> a(*tile1), b(*tile2);
    // Tiles go back through ReturnTile and can be used again. A callback therefore compares the
    // generation it stored with the current one, and ignores a tile object that has since taken on
    // another role.
    const unsigned ga = tile1->Generation(), gb = tile2->Generation();
    Ref<TileMovable> r = result ? Ref<TileMovable>(*result) : Ref<TileMovable>();
    const unsigned gr = result ? result->Generation() : 0;
    const int vfx = result && result->Row() ? result->Row()->MergeVfx() : 0;
    if (result) {
        result->GetNode().SetLocalPosition(tilePositions[static_cast<size_t>(i2)]);
        // The result already occupies the cell but stays invisible at scale zero until both
        // sources have shrunk away.
        result->GetNode().SetLocalScale({0, 0, 1});
    }
    // Both tweens last equally long, so only tile1's carries the completion step for the pair.
    Tween::Scale(Ref<Node>(tile2->GetNode()), 0.f, kMergeShrink).SetOwner(*this);
    Tween::Scale(Ref<Node>(tile1->GetNode()), 0.f, kMergeShrink).SetOwner(*this).OnComplete([self, a, b, ga, gb, r, gr, vfx, fogMerge, i2] {
        MergeGame* game = self.TryGet();
        if (!game) return;
        // A merge onto thin fog has played its own effect at the start, so the result's merge
        // effect is left out.
        if (vfx > 0 && !fogMerge) game->PlayVfx(vfx, i2);
        TileMovable* grown = r.TryGet();
        if (grown && grown->Generation() == gr) {
            grown->GetNode().SetLocalScale({kMergeStartScale, kMergeStartScale, 1});
            Tween::Scale(Ref<Node>(grown->GetNode()), 1.f, kMergeGrow).SetOwner(*game).OnComplete([r, gr] {
                if (TileMovable* t = r.TryGet(); t && t->Generation() == gr) t->SetInteger(TileAnimationState::Merge);
            });
        }
        if (TileMovable* t = a.TryGet(); t && t->Generation() == ga) game->ReturnTile(t);
        if (TileMovable* t = b.TryGet(); t && t->Generation() == gb) game->ReturnTile(t);
    });
    // Both slots are settled before the bubble, the bonus coin and the bag boxes look for free
    // cells below. With the old pointers still in place, tile1's cell would count as taken.
    tiles[static_cast<size_t>(i1)] = nullptr;
    tiles[static_cast<size_t>(i2)] = result;
    // Clears the pointer directly, since the selected tile is about to be returned. The result is
    // selected through SetSelectedTile later.
    if (tile1 == selectedTile || tile2 == selectedTile) selectedTile = nullptr;
    if (!result) {
        SyncData();
        return;
    }
    // Uncovering: a merge onto thin fog lifts it.
    auto& layers = merge->Model().MapLayer;
    // Fog values in this code are 0 for clear, 1 for thin and 2 for full. The value is held twice,
    // in the saved MapLayer and on the tile, and both must change together.
    if (i2 < static_cast<int>(layers.size()) && layers[static_cast<size_t>(i2)] == 1) {
        layers[static_cast<size_t>(i2)] = 0;
        result->SetMaskLayer(0);
        result->RefreshTile();
    } else {
        result->SetMaskLayer(0);
    }
    SetSelectedTile(result);
    // Thinning: the four orthogonal neighbours' full fog turns thin.
    const int x = i2 % MergeConst::Width, y = i2 / MergeConst::Width;
    const int around[4][2] = {{x, y + 1}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
    for (const auto& cell : around) {
        TileMovable* neighbour = GetTile(cell[0], cell[1]);
        // Cells with no tile and cells with clear or thin fog are passed over, so one merge takes
        // a neighbour down by a single step, from 2 to 1.
        if (!neighbour || neighbour->MaskLayer() != 2) continue;
        neighbour->SetMaskLayer(1);
        const int index = GetTileIndex(cell[0], cell[1]);
        if (index < static_cast<int>(layers.size())) layers[static_cast<size_t>(index)] = 1;
        neighbour->RefreshTile();
    }
    // The order decides who gets the free cells: first the bubble, then the coin, then bag boxes
    // next to tile1's old cell. If the bubble or the coin has landed in that cell, TileChange
    // finds it occupied and does nothing.
    CheckMergeBubble(result);
    BonusCoin(result, i2);
    TileChange(i1);
    // Equal levels count too: with a best level of 5 before the merge, a result of level 5 or 6
    // asks for the order and one of level 4 does not.
    if (result->mergeType() < 11 && result->Level() >= reachedBefore) merge->CreateClearStorageOrder(result->MergeData()->Id);
    merge->AddContinualMergeCount();
    SyncData();
    bool justComplete = false;
    // When RefreshOrder reports a completion, the merge sound is dropped. Otherwise the sound
    // follows the level of the sources: level 3 plays SoundMergeBase + 3, and level 10 or more
    // plays SoundMergeTop.
    if (MergeUI* ui = mergeUI.TryGet()) justComplete = ui->RefreshOrder(true);
    if (!justComplete) PlaySound(level < 10 ? MergeConst::SoundMergeBase + level : MergeConst::SoundMergeTop);
    if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(TaskActivity::TaskType::MergeAction, 1);
}

// Decides whether a merge also yields a bubble with a copy of the result. There are two ways in: a
// random roll against the row's rate, or an important item that the current orders want more than
// once.
void MergeGame::CheckMergeBubble(TileMovable* result) {
    MergeProxy* merge = Merge();
    if (!merge || !result || !result->MergeData()) return;
    const int id = result->MergeData()->Id;
    const auto& file = TaskManager::Instance().curJsonModel;
    // An id that already sits in a bubble gets no second one, and a full board has no cell to put
    // it in.
    if (FindBubbleCellByIndex(id) >= 0 || !file || file->sectionId <= kBubbleSection || !HasEmptyPlace()) return;
    if (result->mergeType() >= kBubbleBelowType) return;
    const auto row = result->Row();
    // The roll starts at 1, so a rate of 0 cannot pass it.
    const int roll = Random::Stream("merge").Range(1, 100);
    bool bubble = row && row->BubbleRate() >= roll;
    if (!bubble && row && DRExcelExtend::IsImportantItem(*row)) {
        // Counts occurrences over the whole order list. One order asking twice for the item, or
        // two orders asking once each, gives 2 and makes a bubble; a single request does not.
        int wanted = 0;
        for (const auto& order : merge->Model().orders)
            if (order) wanted += static_cast<int>(std::count(order->orderItems.begin(), order->orderItems.end(), id));
        bubble = wanted > 1;
    }
    if (bubble) CreateBubbleTile(id, result->tileIndex(), true);
}

// Puts a level 1 coin beside a high merge result. The result acts as builder just for the start of
// the flight: createToken is false, so its product count stays as it is and no event token
// follows. Saving is left to MergeTile, which does it afterwards.
void MergeGame::BonusCoin(TileMovable* result, int place) {
    MergeProxy* merge = Merge();
    if (!merge || !HasEmptyPlace() || result->mergeType() >= 11 || result->Level() <= kBonusCoinAbove) return;
    const auto coin = merge->GetDRMerge(static_cast<int>(MergeType::Coin), 1);
    if (!coin) return;
    const int target = GetEmptyPlaceSort(place);
    if (target >= 0) BuildTile(result, coin->Id(), target, true, false, false);
}

// Places a bubble holding the given item and lets it slide out of the parent's cell. Returns the
// cell used, or -1 if there was no free cell or the tile could not be created.
int MergeGame::CreateBubbleTile(int id, int parentTileIdex, bool syncData) {
    const int cell = GetEmptyPlaceSort(parentTileIdex);
    if (cell < 0) return -1;
    auto data = std::make_shared<MergeCellData>(id);
    data->SetBubble(true);
    // Start of the bubble's life. HandleTimePerSecond measures its age from this stamp.
    data->Time = Now();
    TileMovable* tile = CreateTile(data, cell % MergeConst::Width, cell / MergeConst::Width);
    if (!tile) return -1;
    tile->SetMaskLayer(0);
    // The cell is taken before the flight starts, so nothing else can be placed there while the
    // bubble is on its way.
    tiles[static_cast<size_t>(cell)] = tile;
    const Vec3 from = tilePositions[static_cast<size_t>(parentTileIdex)];
    tile->GetNode().SetLocalPosition(from);
    // Lifted for the flight so that it passes above the resting tiles. The landing callback
    // restores the normal depth.
    tile->RaiseDepth(static_cast<int>(kLift));
    Ref<TileMovable> ref(*tile);
    const unsigned generation = tile->Generation();
    Tween::MoveLocal(Ref<Node>(tile->GetNode()), tilePositions[static_cast<size_t>(cell)], 0.1f).SetOwner(*this).OnComplete([ref, generation] {
        if (TileMovable* t = ref.TryGet(); t && t->Generation() == generation) {
            t->ResetDepth();
            t->SetInteger(TileAnimationState::Bubble_Idle);
        }
    });
    TutorialManager& guide = TutorialManager::Instance();
    // As long as the bubble guide's bit is unset, a new bubble hands its step and cell to the
    // tutorial through the blackboard.
    if ((guide.WeakGuideStatus() & static_cast<unsigned>(WeakGuideMask::GuideBubble)) == 0) {
        guide.SetVariableValue(BlackboardKey::Int_CommonStep, kBubbleGuideStep);
        guide.SetVariableValue(BlackboardKey::Int_MergeElementId, cell);
    }
    if (syncData) SyncData();
    return cell;
}

// Swaps two occupied cells. Array and tile indices change first, so the save at the end holds the
// new layout even though the tiles are still moving.
void MergeGame::ExchangeTile(TileMovable* tile1, TileMovable* tile2) {
    if (!tile1 || !tile2 || tile1 == tile2) return;
    const int i1 = tile1->tileIndex(), i2 = tile2->tileIndex();
    tiles[static_cast<size_t>(i1)] = tile2;
    tiles[static_cast<size_t>(i2)] = tile1;
    tile1->Initial(i2);
    tile2->Initial(i1);
    Tween::MoveLocal(Ref<Node>(tile1->GetNode()), tilePositions[static_cast<size_t>(i2)], kSwapFirst).SetOwner(*this);
    Ref<MergeGame> self(*this);
    Ref<TileMovable> a(*tile1), b(*tile2);
    // The follow-up hangs on the shorter tween, so it runs while tile1 is still gliding. A bag box
    // that took part now has new neighbours and may fill free cells around it.
    Tween::MoveLocal(Ref<Node>(tile2->GetNode()), tilePositions[static_cast<size_t>(i1)], kSwapSecond).SetOwner(*this).OnComplete([self, a, b] {
        MergeGame* game = self.TryGet();
        if (!game) return;
        if (game->selectedTile) game->selectedTile->ResetDepth();
        for (const Ref<TileMovable>& ref : {a, b})
            if (TileMovable* t = ref.TryGet(); IsBagBox(t)) game->AutoProductBag(t->tileIndex());
    });
    SyncData();
}

// Moves a tile to a free cell. The same cell, or a cell that has been taken in the meantime,
// leaves the board untouched.
void MergeGame::ExchangeTileWithEmpty(TileMovable* tile1, int emptyIndex) {
    if (!tile1 || emptyIndex == tile1->tileIndex() || GetTile(emptyIndex)) return;
    const int from = tile1->tileIndex();
    tiles[static_cast<size_t>(from)] = nullptr;
    tiles[static_cast<size_t>(emptyIndex)] = tile1;
    tile1->Initial(emptyIndex);
    Ref<MergeGame> self(*this);
    Ref<TileMovable> a(*tile1);
    const unsigned generation = tile1->Generation();
    Tween::MoveLocal(Ref<Node>(tile1->GetNode()), tilePositions[static_cast<size_t>(emptyIndex)], kSwapSecond).SetOwner(*this).OnComplete([self, a, generation, from] {
        MergeGame* game = self.TryGet();
        if (!game) return;
        if (game->selectedTile) game->selectedTile->ResetDepth();
        // A moved bag box checks its new surroundings first.
        if (TileMovable* t = a.TryGet(); t && t->Generation() == generation && IsBagBox(t)) game->AutoProductBag(t->tileIndex());
        // The cell left behind is offered to the bag boxes around it once the move is over,
        // provided nothing has been placed there during the tween.
        if (!game->GetTile(from)) game->TileChange(from);
    });
    SyncData();
}

// Moves a tile from the board to the bag. Bubbles are refused.
bool MergeGame::PushToBag(TileMovable* tile) {
    MergeProxy* merge = Merge();
    if (!tile || !merge || !tile->MergeData() || tile->MergeData()->IsBubble()) return false;
    // The bag has to accept the item before the tile is deleted. In the reverse order a refusal
    // would lose the item.
    if (!merge->PushMergeItemToBag(tile->MergeData())) return false;
    DeleteTile(tile->tileIndex(), true, false, true);
    SetSelectedTile(nullptr);
    return true;
}

// Brings an item from outside the board into the free cell with the lowest index, flying in from
// originPosition. False means nothing was placed, so the caller can keep the item.
bool MergeGame::PupToBoard(std::shared_ptr<MergeCellData> data, Vec3 originPosition) {
    if (!data) return false;
    int cell = -1;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (!tiles[i]) { cell = static_cast<int>(i); break; }
    if (cell < 0) return false;
    TileMovable* tile = CreateTile(std::move(data), cell % MergeConst::Width, cell / MergeConst::Width);
    if (!tile) return false;
    tiles[static_cast<size_t>(cell)] = tile;
    tile->SetMaskLayer(0);
    // The depth of the given position is dropped; x and y alone set where the flight begins.
    tile->GetNode().SetLocalPosition({originPosition.x, originPosition.y, 0});
    tile->RaiseDepth(static_cast<int>(kLift));
    Ref<MergeGame> self(*this);
    Ref<TileMovable> ref(*tile);
    const unsigned generation = tile->Generation();
    Tween::MoveLocal(Ref<Node>(tile->GetNode()), tilePositions[static_cast<size_t>(cell)], kPlaceSeconds).SetOwner(*this).OnComplete([self, ref, generation] {
        MergeGame* game = self.TryGet();
        TileMovable* t = ref.TryGet();
        if (!game || !t || t->Generation() != generation) return;
        t->ResetDepth();
        t->SetInteger(TileAnimationState::Generate);
        // Orders are refreshed on landing, not at the start, so an order does not react to an item
        // that is still in flight.
        if (MergeUI* ui = game->mergeUI.TryGet()) ui->RefreshOrder(true);
        if (IsBagBox(t)) game->AutoProductBag(t->tileIndex());
    });
    // Remembered until the bag closes, when OnMergeBagClose plays the landing effect on these
    // cells.
    bagsPushBoardTileIndex.push_back(cell);
    // An undo offered for this cell would overwrite what just arrived.
    if (deletedTileIndex == cell) {
        deletedElement = nullptr;
        deletedTileIndex = -1;
    }
    SyncData();
    // The new tile may change which pairs can merge, so a running hint is dropped and its idle
    // time starts over.
    ClearSuggestMerge();
    if (Node* hand = weakHand.TryGet()) hand->SetActive(false);
    return true;
}

// Forgets cells from an earlier opening, so that closing the bag marks just the items taken out
// this time.
void MergeGame::OnMergeBagOpen() { bagsPushBoardTileIndex.clear(); }

void MergeGame::OnMergeBagClose() {
    // An item may have left its cell again before the bag closes; an empty cell gets no effect.
    for (int cell : bagsPushBoardTileIndex)
        if (GetTile(cell)) PlayVfx(MergeConst::VfxBagLanded, cell);
    bagsPushBoardTileIndex.clear();
}

// Replaces the pick-one item with the chosen one in the same cell. The old tile has to go first,
// because the new one needs the cell free.
void MergeGame::OnPickOneItem(int pickIndex, int id) {
    DeleteTile(pickIndex, false, false, false);
    TileMovable* tile = CreateTileInBoard(id, pickIndex, true);
    if (tile) {
        PlayVfx(MergeConst::VfxBagLanded, pickIndex);
        SetSelectedTile(tile);
    }
    if (MergeUI* ui = mergeUI.TryGet()) ui->RefreshOrder(true);
}

// ---- Taps --------------------------------------------------------------------------------

void MergeGame::HandleInputClick() {
    // Acts on the tile that is already selected. A builder opens, produces or explains in a tip
    // why it can't; a pick-one item opens its dialog; an item with a ChangeItem value is
    // collected. These are tried in that order and the first match ends the tap.
    TileMovable* t = selectedTile;
    if (!t || !t->MergeData()) return;
    const auto row = t->Row();
    if (!row) return;
    const int c = t->tileIndex();
    TutorialManager& guide = TutorialManager::Instance();
    // In the tutorial a tap counts only on the guide's tap cell.
    if (IsTutorial() && !(guide.IsGuidingTile1(c) && guide.currentStepData->swapTileIndexA == guide.currentStepData->swapTileIndexB)) return;
    const int type = row->Group();
    MergeCellData& cell = *t->MergeData();
    if (t->CanBuild()) {
        // This text remains when no branch below replaces it, which is the case of a builder
        // tapped on a board without a free cell.
        std::string_view key = "1060";
        if (cell.Waiting2Open()) {
            // A tap starts opening a box only if no other box is opening. Otherwise the tip says
            // why.
            if (FindOpeningCellIndex() < 0) {
                OperaionTile(TileActionType::OpenBox);
                return;
            }
            key = "1104";
        } else if (HasEmptyPlace()) {
            if (cell.IsColddown()) {
                key = "1088";
            } else if (cell.IsOpening()) {
                // A box that is still opening ignores the tap without showing a tip.
                return;
            } else {
                MergeProxy* merge = Merge();
                const bool useEnergy = row->UseEnergy();
                const bool cosmeticBox = type == static_cast<int>(MergeType::CosmeticBox);
                int cost = 1;
                // The price follows the booster: 4 with x4, 2 with x2, otherwise 1. Cosmetic boxes
                // are exempt and stay at 1, as do builders that use no energy.
                if (useEnergy && !cosmeticBox && merge) cost = merge->BoosterX4() ? 4 : (merge->BoosterX2() ? 2 : 1);
                // Checked before the board or the energy changes, so a refusal costs nothing. The
                // check itself opens the energy dialog.
                if (useEnergy && !CheckCanUseEnergy(cost)) return;
                const int place = GetEmptyPlaceSort(c);
                int id = t->BuildTileId();
                // Paying 4 raises the product by two levels and paying 2 by one, which matches the
                // merges saved: four equal items make one item two levels higher. If the chain has
                // no such level, the drawn id is kept.
                if (useEnergy && !cosmeticBox && cost > 1) {
                    const auto produced = DataTables::Main().GetDataRow<DRMergeCell>(id);
                    if (const auto boosted = DRExcelExtend::GetNextNLevel(produced, cost == 4 ? 2 : 1)) id = boosted->Id();
                }
                // Comes after the boost so that a tutorial step which prescribes an item gets
                // exactly that one.
                if (IsTutorial() && guide.currentStepData && guide.currentStepData->MustSpawnId > 0) id = guide.currentStepData->MustSpawnId;
                if (useEnergy) EnergyManager::Instance().UseEnergy(cost);
                BuildTile(t, id, place, true, true, cost > 1);
                guide.ChessboardHandle();
                PlaySound(MergeConst::SoundProduce);
                // Called after the item has been placed, because that item may have filled the
                // last free cell.
                CheckBagGuide();
                return;
            }
        }
        BoardElementTip(Text(key), *t);
        return;
    }
    if (MergeTypeUtils::IsPickOne(type)) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("MergeData", t->MergeData());
        Ref<MergeGame> self(*this);
        // The dialog may outlive the board, so the callback holds a weak reference and the cell
        // index instead of the tile.
        bag->AddDelegage("PickOneCallBack", GuiParamsDelegate([self, c](const std::vector<std::any>& values) {
            MergeGame* game = self.TryGet();
            if (!game || values.empty()) return;
            // The pointer form of any_cast yields null for another type, so an answer that carries
            // no int leaves the board as it is.
            if (const int* id = std::any_cast<int>(&values[0])) game->OnPickOneItem(c, *id);
        }));
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kPickOneDialog, bag);
        return;
    }
    // An item inside a bubble cannot be collected; it has to be released first.
    if (row->ChangeItem() >= 1 && !cell.IsBubble()) CollectItemWithTile(t);
}

// Points the player to the bag the first time it helps: the board is full, the bag has room, the
// merge guide is finished and the section is far enough along. Once the guide's bit is set this
// returns at once.
void MergeGame::CheckBagGuide() {
    TutorialManager& guide = TutorialManager::Instance();
    const MergeProxy* merge = Merge();
    if ((guide.WeakGuideStatus() & static_cast<unsigned>(WeakGuideMask::GuideBag)) != 0 || HasEmptyPlace() || !merge ||
        !merge->GuideFinish() || !merge->HasEmptyBag() || TaskManager::Instance().CurrentSectionId() < kBagGuideSection)
        return;
    guide.SetVariableValue(BlackboardKey::Int_MergeStep, kBagGuideStep);
    guide.SetVariableValue(BlackboardKey::Int_MergeElementId, FindNearestElement(kBagGuideCorner));
}

// Also lets a selected special builder through when there is too little energy. In the remaining
// case it opens the energy dialog and returns false, so the caller must stop there.
bool MergeGame::CheckCanUseEnergy(int cost) {
    if (EnergyManager::Instance().CanUseEnergy(cost)) return true;
    if (selectedTile && MergeTypeUtils::IsSpecialBuilder(selectedTile->mergeType())) return true;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddDelegage("PlayCB", [](const std::vector<std::any>&) {});
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kEnergyDialog, bag);
    return false;
}

// Common path for products of taps and bag boxes, bonus coins and event tokens. It places the
// tile, animates it, then updates the builder. With createToken the item counts as a product and
// may bring an event token; boosterEff feeds the star rate and the token's level. A place that is
// off the board or taken is refused without any change.
void MergeGame::BuildTile(TileMovable* builder, int id, int place, bool syncData, bool createToken, bool boosterEff) {
    if (!builder || place < 0 || place >= static_cast<int>(tiles.size()) || tiles[static_cast<size_t>(place)]) return;
    const int g = builder->tileIndex();
    // Read before the product count, which may take a spent generator off the board.
    const bool normalBuilder = MergeTypeUtils::IsNormalBuilder(builder->mergeType());
    TileMovable* tile = CreateTile(std::make_shared<MergeCellData>(id), place % MergeConst::Width, place / MergeConst::Width);
    if (!tile) return;
    tiles[static_cast<size_t>(place)] = tile;
    tile->SetMaskLayer(0);
    const Vec3 start = builder->GetNode().LocalPosition() + Vec3(0, 0.3f, 0);
    tile->GetNode().SetLocalPosition(start);
    tile->RaiseDepth(m_raiseDepth);
    // Raises the next tile further, so several products in flight stack with the newest on top.
    m_raiseDepth += 10;
    m_lastBuildTime = RealNow();
    tile->GetNode().SetLocalScale({0, 0, 1});
    // The tile can't be touched in flight; the landing callback enables the collider again.
    if (BoxCollider2D* collider = tile->Collider2D()) collider->SetEnabled(false);
    const Vec3 target = tilePositions[static_cast<size_t>(place)];
    const float T = MergeConst::GetTileSpawnFlyDuraing(start, target);
    Ref<TileMovable> ref(*tile);
    const unsigned generation = tile->Generation();
    Ref<Node> node(tile->GetNode());
    // The pop takes 0.42 + 0.32 = 0.74 of the flight time. With T at 0.5 seconds it grows for 0.21
    // and settles for 0.16, so it is over before the tile lands.
    SequenceHandle scale = Tween::Sequence();
    scale.Append(Tween::Scale(node, 1.6f, 0.42f * T).SetEase(Ease::OutCubic))
        .Append(Tween::Scale(node, 1.f, 0.32f * T).SetEase(Ease::OutCubic))
        .SetOwner(*this);
    Tween::MoveLocal(node, target, T).SetEase(Ease::OutCubic).SetOwner(*this).OnComplete([ref, generation, target, scale]() mutable {
        // Ends the pop before the final scale and position are set, so that a leftover step cannot
        // overwrite them.
        scale.Complete();
        TileMovable* t = ref.TryGet();
        if (!t || t->Generation() != generation) return;
        t->GetNode().SetLocalScale({1, 1, 1});
        t->GetNode().SetLocalPosition(target);
        if (BoxCollider2D* collider = t->Collider2D()) collider->SetEnabled(true);
        t->ResetDepth();
        t->SetInteger(TileAnimationState::Generate);
    });
    PlayVfxAt(MergeConst::VfxSpawnTrail, start);

    // Product count: a generator that runs out cools down, or leaves when it never recharges.
    const auto row = builder->Row();
    MergeCellData& cell = *builder->MergeData();
    bool usedUp = false;
    // A product count of -1 means the builder has no limit, so neither counting nor cooldown
    // applies.
    if (row && row->BProductNum() != -1) {
        // Bonus coins and event tokens arrive with createToken false and use up nothing.
        if (createToken) ++cell.PdNum;
        if (row->BColddown() > 0) cell.LstPTime = Now();
        // With a limit of 5, the fifth counted product gets here. A builder without a cooldown
        // then leaves the board, any other starts to recharge.
        if (cell.PdNum >= row->BProductNum()) {
            if (row->BColddown() < 1) {
                usedUp = true;
                // The delete forgets the selection quietly; the info bar must let it go too.
                const bool wasSelected = selectedTile == builder;
                DeleteTile(g, false, false, true);
                if (wasSelected) SetSelectedTile(nullptr);
                PlayVfx(MergeConst::VfxUsedUp, g);
            } else {
                cell.SetColddown(true);
                // Start of the cooldown. The half-second tick compares it with BColddown and ends
                // the state through EndCoolDown.
                cell.Time = Now();
                builder->RefreshTile();
                if (builder == selectedTile) ShowTileInfo();
            }
        }
    }
    if (normalBuilder) {
        // While the star-hunt race runs, a plain item may come out with a star on it.
        MatchActivity* match = ActivityManager::Match();
        // Needs the running race, an item type below the limit and a lucky roll. The roll starts
        // at 0 and must be below the rate, so a rate of 0 gives no stars.
        if (match && match->IsZezarStarHunt() && tile->mergeType() < kStarTypeLimit &&
            Random::Stream("merge").Range(0, 100) < MergeConst::GetSpwanStarRate(boosterEff)) {
            tile->MergeData()->SetStar(true);
            tile->RefreshTile();
            if (match->isFirsStarGuide) {
                TutorialManager& guide = TutorialManager::Instance();
                guide.SetVariableValue(BlackboardKey::Int_MergeStep, kFirstStarGuideStep);
                guide.SetVariableValue(BlackboardKey::Int_MergeElementId, place);
                // Cleared at once, so the guide points at the first star and not at later ones.
                match->isFirsStarGuide = false;
            }
        }
        // A used-up builder is off the board by now, so the token starts from the new item and its
        // cell instead.
        if (createToken) SpawnEventToken(usedUp ? tile : builder, usedUp ? place : g, boosterEff);
    }
    if (MergeProxy* merge = Merge()) merge->AddContinualUserEnergyCount();
    // Saved after the product count, cooldown and star are set, so they are stored together with
    // the new tile.
    if (syncData) SyncData();
    if (MergeUI* ui = mergeUI.TryGet()) ui->RefreshOrder(true);
}

// While the NPC gift event runs a counted product now and then brings one of its tokens along,
// raised a level or two while the x2 or x4 booster runs.
void MergeGame::SpawnEventToken(TileMovable* from, int origin, bool boosterEff) {
    // Does nothing unless the event is running and a cell is still free after the product has been
    // placed.
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!gift || !gift->IsEnabled() || !HasEmptyPlace()) return;
    if (Random::Stream("merge.token").Range(0, 100) >= MergeConst::SpwanTokenRate()) return;
    int levels = 0;
    // The booster's level counts only if this product was boosted: two levels up for x4, one for
    // x2, otherwise the basic token.
    if (const MergeProxy* merge = Merge(); merge && boosterEff) levels = merge->BoosterX4() ? 2 : merge->BoosterX2() ? 1 : 0;
    const int token = levels > 0 ? gift->BoostElementId(levels) : gift->ElementId();
    const int target = GetEmptyPlaceSort(origin);
    // createToken is false here, so a token cannot bring another token and the mutual calls with
    // BuildTile end after one round.
    if (token > 0 && target >= 0) BuildTile(from, token, target, false, false, false);
}

// ---- Bag boxes -----------------------------------------------------------------------------

void MergeGame::TileChange(int index) {
    // To be called when a cell may have become free. The bag boxes among its eight neighbours get
    // the chance to fill it, in the order of kAround.
    if (GetTile(index)) return;
    const int x = index % MergeConst::Width, y = index / MergeConst::Width;
    for (const auto& d : kAround) {
        TileMovable* neighbour = GetTile(x + d[0], y + d[1]);
        if (IsBagBox(neighbour)) AutoProductBag(neighbour->tileIndex());
    }
}

// Lets a bag box fill the free cells next to it, one product per pass.
void MergeGame::AutoProductBag(int bagBoxIndex) {
    TileMovable* box = GetTile(bagBoxIndex);
    if (!BagBoxCanProduce(box)) return;
    const auto row = box->Row();
    bool produced = false;
    while (true) {
        // Tested anew on each pass, because BuildTile may have removed the box or put it on
        // cooldown. The comparison with the board comes first so that a removed box is not read.
        if (GetTile(bagBoxIndex) != box || !HasEpmtyInOneStep(bagBoxIndex)) break;
        // With a limit of 8 and 6 already made, at most two more come out, even with three free
        // cells around.
        if (box->MergeData()->PdNum >= row->BProductNum() || box->MergeData()->IsColddown() || !HasEmptyPlace()) break;
        const int target = GetEmptyPlaceSort(bagBoxIndex);
        if (target < 0) break;
        BuildTile(box, box->BuildTileId(), target, true, true, false);
        produced = true;
    }
    if (produced) SyncData();
}

// Sweeps the whole board. The tick uses it once after the start, as boxes may stand beside cells
// that are already free.
void MergeGame::CheckAutoProductBag() {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (IsBagBox(tiles[i])) AutoProductBag(static_cast<int>(i));
}

// Tells whether a neighbouring bag box would claim this cell if it were empty. Deleting and
// selling use it to decide if an undo can be offered.
bool MergeGame::HasUsefulBagBoxAround(int index) const {
    const int x = index % MergeConst::Width, y = index / MergeConst::Width;
    for (const auto& d : kAround)
        if (BagBoxCanProduce(GetTile(x + d[0], y + d[1]))) return true;
    return false;
}

// ---- Collecting ----------------------------------------------------------------------------

void MergeGame::CollectItemWithTile(TileMovable* tile) {
    // Turns a collectable tile into its reward. The tile leaves the board, the board is saved, the
    // reward is recorded as owed, and the flying icon pays it on arrival.
    const auto row = tile ? tile->Row() : nullptr;
    if (!row) return;
    const int item = row->ChangeItem();
    const int amount = row->ChangeValue();
    // An event token flies to its event's entrance; once the event is over it only leaves.
    int tokenActivity = -1;
    if (MergeTypeUtils::IsToken(tile->mergeType())) {
        const NPCGiftActivity* gift = ActivityManager::NPCGift();
        if (!gift || !gift->IsEnabled() || !gift->ActivityInfo) {
            SetSelectedTile(nullptr);
            DeleteTile(tile->tileIndex(), false, true, true);
            return;
        }
        tokenActivity = gift->ActivityInfo->Id();
    }
    const bool currency = item == static_cast<int>(ItemType::energy) || item == static_cast<int>(ItemType::diamond) ||
                          item == static_cast<int>(ItemType::coin);
    const std::string source = currency ? "merge" : "";
    // Owed in the commit that takes the item off the board; the fly's landing pays it.
    const Vec3 start = BoardToUi(tile->GetNode().WorldPosition());
    // Cell and start position are read while the tile is still on the board, since the delete
    // takes it away.
    const int cell = tile->tileIndex();
    DeleteTile(cell, false, false, true);
    // The board is saved first, so the owe's commit carries it.
    SyncData();
    const GrantId grant = Grants::Owe({ItemData(item, amount)}, source, false, std::string(kGrantTag));
    SetSelectedTile(nullptr);
    Node* slot = nullptr;
    if (UIMergeForm* form = UIForm.TryGet())
        if (HomeTopBar* bar = form->HomeTopBar()) slot = bar->GetItemTransform(item);
    const bool gems = item == static_cast<int>(ItemType::diamond);
    // The grant id and the flag are captured by value, because the callback runs after this method
    // has returned. The piggy bank appears after the gems have been paid.
    EffectManager::Instance().FlySingleElement(item, start, slot, tokenActivity, [grant, gems] {
        Grants::Settle(grant);
        if (gems) EffectManager::Instance().ShowPiggyBank();
    }, std::max(1, row->Level()), amount);
}

// ---- The half-second tick ---------------------------------------------------------------------

void MergeGame::EndCoolDown(TileMovable* tile) {
    // Shared by the tick and by the CleanCd operation. Saving is left to the caller.
    MergeCellData& cell = *tile->MergeData();
    cell.SetColddown(false);
    cell.Time = 0;
    // Flag and count are reset before the bag box is started below, as AutoProductBag turns away a
    // box that is cooling or has no products left.
    cell.PdNum = 0;
    ShowTileInfo();
    if (IsBagBox(tile)) AutoProductBag(tile->tileIndex());
    tile->RefreshTile();
}

void MergeGame::EndOpening(TileMovable* tile) {
    // Counterpart of EndCoolDown for boxes: swaps the opening state for the opened one and clears
    // the stamp. The caller saves here as well.
    MergeCellData& cell = *tile->MergeData();
    cell.SetOpening(false);
    cell.SetOpend(true);
    cell.Time = 0;
    ShowTileInfo();
    tile->RefreshTile();
}

void MergeGame::HandleTimePerSecond() {
    const float now = RealNow();
    // The timed states are not handled during the tutorial or shortly after the board starts, and
    // otherwise once per TickSeconds at most.
    if (IsTutorial() || now - startTime < MergeConst::InputDeadSeconds || now - lastChectTime < MergeConst::TickSeconds) return;
    lastChectTime = now;
    // Runs on the first tick that gets through, so the bag boxes wait until the board has settled.
    if (!IsInitial()) {
        CheckAutoProductBag();
        SetInitial(true);
    }
    const int clock = Now();
    // Collects whether anything needs storing, so that the tick ends with one save and not one per
    // tile.
    bool changed = false;
    const int bubbleLife = MergeConst::BubbleTileDuration();
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    const bool giftRunning = gift && gift->IsEnabled();
    const MatchActivity* match = ActivityManager::Match();
    const bool starHunt = match && match->IsZezarStarHunt();
    for (size_t i = 0; i < tiles.size(); ++i) {
        TileMovable* tile = tiles[i];
        if (!tile || !tile->MergeData()) continue;
        const auto row = tile->Row();
        if (!row) continue;
        MergeCellData& cell = *tile->MergeData();
        changed |= cell.CheckResetPNum();
        // The tokens of an ended NPC gift event leave the board.
        if (MergeTypeUtils::IsToken(tile->mergeType()) && !giftRunning) {
            // The selection is released before the tile is deleted, and the loop moves on because
            // the tile is gone.
            if (tile == selectedTile) SetSelectedTile(nullptr);
            DeleteTile(static_cast<int>(i), false, true, true);
            continue;
        }
        // The stars of an ended star hunt leave their items.
        if (cell.IsStar() && !starHunt) {
            cell.SetStar(false);
            tile->RefreshTile();
            changed = true;
        }
        if (cell.IsBubble()) {
            // After half a second without an operation, a bubble left in another animation goes
            // back to its idle one.
            if (now - lastOperationTime > 0.5f && tile->CurrentState() != TileAnimationState::Bubble_Idle)
                tile->SetInteger(TileAnimationState::Bubble_Idle);
            // A selected bubble does not burst under the player's finger. The comparison is
            // strict: with a life of 60 seconds and a stamp of 1000, it lasts through 1060 and
            // bursts from 1061.
            if (tile != selectedTile && clock - cell.Time > bubbleLife) {
                cell.SetBubble(false);
                cell.Time = 0;
                const int index = static_cast<int>(i);
                // The cell has to be emptied before the level 1 coin can take the bubble's place.
                DeleteTile(index, false, false, false);
                if (MergeProxy* merge = Merge())
                    if (const auto coin = merge->GetDRMerge(static_cast<int>(MergeType::Coin), 1))
                        if (TileMovable* made = CreateTileInBoard(coin->Id(), index, false)) made->SetInteger(TileAnimationState::Generate);
                changed = true;
            }
            continue;
        }
        if (cell.IsColddown()) {
            // While the time runs, the refresh keeps the tile's display current. With a cooldown
            // of 30 and a stamp of 100, the tile is still cooling at 130 and ready at 131.
            if (clock - cell.Time <= row->BColddown()) tile->RefreshTile();
            else {
                EndCoolDown(tile);
                changed = true;
            }
        } else if (cell.IsOpening()) {
            if (clock - cell.Time <= row->OpeningTime()) tile->RefreshTile();
            else {
                EndOpening(tile);
                changed = true;
            }
        }
    }
    // Read again after the loop, since the selection may have been dropped in it. This keeps the
    // countdown in the info bar moving.
    if (selectedTile && selectedTile->MergeData() && (selectedTile->MergeData()->IsColddown() || selectedTile->MergeData()->IsOpening())) {
        selectedTile->RefreshTile();
        ShowTileInfo();
    }
    if (changed) SyncData();
}

// ---- The merge hint ----------------------------------------------------------------------------

void MergeGame::HandleSuggestMerge() {
    // Has two phases. Until a hint is shown it waits for the player to be idle and then searches
    // for a pair; afterwards it repeats the same pair until ClearSuggestMerge resets it.
    const float now = RealNow();
    if (now - startTime < MergeConst::InputDeadSeconds) return;
    if (m_hintShown) {
        // SuggestAnimation renews lastOperationTime, so the repeats come one SuggestRepeat
        // interval apart.
        if (now - lastOperationTime > MergeConst::SuggestRepeat) SuggestAnimation(suggest1Index, suggest2Index);
        return;
    }
    if (now - lastOperationTime <= MergeConst::SuggestInterval) return;
    MergeProxy* merge = Merge();
    // Candidates grouped by id in the order first seen, each in ascending cell order.
    std::vector<int> order;
    std::map<int, std::vector<TileMovable*>> groups;
    for (TileMovable* tile : tiles) {
        // Full fog and bubbles rule a tile out of the hint.
        if (!tile || !tile->MergeData() || tile->MaskLayer() == 2 || tile->MergeData()->IsBubble()) continue;
        const int type = tile->mergeType();
        if (MergeTypeUtils::IsSpecialBuilder(type) && tile->MergeData()->IsOpend()) continue;
        // Tiles that an order is waiting for are not offered for merging. This applies to
        // uncovered tiles; one under thin fog stays in, as merging onto it clears the cell.
        if (auto* element = dynamic_cast<MElement*>(tile); element && tile->MaskLayer() == 0 && element->IsInOrder()) continue;
        const int id = tile->MergeData()->Id;
        auto& group = groups[id];
        if (group.empty()) order.push_back(id);
        group.push_back(tile);
    }
    auto sortGroup = [](std::vector<TileMovable*>& group) {
        // Thin fog first, then ascending cells, so the first two entries of a group form the pair
        // to show.
        std::stable_sort(group.begin(), group.end(), [](const TileMovable* a, const TileMovable* b) {
            const int ka = a->MaskLayer() == 1 ? 0 : 1, kb = b->MaskLayer() == 1 ? 0 : 1;
            return ka != kb ? ka < kb : a->tileIndex() < b->tileIndex();
        });
    };
    struct Candidate { int id; TileMovable* first; };
    std::vector<Candidate> qualifying;
    // Goes through the ids backwards. As the later sort is stable, of two equally ranked ids the
    // one first met later on the board wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto& group = groups[*it];
        // At most one thin-fog tile: the one on the highest cell.
        TileMovable* thin = nullptr;
        std::vector<TileMovable*> kept;
        for (TileMovable* t : group)
            if (t->MaskLayer() == 1) thin = t;
            else kept.push_back(t);
        if (thin) kept.push_back(thin);
        group = kept;
        sortGroup(group);
        // A merge needs two tiles. One check for the top level is enough, because the whole group
        // shares one id.
        if (group.size() < 2 || group.front()->IsMaxLv()) continue;
        // An id wanted by an order is left alone, unless the merge would lift thin fog.
        if (!thin && merge && merge->CheckItemIsInOrder(*it)) continue;
        qualifying.push_back({*it, group.front()});
    }
    if (qualifying.empty()) return;
    // Sorted by precomputed keys so the comparison stays a strict weak order.
    std::stable_sort(qualifying.begin(), qualifying.end(), [](const Candidate& a, const Candidate& b) {
        // A negative result puts the first candidate ahead; ties keep the order built above.
        return TileMovable::SortSuggest(*a.first, *b.first) < 0;
    });
    // Example: clear tiles on cells 3 and 9 and thin fog on 12 and 20. Of the foggy ones 20 is
    // kept, the group reads 20, 3, 9, and the hint shows 20 with 3.
    const auto& winner = groups[qualifying.front().id];
    SuggestAnimation(winner[0]->tileIndex(), winner[1]->tileIndex());
}

// Makes the two tiles nudge towards each other and records them as the current hint. If either
// cell is empty, nothing changes.
void MergeGame::SuggestAnimation(int tileIndex1, int tileIndex2) {
    TileMovable* a = GetTile(tileIndex1);
    TileMovable* b = GetTile(tileIndex2);
    if (!a || !b) return;
    suggest1Index = tileIndex1;
    suggest2Index = tileIndex2;
    m_hintShown = true;
    // The midpoint in cell coordinates; both tiles take their direction from it.
    const float mx = (a->x + b->x) / 2.f, my = (a->y + b->y) / 2.f;
    for (TileMovable* t : {a, b}) {
        t->SetInteger(TileAnimationState::Idle);
        // A tile under thin fog pulses in place, leaving the leaning to its partner.
        if (t->MaskLayer() == 1) {
            t->SetInteger(TileAnimationState::Scale);
            continue;
        }
        // Clockwise from up, rows counted downwards, in eight sectors of 45 degrees.
        float angle = std::atan2(mx - t->x, t->y - my) * 57.29578f;
        // atan2 gives negative angles for directions to the left; adding 360 makes them run from 0
        // to 360.
        if (angle < 0) angle += 360.f;
        // Half a sector is added so that each direction lies in the middle of its sector. A
        // partner straight to the right gives 90, then 112.5 / 45, so sector 2. An angle of 350
        // gives 8 before the remainder and wraps round to 0, which is up.
        const int sector = static_cast<int>(std::floor((angle + 22.5f) / 45.f)) % 8;
        // The directional states follow one another from value 1 in the same clockwise order, so
        // the enum's numbering must stay in step with the sectors.
        t->SetInteger(static_cast<TileAnimationState>(sector + 1));
    }
    lastOperationTime = RealNow();
}

// Ends the hint and restarts the idle clock, so a full SuggestInterval has to pass before the next
// search.
void MergeGame::ClearSuggestMerge() {
    for (int index : {suggest1Index, suggest2Index})
        if (TileMovable* t = GetTile(index)) t->SetInteger(TileAnimationState::Idle);
    suggest1Index = suggest2Index = -1;
    m_hintShown = false;
    lastOperationTime = RealNow();
}

// ---- The floating tip ----------------------------------------------------------------------------

void MergeGame::BoardElementTip(const std::string& txt, const TileMovable& tile) {
    // Uses the cell's fixed position and not the node's, so a tile in motion does not shift its
    // tip.
    BoardElementTip(txt, tilePositions[static_cast<size_t>(tile.tileIndex())] + Vec3(0, kTipStart, 0));
}

void MergeGame::BoardElementTip(const std::string& txt, Vec3 startPos) {
    // A tip higher than over the second row would rise under the order strip, where the
    // interface hides it: it starts as the second row's does.
    if (!tilePositions.empty()) startPos.y = std::min(startPos.y, tilePositions.front().y + kTipStart - MergeConst::Pitch);
    PoolManager* pools = PoolManager::Check();
    auto* fx = pools ? dynamic_cast<EffectPool*>(pools->Spawn(MergeConst::VfxTip)) : nullptr;
    // Without a pool or a fitting effect the tip is skipped; nothing else depends on it.
    if (!fx) return;
    fx->GetNode().SetParent(tileRoot.TryGet(), false);
    // Starts flat, so the scale tween below unfolds it vertically.
    fx->GetNode().SetLocalScale({1, 0, 1});
    // Half the text's width in board units: a label width of 200 gives 200 * 0.012 / 2 = 1.2.
    const float hw = fx->AttachLabelText(txt) * kTipTextScale / 2.f;
    if (Label* label = fx->GetNode().GetComponentInChildren<Label>()) label->sortingOrder = kTipOrder;
    if (const Camera* camera = mainCamera.TryGet()) {
        const float halfView = camera->orthographicSize * camera->Aspect();
        const float cx = camera->GetNode().WorldPosition().x;
        // With the camera at 0 and a half view of 3, the right limit is 2.64, so a tip with a half
        // width of 1.2 is centred no further right than 1.44.
        if (startPos.x + hw > cx + halfView - kTipEdge) startPos.x = cx + halfView - kTipEdge - hw;
        // Tested last, so a text too wide for the screen is lined up at its left edge and its
        // beginning stays readable.
        if (startPos.x - hw < cx - halfView + kTipEdge) startPos.x = cx - halfView + kTipEdge + hw;
    }
    fx->GetNode().SetLocalPosition(startPos);
    Ref<Node> node(fx->GetNode());
    // Owned by the effect and not by the board, so these tweens are tied to the tip's own life.
    Tween::MoveLocal(node, startPos + Vec3(0, kTipRise, 0), 0.3f).SetEase(Ease::Linear).SetOwner(*fx);
    Tween::Scale(node, 1.f, 0.1f).SetEase(Ease::OutQuad).SetOwner(*fx);
    fx->AttachLabelAlpha(0.f, 1.f, 0.15f, Ease::OutQuad);
    fx->AttachAutoDestory(kTipSeconds);
}

// ---- Operations on the selected tile ----------------------------------------------------------------

void MergeGame::OperaionTile(TileActionType type) {
    // Carries out the info bar's operations on the selected tile; Undo works on the remembered
    // deletion instead. An operation that does not fit the tile's state returns without a change.
    TileMovable* t = selectedTile;
    MergeProxy* merge = Merge();
    if (!merge) return;
    // Shared end of Del and Sell. The caller stores the copy in deletedElement first; this part
    // adds the cell, removes the tile and clears the selection.
    auto deletingEnd = [this](TileMovable* tile) {
        const int c = tile->tileIndex();
        deletedTileIndex = c;
        DeleteTile(c, true, true, true);
        // A bag box nearby would fill the freed cell, leaving no room for the item to return, so
        // the undo is withdrawn.
        if (HasUsefulBagBoxAround(c)) {
            deletedElement = nullptr;
            deletedTileIndex = -1;
        }
        SetSelectedTile(nullptr);
    };
    auto guarded = [merge](TileMovable* tile) {
        // Protects the best generator: with level 4 as the highest reached in its group, a level 4
        // generator can be neither deleted nor sold, while one of level 3 can.
        return MergeTypeUtils::IsNormalBuilder(tile->mergeType()) && tile->Level() >= merge->GetMaxLevelByGroup(tile->mergeType());
    };
    switch (type) {
        case TileActionType::Del: {
            if (!t || guarded(t)) return;
            // A clone, so the record for the undo does not depend on the tile that is about to go.
            deletedElement = t->MergeData()->Clone();
            deletingEnd(t);
            return;
        }
        case TileActionType::Sell: {
            if (!t || guarded(t)) return;
            const auto row = t->Row();
            // Value and start position are taken before deletingEnd removes the tile.
            const int value = row ? row->SellValue() : 0;
            const Vec3 start = BoardToUi(t->GetNode().WorldPosition());
            deletedElement = t->MergeData()->Clone();
            // Owed in the same commit that takes the item; the landing coins pay it.
            deletingEnd(t);
            const GrantId grant = Grants::Owe({ItemData(static_cast<int>(ItemType::coin), value)}, "sell", false, std::string(kGrantTag));
            Node* slot = nullptr;
            if (UIMergeForm* form = UIForm.TryGet())
                if (HomeTopBar* bar = form->HomeTopBar()) slot = bar->GetItemTransform(static_cast<int>(ItemType::coin));
            // The number of flying coins is limited to between 1 and 5 and is only for show: a
            // sale for 12 sends five coins, and the landing pays the whole grant.
            EffectManager::Instance().FlySingleElement(static_cast<int>(ItemType::coin), start, slot, -1, [grant] { Grants::Settle(grant); },
                                                       std::clamp(value, 1, 5), value);
            return;
        }
        case TileActionType::Break: {
            if (!t) return;
            const int c = t->tileIndex();
            // Trades the tile for a level 1 coin in the same cell. The old tile must be gone
            // before the coin can be created there, and no undo record is made.
            DeleteTile(c, false, false, false);
            if (const auto coin = merge->GetDRMerge(static_cast<int>(MergeType::Coin), 1)) {
                TileMovable* made = CreateTileInBoard(coin->Id(), c, true);
                if (made) {
                    SetSelectedTile(made);
                    made->SetInteger(TileAnimationState::Generate);
                }
            }
            return;
        }
        case TileActionType::BreakWithGems: {
            if (!t) return;
            // Releases the item from its bubble and keeps it on the board. This branch charges
            // nothing itself. The orders are refreshed at the end because the item is now an
            // ordinary tile.
            t->MergeData()->SetBubble(false);
            t->MergeData()->Time = 0;
            t->RefreshTile();
            ShowTileInfo();
            t->SetInteger(TileAnimationState::Bubble_Die);
            SyncData();
            if (MergeUI* ui = mergeUI.TryGet()) ui->RefreshOrder(true);
            return;
        }
        case TileActionType::CleanCd: {
            if (!t) return;
            // Ends whichever wait is running with the same steps as the tick. A tile with no wait
            // is left alone and nothing is saved.
            if (t->MergeData()->IsColddown()) EndCoolDown(t);
            else if (t->MergeData()->IsOpening()) EndOpening(t);
            else return;
            SyncData();
            return;
        }
        case TileActionType::OpenBox: {
            if (!t || !t->MergeData()->Waiting2Open()) return;
            t->MergeData()->SetOpening(true);
            // The opening time counts from here, and the tick ends it once OpeningTime has passed.
            t->MergeData()->Time = Now();
            t->RefreshTile();
            ShowTileInfo();
            SyncData();
            return;
        }
        case TileActionType::Undo: {
            // Needs a stored copy with a valid row and a cell that is still free; anything placed
            // there since rules the undo out.
            if (!deletedElement || deletedTileIndex < 0 || !deletedElement->MergeCell() || GetTile(deletedTileIndex)) return;
            const auto copy = deletedElement;
            const int cell = deletedTileIndex;
            const int price = copy->MergeCell()->SellValue();
            UserProxy* user = ProxyManager::userProxy();
            // The player must be able to pay the sell value back before any change is made.
            if (!user || user->CoinCount() < price) return;
            // The price and the item come back in one step, so a sale can never be undone for free.
            for (GrantId owed : Grants::OwedWithTag(kGrantTag)) Grants::Settle(owed);
            user->CostCoin(price, true, "");
            TileMovable* made = CreateTileInBoard(copy->Id, cell, false);
            if (made) {
                MergeCellData& data = *made->MergeData();
                // The new tile starts from the id alone, so its state is copied over field by
                // field. The stamps keep their old values: a wait begun at 100 still counts from
                // 100 after the undo.
                data.PdNum = copy->PdNum;
                data.LstPTime = copy->LstPTime;
                data.Time = copy->Time;
                data.picks = copy->picks;
                data.Mask = copy->Mask;
                made->RefreshTile();
                made->GetNode().SetLocalScale({0, 0, 1});
                Tween::Scale(Ref<Node>(made->GetNode()), 1.f, 0.4f).SetOwner(*this);
            }
            SyncData();
            // The record is used up, so one deletion can be undone once.
            deletedElement = nullptr;
            deletedTileIndex = -1;
            SetSelectedTile(nullptr);
            if (MergeUI* ui = mergeUI.TryGet()) ui->RefreshOrder(true);
            return;
        }
    }
}

void MergeGame::DebugAddItem(int id) {
    AddTileAnyPlace(id, true);
    if (MergeUI* ui = mergeUI.TryGet()) ui->RefreshOrder(true);
}

// Turns the selected tile into a bubble with a fresh stamp. It won't burst while it stays
// selected, as the tick spares the selected bubble.
void MergeGame::DebugChange2Bubble() {
    if (!selectedTile) return;
    selectedTile->MergeData()->SetBubble(true);
    selectedTile->MergeData()->Time = Now();
    selectedTile->RefreshTile();
    SyncData();
}

// Clears the board of tiles with a type below 101 and of special builders; other types stay where
// they are. The fog is then lifted everywhere, both in the saved layers and on the remaining
// tiles, and one save follows.
void MergeGame::DeleteAllMergeElement() {
    MergeProxy* merge = Merge();
    for (size_t i = 0; i < tiles.size(); ++i) {
        TileMovable* t = tiles[i];
        if (t && (t->mergeType() < 101 || MergeTypeUtils::IsSpecialBuilder(t->mergeType()))) DeleteTile(static_cast<int>(i), false, false, false);
    }
    if (merge)
        for (int& layer : merge->Model().MapLayer) layer = 0;
    for (TileMovable* t : tiles)
        if (t) t->SetMaskLayer(0);
    SyncData();
    if (MergeUI* ui = mergeUI.TryGet()) ui->RefreshOrder(true);
}

} // namespace brindle
