// The procedures of the scenes a scene change can lead to besides home: the puzzle, the story,
// the endless mode and the merge board. Each records its scene id on entering; their play arrives
// with the features that own those scenes (the story's lives in game/story/stage).
#pragma once
#include "game/core/procedures/ProcedureBase.h"
#include "game/story/stage/ProcedureLegend.h"

#include "framework/FrameworkEvents.h"

namespace brindle {

// The puzzle scene: entering closes the home form (the scene's board sets the level up); leaving
// sends the player of a level not won to the level map and drops the level run.
class ProcedurePuzzle final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;
};

// The endless game: opens its form (10100) on entering, whose opening hands the form to the
// board, starts the game and its music; leaving closes the form and releases the board.
class ProcedureEndless final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

private:
    void OnOpenUIFormSuccess(const OpenUIFormSuccessEventArgs& e);
};

// The merge board: opens the merge form (11001) on entering, whose opening hands the form to
// the board and starts the board's music; leaving releases the board and closes the form.
class ProcedureMerge final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

private:
    void OnOpenUIFormSuccess(const OpenUIFormSuccessEventArgs& e);
};

} // namespace brindle
