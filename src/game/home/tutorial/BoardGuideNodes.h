// The board guide nodes: TileSwapClick runs one guided move on the merge board and waits until the
// board reports it; the others act once (reorder the waiting items, the match-3 board's tutorial
// flag, a booster top-up, restarting and ending the merge-board guide).
#pragma once

#include "game/home/tutorial/TutorialTypes.h"

#include "framework/BehaviourTree.h"

#include <memory>

namespace brindle {

class MergeGame;

class TileSwapClick final : public BtAction {
public:
    // The step record belongs to this copy of the tree; a dynamic step changes only it.
    std::shared_ptr<PzTuStepData> guideStep = std::make_shared<PzTuStepData>();
    void Describe(BtParams& p) override;
    std::string Label() const override;
    // Finds a dynamic step's tiles on the live board. False when its first item is not there.
    static bool ResolveDynamic(PzTuStepData& step, const MergeGame& game, int mergeElementId);

protected:
    void OnExecute(BtContext& context) override;
    void OnFrame(BtContext& context) override;
};

class ChangePeddiitemOrder final : public BtAction {
public:
    int itemid = 1;
    void Describe(BtParams& p) override;
    // Moves the first `itemId` to the front by swapping; false when nothing changes.
    static bool MoveToFront(std::vector<int>& pending, int itemId);

protected:
    void OnExecute(BtContext& context) override;
};

class SetPuzzleTutorial final : public BtAction {
public:
    bool puzzleTutorial = false;
    void Describe(BtParams& p) override;

protected:
    void OnExecute(BtContext& context) override;
};

class AddBooster final : public BtAction {
public:
    int boosterType = 0;
    int boosterCount = 0;
    bool forceAdd = false;
    void Describe(BtParams& p) override;
    // What a top-up grants when `held` are in stock.
    static int Missing(int wanted, int held);

protected:
    void OnExecute(BtContext& context) override;
};

class RebootPuzzleGuide final : public BtAction {
protected:
    void OnExecute(BtContext& context) override;
};

class CompletePuzzleGuide final : public BtAction {
protected:
    void OnExecute(BtContext& context) override;
};

} // namespace brindle
