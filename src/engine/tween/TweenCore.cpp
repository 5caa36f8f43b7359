/*
 * Moves one tween through time: Goto turns a time after the delay into a loop number and a local
 * time, ShowLoop turns those into a fraction, and Apply receives it eased. Begin runs before the
 * first move, and once Finish has set an end state, further calls to Finish or CompleteNow return
 * at once.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Errors.h"

#include <cmath>

namespace brindle {

void TweenCore::Begin() {
    if (begun) return;
    begun = true;
    OnBegin();
}

float TweenCore::Eased(float fraction) const {
    if (easeCurve && !easeCurve->Empty()) {
        const float start = easeCurve->StartTime(), end = easeCurve->EndTime();
        return easeCurve->Evaluate(start + (end - start) * fraction);
    }
    return EaseValue(ease, fraction, easeParameter);
}

void TweenCore::Goto(double t) {
    Begin();
    if (t < 0.0) t = 0.0;
    int loopIndex = 0;
    double local = 0.0;
    if (duration <= 0.0) {
        // There is no length to divide by, so the last loop is shown at its end. With two yoyo
        // loops that is loop 1, played backward, which lands on the start value.
        loopIndex = Endless() ? 0 : LoopCount() - 1;
    } else if (!Endless() && t >= Span()) {
        loopIndex = LoopCount() - 1;
        local = duration;
    } else {
        loopIndex = static_cast<int>(std::floor(t / duration));
        local = t - loopIndex * duration;
        // A loop boundary belongs to the loop that ends there, within the float noise of the
        // summed frame steps.
        if (loopIndex > 0 && local <= kTweenTimeEpsilon) {
            // With 0.5 s loops, t = 1.0 gives loop 2 at 0 and becomes loop 1 at 0.5, so a yoyo
            // shows its start there and a restart its end.
            --loopIndex;
            local = duration;
        }
    }
    const bool backward = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    ShowLoop(loopIndex, local, backward);
    position = t;
    if (onUpdate) {
        auto callback = onUpdate;   // a copy: the callback may replace itself
        Guarded("tween update callback", callback);
    }
}

void TweenCore::ShowLoop(int, double local, bool backward) {
    float fraction = duration > 0.0 ? static_cast<float>(local / duration) : 1.f;
    if (backward) fraction = 1.f - fraction;
    Apply(Eased(fraction));
}

void TweenCore::Finish(bool completed) {
    if (Ended()) return;
    // Set before the callbacks run, so one that kills or completes this tween again stops at the
    // Ended check.
    state = completed ? State::Completed : State::Killed;
    std::function<void()> callback = std::move(completed ? onComplete : onKill);
    // Captures are released now: a finished tween keeps nothing alive.
    onComplete = {};
    onKill = {};
    onUpdate = {};
    OnFinished(completed);
    if (callback) Guarded(completed ? "tween complete callback" : "tween kill callback", callback);
}

void TweenCore::CompleteNow() {
    if (Ended()) return;
    Guarded("tween", [this] { Goto(Endless() ? duration : Span()); });
    Finish(true);
}

} // namespace brindle
