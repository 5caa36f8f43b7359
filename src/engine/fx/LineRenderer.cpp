/*
 * Draws a stored list of points as a ribbon. The setters change the points and mark the graphic
 * dirty; PopulateMesh then brings the points into local space and hands them to FxRibbon::Build
 * with the width, colours and loop flag.
 */
#include "engine/fx/LineRenderer.h"

#include "engine/core/Errors.h"
#include "engine/fx/FxRibbon.h"
#include "engine/fx/FxTextures.h"
#include "engine/scene/Node.h"

namespace brindle {

void LineRenderer::SetPoints(const std::vector<Vec2>& points) {
    m_points.clear();
    for (Vec2 p : points) m_points.push_back({p});
    SetDirty();
}

void LineRenderer::SetPoint(size_t index, Vec2 position) {
    // A bad index throws here, before the mesh is marked dirty.
    At(m_points, index).position = position;
    SetDirty();
}

TexturePtr LineRenderer::MainTexture() const {
    // Without a sprite, a texture given to SetTexture is used as it is. With one, the lookup is
    // repeated only when the path has changed or no texture is held.
    if (sprite.IsEmpty() || (m_texture && m_texturePath == sprite.path)) return m_texture;
    m_texturePath = sprite.path;
    m_texture = FxTextures::Get(sprite.path);
    return m_texture;
}

void LineRenderer::PopulateMesh(MeshBuffer& mesh) {
    std::vector<Vec2> points;
    points.reserve(m_points.size());
    // The ribbon is built in the node's local space, so world points go back through the inverse
    // of its matrix, worked out once for the whole list.
    const Mat4 toLocal = useWorldSpace ? glm::inverse(GetNode().WorldMatrix()) : Mat4(1.f);
    for (const LinePoint& p : m_points) points.push_back(useWorldSpace ? Vec2(toLocal * Vec4(p.position, 0.f, 1.f)) : p.position);
    FxRibbon::Build(points, width, widthOverLength, colorOverLength, m_color, loop, mesh);
}

void LinePoint::Describe(FieldList<LinePoint>& f) { f.Add("position", &LinePoint::position); }
BRINDLE_REGISTER_RECORD(LinePoint, "LinePoint");

// The texture itself is not a field; MainTexture finds it again from sprite.
void LineRenderer::Describe(FieldList<LineRenderer>& f) {
    f.Add("color", &LineRenderer::m_color)
        .Add("sortingLayer", &LineRenderer::sortingLayer)
        .Add("sortingOrder", &LineRenderer::sortingOrder)
        .Add("width", &LineRenderer::width)
        .Add("useWorldSpace", &LineRenderer::useWorldSpace)
        .Add("loop", &LineRenderer::loop)
        .Add("points", &LineRenderer::m_points)
        .Add("widthOverLength", &LineRenderer::widthOverLength)
        .Add("colorOverLength", &LineRenderer::colorOverLength)
        .Add("sprite", &LineRenderer::sprite);
}
BRINDLE_REGISTER_COMPONENT(LineRenderer, "LineRenderer");

} // namespace brindle
