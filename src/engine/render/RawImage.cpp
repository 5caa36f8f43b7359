/*
 * Shows a texture, or the uvRect part of it, as one quad over the node's rect in the graphic's
 * colour.
 */
#include "engine/render/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace brindle {

void RawImage::SetNativeSize() {
    if (!texture) return;
    // uvRect is a fraction of the texture: 200 pixels wide at a uvRect width of 0.5 gives 100.
    GetNode().SetSizeWithCurrentAnchors(0, texture->Width() * uvRect.width);
    GetNode().SetSizeWithCurrentAnchors(1, texture->Height() * uvRect.height);
    SetDirty();
}

void RawImage::PopulateMesh(MeshBuffer& mesh) {
    const Rect r = GetNode().GetRect();
    const Color c = m_color;
    auto v = [&](Vec2 p, Vec2 uv) { return Vertex{Vec3(p, 0.f), uv, c, Vec4(0.f)}; };
    // Corners go round from the minimum one, each position with its own uv.
    mesh.AddQuad(v(r.Min(), uvRect.Min()), v({r.x, r.y + r.height}, {uvRect.x, uvRect.y + uvRect.height}), v(r.Max(), uvRect.Max()),
                 v({r.x + r.width, r.y}, {uvRect.x + uvRect.width, uvRect.y}));
}

void RawImage::Describe(FieldList<RawImage>& f) {
    f.Add("color", &RawImage::m_color).Add("raycastTarget", &RawImage::m_raycastTarget);
}
BRINDLE_REGISTER_COMPONENT(RawImage, "RawImage");

} // namespace brindle
