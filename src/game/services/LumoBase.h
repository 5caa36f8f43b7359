// The SDK layer's plain singleton, made on first use: it owns the usage recorder and the A/B
// diverter for the whole run.
#pragma once

#include "game/services/ABTest.h"
#include "game/services/Usage.h"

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
    LumoBase() = default;
};

} // namespace brindle
