#include "game/ui/widgets/Gradient.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(Gradient, "Gradient", [](FieldList<Gradient>& f) {
    f.Add("topColor", &Gradient::topColor).Add("bottomColor", &Gradient::bottomColor);
});

void Gradient::OnEnable() {
    auto* graphic = GetNode().GetComponent<Graphic>();
    if (!graphic) return;
    m_handle = graphic->AddVertexModifier([this](MeshBuffer& mesh) {
        if (mesh.vertices.empty()) return;
        float lo = mesh.vertices[0].position.y, hi = lo;
        for (const Vertex& v : mesh.vertices) {
            lo = std::min(lo, v.position.y);
            hi = std::max(hi, v.position.y);
        }
        const float span = hi - lo;   // a flat mesh takes the top colour
        for (Vertex& v : mesh.vertices) {
            const float t = span > 0.f ? (v.position.y - lo) / span : 1.f;
            const Color c(bottomColor.r + (topColor.r - bottomColor.r) * t, bottomColor.g + (topColor.g - bottomColor.g) * t,
                          bottomColor.b + (topColor.b - bottomColor.b) * t, bottomColor.a + (topColor.a - bottomColor.a) * t);
            v.color = Color(v.color.r * c.r, v.color.g * c.g, v.color.b * c.b, v.color.a * c.a);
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
