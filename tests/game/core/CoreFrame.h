// Drives whole frames of the world for the game-core tests.
#pragma once

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace brindle {

inline void CoreFrame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

} // namespace brindle
