/*
 * Holds refs to the rigs, each listed once, and advances the valid, enabled ones by the same frame
 * time. The system joins the world's animation step the first time Instance is called.
 */
#include "engine/rig/RigSystem.h"

#include "engine/core/Errors.h"
#include "engine/rig/RigRenderer.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace brindle {

RigSystem& RigSystem::Instance() {
    static RigSystem system;
    if (!system.m_installed) {
        system.m_installed = true;
        World::Instance().AddSystem(SystemOrder::Animation, &system);
    }
    return system;
}

void RigSystem::Add(RigRenderer& rig) {
    const Ref<RigRenderer> ref(rig);
    if (std::find(m_rigs.begin(), m_rigs.end(), ref) == m_rigs.end()) m_rigs.push_back(ref);
}

void RigSystem::Remove(RigRenderer& rig) {
    RigRenderer* target = &rig;
    std::erase_if(m_rigs, [target](const Ref<RigRenderer>& r) { return r.Raw() == target; });
}

size_t RigSystem::Count() const {
    // Refs to destroyed rigs stay listed until the end of the next Update, so they are left out
    // here.
    return static_cast<size_t>(std::count_if(m_rigs.begin(), m_rigs.end(), [](const auto& r) { return r.IsValid(); }));
}

void RigSystem::Update() {
    const float delta = Clock::Instance().DeltaTime();
    // A listener may add, remove or destroy rigs: walk a copy and check each before use.
    const std::vector<Ref<RigRenderer>> rigs = m_rigs;
    for (const auto& ref : rigs) {
        RigRenderer* rig = ref.TryGet();
        if (!rig || !rig->IsActiveAndEnabled()) continue;
        Guarded("rig update", [&] { rig->Advance(delta); });
    }
    std::erase_if(m_rigs, [](const Ref<RigRenderer>& r) { return !r.IsValid(); });
}

} // namespace brindle
