/*
 * Steps the enabled effects once a frame in a fixed order: particle systems, then trails, then the
 * after-step hook. Update only supplies the frame time; Step does the work. Both lists hold
 * references that Remove empties and Step compacts before each walk, so effects may come and go
 * while a walk is under way.
 */
#include "engine/fx/FxSystem.h"

#include "engine/core/Errors.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace brindle {

FxSystem& FxSystem::Instance() {
    static FxSystem system;
    return system;
}

void FxSystem::Install() {
    if (m_installed) return;
    m_installed = true;
    World::Instance().AddSystem(SystemOrder::Particles, this);
}

void FxSystem::Add(ParticleSystem& system) {
    Install();
    // Emptying an earlier entry first keeps a system that is added twice from being simulated
    // twice a frame.
    Remove(system);
    m_systems.emplace_back(system);
}

// Removal empties the slot and the next step compacts, so a list being walked keeps its indices.
void FxSystem::Remove(ParticleSystem& system) {
    for (Ref<ParticleSystem>& r : m_systems)
        if (r.Raw() == &system) r.Reset();
}

void FxSystem::Add(TrailRenderer& trail) {
    Install();
    Remove(trail);
    m_trails.emplace_back(trail);
}

void FxSystem::Remove(TrailRenderer& trail) {
    for (Ref<TrailRenderer>& r : m_trails)
        if (r.Raw() == &trail) r.Reset();
}

void FxSystem::Update() { Step(Clock::Instance().DeltaTime()); }

void FxSystem::Step(float seconds) {
    // By index over copies: a stop notice may enable, disable or destroy effects.
    std::erase_if(m_systems, [](const Ref<ParticleSystem>& r) { return !r; });
    // The size is read again each round, so a system enabled during the walk is appended and gets
    // this step too.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        // The copy is needed because an Add during Simulate may reallocate the vector.
        Ref<ParticleSystem> system = m_systems[i];
        if (system) Guarded("particle system", [&] { system->Simulate(seconds); });
    }
    std::erase_if(m_trails, [](const Ref<TrailRenderer>& r) { return !r; });
    for (size_t i = 0; i < m_trails.size(); ++i) {
        Ref<TrailRenderer> trail = m_trails[i];
        if (trail) Guarded("trail", [&] { trail->Simulate(seconds); });
    }
    if (m_afterStep) Guarded("effect pool", m_afterStep);
}

} // namespace brindle
