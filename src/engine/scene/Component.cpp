/*
 * Turns changes of the enabled flag, the node's activity and destruction into hook calls.
 * RefreshActivation compares the state last reported, m_effectiveActive, with the current one, so
 * enable and disable hooks alternate however often it is called. The Call functions test the same
 * flag, which keeps frame hooks from running on a component that an earlier hook switched off.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Timer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace brindle {

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
    return !m_destroyed && m_enabled && m_node && m_node->ActiveInHierarchy() && !m_node->IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    RefreshActivation();
}

void Component::RefreshActivation() {
    if (m_destroyed || !m_node) return;
    const bool nodeActive = m_node->ActiveInHierarchy();
    if (nodeActive && !m_created) {
        // Set before the hook, so an activation change made inside OnCreate cannot run it twice.
        // Creation depends on the node alone: a disabled component on an active node is created
        // but not enabled.
        m_created = true;
        Guarded(TypeName().empty() ? "create hook" : TypeName(), [this] { OnCreate(); });
        if (m_destroyed || !m_node) return;
    }
    const bool active = IsActiveAndEnabled() && m_created;
    if (active == m_effectiveActive) return;
    // Stored before the hooks: if OnEnable calls SetEnabled(false), the nested call sees the
    // active state and runs OnDisable.
    m_effectiveActive = active;
    if (active) {
        World::Instance().TreeChanged();
        Guarded("enable hook", [this] { OnEnable(); });
    } else {
        Routines::StopOwnedBy(*this);
        Timer::CancelOwnedBy(*this);
        Guarded("disable hook", [this] { OnDisable(); });
    }
}

void Component::RunDestroy() {
    if (m_destroyed) return;
    if (m_effectiveActive) {
        m_effectiveActive = false;
        Routines::StopOwnedBy(*this);
        Guarded("disable hook", [this] { OnDisable(); });
    }
    m_destroyed = true;
    // Covers routines that OnDisable may have started after the stop above.
    Routines::StopOwnedBy(*this);
    MarkDestroyed();
    if (m_created) Guarded("destroy hook", [this] { OnDestroy(); });
}

void Component::Destroy() {
    if (m_destroyed || !m_node) return;
    RunDestroy();
    World::Instance().ScheduleRemoval(this);
}

void Component::CallStartIfNeeded() {
    if (m_started || !m_effectiveActive) return;
    m_started = true;
    Guarded("start hook", [this] { OnStart(); });
}

void Component::CallUpdate() {
    if (!m_effectiveActive || m_destroyed) return;
    Guarded("update", [this] { Update(); });
}

void Component::CallLateUpdate() {
    if (!m_effectiveActive || m_destroyed) return;
    Guarded("late update", [this] { LateUpdate(); });
}

void Component::CallEndOfFrame() {
    if (!m_effectiveActive || m_destroyed) return;
    Guarded("end of frame", [this] { OnEndOfFrame(); });
}

RoutineHandle Component::StartRoutine(Routine routine, std::string tag) {
    return Routines::Start(*this, std::move(routine), std::move(tag));
}

RoutineHandle Component::ReplaceRoutine(std::string tag, Routine routine) {
    // A routine is suspended at its very start until it is first resumed, so the old one is
    // stopped before any of the new body runs.
    Routines::StopTagged(this, tag);
    return Routines::Start(*this, std::move(routine), std::move(tag));
}

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
void Component::StopRoutines(std::string_view tag) { Routines::StopTagged(this, tag); }
void Component::StopAllRoutines() { Routines::StopOwnedBy(*this); }
bool Component::IsRoutineRunning(std::string_view tag) const { return Routines::IsTaggedRunning(this, tag); }

} // namespace brindle
