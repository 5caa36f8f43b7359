/*
 * Turns positions into fractions of an area and moves the mesh's vertices by offsets found at
 * those fractions. Both effects measure the area from the mesh as it arrives and only then change
 * it, so no vertex is placed against bounds that earlier moves have shifted.
 */
#include "game/ui/widgets/ShapeEffects.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

namespace {
constexpr EnumName kAreas[] = {{"TextArea", int(EffectArea::TextArea)}, {"FullRect", int(EffectArea::FullRect)}};

// FullRect counts only on a node that has a rect; otherwise the mesh's bounds stand in.
Rect AreaOf(EffectArea area, const MeshBuffer& mesh, const Node& node) {
    return area == EffectArea::FullRect && node.IsRect() ? node.GetRect() : MeshEffects::Bounds(mesh);
}
} // namespace

BRINDLE_REGISTER_COMPONENT(SkewEffect, "SkewEffect", [](FieldList<SkewEffect>& f) {
    f.Add("m_SkewMode", &SkewEffect::m_SkewMode, kAreas)
        .Add("m_UpperLeftOffset", &SkewEffect::m_UpperLeftOffset)
        .Add("m_UpperRightOffset", &SkewEffect::m_UpperRightOffset)
        .Add("m_LowerLeftOffset", &SkewEffect::m_LowerLeftOffset)
        .Add("m_LowerRightOffset", &SkewEffect::m_LowerRightOffset);
});
BRINDLE_REGISTER_COMPONENT(CurveEffect, "CurveEffect", [](FieldList<CurveEffect>& f) {
    f.Add("m_CurveMode", &CurveEffect::m_CurveMode, kAreas).Add("m_Curve", &CurveEffect::m_Curve).Add("m_Strength", &CurveEffect::m_Strength);
});

void SkewEffect::ModifyMesh(MeshBuffer& mesh) {
    if (mesh.vertices.empty()) return;
    const Rect area = AreaOf(m_SkewMode, mesh, GetNode());
    for (Vertex& v : mesh.vertices) {
        // The fraction is not clamped, so with FullRect a vertex outside the rect gets an
        // extrapolated offset. A zero width gives u = 0, the left offsets.
        const float u = area.width > 0.f ? (v.position.x - area.x) / area.width : 0.f;
        const float t = area.height > 0.f ? (v.position.y - area.y) / area.height : 0.f;
        const Vec2 lower = m_LowerLeftOffset + (m_LowerRightOffset - m_LowerLeftOffset) * u;
        const Vec2 upper = m_UpperLeftOffset + (m_UpperRightOffset - m_UpperLeftOffset) * u;
        // With only the upper right offset set, to (10, 0), a vertex at u = t = 0.5 has upper =
        // (5, 0) and moves by (2.5, 0).
        v.position += Vec3(lower + (upper - lower) * t, 0.f);
    }
}

void CurveEffect::ModifyMesh(MeshBuffer& mesh) {
    if (mesh.vertices.empty() || m_Curve.empty()) return;
    const Rect area = AreaOf(m_CurveMode, mesh, GetNode());
    // A glyph keeps its shape: all four corners of a quad rise by the value at its middle.
    for (size_t q = 0; q * 4 + 3 < mesh.vertices.size(); ++q) {
        float middle = 0.f;
        for (size_t k = 0; k < 4; ++k) middle += mesh.vertices[q * 4 + k].position.x * 0.25f;
        // A quad from x = 20 to 30 in an area from 0 to 100 has u = 0.25; a curve value of 2 there
        // with strength 3 lifts it by 6.
        const float u = area.width > 0.f ? (middle - area.x) / area.width : 0.f;
        const float lift = FxCurve::Evaluate(m_Curve, u, 0.f) * m_Strength;
        for (size_t k = 0; k < 4; ++k) mesh.vertices[q * 4 + k].position.y += lift;
    }
}

} // namespace brindle
