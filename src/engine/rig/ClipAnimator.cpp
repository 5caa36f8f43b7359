/*
 * Runs a state machine whose states each pose the node with a clip. Advance moves the state's
 * clock, fires the clip events that the step crossed, applies the pose and then tests the
 * transitions. Changes of state go through Enter, which resets parameters, tells the exit
 * listeners and starts the clip from 0. The controller is shared and const, while parameter values
 * are copied into each animator. Listeners may destroy the animator or switch its state, so
 * callers look again after invoking them.
 */
#include "engine/rig/ClipAnimator.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace brindle {

const AnimatorStateData* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// The state is cleared before Enter so that the first state of the new controller counts as a
// start, with no exit hook or resets for a state of the old one. A null controller leaves no
// parameters and no state, and Advance then does nothing.
void ClipAnimator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_parameters = m_controller ? m_controller->parameters : std::vector<AnimatorParameter>{};
    m_state.clear();
    if (m_controller && !m_controller->states.empty()) Enter(m_controller->states.front());
}

// The state that was current is left in the usual way, with its resets and exit hook. Other
// parameters, set triggers included, keep their values.
void ClipAnimator::OnEnable() {
    // Enabled again, the animator starts over from its entry state, as a fresh piece would.
    if (m_controller && !m_controller->states.empty()) Enter(m_controller->states.front());
}

// Skips transitions and their conditions. Playing the current state leaves it and starts it again.
bool ClipAnimator::Play(std::string_view state) {
    const AnimatorStateData* target = m_controller ? m_controller->FindState(state) : nullptr;
    if (!target) {
        Log::Error("Animator on '{}' has no state '{}'", GetNode().Name(), state);
        return false;
    }
    Enter(*target);
    return true;
}

void ClipAnimator::Enter(const AnimatorStateData& state) {
    if (!m_state.empty() && m_controller) {
        // Listeners receive the name by reference, so they get a copy that stays the same if
        // m_state changes while they run.
        const std::string leaving = m_state;
        if (const AnimatorStateData* old = m_controller->FindState(leaving))
            for (const auto& name : old->resetOnExit)
                for (auto& p : m_parameters)
                    if (p.name == name && p.kind != AnimatorParameter::Kind::Trigger) p.value = 0;
        // The resets come first and m_state changes last, so a listener sees the reset values
        // while CurrentState still names the old state.
        onStateExit.Invoke(leaving);
        if (IsDestroyed()) return;
    }
    m_state = state.name;
    m_time = 0.f;
    // Marks the next Advance as the first of this state, which lets an event at exactly time 0
    // fire.
    m_stepped = false;
    // Shows the new pose at once instead of one update later. Events at time 0 wait for the next
    // Advance.
    if (state.clip) state.clip->Apply(GetNode(), 0.f);
}

// ---- Parameters ------------------------------------------------------------------------------

AnimatorParameter* ClipAnimator::Find(std::string_view name, AnimatorParameter::Kind kind, bool logMissing) {
    // Name and kind must both match, so a bool asked for as an int counts as missing. The pointer
    // goes into m_parameters and is stale once SetController replaces that vector.
    for (auto& p : m_parameters)
        if (p.name == name && p.kind == kind) return &p;
    if (logMissing) Log::Error("Animator on '{}' has no such parameter '{}'", GetNode().Name(), name);
    return nullptr;
}

const AnimatorParameter* ClipAnimator::Find(std::string_view name) const {
    for (const auto& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void ClipAnimator::SetTrigger(std::string_view name) {
    if (auto* p = Find(name, AnimatorParameter::Kind::Trigger)) p->value = 1;
}
void ClipAnimator::ResetTrigger(std::string_view name) {
    if (auto* p = Find(name, AnimatorParameter::Kind::Trigger)) p->value = 0;
}
void ClipAnimator::SetBool(std::string_view name, bool value) {
    // A trigger is a bool that the transition it fires clears, so it may be set or cleared as
    // one: a selection marker's "Pressed" is cleared on a press and fired after the release.
    AnimatorParameter* p = Find(name, AnimatorParameter::Kind::Bool, false);
    // Both lookups stay quiet, so a name that is neither kind logs one error rather than two.
    if (!p) p = Find(name, AnimatorParameter::Kind::Trigger, false);
    if (!p) Log::Error("Animator on '{}' has no such parameter '{}'", GetNode().Name(), name);
    else p->value = value ? 1 : 0;
}
void ClipAnimator::SetInteger(std::string_view name, int value) {
    if (auto* p = Find(name, AnimatorParameter::Kind::Int)) p->value = value;
}
bool ClipAnimator::GetBool(std::string_view name) const {
    const auto* p = Find(name);
    return p && p->value != 0;
}
int ClipAnimator::GetInteger(std::string_view name) const {
    // The kind is not checked: a set trigger reads as 1, and a missing name reads as 0 without a
    // log.
    const auto* p = Find(name);
    return p ? p->value : 0;
}

bool ClipAnimator::Holds(const AnimatorCondition& c) const {
    const AnimatorParameter* p = Find(c.parameter);
    // A missing parameter counts as 0, so IsClear holds for it, and so does Less with a value of
    // 1.
    const int v = p ? p->value : 0;
    switch (c.test) {
    case AnimatorCondition::Test::IsSet: return v != 0;
    case AnimatorCondition::Test::IsClear: return v == 0;
    case AnimatorCondition::Test::Equals: return v == c.value;
    case AnimatorCondition::Test::NotEquals: return v != c.value;
    case AnimatorCondition::Test::Greater: return v > c.value;
    case AnimatorCondition::Test::Less: return v < c.value;
    }
    return false;
}

// ---- Time ------------------------------------------------------------------------------------

void ClipAnimator::Update() { Advance(Clock::Instance().DeltaTime()); }

// m_time runs on without wrapping, and the looped pose is taken from its remainder. At most one
// transition is taken per call, and time left over is not carried into the new state.
void ClipAnimator::Advance(float seconds) {
    if (!m_controller || m_state.empty()) return;
    const AnimatorStateData* state = m_controller->FindState(m_state);
    if (!state) return;
    const float previous = m_time;
    m_time += seconds;
    const bool first = !m_stepped;
    m_stepped = true;
    if (const AnimationClip* clip = state->clip.get()) {
        const float length = clip->length;
        if (clip->loop && length > 0.f) {
            // A step may cross the end of the loop once or many times, so events fire pass by
            // pass. With length 1 and a step from 0.9 to 1.2, a is 0 and b is 1: the first pass
            // covers 0.9 to 1, the second 0 to 0.2 with time 0 included.
            const long long a = static_cast<long long>(std::floor(previous / length));
            const long long b = static_cast<long long>(std::floor(m_time / length));
            for (long long k = a; k <= b && !IsDestroyed(); ++k)
                FireEvents(*clip, k == a ? previous - float(k) * length : 0.f,
                           k == b ? m_time - float(k) * length : length, first || k != a);
            // After a switch the new state has already posed the node, and applying this clip
            // would overwrite that pose.
            if (IsDestroyed() || m_state != state->name) return;
            clip->Apply(GetNode(), std::fmod(m_time, length));
        } else {
            // Once the clip has reached its end its events are over, and the last pose is held.
            // The test on first lets a clip of length 0 still fire its events at time 0.
            if (first || previous < length) FireEvents(*clip, previous, std::min(m_time, length), first);
            if (IsDestroyed() || m_state != state->name) return;
            clip->Apply(GetNode(), std::min(m_time, length));
        }
    }
    TakeTransition();
}

// Fires events later than from and up to to, so one lying on the border of two steps fires once;
// inclusive also admits an event exactly at from. The break relies on events sorted by time.
void ClipAnimator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    const std::string state = m_state;
    for (const auto& e : clip.events) {
        if (e.time > to) break;
        if (!(e.time > from || (inclusive && e.time == from))) continue;
        if (!e.parameter.empty()) {
            // A trigger is tried first, then a bool, then an int, and the value is written before
            // the listeners hear of the event. A trigger is set whatever value the event carries.
            if (AnimatorParameter* p = Find(e.parameter, AnimatorParameter::Kind::Trigger, false)) p->value = 1;
            else if (AnimatorParameter* b = Find(e.parameter, AnimatorParameter::Kind::Bool, false)) b->value = e.value != 0;
            else SetInteger(e.parameter, e.value);
        }
        onClipEvent.Invoke(e);
        // A listener may have destroyed the animator or moved it to another state.
        if (IsDestroyed() || m_state != state) return;
    }
}

bool ClipAnimator::TakeTransition() {
    const AnimatorStateData* state = m_controller->FindState(m_state);
    const float length = state && state->clip ? state->clip->length : 0.f;
    for (const auto& t : m_controller->transitions) {
        // List order is priority: the first transition that passes wins. One with an empty from
        // skips its own target, or it would restart that state on each update, while one that
        // names its state may lead back into it.
        if (t.from.empty() ? t.to == m_state : t.from != m_state) continue;
        // A state without a clip has length 0 and passes at once. For a looping clip this means
        // the end of the first pass, as m_time does not wrap.
        if (t.afterClipEnd && m_time < length) continue;
        bool holds = true;
        for (const auto& c : t.conditions) holds = holds && Holds(c);
        if (!holds) continue;
        const AnimatorStateData* target = m_controller->FindState(t.to);
        if (!target) {
            Log::Error("Animator on '{}' has a transition to missing state '{}'", GetNode().Name(), t.to);
            return false;
        }
        // A trigger is spent by the transition it fired.
        for (const auto& c : t.conditions)
            for (auto& p : m_parameters)
                if (p.name == c.parameter && p.kind == AnimatorParameter::Kind::Trigger) p.value = 0;
        // Triggers are spent before this call, so one that an exit listener sets stays set for the
        // new state.
        Enter(*target);
        return true;
    }
    return false;
}

} // namespace brindle
