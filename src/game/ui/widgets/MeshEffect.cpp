/*
 * Hooks a callback into the node's graphic while the component is enabled, and supplies the
 * helpers that derived effects use to copy, measure and colour its mesh. The callback leads to
 * ModifyMesh, and m_handle is what ties OnEnable's registration to its removal in OnDisable. The
 * helpers read vertices as consecutive groups of four, one group per quad. Copies are gathered in
 * a separate buffer, which EndWithOriginal completes and moves into the mesh.
 */
#include "game/ui/widgets/MeshEffect.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace brindle {

void MeshEffect::OnEnable() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    // An effect reads its settings, the mesh and what its graphic tracks itself (text, rect,
    // colour); a changed setting calls Refresh, so the graphic may keep its mesh until then.
    m_handle = graphic->AddVertexModifier([this](MeshBuffer& mesh) { ModifyMesh(mesh); }, ModifierInputs::Announced);
    graphic->SetDirty();
}

// The registered callback captures this component, so it must be removed here. A handle of 0 means
// nothing is registered, which makes a second call skip the removal.
void MeshEffect::OnDisable() {
    if (Graphic* graphic = TargetGraphic(); graphic && m_handle) {
        graphic->RemoveVertexModifier(m_handle);
        graphic->SetDirty();
    }
    m_handle = 0;
}

void MeshEffect::Refresh() {
    if (Graphic* graphic = TargetGraphic()) graphic->SetDirty();
}

Graphic* MeshEffect::TargetGraphic() const { return GetNode().GetComponent<Graphic>(); }
Label* MeshEffect::TargetLabel() const { return GetNode().GetComponent<Label>(); }

namespace MeshEffects {

// An empty `pick` accepts every quad, and `tint`, when given, replaces `color`. One quad with two
// offsets ends as 12 vertices: copy, copy, original. An empty mesh or offset list leaves the mesh
// untouched.
void AddQuadCopies(MeshBuffer& mesh, std::span<const Vec2> offsets, Color color, bool useGraphicAlpha,
                   const std::function<bool(size_t quad)>& pick, const std::function<Color(const Vertex&)>& tint) {
    if (mesh.vertices.empty() || offsets.empty()) return;
    MeshBuffer out;
    out.vertices.reserve(mesh.vertices.size() * (offsets.size() + 1));
    out.indices.reserve(mesh.indices.size() * (offsets.size() + 1));
    // Vertices left over after the last full four are not copied, but they stay in the original.
    const size_t quads = mesh.vertices.size() / 4;
    for (const Vec2& offset : offsets) {
        // Quads are copied whole, triangles and all, so a copy has the original's shape.
        for (size_t q = 0; q < quads; ++q) {
            if (pick && !pick(q)) continue;
            // Taken before the four vertices are added, so the indices below point at this copy
            // even when `pick` skipped earlier quads.
            const uint32_t base = static_cast<uint32_t>(out.vertices.size());
            for (size_t k = 0; k < 4; ++k) {
                Vertex v = mesh.vertices[q * 4 + k];
                v.position += Vec3(offset, 0.f);
                // `tint` sees the vertex already shifted but still in its original colour. With
                // useGraphicAlpha, a colour alpha of 0.5 on a vertex alpha of 0.8 gives 0.4.
                const Color c = tint ? tint(v) : color;
                v.color = Color(c.r, c.g, c.b, useGraphicAlpha ? c.a * v.color.a : c.a);
                v.extra.z = v.extra.w = 0.f;   // the shader's own shadow stays with the original
                out.vertices.push_back(v);
            }
            // Two triangles around the corners sharing the diagonal: base 8 gives 8, 9, 10 and 10,
            // 11, 8.
            out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
    }
    EndWithOriginal(out, mesh);
}

void AddCopies(MeshBuffer& mesh, std::span<const Vec2> offsets, Color color, bool useGraphicAlpha) {
    AddQuadCopies(mesh, offsets, color, useGraphicAlpha, {});
}

Rect Bounds(const MeshBuffer& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starting from the first vertex rather than from zero keeps the origin out of the bounds of a
    // mesh that lies away from it.
    Vec2 lo(mesh.vertices[0].position), hi = lo;
    for (const Vertex& v : mesh.vertices) {
        lo = glm::min(lo, Vec2(v.position));
        hi = glm::max(hi, Vec2(v.position));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// `q` is not checked: with `local` set, the mesh must hold at least q * 4 + 4 vertices.
Rect QuadBounds(const MeshBuffer& mesh, size_t q, bool local, const Rect& whole) {
    if (!local) return whole;
    MeshBuffer one;
    one.vertices.assign(mesh.vertices.begin() + static_cast<std::ptrdiff_t>(q * 4),
                        mesh.vertices.begin() + static_cast<std::ptrdiff_t>(q * 4 + 4));
    return Bounds(one);
}

void EndWithOriginal(MeshBuffer& out, MeshBuffer& mesh) {
    const uint32_t originalBase = static_cast<uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    // Indices move up by what `out` already held: after 8 vertices, index 2 becomes 10. `mesh` is
    // read until here, so it is replaced last.
    for (uint32_t index : mesh.indices) out.indices.push_back(originalBase + index);
    mesh = std::move(out);
}

const LabelQuad* QuadOf(const Label* label, const MeshBuffer& mesh, size_t vertex) {
    if (!label || label->Quads().empty()) return nullptr;
    const auto& quads = label->Quads();
    // With 3 label quads, vertex 17 lies in mesh quad 4 and maps to record 1. This relies on each
    // copy before it holding all the label's quads in order.
    return &quads[(vertex / 4) % quads.size()];
}

// Looks at the character before: in "go on", 3 follows the blank and starts a word, 4 does not. A
// position past the end of the text is false.
bool StartsWord(const Label& label, int character) {
    if (character <= 0) return true;
    const std::u32string& text = label.Rich().text;
    if (static_cast<size_t>(character) > text.size()) return false;
    const char32_t before = text[static_cast<size_t>(character) - 1];
    return before == U' ' || before == U'\n' || before == U'\t';
}

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range extrapolate.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

} // namespace MeshEffects

} // namespace brindle
