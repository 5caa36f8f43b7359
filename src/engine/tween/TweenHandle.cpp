/*
 * Configures, controls and queries a tween through a weak reference, so a handle may outlive its
 * tween and its calls then do nothing or return a fixed answer. Settings that shape the motion go
 * through Configurable and are refused once the tween has begun, while ids, callbacks, clock
 * choice and pausing go through Live and can change until it ends. The setters return the handle
 * itself, ignored or not, so chains keep working.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace brindle {

namespace {

// The core when it can still be configured: alive and not yet moving.
TweenCore* Configurable(const std::weak_ptr<TweenCore>& weak, const char* what) {
    auto core = weak.lock();
    if (!core || core->Ended()) return nullptr;
    // Goto sets begun, and TweenSystem::Step does not reach Goto during the delay, so a tween
    // still waiting can be configured.
    if (core->begun) {
        Log::Warning("tween: {} set after the tween started; ignored", what);
        return nullptr;
    }
    return core.get();   // the system or a sequence keeps it alive
}

TweenCore* Live(const std::weak_ptr<TweenCore>& weak) {
    auto core = weak.lock();
    return core && !core->Ended() ? core.get() : nullptr;
}

} // namespace

TweenHandle& TweenHandle::SetEase(Ease ease, float parameter) {
    if (auto* c = Configurable(m_core, "ease")) {
        c->ease = ease;
        c->easeParameter = parameter;
        // Eased prefers a curve that is not empty, so one left from an earlier call would hide the
        // new ease.
        c->easeCurve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Curve curve) {
    if (auto* c = Configurable(m_core, "ease")) c->easeCurve = std::make_shared<const Curve>(std::move(curve));
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* c = Configurable(m_core, "delay")) {
        // TweenSequence::Place has already moved the delay into the entry's start time and cleared
        // it. The sequence's duration was also worked out from the tween's span at that moment,
        // which is why loops are refused in the same way.
        if (c->nested) Log::Warning("tween: a delay set after joining a sequence is ignored; set it before");
        else c->delay = seconds > 0.f ? seconds : 0.0;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* c = Configurable(m_core, "loops")) {
        if (c->nested) {
            Log::Warning("tween: loops set after joining a sequence are ignored; set them before");
        } else {
            // Negative counts become -1, the endless mark. Zero is stored as it is, and LoopCount
            // reads it as one loop.
            c->loops = loops < 0 ? -1 : loops;
            c->loopType = type;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (auto* c = Live(m_core)) c->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::SetId(int id) {
    if (auto* c = Live(m_core)) {
        c->hasIntId = true;
        c->intId = id;
    }
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    if (auto* c = Live(m_core)) c->stringId = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
    if (auto* c = Live(m_core)) c->target = target.Life();
    return *this;
}

TweenHandle& TweenHandle::SetOwner(const Component& owner) {
    if (auto* c = Live(m_core)) c->owner = owner.Life();
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* c = Live(m_core)) c->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (auto* c = Live(m_core)) c->onKill = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto* c = Live(m_core)) c->onUpdate = std::move(callback);
    return *this;
}

void TweenHandle::Pause() {
    // Step returns before adding time while this is set, so both the delay and the played time
    // resume where they stopped.
    if (auto* c = Live(m_core)) c->paused = true;
}

void TweenHandle::Play() {
    if (auto* c = Live(m_core)) c->paused = false;
}

void TweenHandle::Kill() {
    // The locked pointer keeps the core alive while its kill callback runs. Finish ignores a tween
    // that has already ended.
    if (auto core = m_core.lock()) core->Finish(false);
}

void TweenHandle::Complete() {
    if (auto core = m_core.lock()) core->CompleteNow();
}

bool TweenHandle::IsActive() const { return Live(m_core) != nullptr; }

bool TweenHandle::IsPlaying() const {
    auto* c = Live(m_core);
    return c && !c->paused;
}

float TweenHandle::ElapsedFraction() const {
    auto* c = Live(m_core);
    // An ended or released tween counts as fully played, even when it was killed halfway.
    if (!c) return 1.f;
    if (c->duration <= 0.0) return c->begun ? 1.f : 0.f;
    const double played = c->position < 0.0 ? 0.0 : c->position;
    const double whole = c->Endless() ? c->duration : c->Span();
    // An endless tween reports its place in the current loop: 5 s into 2 s loops gives 1 / 2 =
    // 0.5. A finite one reports its share of all loops: 3 s into three 2 s loops gives 3 / 6 =
    // 0.5.
    const double fraction = c->Endless() ? std::fmod(played, whole) / whole : played / whole;
    return static_cast<float>(fraction < 0.0 ? 0.0 : fraction > 1.0 ? 1.0 : fraction);
}

float TweenHandle::Duration() const {
    // Locks directly instead of using Live, so an ended tween still reports the length of one loop
    // while its core exists.
    auto core = m_core.lock();
    return core ? static_cast<float>(core->duration) : 0.f;
}

WaitAwaiter TweenHandle::Finished() const {
    // The wait holds a weak pointer so that it does not keep the tween alive. Completed, killed
    // and released all end the wait.
    std::weak_ptr<TweenCore> weak = m_core;
    return Until([weak] {
        auto core = weak.lock();
        return !core || core->Ended();
    });
}

} // namespace brindle
