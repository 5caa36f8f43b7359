/*
 * Behaviour-tree nodes that steer the guides on the merge and puzzle boards. TileSwapClick is the
 * one that lasts: OnExecute works out the cells and hands the step to the tutorial manager, then
 * OnFrame waits for the board's trigger. The others do their work inside OnExecute and end at
 * once. A node that never calls EndAction would hold up its tree, so the early exits end the
 * action too.
 */
#include "game/home/tutorial/BoardGuideNodes.h"

#include "game/core/EventManager.h"
#include "game/home/tutorial/PuzzleTutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/ItemUtils.h"

#include "engine/core/Log.h"
#include "framework/BehaviourTreeAsset.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_BT_NODE(TileSwapClick, "TileSwapClick");
BRINDLE_REGISTER_BT_NODE(ChangePeddiitemOrder, "ChangePeddiitemOrder");
BRINDLE_REGISTER_BT_NODE(SetPuzzleTutorial, "SetPuzzleTutorial");
BRINDLE_REGISTER_BT_NODE(AddBooster, "AddBooster");
BRINDLE_REGISTER_BT_NODE(RebootPuzzleGuide, "RebootPuzzleGuide");
BRINDLE_REGISTER_BT_NODE(CompletePuzzleGuide, "CompletePuzzleGuide");

// ---- One guided move ----------------------------------------------------------------------------

void TileSwapClick::Describe(BtParams& p) {
    PzTuStepData& s = *guideStep;
    p.Bool("isDynPos", s.isDynPos)
        .Int("swapTileIndexA", s.swapTileIndexA)
        .Int("swapTileIndexB", s.swapTileIndexB)
        .Ints("highlightTiles", s.highlightTiles)
        .Int("MustSpawnId", s.MustSpawnId)
        .Int("MergeId1", s.MergeId1)
        .Int("MergeId2", s.MergeId2)
        .Bool("checkInfo", s.checkInfo)
        .Text("guideTips", s.guideTips)
        .Text("localizationKey", s.localizationKey)
        .Point("anchoredPosition", s.anchoredPosition)
        .Bool("onlyHighligh", s.onlyHighligh)
        .Int("MaskAlpha", s.MaskAlpha);
}

std::string TileSwapClick::Label() const {
    const PzTuStepData& s = *guideStep;
    return fmt::format("元素交换 {} <-> {}  ({},{} k={} hilight={})", s.swapTileIndexA, s.swapTileIndexB, s.anchoredPosition.x,
                       s.anchoredPosition.y, s.localizationKey, s.onlyHighligh);
}

namespace {

// The board's guide gate reads cell 0 as "no cell", so a step can never point there: an item in
// cell 0 is guided by a copy of it elsewhere (bubble for bubble), or not at all.
int AwayFromCellZero(const MergeGame& game, int cell) {
    // Other cells pass through unchanged, including a negative one, which the caller rejects.
    if (cell != 0) return cell;
    const TileMovable* first = game.tiles.empty() ? nullptr : game.tiles.front();
    if (!first || !first->MergeData()) return -1;
    const int id = first->MergeData()->Id;
    const bool bubble = first->MergeData()->IsBubble();
    // Starts at 1, because a result of 0 would be the very cell to avoid. A tile on mask layer 2
    // does not count. If cell 0 holds item 12 and cell 17 a matching copy, the answer is 17; with
    // no copy it is -1.
    for (size_t i = 1; i < game.tiles.size(); ++i) {
        const TileMovable* t = game.tiles[i];
        if (t && t->MergeData() && t->MergeData()->Id == id && t->MergeData()->IsBubble() == bubble && t->MaskLayer() != 2)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Rewrites the step in place and answers whether it can be guided. MergeId1 of -1 means the given
// element: with MergeId2 -2 the target stays -2, with -1 the element is both ends. Otherwise the
// ids are searched for on the board. The step may be partly rewritten even when the answer is
// false.
bool TileSwapClick::ResolveDynamic(PzTuStepData& step, const MergeGame& game, int element) {
    if (step.MergeId1 == -1 && (step.MergeId2 == -2 || step.MergeId2 == -1)) element = AwayFromCellZero(game, element);
    if (step.MergeId1 == -1 && step.MergeId2 == -2) {
        step.swapTileIndexA = element;
        step.swapTileIndexB = -2;
        step.highlightTiles = {element, -2};
        // Rejects both a missing item, which is negative, and cell 0.
        return element > 0;
    }
    if (step.MergeId1 == -1 && step.MergeId2 == -1) {
        step.swapTileIndexA = step.swapTileIndexB = element;
        step.highlightTiles = {element};
        return element > 0;
    }
    // Cell 0 is barred from the search from the start, for the same gate rule.
    std::vector<int> except{0};
    const int a = game.FindCellByMergeId(step.MergeId1, &except, 0, true);
    step.swapTileIndexA = a;
    step.highlightTiles.clear();
    if (a < 0) return false;
    if (step.MergeId2 > 0) {
        step.highlightTiles.push_back(a);
        // The first cell is barred too, so a step that merges two of the same item finds two
        // different cells.
        except.push_back(a);
        const int b = game.FindCellByMergeId(step.MergeId2, &except, -1, true);
        step.swapTileIndexB = b;
        if (b < 0) return false;
        const int width = MergeGame::Width();
        const int ax = a % width, ay = a / width, bx = b % width, by = b / width;
        // Lights the whole rectangle between the two cells. On a board 7 wide, cells 9 and 18 sit
        // at column 2, row 1 and column 4, row 2, so columns 2 to 4 of both rows are added: 9, 10,
        // 11, 16, 17 and 18.
        for (int y = std::min(ay, by); y <= std::max(ay, by); ++y)
            for (int x = std::min(ax, bx); x <= std::max(ax, bx); ++x) step.highlightTiles.push_back(x + y * width);
    } else {
        // With no second item the step points at one cell, which serves as both ends.
        step.swapTileIndexB = a;
        step.highlightTiles = {a};
    }
    return true;
}

void TileSwapClick::OnExecute(BtContext&) {
    TutorialManager& manager = TutorialManager::Instance();
    MergeGame* game = MergeGame::Instance();
    // With no merge game or no tutorial form there is nothing to guide, so the node ends and the
    // tree moves on.
    if (!game || !manager.pzTutorialForm()) {
        EndAction(true);
        return;
    }
    if (guideStep->isDynPos &&
        !ResolveDynamic(*guideStep, *game, manager.GetIntVariable(BlackboardKey::Int_MergeElementId))) {
        // Nothing on the board would pass the guide's gate: the board would stay masked for good.
        Log::Warning("[Guide] {}: the step's item is not on the board ({})", Origin(), Label());
        EndAction(true);
        return;
    }
    // No EndAction here: the node stays running until OnFrame sees ChessboardTrigger.
    manager.ExecuteSwipGuide(guideStep);
}

void TileSwapClick::OnFrame(BtContext&) {
    if (TutorialManager::Instance().ChessboardTrigger) EndAction(true);
}

// ---- One-shot nodes -----------------------------------------------------------------------------

void ChangePeddiitemOrder::Describe(BtParams& p) { p.Int("itemid", itemid); }

// True only when the order changed. An empty list, an item already in front and an item not in the
// list all leave it alone.
bool ChangePeddiitemOrder::MoveToFront(std::vector<int>& pending, int itemId) {
    if (pending.empty() || pending.front() == itemId) return false;
    const auto it = std::find(pending.begin(), pending.end(), itemId);
    if (it == pending.end()) return false;
    // Swaps the two places and leaves the rest where they are: asking for 8 in 3, 5, 8 gives 8, 5,
    // 3.
    std::iter_swap(pending.begin(), it);
    return true;
}

void ChangePeddiitemOrder::OnExecute(BtContext&) {
    // The merge save is written with the board's next write, not here.
    if (MergeProxy* merge = ProxyManager::Merge()) MoveToFront(merge->Model().pendingItems, itemid);
    EndAction(true);
}

void SetPuzzleTutorial::Describe(BtParams& p) { p.Bool("puzzleTutorial", puzzleTutorial); }

void SetPuzzleTutorial::OnExecute(BtContext&) {
    if (PuzzleGame* game = PuzzleGame::Instance()) game->SetFlag(PuzzleConst::BIT_Tutorial, puzzleTutorial);
    EndAction(true);
}

void AddBooster::Describe(BtParams& p) { p.Int("boosterType", boosterType).Int("boosterCount", boosterCount).Bool("forceAdd", forceAdd); }

// Tops up to the wanted count: 3 wanted with 1 held gives 2, and with 5 held gives 0. The upper
// bound is kept at 0 or more because std::clamp needs it no lower than the lower one, even for a
// negative wanted count.
int AddBooster::Missing(int wanted, int held) { return std::clamp(wanted - held, 0, std::max(wanted, 0)); }

void AddBooster::OnExecute(BtContext&) {
    if (UserProxy* user = ProxyManager::userProxy()) {
        // A forced grant adds the full count whatever the player holds; otherwise only the
        // shortfall is added.
        const int grant = forceAdd ? boosterCount : Missing(boosterCount, user->ItemCount(boosterType));
        if (grant > 0) user->AddItem(boosterType, grant, true, "", 0, false);
    }
    // Posted even when nothing was granted. The first matching booster family decides the event,
    // and a type in none of them posts nothing.
    if (ItemUtils::IsMatchInBooster(boosterType)) EventManager::Instance().NotifyEvent(Constant::Event::CandyBoosterNumUpdate, {});
    else if (ItemUtils::IsFlipBooster(boosterType)) EventManager::Instance().NotifyEvent(Constant::Event::OnFlipGameBoosterChange, {});
    else if (ItemUtils::IsEndlessBooster(boosterType)) EventManager::Instance().NotifyEvent(Constant::Event::OnEndlessGameBoosterChange, {});
    EndAction(true);
}

void RebootPuzzleGuide::OnExecute(BtContext&) {
    TutorialManager::Instance().InitTutorial2Puzzle();
    EndAction(true);
}

void CompletePuzzleGuide::OnExecute(BtContext&) {
    // Closes form 10004, which frees this very tree once its tick has unwound.
    EndAction(true);
    TutorialManager::Instance().SkipTutorial2Puzzle();
}

} // namespace brindle
