// The state of one tween, shared by its handles (weakly) and the one that runs it: the Tweens
// system for a top-level tween, its sequence for a nested one. Value tweens, shaped tweens
// (jump, shake, punch, path) and sequences derive from it. Internal to the tween library.
#pragma once

#include "engine/object/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace brindle {

class TweenCore {
public:
    enum class State { Playing, Completed, Killed };

    virtual ~TweenCore() = default;

    // ---- Settings -------------------------------------------------------------------------
    double duration = 0.0;   // one loop, in seconds
    double delay = 0.0;
    int loops = 1;           // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float easeParameter = -1.f;
    std::shared_ptr<const Curve> easeCurve;
    bool realTime = false;
    bool paused = false;

    std::shared_ptr<LifeToken> target;   // killed when it dies; null: no target
    std::shared_ptr<LifeToken> owner;    // killed when it dies; null: no owner
    bool hasIntId = false;
    int intId = 0;
    std::string stringId;

    std::function<void()> onComplete, onKill, onUpdate;

    // ---- Progress -------------------------------------------------------------------------
    State state = State::Playing;
    bool nested = false;          // run by a sequence, not by the system
    bool begun = false;           // start values read
    uint64_t createdFrame = 0;    // it first moves on a later frame
    double delayElapsed = 0.0;
    double elapsed = 0.0;         // time played after the delay, over all loops
    double position = -1.0;       // last time applied; -1: never

    bool Ended() const { return state != State::Playing; }
    bool Endless() const { return loops < 0; }
    int LoopCount() const { return loops == 0 ? 1 : loops; }
    // Length of all loops after the delay (infinite when endless).
    double Span() const { return Endless() ? std::numeric_limits<double>::infinity() : duration * LoopCount(); }

    // Reads start values, once.
    void Begin();
    // Moves to time t after the delay (0..Span) and runs the update callback.
    void Goto(double t);
    // Ends it once: completed runs OnComplete, killed runs OnKill.
    void Finish(bool completed);
    // Jumps to the end (of the first loop when endless) and completes.
    void CompleteNow();

    float Eased(float fraction) const;

protected:
    virtual void OnBegin() {}
    // Shows loop `loopIndex` at `local` seconds into it (0..duration), played backwards when
    // `backward` (a yoyo's odd loops). Leaf tweens apply Apply(eased fraction).
    virtual void ShowLoop(int loopIndex, double local, bool backward);
    virtual void Apply(float eased) { (void)eased; }
    // Ends nested tweens with their owner.
    virtual void OnFinished(bool completed) { (void)completed; }
};

// Small tolerance so that a 0.1 s tween at 60 frames a second ends on frame 6, whatever the
// float sum of the steps.
constexpr double kTweenTimeEpsilon = 1e-6;

} // namespace brindle
