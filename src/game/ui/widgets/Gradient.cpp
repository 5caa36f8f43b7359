/*
 * Recolours a graphic's vertices through a vertex modifier added in OnEnable and removed in
 * OnDisable. Each time it runs, it measures the mesh along one axis and blends from bottomColor at
 * the low end to topColor at the high end. The modifier reads the fields through this, so it must
 * not outlive the component.
 */
#include "game/ui/widgets/Gradient.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(Gradient, "Gradient", [](FieldList<Gradient>& f) {
    f.Add("topColor", &Gradient::topColor)
        .Add("bottomColor", &Gradient::bottomColor)
        .Add("IsLeftToRight", &Gradient::IsLeftToRight)
        .Add("IsFollowTextAlpha", &Gradient::IsFollowTextAlpha);
});

void Gradient::OnEnable() {
    auto* graphic = GetNode().GetComponent<Graphic>();
    if (!graphic) return;
    m_handle = graphic->AddVertexModifier([this](MeshBuffer& mesh) {
        if (mesh.vertices.empty()) return;
        const int axis = IsLeftToRight ? 0 : 1;
        // Both bounds start from a real vertex, because the mesh need not surround zero.
        float lo = mesh.vertices[0].position[axis], hi = lo;
        for (const Vertex& v : mesh.vertices) {
            lo = std::min(lo, v.position[axis]);
            hi = std::max(hi, v.position[axis]);
        }
        const Label* text = IsFollowTextAlpha ? GetNode().GetComponent<Label>() : nullptr;
        const float span = hi - lo;   // a flat mesh takes the top colour
        for (Vertex& v : mesh.vertices) {
            // With bounds 0 and 40, a vertex at 10 gets t 0.25, a quarter of the way to topColor.
            // Left to right, topColor therefore lands on the right edge.
            const float t = span > 0.f ? (v.position[axis] - lo) / span : 1.f;
            // The blend replaces the vertex colour. Alpha comes from the label when
            // IsFollowTextAlpha is set and a label exists, otherwise from the blend.
            v.color = Color(bottomColor.r + (topColor.r - bottomColor.r) * t, bottomColor.g + (topColor.g - bottomColor.g) * t,
                            bottomColor.b + (topColor.b - bottomColor.b) * t,
                            text ? text->GetColor().a : bottomColor.a + (topColor.a - bottomColor.a) * t);
        }
    });
    graphic->SetDirty();
}

void Gradient::OnDisable() {
    if (auto* graphic = GetNode().GetComponent<Graphic>(); graphic && m_handle) {
        graphic->RemoveVertexModifier(m_handle);
        graphic->SetDirty();
    }
    m_handle = 0;
}

} // namespace brindle
