/*
 * While the component is enabled, a modifier on the node's Graphic rewrites the mesh; OnDisable
 * takes it off again through the stored handle. The lambda captures this, so it must not outlive
 * the component.
 */
#include "game/ui/widgets/GuiGradient.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

#include <vector>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GuiGradient, "GuiGradient", [](FieldList<GuiGradient>& f) {
    f.Add("topColor", &GuiGradient::topColor).Add("bottomColor", &GuiGradient::bottomColor);
});

void GuiGradient::OnEnable() {
    auto* graphic = GetNode().GetComponent<Graphic>();
    if (!graphic) return;
    m_handle = graphic->AddVertexModifier([this](MeshBuffer& mesh) {
        // The corners are copied out first because the mesh is cleared before it is refilled.
        std::vector<Vertex> stream;
        stream.reserve(mesh.indices.size());
        for (uint32_t index : mesh.indices)
            if (index < mesh.vertices.size()) stream.push_back(mesh.vertices[index]);
        for (size_t i = 0; i < stream.size(); ++i) {
            const size_t corner = i % 6;
            // Corners 0, 1 and 5 take topColor, and 2, 3 and 4 take bottomColor; corner 6 starts
            // the next quad.
            stream[i].color = corner <= 1 || corner == 5 ? topColor : bottomColor;
        }
        mesh.Clear();
        for (const Vertex& v : stream) mesh.AddVertex(v);
        for (uint32_t i = 0; i < static_cast<uint32_t>(stream.size()); ++i) mesh.indices.push_back(i);
    });
    graphic->SetDirty();
}

void GuiGradient::OnDisable() {
    if (auto* graphic = GetNode().GetComponent<Graphic>(); graphic && m_handle) {
        graphic->RemoveVertexModifier(m_handle);
        graphic->SetDirty();
    }
    // Zero means no modifier is held.
    m_handle = 0;
}

} // namespace brindle
