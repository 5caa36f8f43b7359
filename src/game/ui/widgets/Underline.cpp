#include "game/ui/widgets/Underline.h"

#include "engine/object/Fields.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"

#include <map>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(Underline, "Underline", [](FieldList<Underline>& f) {
    f.Add("UnderlineColor", &Underline::UnderlineColor)
        .Add("LineOffset", &Underline::LineOffset)
        .Add("LineThickness", &Underline::LineThickness);
});

void Underline::ModifyMesh(MeshBuffer& mesh) {
    const Label* label = TargetLabel();
    if (!label) return;
    const auto& quads = label->Quads();
    // The first and last glyph quad of each line, in mesh order.
    std::map<int, std::pair<size_t, size_t>> lines;
    for (size_t q = 0; q < quads.size() && q * 4 + 3 < mesh.vertices.size(); ++q) {
        if (quads[q].kind != LabelQuadKind::Glyph || quads[q].line < 0) continue;
        auto [at, added] = lines.emplace(quads[q].line, std::pair{q, q});
        if (!added) at->second.second = q;
    }
    const Rect solid = GlyphAtlas::Shared().SolidUv();
    const Vec2 uv(solid.x + solid.width * 0.5f, solid.y + solid.height * 0.5f);
    for (const auto& [line, ends] : lines) {
        // The first glyph's lower left and the last glyph's lower right.
        const Vertex& start = mesh.vertices[ends.first * 4 + 0];
        const Vertex& end = mesh.vertices[ends.second * 4 + 3];
        const float top = (start.position.y + end.position.y) * 0.5f - LineOffset;
        const float left = start.position.x, right = end.position.x;
        // The label's own alpha applies, so a fading dialog fades its underlines.
        const Color color(UnderlineColor.r, UnderlineColor.g, UnderlineColor.b, UnderlineColor.a * label->GetColor().a);
        auto corner = [&](float x, float y) { return Vertex{Vec3(x, y, 0.f), uv, color, Vec4(0.f)}; };
        mesh.AddQuad(corner(left, top - LineThickness), corner(left, top), corner(right, top), corner(right, top - LineThickness));
    }
}

} // namespace brindle
