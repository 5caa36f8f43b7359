// The base of the mesh effects placed beside a graphic: while enabled it rewrites the graphic's
// vertices each time the graphic rebuilds its mesh, after the effects added before it; disabled,
// it leaves the graphic rebuilding without it, so the others' mesh comes back exactly. A changed
// setting asks for one rebuild (Refresh); nothing rebuilds in Update.
//
// Copies (shadows, outlines) go before the graphic's own vertices, so the original is drawn last;
// they keep a glyph's bold and outline data but not its shader shadow.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"

#include <span>

namespace brindle {

class Label;
struct LabelQuad;

class MeshEffect : public Component {
public:
    // The graphic rebuilds once with the current settings.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void ModifyMesh(MeshBuffer& mesh) = 0;

    Graphic* TargetGraphic() const;
    // The label on the node, or none for a picture.
    Label* TargetLabel() const;

private:
    int m_handle = 0;
};

namespace MeshEffects {

// The graphic's vertices and triangles again, shifted by each offset in `color` (alpha times the
// vertex's own with useGraphicAlpha), all before the original.
void AddCopies(MeshBuffer& mesh, std::span<const Vec2> offsets, Color color, bool useGraphicAlpha);
// The same for the quads `pick` accepts only (by quad index; the original keeps every quad).
void AddQuadCopies(MeshBuffer& mesh, std::span<const Vec2> offsets, Color color, bool useGraphicAlpha,
                   const std::function<bool(size_t quad)>& pick, const std::function<Color(const Vertex&)>& tint = {});
// The lower-left and upper-right of every vertex.
Rect Bounds(const MeshBuffer& mesh);
// The bounds of quad q alone when `local`, else of the whole mesh (`whole`).
Rect QuadBounds(const MeshBuffer& mesh, size_t q, bool local, const Rect& whole);
// Puts the original's vertices and triangles after what `out` holds, and makes that the mesh.
void EndWithOriginal(MeshBuffer& out, MeshBuffer& mesh);
// The label's record of the quad a vertex belongs to, or none; copies map to their original's.
const LabelQuad* QuadOf(const Label* label, const MeshBuffer& mesh, size_t vertex);
// Whether a character is the first of its word (start of text or after a blank).
bool StartsWord(const Label& label, int character);
// Blends two colours by t.
Color Mix(Color a, Color b, float t);

} // namespace MeshEffects

} // namespace brindle
