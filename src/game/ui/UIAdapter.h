// Adjusts the canvas scaler on its node to the screen's shape: on screens wider than the design
// canvas it leans towards matching height, on tall ones it matches width, so templates anchored
// to the edges keep their margins (on the 750 x 1624 canvas: 0.2876 at 9:16, 0 from about 9:18.6).
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace brindle {

class CanvasScaler;

class UIAdapter : public Component {
public:
    float m_MatchFactor = 0.1f;

    // clamp01(reference height / width - screen height / width - m_MatchFactor).
    static float MatchFor(Vec2 reference, Vec2 screen, float matchFactor);
    void Adapter();
    void Adapter(Vec2 screenPixels);
    CanvasScaler* Scaler() const;
    float Match() const;

protected:
    void OnStart() override;
};

} // namespace brindle
