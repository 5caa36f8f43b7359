// The SDK layer's plain singleton, made on first use: it owns the usage recorder and the A/B
// diverter for the whole run, and makes the persistent object that carries the main-thread
// dispatcher.
#pragma once

#include "game/services/ABTest.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/Usage.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace brindle {

class LumoBase {
public:
    static LumoBase& Instance() {
        static LumoBase base;
        return base;
    }
    ::brindle::Usage usage;
    ::brindle::ABTest abTest;

private:
    LumoBase() {
        if (!MainThreadDispatcher::Exists())
            World::Instance().Persistent().CreateRoot("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    }
};

} // namespace brindle
