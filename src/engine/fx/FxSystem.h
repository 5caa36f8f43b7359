// The frame step of effects: after the components' updates it moves every enabled particle
// system and trail on by the frame's scaled time, then lets the effect pool take back finished
// effects. It runs with drawing off as well, so an effect a rule waits for ends on time.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/World.h"

#include <functional>
#include <vector>

namespace brindle {

class ParticleSystem;
class TrailRenderer;

class FxSystem : public System {
public:
    static FxSystem& Instance();

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);
    // Runs after the effects moved, every frame (the pool's auto-despawn).
    void SetAfterStep(std::function<void()> step) { m_afterStep = std::move(step); }

    void Update() override;
    // One step of every effect by these seconds.
    void Step(float seconds);

    size_t SystemCount() const { return m_systems.size(); }

private:
    void Install();

    std::vector<Ref<ParticleSystem>> m_systems;   // in the order they were enabled
    std::vector<Ref<TrailRenderer>> m_trails;
    std::function<void()> m_afterStep;
    bool m_installed = false;
};

} // namespace brindle
