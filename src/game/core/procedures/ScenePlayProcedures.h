// The procedures of the scenes a scene change can lead to besides home: the puzzle, the story,
// the endless mode and the merge board. Each records its scene id on entering; their play arrives
// with the features that own those scenes (the story's lives in game/story/stage).
#pragma once
#include "game/core/procedures/ProcedureBase.h"
#include "game/story/stage/ProcedureLegend.h"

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

class ProcedureMerge final : public ProcedureBase {
public:
    // PENDING(merge): opens the merge board.
    void OnEnter(ProcedureFsm& owner) override;
};

} // namespace brindle
