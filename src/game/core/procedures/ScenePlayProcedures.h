// The procedures of the scenes a scene change can lead to besides home: the puzzle, the story,
// the endless mode and the merge board. Each records its scene id on entering; their play arrives
// with the features that own those scenes.
#pragma once
#include "game/core/procedures/ProcedureBase.h"

namespace brindle {

class ProcedurePuzzle final : public ProcedureBase {
public:
    // PENDING(match3/flow): opens the level and its board; clears its board on a scene load.
    void OnEnter(ProcedureFsm& owner) override;
};

class ProcedureLegend final : public ProcedureBase {
public:
    // Closes the launch page (a first start may come straight here from the preload).
    void OnEnter(ProcedureFsm& owner) override;
    // PENDING(story): plays the current story part. With no part to play it says so once and
    // goes home, so a first start still reaches the home screen.
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;

private:
    bool m_wentHome = false;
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
