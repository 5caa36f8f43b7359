/*
 * Keeps a graphic's mesh between draws: when it is dirty or outdated, Mesh() clears the buffer,
 * lets PopulateMesh fill it, then runs the modifiers in the order they were added.
 */
#include "engine/render/Graphic.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

// The two triangles share the ll to ur diagonal; with four vertices already in the buffer, the
// indices added are 4, 5, 6 and 6, 7, 4.
void MeshBuffer::AddQuad(const Vertex& ll, const Vertex& ul, const Vertex& ur, const Vertex& lr) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {ll, ul, ur, lr});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

int Graphic::AddVertexModifier(VertexModifier modifier, ModifierInputs inputs) {
    const int handle = m_nextModifier++;
    m_modifiers.push_back({handle, std::move(modifier), inputs});
    if (inputs == ModifierInputs::Unannounced) ++m_unannouncedModifiers;
    SetDirty();
    return handle;
}

void Graphic::RemoveVertexModifier(int handle) {
    std::erase_if(m_modifiers, [&](const Modifier& m) { return m.handle == handle; });
    // Counted afresh, since the handle may match nothing or an announced modifier.
    m_unannouncedModifiers = static_cast<int>(
        std::count_if(m_modifiers.begin(), m_modifiers.end(), [](const Modifier& m) { return m.inputs == ModifierInputs::Unannounced; }));
    SetDirty();
}

bool Graphic::MeshOutdated() const { return GetNode().IsRect(); }

const MeshBuffer& Graphic::Mesh() {
    if (m_dirty || MeshOutdated()) {
        m_mesh.Clear();
        PopulateMesh(m_mesh);
        for (Modifier& modifier : m_modifiers) modifier.modify(m_mesh);
        m_dirty = false;
        ++m_builds;
    }
    return m_mesh;
}

} // namespace brindle
