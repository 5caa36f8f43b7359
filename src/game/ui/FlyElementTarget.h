// Added on demand to a counter that flies land on: each landing bounces it and plays the
// item's arrival sound, and a sparkle shows at most once every CD seconds.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <limits>

namespace brindle {

class FlyElementTarget : public Component {
public:
    static constexpr int kEnergyArrivalSound = 2037;
    static constexpr int kCoinArrivalSound = 2021;

    float CD = 1.5f;
    // Game time of the last sparkle; the lowest float so that the first landing sparkles.
    float lastTimstemp = std::numeric_limits<float>::lowest();
    int effectId = 31013;

    void Punch(int itemType, int itemNum, bool withEff, bool consume);

    std::string_view TypeName() const override { return "FlyElementTarget"; }

private:
    Routine SoundRoutine();
    TweenHandle m_bounce;
};

} // namespace brindle
