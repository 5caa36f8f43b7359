/*
 * Works out a scale factor from the surface size and passes it to the Canvas on the same node. The
 * setters, enabling and Update all go through Apply, which remembers the surface it fitted so that
 * Update refits only after a change.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace brindle {

void CanvasScaler::Describe(FieldList<CanvasScaler>& f) {
    f.Add("referenceSize", &CanvasScaler::m_reference).Add("match", &CanvasScaler::m_match);
}

BRINDLE_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler");

void CanvasScaler::SetReferenceSize(Vec2 size) {
    m_reference = glm::max(size, Vec2(1.f));
    Apply();
}

void CanvasScaler::SetMatch(float match) {
    m_match = std::clamp(match, 0.f, 1.f);
    Apply();
}

// Screen 1500 x 1624 against 750 x 1624 gives logs 1 and 0; match 0.5 blends them to 0.5, a factor
// of about 1.41.
float CanvasScaler::ComputeScale(Vec2 screen, Vec2 reference, float match) {
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 CanvasScaler::SurfaceSize() const {
    // A camera canvas with no camera falls back to the whole screen. The floor of 1 keeps the
    // logarithms in ComputeScale finite.
    if (Canvas* canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->mode == CanvasMode::Camera)
        if (Camera* camera = canvas->worldCamera.TryGet()) return glm::max(camera->PixelRect().Size(), Vec2(1.f));
    return glm::max(Screen::Size(), Vec2(1.f));
}

void CanvasScaler::Apply() {
    // A setter called before there is a node just stores its value; OnEnable fits later.
    if (!NodePtr()) return;
    const Vec2 surface = SurfaceSize();
    m_scale = ComputeScale(surface, glm::max(m_reference, Vec2(1.f)), std::clamp(m_match, 0.f, 1.f));
    m_canvasSize = surface / m_scale;
    m_appliedSurface = surface;
    if (Canvas* canvas = GetNode().GetComponent<Canvas>()) {
        canvas->SetScaleFactor(m_scale);
        canvas->UpdatePlacement();
    }
}

void CanvasScaler::OnCreate() {
    if (!GetNode().GetComponent<Canvas>()) GetNode().AddComponent<Canvas>();
    EventSystem::Instance();   // routing starts with the first canvas
}

void CanvasScaler::OnEnable() { Apply(); }

void CanvasScaler::Update() {
    if (m_appliedSurface != SurfaceSize()) Apply();
}

} // namespace brindle
