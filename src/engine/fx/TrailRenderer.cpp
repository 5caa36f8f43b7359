/*
 * Keeps world-space points behind a moving node and turns them into a ribbon mesh in the node's
 * own space. Enabling registers the trail with FxSystem; Simulate ages the points, drops the
 * expired ones and may lay a new one, and PopulateMesh rebuilds the ribbon from what is left. New
 * points are only appended, so the list stays oldest first, which the spacing test and the
 * head-first walk rely on.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/fx/FxRibbon.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/FxTextures.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

void TrailRenderer::Clear() {
    m_points.clear();
    SetDirty();
}

void TrailRenderer::Simulate(float seconds) {
    for (Point& p : m_points) p.age += seconds;
    // Expiry runs with `emitting` off too, so a stopped trail drains from its tail.
    std::erase_if(m_points, [&](const Point& p) { return p.age >= time; });
    if (emitting) {
        const Vec3 here = GetNode().WorldPosition();
        // Distances are in the trail's own units, like its width.
        const float scale = std::max(GetNode().LossyScale().y, 1e-6f);
        // The empty test must come first, since back() needs an element. At scale 2 with a spacing
        // of 4, the node must move 8 world units.
        if (m_points.empty() || glm::length(here - m_points.back().world) / scale >= minVertexDistance)
            m_points.push_back({here, 0.f});
    }
    SetDirty();
}

TexturePtr TrailRenderer::MainTexture() const {
    if (sprite.IsEmpty() || (m_texture && m_texturePath == sprite.path)) return m_texture;
    m_texturePath = sprite.path;
    m_texture = FxTextures::Get(sprite.path);
    return m_texture;
}

void TrailRenderer::PopulateMesh(MeshBuffer& mesh) {
    if (m_points.empty()) return;
    // Laid points stay put in the world while the node moves, so each rebuild converts them
    // afresh.
    const Mat4 toLocal = glm::inverse(GetNode().WorldMatrix());
    std::vector<Vec2> points;
    points.reserve(m_points.size() + 1);
    // Head first: the node itself while it emits, then the laid points newest to oldest.
    if (emitting) points.emplace_back(0.f, 0.f);
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) points.emplace_back(Vec2(toLocal * Vec4(it->world, 1.f)));
    FxRibbon::Build(points, width, widthOverLength, colorOverLength, m_color, false, mesh);
}

void TrailRenderer::OnEnable() {
    Graphic::OnEnable();
    m_points.clear();
    FxSystem::Instance().Add(*this);
}

void TrailRenderer::OnDisable() { FxSystem::Instance().Remove(*this); }

void TrailRenderer::Describe(FieldList<TrailRenderer>& f) {
    f.Add("color", &TrailRenderer::m_color)
        .Add("sortingLayer", &TrailRenderer::sortingLayer)
        .Add("sortingOrder", &TrailRenderer::sortingOrder)
        .Add("time", &TrailRenderer::time)
        .Add("width", &TrailRenderer::width)
        .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Add("emitting", &TrailRenderer::emitting)
        .Add("widthOverLength", &TrailRenderer::widthOverLength)
        .Add("colorOverLength", &TrailRenderer::colorOverLength)
        .Add("sprite", &TrailRenderer::sprite);
}
BRINDLE_REGISTER_COMPONENT(TrailRenderer, "TrailRenderer");

} // namespace brindle
