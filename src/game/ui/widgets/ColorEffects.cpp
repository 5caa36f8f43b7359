/*
 * Changes meshes that are already built, to colour, thicken or hide what they draw. The effects
 * treat the vertices as runs of four, with quad q starting at vertex q * 4, in the order
 * lower-left, upper-left, upper-right, lower-right. Some recolour vertices in place, while others
 * put copies beneath the original or build a new buffer and swap it in. Those that depend on the
 * text look up a label's record for a quad to learn its kind, character or boldness. Along and
 * ApplyColorMode are shared by the two gradient effects.
 */
#include "game/ui/widgets/ColorEffects.h"

#include "engine/object/Fields.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

constexpr EnumName kColorModes[] = {{"Override", int(EffectColorMode::Override)},
                                    {"Additive", int(EffectColorMode::Additive)},
                                    {"Multiply", int(EffectColorMode::Multiply)}};
constexpr EnumName kGradientModes[] = {{"Global", int(GradientMode::Global)}, {"Local", int(GradientMode::Local)}};
constexpr EnumName kGradientDirections[] = {{"Vertical", int(GradientDirection::Vertical)},
                                            {"Horizontal", int(GradientDirection::Horizontal)},
                                            {"DiagonalLeftToRightUp", int(GradientDirection::DiagonalLeftToRightUp)},
                                            {"DiagonalLeftToRightDown", int(GradientDirection::DiagonalLeftToRightDown)}};

// Where a point lies along a gradient across `box`: 0 at its first colour's side, 1 at the other.
float Along(GradientDirection direction, const Rect& box, Vec2 p) {
    // A box without width or height gives 0 here and avoids a division by zero.
    const float u = box.width > 0.f ? (p.x - box.x) / box.width : 0.f;
    const float v = box.height > 0.f ? (p.y - box.y) / box.height : 0.f;   // 0 at the bottom
    // In a box 100 wide and 50 high at the origin, the point (25, 40) has u = 0.25 and v = 0.8.
    // That gives 0.2 for Vertical, which starts at the top, 0.25 for Horizontal, 0.525 for the
    // diagonal going up and 0.225 for the one going down.
    switch (direction) {
    case GradientDirection::Vertical: return 1.f - v;
    case GradientDirection::Horizontal: return u;
    case GradientDirection::DiagonalLeftToRightUp: return (u + v) * 0.5f;
    case GradientDirection::DiagonalLeftToRightDown: return (u + 1.f - v) * 0.5f;
    }
    return 0.f;
}

// Blends every part of the vertex by the same share, so a point made on a quad's edge keeps the
// texture position and colour the edge had there.
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    v.color = MeshEffects::Mix(a.color, b.color, t);
    v.extra = a.extra + (b.extra - a.extra) * t;
    return v;
}

} // namespace

// Override returns the effect's own alpha, so a caller who wants the graphic's fade must multiply
// it in; the other two modes multiply the alphas themselves. Additive stops each channel at 1, so
// 0.7 + 0.5 gives 1, while alphas of 0.5 and 0.5 give 0.25.
Color ApplyColorMode(EffectColorMode mode, Color vertex, Color effect) {
    switch (mode) {
    case EffectColorMode::Override: return effect;
    case EffectColorMode::Additive:
        return Color(std::min(1.f, vertex.r + effect.r), std::min(1.f, vertex.g + effect.g), std::min(1.f, vertex.b + effect.b), vertex.a * effect.a);
    case EffectColorMode::Multiply: return Color(vertex.r * effect.r, vertex.g * effect.g, vertex.b * effect.b, vertex.a * effect.a);
    }
    // Reached only by a value outside the three modes, which is then treated as Override.
    return effect;
}

BRINDLE_REGISTER_COMPONENT(Bevel, "Bevel", [](FieldList<Bevel>& f) {
    f.Add("m_HighlightColor", &Bevel::m_HighlightColor)
        .Add("m_ShadowColor", &Bevel::m_ShadowColor)
        .Add("m_BevelDirectionAndDepth", &Bevel::m_BevelDirectionAndDepth)
        .Add("m_UseGraphicAlpha", &Bevel::m_UseGraphicAlpha);
});
BRINDLE_REGISTER_COMPONENT(DepthEffect, "DepthEffect", [](FieldList<DepthEffect>& f) {
    f.Add("m_EffectColor", &DepthEffect::m_EffectColor)
        .Add("m_EffectDirectionAndDepth", &DepthEffect::m_EffectDirectionAndDepth)
        .Add("m_DepthPerspectiveStrength", &DepthEffect::m_DepthPerspectiveStrength)
        .Add("m_OnlyInitialCharactersGenerateDepth", &DepthEffect::m_OnlyInitialCharactersGenerateDepth)
        .Add("m_UseGraphicAlpha", &DepthEffect::m_UseGraphicAlpha);
});
BRINDLE_REGISTER_COMPONENT(GradientColor, "GradientColor", [](FieldList<GradientColor>& f) {
    f.Add("m_GradientMode", &GradientColor::m_GradientMode, kGradientModes)
        .Add("m_GradientDirection", &GradientColor::m_GradientDirection, kGradientDirections)
        .Add("m_ColorMode", &GradientColor::m_ColorMode, kColorModes)
        .Add("m_FirstColor", &GradientColor::m_FirstColor)
        .Add("m_SecondColor", &GradientColor::m_SecondColor)
        .Add("m_UseGraphicAlpha", &GradientColor::m_UseGraphicAlpha);
});
BRINDLE_REGISTER_COMPONENT(TextGradientColor, "TextGradientColor", [](FieldList<TextGradientColor>& f) {
    f.Add("gradientColor", &TextGradientColor::gradientColor)
        .Add("isVertical", &TextGradientColor::isVertical)
        .Add("isMultiplyTextColor", &TextGradientColor::isMultiplyTextColor);
});
BRINDLE_REGISTER_COMPONENT(BoldTextEffect, "BoldTextEffect", [](FieldList<BoldTextEffect>& f) {
    f.Add("Alpha", &BoldTextEffect::Alpha).Add("Strength", &BoldTextEffect::Strength).Add("RichText", &BoldTextEffect::RichText);
});
BRINDLE_REGISTER_COMPONENT(LimitVisibleCharacters, "LimitVisibleCharacters", [](FieldList<LimitVisibleCharacters>& f) {
    f.Add("m_VisibleCharacterCount", &LimitVisibleCharacters::m_VisibleCharacterCount);
});

void Bevel::ModifyMesh(MeshBuffer& mesh) {
    // The light comes from the direction given (up and left for (1, 1)): a highlight copy towards
    // it and a shadow copy away from it, the shadow lowest and the original on top.
    const Vec2 toLight(-m_BevelDirectionAndDepth.x, m_BevelDirectionAndDepth.y);
    const Vec2 highlight[] = {toLight};
    const Vec2 shadow[] = {-toLight};
    MeshEffects::AddCopies(mesh, highlight, m_HighlightColor, m_UseGraphicAlpha);
    // The highlight pass has doubled the mesh, so dividing by 8 and not 4 gives the original quad
    // count, which is also the index of the first original. Three quads have grown from 12
    // vertices to 24, and the originals are quads 3 to 5.
    const size_t firstOriginal = mesh.vertices.size() / 8;   // quads: highlight set, then original
    // Only the originals cast a shadow; without this test the highlight copies would get one too.
    MeshEffects::AddQuadCopies(mesh, shadow, m_ShadowColor, m_UseGraphicAlpha,
                               [firstOriginal](size_t quad) { return quad >= firstOriginal; });
}

// Rounding up keeps the slices no more than kUnitsPerStep apart until kMaxSteps caps the count. A
// zero depth gives 0 steps, and ModifyMesh then leaves the mesh untouched.
int DepthEffect::StepCount() const {
    const float depth = glm::length(m_EffectDirectionAndDepth);
    return std::clamp(static_cast<int>(std::ceil(depth / kUnitsPerStep)), depth > 0.f ? 1 : 0, kMaxSteps);
}

void DepthEffect::ModifyMesh(MeshBuffer& mesh) {
    const int steps = StepCount();
    if (steps == 0 || mesh.vertices.empty()) return;
    const Rect box = MeshEffects::Bounds(mesh);
    const Vec2 centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    const Label* label = TargetLabel();
    const size_t quads = mesh.vertices.size() / 4;
    MeshBuffer out;
    // Farthest first, so nearer slices cover it, and the original last of all.
    for (int step = steps; step >= 1; --step) {
        // With four steps the shares run 1, 0.75, 0.5, 0.25, so the farthest slice gets the full
        // offset. At a perspective strength of 0.5 its scale is 0.5, and that of the nearest slice
        // is 0.875.
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        const Vec2 offset = m_EffectDirectionAndDepth * share;
        const float scale = 1.f - std::clamp(m_DepthPerspectiveStrength, 0.f, 1.f) * share;
        for (size_t q = 0; q < quads; ++q) {
            // Quads with no record, those that are not glyphs and glyphs that do not start a word
            // get no slices, though they stay in the original. When the target is not a label the
            // option has no effect and every quad gets depth.
            if (m_OnlyInitialCharactersGenerateDepth && label) {
                const LabelQuad* record = MeshEffects::QuadOf(label, mesh, q * 4);
                if (!record || record->kind != LabelQuadKind::Glyph || !MeshEffects::StartsWord(*label, record->character)) continue;
            }
            // Taken before the four vertices are added, since the indices below must count from
            // this quad's place in the new buffer and not from its place in the source mesh.
            const uint32_t base = static_cast<uint32_t>(out.vertices.size());
            for (size_t k = 0; k < 4; ++k) {
                Vertex v = mesh.vertices[q * 4 + k];
                // Scaling is about the centre of the whole mesh, so a slice shrinks as one picture
                // towards that point; scaling each quad about its own centre would open gaps
                // between letters.
                const Vec2 p = centre + (Vec2(v.position) - centre) * scale + offset;
                v.position = Vec3(p, v.position.z);
                v.color = Color(m_EffectColor.r, m_EffectColor.g, m_EffectColor.b,
                                m_UseGraphicAlpha ? m_EffectColor.a * v.color.a : m_EffectColor.a);
                v.extra.z = v.extra.w = 0.f;
                out.vertices.push_back(v);
            }
            out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
    }
    MeshEffects::EndWithOriginal(out, mesh);
}

void GradientColor::ModifyMesh(MeshBuffer& mesh) {
    if (mesh.vertices.empty()) return;
    const Rect whole = MeshEffects::Bounds(mesh);
    // The bound asks for all four vertices, so leftover ones that do not make up a quad are passed
    // over.
    for (size_t q = 0; q * 4 + 3 < mesh.vertices.size(); ++q) {
        // In Local mode each quad runs through the full gradient by itself; in Global mode it
        // takes the part that matches its place in the whole mesh.
        const Rect box = MeshEffects::QuadBounds(mesh, q, m_GradientMode == GradientMode::Local, whole);
        for (size_t k = 0; k < 4; ++k) {
            Vertex& v = mesh.vertices[q * 4 + k];
            const Color blend = MeshEffects::Mix(m_FirstColor, m_SecondColor, Along(m_GradientDirection, box, Vec2(v.position)));
            Color c = ApplyColorMode(m_ColorMode, v.color, blend);
            // Put in place, the blend keeps the graphic's alpha unless told otherwise; added or
            // multiplied, the graphic's alpha is in already.
            if (m_ColorMode == EffectColorMode::Override && m_UseGraphicAlpha) c.a = blend.a * v.color.a;
            v.color = c;
        }
    }
}

// Vertex colours are blended in a straight line between corners, so a key that falls inside a quad
// would not show. Each quad is therefore cut into strips at those keys, and every strip corner is
// coloured by its own position. Without keys the mesh stays as it was.
void TextGradientColor::ModifyMesh(MeshBuffer& mesh) {
    if (mesh.vertices.empty() || gradientColor.empty()) return;
    const Rect box = MeshEffects::Bounds(mesh);
    const GradientDirection direction = isVertical ? GradientDirection::Vertical : GradientDirection::Horizontal;
    // Reads the vertex colour before it is replaced, and both branches multiply the alphas, so a
    // faded text stays faded.
    auto colourAt = [&](const Vertex& v) {
        const Color key = FxCurve::Evaluate(gradientColor, Along(direction, box, Vec2(v.position)));
        return isMultiplyTextColor ? ApplyColorMode(EffectColorMode::Multiply, v.color, key)
                                   : Color(key.r, key.g, key.b, key.a * v.color.a);
    };
    MeshBuffer out;
    for (size_t q = 0; q * 4 + 3 < mesh.vertices.size(); ++q) {
        const Vertex* c = &mesh.vertices[q * 4];   // lower-left, upper-left, upper-right, lower-right
        // Cuts across the quad at each key inside it, from its first-colour side to the other.
        const float t0 = Along(direction, box, Vec2(isVertical ? c[1].position : c[0].position));
        // These are the quad's start and end within the whole gradient. For a quad from 0.2 to
        // 0.6, a key at 0.5 becomes a cut at (0.5 - 0.2) / 0.4 = 0.75 of the quad.
        const float t1 = Along(direction, box, Vec2(isVertical ? c[0].position : c[3].position));
        std::vector<float> cuts{0.f};
        // Keys on or outside the quad's edges are left out, as they would only make empty strips,
        // and a quad without extent stays in one piece. The cuts are not sorted afterwards, so
        // gradientColor must list its keys by rising t.
        for (const ColorKey& key : gradientColor)
            if (key.t > t0 && key.t < t1 && t1 > t0) cuts.push_back((key.t - t0) / (t1 - t0));
        cuts.push_back(1.f);
        // Along the cut axis: vertical runs top (upper edge) to bottom; horizontal left to right.
        const Vertex& a0 = isVertical ? c[1] : c[0];   // start edge, one end
        const Vertex& a1 = isVertical ? c[2] : c[1];   // start edge, other end
        const Vertex& b0 = isVertical ? c[0] : c[3];   // far edge
        const Vertex& b1 = isVertical ? c[3] : c[2];
        // Two keys inside a quad give four cuts and so three strips; each strip's end edge has the
        // same position and colour as the next one's start.
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            Vertex s0 = Lerp(a0, b0, cuts[i]), s1 = Lerp(a1, b1, cuts[i]);
            Vertex e0 = Lerp(a0, b0, cuts[i + 1]), e1 = Lerp(a1, b1, cuts[i + 1]);
            for (Vertex* v : {&s0, &s1, &e0, &e1}) v->color = colourAt(*v);
            // Back in lower-left, upper-left, upper-right, lower-right order.
            if (isVertical) out.AddQuad(e0, s0, s1, e1);
            else out.AddQuad(s0, s1, e1, e0);
        }
    }
    // The strips go to a separate buffer because c points into the mesh throughout the loop; the
    // swap waits until no quad is left to read.
    mesh = std::move(out);
}

void BoldTextEffect::ModifyMesh(MeshBuffer& mesh) {
    const Label* label = TargetLabel();
    // Each chosen quad is copied once per direction, which widens its strokes by Strength on all
    // four sides.
    const Vec2 offsets[] = {{Strength, 0.f}, {-Strength, 0.f}, {0.f, Strength}, {0.f, -Strength}};
    // With RichText on, only quads recorded as bold are thickened; with it off, all are, except
    // underlines and quads that have no record.
    const auto pick = [this, label, &mesh](size_t quad) {
        const LabelQuad* record = MeshEffects::QuadOf(label, mesh, quad * 4);
        if (!record || record->kind == LabelQuadKind::Underline) return false;
        return !RichText || record->bold;
    };
    // The copies keep their source vertex's colour, so text with several colours is thickened in
    // each of them; Alpha weakens only the copies.
    MeshEffects::AddQuadCopies(mesh, offsets, Color::White(), false, pick, [this](const Vertex& v) {
        return Color(v.color.r, v.color.g, v.color.b, v.color.a * Alpha);
    });
}

void LimitVisibleCharacters::ModifyMesh(MeshBuffer& mesh) {
    const Label* label = TargetLabel();
    if (!label) return;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const LabelQuad* record = MeshEffects::QuadOf(label, mesh, i);
        // Characters count from 0, so a limit of 3 shows 0, 1 and 2. Hidden ones become
        // transparent and are not removed, which keeps the vertex positions in the buffer that the
        // record lookup goes by. Quads with no record stay visible.
        if (record && record->character >= m_VisibleCharacterCount) mesh.vertices[i].color.a = 0.f;
    }
}

} // namespace brindle
