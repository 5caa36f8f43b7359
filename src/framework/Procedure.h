// A procedure is one state of the game's flow (launch, splash, preload, home, a scene...). The
// procedure state machine owns one object of each kind for the whole run, initialises them all
// at start, and calls the hooks of the current one; a procedure changes to another through the
// machine that entered it.
#pragma once
#include "engine/object/Ref.h"

namespace brindle {

class ProcedureFsm;

class Procedure : public Object {
public:
    ~Procedure() override = default;

    // Once, when the machine is created (every procedure, whichever is entered first).
    virtual void OnInit(ProcedureFsm& owner) {}
    // Each time it becomes current.
    virtual void OnEnter(ProcedureFsm& owner) {}
    // Every frame while current: scaled and unscaled seconds of the frame.
    virtual void OnUpdate(ProcedureFsm& owner, float elapsedSeconds, float realElapsedSeconds) {}
    // When another procedure takes over, or the machine shuts down with this one current.
    virtual void OnLeave(ProcedureFsm& owner, bool isShutdown) {}
    // Once, when the machine is destroyed.
    virtual void OnDestroy(ProcedureFsm& owner) {}
};

} // namespace brindle
