/*
 * Works out how far the canvas scaler leans between width and height from the screen's shape, and
 * applies it. OnStart does this once with the device's screen size; the overload taking a size
 * does the same for one given by the caller.
 */
#include "game/ui/UIAdapter.h"

#include "engine/object/Fields.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIAdapter, "UIAdapter",
                           [](FieldList<UIAdapter>& f) { f.Add("matchFactor", &UIAdapter::m_MatchFactor); });

float UIAdapter::MatchFor(Vec2 reference, Vec2 screen, float matchFactor) {
    // Both widths are divisors, so a zero or negative one gives 0.
    if (reference.x <= 0.f || screen.x <= 0.f) return 0.f;
    // On the 750 x 1624 canvas a 1536 x 2048 screen gives 2.165 - 1.333 - 0.1, about 0.73. A
    // screen of the canvas's own shape gives -0.1, clamped to 0.
    return std::clamp(reference.y / reference.x - screen.y / screen.x - matchFactor, 0.f, 1.f);
}

CanvasScaler* UIAdapter::Scaler() const { return GetNode().GetComponent<CanvasScaler>(); }

float UIAdapter::Match() const {
    CanvasScaler* scaler = Scaler();
    return scaler ? scaler->Match() : 0.f;
}

void UIAdapter::OnStart() { Adapter(); }

void UIAdapter::Adapter() { Adapter(Device::ScreenSize()); }

void UIAdapter::Adapter(Vec2 screenPixels) {
    CanvasScaler* scaler = Scaler();
    if (!scaler) return;
    scaler->SetMatch(MatchFor(scaler->ReferenceSize(), screenPixels, m_MatchFactor));
    // Follows SetMatch so that the layout uses the new value.
    scaler->Apply();
}

} // namespace brindle
