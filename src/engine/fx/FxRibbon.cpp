/*
 * Turns a polyline into a strip of quads and appends it to a mesh. Near-duplicate points are
 * dropped first; each remaining point then gets its distance along the line, a direction averaged
 * from its two segments, and one vertex on either side. Because vertices are laid down in pairs,
 * the last loop finds both edges of a segment by index alone.
 */
#include "engine/fx/FxRibbon.h"

#include <cmath>

namespace brindle {

namespace {

Vec2 Unit(Vec2 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec2(0.f);
}

} // namespace

void FxRibbon::Build(const std::vector<Vec2>& input, float width, const std::vector<FloatKey>& widthOverLength,
                     const std::vector<ColorKey>& colorOverLength, Color tint, bool closed, MeshBuffer& mesh) {
    // Points closer than this add nothing but a kinked joint.
    constexpr float kSamePoint = 1e-4f;
    std::vector<Vec2> points;
    points.reserve(input.size() + 1);
    for (Vec2 p : input)
        if (points.empty() || glm::length(p - points.back()) > kSamePoint) points.push_back(p);
    // A loop repeats its first point at the end, so t still runs up to 1 at the seam. Two points
    // enclose nothing and stay an open line.
    if (closed && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;

    // Place along the length by distance, so a bunched stretch does not squeeze the gradient.
    std::vector<float> along(points.size(), 0.f);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    const float total = along.back() > 0.f ? along.back() : 1.f;

    // The mesh may already hold vertices, so indices count from here: with 10 present, point 2
    // owns vertices 14 and 15.
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 before = i > 0 ? Unit(points[i] - points[i - 1]) : Vec2(0.f);
        Vec2 after = i < last ? Unit(points[i + 1] - points[i]) : Vec2(0.f);
        if (closed && (i == 0 || i == last)) {
            before = Unit(points[last] - points[last - 1]);
            after = Unit(points[1] - points[0]);
        }
        Vec2 tangent = Unit(before + after);
        // Where the line doubles straight back, the two directions cancel to zero, so the outgoing
        // one is taken.
        if (tangent == Vec2(0.f)) tangent = after != Vec2(0.f) ? after : before;
        const Vec2 normal(-tangent.y, tangent.x);
        // A mitre keeps the ribbon's width across a bend, up to twice at sharp turns.
        const float cosHalf = glm::dot(normal, Vec2(-after.y, after.x) + Vec2(-before.y, before.x)) * 0.5f;
        // A right-angle bend gives cosHalf 0.707 and widens by 1.414. From 120 degrees on the
        // factor is 1 again, where it would otherwise grow into a spike.
        const float mitre = (i > 0 && i < last && cosHalf > 0.5f) ? 1.f / cosHalf : 1.f;

        const float t = along[i] / total;
        const float half = width * FxCurve::Evaluate(widthOverLength, t) * 0.5f * mitre;
        const Color c = FxCurve::Evaluate(colorOverLength, t) * tint;
        mesh.AddVertex({Vec3(points[i] - normal * half, 0.f), Vec2(t, 0.f), c, Vec4(0.f)});
        mesh.AddVertex({Vec3(points[i] + normal * half, 0.f), Vec2(t, 1.f), c, Vec4(0.f)});
    }
    for (uint32_t i = 0; i < last; ++i) {
        const uint32_t a = first + i * 2;
        mesh.AddTriangle(a, a + 1, a + 3);
        mesh.AddTriangle(a, a + 3, a + 2);
    }
}

} // namespace brindle
