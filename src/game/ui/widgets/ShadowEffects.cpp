/*
 * Gives UI meshes shadows and outlines by adding tinted, shifted copies of their geometry. The
 * effects differ mainly in their list of offsets: some pass it straight to MeshEffects, while
 * ModifiedShadow takes it from Offsets() and builds the enlarged buffer itself. More offsets mean
 * proportionally more vertices and indices.
 */
#include "game/ui/widgets/ShadowEffects.h"

#include "engine/object/Fields.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindle {

namespace {

// Shared by the effects whose fields carry these names; GlyphShadow uses m_ names and so registers
// its own.
template <class T> void ShadowFields(FieldList<T>& f) {
    f.Add("effectColor", &T::effectColor).Add("effectDistance", &T::effectDistance).Add("useGraphicAlpha", &T::useGraphicAlpha);
}

// `count` points evenly around an ellipse of radii `radius`, the first on the x axis.
std::vector<Vec2> Around(Vec2 radius, int count, float turn = 0.f) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        // turn rotates the whole ring. A count of 0 skips the loop, so there is no division by
        // zero and the list is empty.
        const float a = turn + 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(radius.x * std::cos(a), radius.y * std::sin(a));
    }
    return points;
}

} // namespace

BRINDLE_REGISTER_COMPONENT(GlyphShadow, "GlyphShadow", [](FieldList<GlyphShadow>& f) {
    f.Add("m_EffectColor", &GlyphShadow::m_EffectColor)
        .Add("m_EffectDistance", &GlyphShadow::m_EffectDistance)
        .Add("m_UseGraphicAlpha", &GlyphShadow::m_UseGraphicAlpha);
});
BRINDLE_REGISTER_COMPONENT(GlyphOutline, "GlyphOutline", [](FieldList<GlyphOutline>& f) { ShadowFields(f); });
BRINDLE_REGISTER_COMPONENT(SoftShadow, "SoftShadow", [](FieldList<SoftShadow>& f) {
    ShadowFields(f);
    f.Add("m_BlurSpread", &SoftShadow::m_BlurSpread)
        .Add("m_OnlyInitialCharactersDropShadow", &SoftShadow::m_OnlyInitialCharactersDropShadow);
});
BRINDLE_REGISTER_COMPONENT(BetterOutline, "BetterOutline", [](FieldList<BetterOutline>& f) { ShadowFields(f); });
BRINDLE_REGISTER_COMPONENT(ModifiedShadow, "ModifiedShadow", [](FieldList<ModifiedShadow>& f) { ShadowFields(f); });
BRINDLE_REGISTER_COMPONENT(Outline8, "Outline8", [](FieldList<Outline8>& f) { ShadowFields(f); });
BRINDLE_REGISTER_COMPONENT(CircleOutline, "CircleOutline", [](FieldList<CircleOutline>& f) {
    ShadowFields(f);
    f.Add("m_circleCount", &CircleOutline::m_circleCount)
        .Add("m_firstSample", &CircleOutline::m_firstSample)
        .Add("m_sampleIncrement", &CircleOutline::m_sampleIncrement);
});
BRINDLE_REGISTER_COMPONENT(BoxOutline, "BoxOutline", [](FieldList<BoxOutline>& f) {
    ShadowFields(f);
    f.Add("m_halfSampleCountX", &BoxOutline::m_halfSampleCountX).Add("m_halfSampleCountY", &BoxOutline::m_halfSampleCountY);
});

void GlyphShadow::ModifyMesh(MeshBuffer& mesh) {
    const Vec2 offset[] = {m_EffectDistance};
    MeshEffects::AddCopies(mesh, offset, m_EffectColor, m_UseGraphicAlpha);
}

// All four sign combinations are used, so the signs of effectDistance make no difference. If one
// component is 0, the copies fall together in pairs.
void GlyphOutline::ModifyMesh(MeshBuffer& mesh) {
    const Vec2 d = effectDistance;
    const Vec2 offsets[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    MeshEffects::AddCopies(mesh, offsets, effectColor, useGraphicAlpha);
}

void SoftShadow::ModifyMesh(MeshBuffer& mesh) {
    // The shadow's centre and two rings around it, each copy a share of the colour's alpha, so
    // the middle is as dark as one shadow and the edge fades out over the spread.
    constexpr int kRing = 6;
    std::vector<Vec2> offsets{effectDistance};
    for (const Vec2& p : Around(Vec2(m_BlurSpread * 0.5f), kRing)) offsets.push_back(effectDistance + p);
    // The outer ring is turned by 30 degrees, half its 60 degree step, so its points sit between
    // those of the inner ring. With the centre that makes 13 copies.
    for (const Vec2& p : Around(Vec2(m_BlurSpread), kRing, std::numbers::pi_v<float> / kRing)) offsets.push_back(effectDistance + p);
    Color share = effectColor;
    // Solves 1 - (1 - share)^4 = alpha, so four stacked copies reach the full alpha: 0.5 gives
    // about 0.16 each. The cap at 0.999 keeps an opaque colour from giving a share of 1, where
    // every copy would be solid and nothing would fade.
    share.a = 1.f - std::pow(1.f - std::clamp(effectColor.a, 0.f, 0.999f), 1.f / 4.f);
    const Label* label = TargetLabel();
    std::function<bool(size_t)> pick;
    // pick stays empty when the flag is off or there is no label. Otherwise a quad passes only if
    // it has a record, is a glyph and starts a word; quad * 4 turns the quad number into a vertex
    // index.
    if (m_OnlyInitialCharactersDropShadow && label)
        pick = [label, &mesh](size_t quad) {
            const LabelQuad* record = MeshEffects::QuadOf(label, mesh, quad * 4);
            return record && record->kind == LabelQuadKind::Glyph && MeshEffects::StartsWord(*label, record->character);
        };
    MeshEffects::AddQuadCopies(mesh, offsets, share, useGraphicAlpha, pick);
}

void BetterOutline::ModifyMesh(MeshBuffer& mesh) {
    MeshEffects::AddCopies(mesh, Around(glm::abs(effectDistance), kSamples), effectColor, useGraphicAlpha);
}

// The source mesh is only read until the last call, as each copy starts from its untouched
// vertices. With nothing to copy or no offsets it returns early and leaves the mesh as it was.
void ModifiedShadow::ModifyMesh(MeshBuffer& mesh) {
    const std::vector<Vec2> offsets = Offsets();
    if (mesh.vertices.empty() || offsets.empty()) return;
    MeshBuffer out;
    out.vertices.reserve(mesh.vertices.size() * (offsets.size() + 1));
    out.indices.reserve(mesh.indices.size() * (offsets.size() + 1));
    for (const Vec2& offset : offsets) {
        // Indices are relative to their own copy, so they are shifted by the vertices already
        // written: in the third copy of a 4-vertex mesh, index 2 becomes 10.
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        for (Vertex v : mesh.vertices) {
            v.position += Vec3(offset, 0.f);
            v.color = Color(effectColor.r, effectColor.g, effectColor.b, useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a);
            v.extra.z = v.extra.w = 0.f;   // the shader's own shadow stays with the original
            out.vertices.push_back(v);
        }
        for (uint32_t index : mesh.indices) out.indices.push_back(base + index);
    }
    MeshEffects::EndWithOriginal(out, mesh);
}

// The 3 x 3 grid without its centre, which would lie exactly under the original.
std::vector<Vec2> Outline8::Offsets() const {
    const Vec2 d = effectDistance;
    std::vector<Vec2> offsets;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            if (x != 0 || y != 0) offsets.emplace_back(d.x * static_cast<float>(x), d.y * static_cast<float>(y));
    return offsets;
}

// Must use the same per-ring formula as Offsets. 3 rings starting at 4 samples and growing by 2
// give 4 + 6 + 8 = 18; a ring whose count falls below zero adds nothing.
int CircleOutline::CopyCount() const {
    int total = 0;
    for (int ring = 0; ring < m_circleCount; ++ring) total += std::max(0, m_firstSample + ring * m_sampleIncrement);
    return total;
}

std::vector<Vec2> CircleOutline::Offsets() const {
    std::vector<Vec2> offsets;
    for (int ring = 0; ring < m_circleCount; ++ring) {
        // Rings are spaced evenly and the last one reaches the full effectDistance: with 3 rings
        // the factors are 1/3, 2/3 and 1.
        const float reach = static_cast<float>(ring + 1) / static_cast<float>(m_circleCount);
        const int samples = std::max(0, m_firstSample + ring * m_sampleIncrement);
        // Each ring turned half a step against the one inside it, so the gaps do not line up.
        for (const Vec2& p : Around(glm::abs(effectDistance) * reach, samples, ring % 2 ? std::numbers::pi_v<float> / std::max(samples, 1) : 0.f))
            offsets.push_back(p);
    }
    return offsets;
}

// Counts the full grid minus its centre: half counts of 1 and 2 give 3 * 5 - 1 = 14. Negative half
// counts are treated as 0, as in Offsets.
int BoxOutline::CopyCount() const {
    return (2 * std::max(0, m_halfSampleCountX) + 1) * (2 * std::max(0, m_halfSampleCountY) + 1) - 1;
}

std::vector<Vec2> BoxOutline::Offsets() const {
    const int hx = std::max(0, m_halfSampleCountX), hy = std::max(0, m_halfSampleCountY);
    std::vector<Vec2> offsets;
    for (int x = -hx; x <= hx; ++x)
        for (int y = -hy; y <= hy; ++y) {
            if (x == 0 && y == 0) continue;
            // Spreads the samples evenly out to effectDistance: distance 4 with hx 2 gives -4, -2,
            // 0, 2 and 4. A half count of 0 leaves that axis at 0 and avoids dividing by zero;
            // with both 0 the list is empty.
            offsets.emplace_back(hx ? effectDistance.x * static_cast<float>(x) / static_cast<float>(hx) : 0.f,
                                 hy ? effectDistance.y * static_cast<float>(y) / static_cast<float>(hy) : 0.f);
        }
    return offsets;
}

} // namespace brindle
