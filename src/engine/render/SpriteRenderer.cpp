/*
 * Builds a sprite's textured quad around its pivot and lists the component's fields for templates
 * and JSON. PopulateMesh passes the component's own state to the static BuildQuad, which works
 * from its arguments alone. Size and BuildQuad each derive the full extent from rectangle and
 * padding, so a change to one must be made in the other.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/object/Fields.h"
#include "engine/render/SpriteField.h"

#include "engine/render/Texture.h"

namespace brindle {

void SpriteRenderer::BuildQuad(const Sprite& sprite, Color color, bool flipX, bool flipY, MeshBuffer& mesh) {
    // A zero or negative scale falls back to 100, so the divisions below stay finite.
    const float ppu = sprite.pixelsPerUnit > 0.f ? sprite.pixelsPerUnit : 100.f;
    const Vec4 pad = sprite.padding;   // left, bottom, right, top
    const Vec2 full(sprite.pixelRect.width + pad.x + pad.z, sprite.pixelRect.height + pad.y + pad.w);
    // The pivot is a fraction of the untrimmed size, so trimming does not move the picture. An 80
    // wide rectangle with 20 of left padding, pivot 0.5 and 100 pixels per unit runs from -0.3 to
    // 0.5.
    const Vec2 origin = -sprite.pivot * full;
    Vec2 lo = (origin + Vec2(pad.x, pad.y)) / ppu;
    Vec2 hi = (origin + Vec2(pad.x, pad.y) + sprite.pixelRect.Size()) / ppu;
    // Mirrored about the pivot; the texture coordinates stay with their corners.
    if (flipX) lo.x = -lo.x, hi.x = -hi.x;
    // After a flip lo may be greater than hi, and a single flip reverses the quad's winding.
    if (flipY) lo.y = -lo.y, hi.y = -hi.y;

    // Without a texture the divisor is 1, which avoids a null read.
    const Vec2 texSize = sprite.texture ? sprite.texture->Size() : Vec2(1.f);
    const Vec2 uvLo = sprite.pixelRect.Min() / texSize;
    const Vec2 uvHi = sprite.pixelRect.Max() / texSize;
    auto v = [&](float x, float y, float u, float w) { return Vertex{Vec3(x, y, 0.f), Vec2(u, w), color, Vec4(0.f)}; };
    mesh.AddQuad(v(lo.x, lo.y, uvLo.x, uvLo.y), v(lo.x, hi.y, uvLo.x, uvHi.y), v(hi.x, hi.y, uvHi.x, uvHi.y),
                 v(hi.x, lo.y, uvHi.x, uvLo.y));
}

Vec2 SpriteRenderer::Size() const {
    if (!m_sprite) return Vec2(0.f);
    const Vec4 pad = m_sprite->padding;
    const float ppu = m_sprite->pixelsPerUnit > 0.f ? m_sprite->pixelsPerUnit : 100.f;
    return Vec2(m_sprite->pixelRect.width + pad.x + pad.z, m_sprite->pixelRect.height + pad.y + pad.w) / ppu;
}

void SpriteRenderer::PopulateMesh(MeshBuffer& mesh) {
    if (m_sprite) BuildQuad(*m_sprite, m_color, m_flipX, m_flipY, mesh);
}

namespace {
constexpr EnumName kInteractionNames[] = {{"None", 0}, {"VisibleInside", 1}, {"VisibleOutside", 2}};
} // namespace

void SpriteRenderer::Describe(FieldList<SpriteRenderer>& f) {
    f.Add("sprite", &SpriteRenderer::m_sprite)
        .Add("color", &SpriteRenderer::m_color)
        .Add("sortingLayer", &SpriteRenderer::sortingLayer)
        .Add("sortingOrder", &SpriteRenderer::sortingOrder)
        .Add("flipX", &SpriteRenderer::m_flipX)
        .Add("flipY", &SpriteRenderer::m_flipY)
        .Add("maskInteraction", &SpriteRenderer::maskInteraction, kInteractionNames);
}
BRINDLE_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer");

} // namespace brindle
