#include "engine/ui/CanvasScaler.h"

#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
Vec2 g_screen = CanvasScaler::kDesignSize;
}

void CanvasScaler::SetScreenSize(Vec2 pixels) { g_screen = glm::max(pixels, Vec2(1.f)); }

Vec2 CanvasScaler::ScreenSize() { return g_screen; }

void CanvasScaler::SetMatch(float match) {
    m_match = std::clamp(match, 0.f, 1.f);
    Apply();
}

float CanvasScaler::ComputeScale(Vec2 screen, Vec2 reference, float match) {
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::Apply() {
    if (!NodePtr()) return;
    Node& root = GetNode();
    m_scale = ComputeScale(g_screen, m_reference, m_match);
    m_canvasSize = g_screen / m_scale;
    m_appliedScreen = g_screen;
    root.SetRect(true);
    root.SetAnchors(Vec2(0.f), Vec2(0.f));
    root.SetPivot(Vec2(0.f));
    root.SetAnchoredPosition(Vec2(0.f));
    root.SetSizeDelta(m_canvasSize);
    root.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    root.SetLocalScale(Vec3(m_scale, m_scale, 1.f));
}

void CanvasScaler::OnEnable() {
    Apply();
    EventSystem::Instance().AddCanvas(*this);
}

void CanvasScaler::OnDisable() { EventSystem::Instance().RemoveCanvas(*this); }

void CanvasScaler::Update() {
    if (m_appliedScreen != g_screen) Apply();
}

} // namespace brindle
