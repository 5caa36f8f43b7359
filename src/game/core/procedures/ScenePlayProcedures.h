// The procedures of the scenes a scene change can lead to besides home: the puzzle, the story,
// the endless mode and the merge board. Each records its scene id on entering; their play arrives
// with the features that own those scenes (the story's lives in game/story/stage).
#pragma once
#include "game/core/procedures/ProcedureBase.h"
#include "game/story/stage/ProcedureLegend.h"

#include "framework/FrameworkEvents.h"

namespace brindle {

class ProcedurePuzzle final : public ProcedureBase {
public:
    // PENDING(match3/flow): opens the level and its board; clears its board on a scene load.
    void OnEnter(ProcedureFsm& owner) override;
};

class ProcedureEndless final : public ProcedureBase {
public:
    // PENDING(minigames): starts the endless mode.
    void OnEnter(ProcedureFsm& owner) override;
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
