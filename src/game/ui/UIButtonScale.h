// Press feedback for a button: it shrinks a little while held and springs back on release.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace brindle {

class UIButtonScale : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    float minScaler = 0.9f;
    Vec3 initScale{1.f};

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void OnCreate() override;
};

} // namespace brindle
