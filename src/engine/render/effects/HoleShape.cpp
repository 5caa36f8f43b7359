/*
 * Keeps shapes as fractions and turns them into triangles only when PopulateMesh runs, measured
 * against the node's rect at that moment. The Add methods and Clear just edit the lists and mark
 * the graphic dirty. PopulateMesh then hands each entry to one of the static builders, which use
 * no member state, so other graphics can call them with their own lists. Triangles are wound
 * clockwise with y pointing up, and the builders rely on new vertices being appended in order.
 */
#include "engine/render/effects/HoleShape.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

constexpr float kDegrees = 3.14159265f / 180.f;

// Circles and rounded rectangles leave uv at zero, so their whole surface samples one point of a
// texture; BuildRect alone passes a full 0 to 1 square.
uint32_t Add(MeshBuffer& mesh, Vec2 p, Color color, Vec2 uv = Vec2(0.f)) {
    return mesh.AddVertex({Vec3(p, 0.f), uv, color, Vec4(0.f)});
}

} // namespace

void HoleShape::Clear() {
    m_rects.clear();
    m_circles.clear();
    m_rounds.clear();
    SetDirty();
}

void HoleShape::AddRect(Rect fraction) {
    m_rects.push_back(fraction);
    SetDirty();
}

void HoleShape::AddCircle(Vec2 centerFraction, float radiusFraction) {
    m_circles.emplace_back(centerFraction, radiusFraction);
    SetDirty();
}

void HoleShape::AddRoundRect(Rect fraction, float radius) {
    m_rounds.push_back({fraction, radius});
    SetDirty();
}

// Fractions count from the area's lower left: with x -100 and width 200, a fraction x of 0.25 and
// width of 0.5 span -50 to 50.
void HoleShape::BuildRect(MeshBuffer& mesh, const Rect& r, const Rect& f, Color color) {
    const float x0 = r.x + r.width * f.x, y0 = r.y + r.height * f.y;
    const float x1 = r.x + r.width * (f.x + f.width), y1 = r.y + r.height * (f.y + f.height);
    const uint32_t a = Add(mesh, {x0, y0}, color, {0.f, 0.f});
    const uint32_t b = Add(mesh, {x0, y1}, color, {0.f, 1.f});
    const uint32_t c = Add(mesh, {x1, y1}, color, {1.f, 1.f});
    const uint32_t d = Add(mesh, {x1, y0}, color, {1.f, 0.f});
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(c, d, a);
}

void HoleShape::BuildCircle(MeshBuffer& mesh, const Rect& r, Vec3 circle, Color color) {
    constexpr int kRim = 36;
    const Vec2 c(r.x + r.width * circle.x, r.y + r.height * circle.y);
    // Height alone scales the radius, so the circle stays round in an area that is not square.
    const float radius = r.height * circle.z;
    const uint32_t centre = Add(mesh, c, color);
    for (int k = 0; k < kRim; ++k) {
        const float a = float(k * 10) * kDegrees;
        Add(mesh, c + radius * Vec2(std::cos(a), std::sin(a)), color);
    }
    // Rim vertices directly follow the centre, 10 degrees apart, at centre + 1 to centre + 36. The
    // loop joins neighbours, and the triangle after it closes the gap from 350 degrees back to 0.
    for (int k = 0; k < kRim - 1; ++k) mesh.AddTriangle(centre, centre + 2 + k, centre + 1 + k);
    mesh.AddTriangle(centre, centre + 1, centre + kRim);
}

void HoleShape::BuildRoundRect(MeshBuffer& mesh, const Rect& area, const HoleRoundRect& round, Color color) {
    const Rect& f = round.rect;
    const float x0 = area.x + area.width * f.x, y0 = area.y + area.height * f.y;
    const float x1 = area.x + area.width * (f.x + f.width), y1 = area.y + area.height * (f.y + f.height);
    // Held to half the shorter side so opposite corners cannot overlap: a 100 by 40 rectangle
    // asking for 30 gets 20. A negative radius becomes 0, which flattens the corner fans to
    // nothing.
    const float r = std::max(0.f, std::min({round.radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f}));
    // Ordered by column from left to right, top to bottom within each. Points 3, 4, 7 and 8 are
    // the inner corners; the index tables below depend on this order.
    const Vec2 points[12] = {{x0, y1 - r}, {x0, y0 + r}, {x0 + r, y1}, {x0 + r, y1 - r}, {x0 + r, y0 + r}, {x0 + r, y0},
                             {x1 - r, y1}, {x1 - r, y1 - r}, {x1 - r, y0 + r}, {x1 - r, y0}, {x1, y1 - r}, {x1, y0 + r}};
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (Vec2 p : points) Add(mesh, p, color);
    // The left strip, the middle column and the right strip.
    const uint32_t strips[18] = {1, 0, 3, 1, 3, 4, 5, 2, 6, 5, 6, 9, 8, 7, 10, 8, 10, 11};
    for (int i = 0; i < 18; i += 3) mesh.AddTriangle(base + strips[i], base + strips[i + 1], base + strips[i + 2]);
    // Corner fans: top right, top left, bottom left, bottom right.
    const uint32_t centres[4] = {7, 3, 4, 8};
    for (int corner = 0; corner < 4; ++corner) {
        const uint32_t centre = base + centres[corner];
        // A copy, because the Add calls below may reallocate the vertex array.
        const Vec2 c(mesh.vertices[centre].position);
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (int k = 0; k <= 10; ++k) {
            // Each fan sweeps 90 degrees in ten steps of 9, so it needs eleven rim vertices;
            // corner 1 runs from 90 to 180 degrees.
            const float a = float(corner * 90 + k * 9) * kDegrees;
            Add(mesh, c + r * Vec2(std::cos(a), std::sin(a)), color);
        }
        for (uint32_t k = 0; k < 10; ++k) mesh.AddTriangle(centre, first + k + 1, first + k);
    }
}

void HoleShape::PopulateMesh(MeshBuffer& mesh) {
    const Rect area = GetNode().GetRect();
    for (const Rect& f : m_rects) BuildRect(mesh, area, f, m_color);
    for (const Vec3& c : m_circles) BuildCircle(mesh, area, c, m_color);
    for (const HoleRoundRect& round : m_rounds) BuildRoundRect(mesh, area, round, m_color);
}

} // namespace brindle
