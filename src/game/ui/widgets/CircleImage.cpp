/*
 * Builds the meshes for a plain sprite rectangle and for a pie or ring cut out of a sprite. Both
 * go through SpriteUv, which places the sprite within its texture, so a picture from a shared
 * atlas shows only its own part. CircleImage works out the radius and the number of steps first,
 * then creates each vertex through small helpers that derive the texture position from the point's
 * place in the circle.
 */
#include "game/ui/widgets/CircleImage.h"

#include "engine/render/SpriteField.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindle {

void BaseImage::Describe(FieldList<BaseImage>& f) {
    f.Add("m_Sprite", &BaseImage::m_Sprite)
        .Add("m_OverrideSprite", &BaseImage::m_OverrideSprite)
        .Add("color", &BaseImage::m_color)
        .Add("raycastTarget", &BaseImage::m_raycastTarget);
}
BRINDLE_REGISTER_COMPONENT(BaseImage, "BaseImage");

void CircleImage::Describe(FieldList<CircleImage>& f) {
    f.Add("m_Sprite", &CircleImage::m_Sprite)
        .Add("m_OverrideSprite", &CircleImage::m_OverrideSprite)
        .Add("color", &CircleImage::m_color)
        .Add("raycastTarget", &CircleImage::m_raycastTarget)
        .Add("fillRadius", &CircleImage::fillRadius)
        .Add("UVScale", &CircleImage::UVScale)
        .Add("fillCenter", &CircleImage::fillCenter)
        .Add("fillPercent", &CircleImage::fillPercent)
        .Add("fill", &CircleImage::fill)
        .Add("thickness", &CircleImage::thickness)
        .Add("segements", &CircleImage::segements);
}
BRINDLE_REGISTER_COMPONENT(CircleImage, "CircleImage");

TexturePtr BaseImage::MainTexture() const { return ActiveSprite() ? ActiveSprite()->texture : nullptr; }

// Gives the corners as shares of the texture: a pixel rectangle from (64, 32) to (128, 64) in a
// 256 by 128 texture becomes (0.25, 0.25) to (0.5, 0.5). Without a sprite or texture it spans the
// whole 0 to 1 range.
void BaseImage::SpriteUv(Vec2& lo, Vec2& hi) const {
    const SpritePtr& sprite = ActiveSprite();
    lo = Vec2(0.f);
    hi = Vec2(1.f);
    if (!sprite || !sprite->texture) return;
    const Vec2 size = sprite->texture->Size();
    lo = sprite->pixelRect.Min() / size;
    hi = sprite->pixelRect.Max() / size;
}

void BaseImage::PopulateMesh(MeshBuffer& mesh) {
    if (!ActiveSprite()) return;
    const Rect r = GetNode().GetRect();
    Vec2 lo, hi;
    SpriteUv(lo, hi);
    auto vertex = [&](float x, float y, float u, float v) { return Vertex{Vec3(x, y, 0.f), Vec2(u, v), m_color, Vec4(0.f)}; };
    mesh.AddQuad(vertex(r.x, r.y, lo.x, lo.y), vertex(r.x, r.y + r.height, lo.x, hi.y),
                 vertex(r.x + r.width, r.y + r.height, hi.x, hi.y), vertex(r.x + r.width, r.y, hi.x, lo.y));
}

void CircleImage::PopulateMesh(MeshBuffer& mesh) {
    const float percent = std::clamp(fillPercent, 0.f, 100.f);
    if (segements < 3 || percent <= 0.f || !ActiveSprite() || !ActiveSprite()->texture) return;
    const Rect r = GetNode().GetRect();
    const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // A rect of 200 by 100 with fillRadius 1 gives a radius of 50; the shorter side decides, so
    // the circle stays round and inside the rect.
    const float radius = std::min(r.width, r.height) * 0.5f * fillRadius;
    if (radius <= 0.f) return;
    // With radius 50 and thickness 10 the ring runs from 40 to 50. A thickness above the radius is
    // held at an inner radius of 0, which closes the hole.
    const float inner = fill ? 0.f : std::max(0.f, radius - thickness);
    Vec2 lo, hi;
    SpriteUv(lo, hi);
    // A scale of zero or less counts as 1, which together with the radius check above keeps the
    // division in uvOf away from zero.
    const float scale = UVScale > 0.f ? UVScale : 1.f;
    // A point of the circle's square to the picture: the square spans the picture once, centred
    // on fillCenter, UVScale times larger.
    auto uvOf = [&](Vec2 p) {
        // With fillCenter at 0.5, the circle's right edge maps to 0.5 + 0.5 = 1 at scale 1, and to
        // 0.75 at scale 2, where only the middle half of the picture shows.
        const Vec2 unit = fillCenter + (p - centre) / (2.f * radius * scale);
        return lo + (hi - lo) * unit;
    };
    auto vertex = [&](Vec2 p) { return Vertex{Vec3(p, 0.f), uvOf(p), m_color, Vec4(0.f)}; };
    // The segment count is for a full circle, so a part gets its share, rounded up: 48 segments at
    // 25 percent make 12 steps, at 10 percent 5. The sweep is then divided by these steps, so the
    // arc ends exactly at the percentage and not at a segment boundary.
    const int steps = std::max(1, static_cast<int>(std::ceil(static_cast<float>(segements) * percent / 100.f)));
    const float sweep = 2.f * std::numbers::pi_v<float> * percent / 100.f;
    auto at = [&](float rad, int i) {
        // From the top, clockwise.
        const float a = std::numbers::pi_v<float> * 0.5f - sweep * static_cast<float>(i) / static_cast<float>(steps);
        return centre + Vec2(std::cos(a), std::sin(a)) * rad;
    };
    // The triangles share the middle vertex and their rim neighbours, so the pie takes steps + 2
    // vertices. At 100 percent the last rim point lies on the first but is still a vertex of its
    // own.
    if (fill) {
        const uint32_t middle = mesh.AddVertex(vertex(centre));
        uint32_t previous = mesh.AddVertex(vertex(at(radius, 0)));
        for (int i = 1; i <= steps; ++i) {
            const uint32_t next = mesh.AddVertex(vertex(at(radius, i)));
            mesh.AddTriangle(middle, previous, next);
            previous = next;
        }
        return;
    }
    // Each step is a quad from the inner to the outer edge; its end angle is the next one's start
    // angle, so the ring has no gaps.
    for (int i = 0; i < steps; ++i)
        mesh.AddQuad(vertex(at(inner, i)), vertex(at(radius, i)), vertex(at(radius, i + 1)), vertex(at(inner, i + 1)));
}

} // namespace brindle
