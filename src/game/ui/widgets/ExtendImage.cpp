/*
 * Replaces a filled image's mesh with up to nine quads cut to the fill amount. OnEnable hooks a
 * vertex modifier into the Image on the same node, and the modifier calls BuildBorderedFill. That
 * sets four lines per axis in position and texture, lets ClipAxis shorten the fill axis, and adds
 * the quads of the slices still drawn. The modifier holds this and the image as raw pointers, so
 * OnDisable must remove it.
 */
#include "game/ui/widgets/ExtendImage.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <array>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ExtendImage, "ExtendImage", [](FieldList<ExtendImage>& f) {
    f.Add("m_SlicedClipMode", &ExtendImage::m_SlicedClipMode);
});

namespace {

Vertex MakeVertex(Vec2 p, Vec2 uv, Color c) { return Vertex{Vec3(p, 0.f), uv, c, Vec4(0.f)}; }

// Shortens the drawn part of one axis to the fill amount; returns how many slices stay drawn.
int ClipAxis(std::array<float, 4>& line, std::array<float, 4>& tex, float fill) {
    const float length = line[3] - line[0];
    if (length <= 0.f) return 0;
    // Each slice's share of the drawn length: lines at 0, 20, 80 and 100 give first 0.2, middle
    // 0.6 and firstTwo 0.8.
    const float first = (line[1] - line[0]) / length;
    const float middle = (line[2] - line[1]) / length;
    const float firstTwo = first + middle;
    if (fill >= firstTwo) {
        const float last = (line[3] - line[2]) / length;
        // With those lines, a fill of 0.9 gives a cut of 0.5, so the end moves from 100 to 90 and
        // the texture loses the same half of its last slice. That crops the end instead of
        // squeezing it. An empty last slice takes no cut, which avoids dividing by zero.
        const float cut = last > 0.f ? 1.f - (fill - firstTwo) / last : 0.f;
        line[3] -= (line[3] - line[2]) * cut;
        tex[3] -= (tex[3] - tex[2]) * cut;
        return 3;
    }
    // The fill is below firstTwo here, so middle is above zero and can divide. A fill of 0.5 moves
    // line[2] from 80 to 50.
    if (fill >= first) {
        // The middle keeps its whole texture span and is squeezed into what the fill reaches.
        line[2] -= (line[2] - line[1]) * (1.f - (fill - first) / middle);
        return 2;
    }
    // A fill of 0.1 halves the first slice in both position and texture, so line[1] moves from 20
    // to 10.
    const float cut = 1.f - fill / first;
    line[1] -= (line[1] - line[0]) * cut;
    tex[1] -= (tex[1] - tex[0]) * cut;
    return 1;
}

} // namespace

bool ExtendImage::BuildBorderedFill(const Image& image, MeshBuffer& mesh) {
    if (image.type != ImageType::Filled) return false;
    if (image.fillMethod != FillMethod::Horizontal && image.fillMethod != FillMethod::Vertical) return false;
    const Sprite* sprite = image.GetSprite().get();
    if (!sprite || sprite->border == Vec4(0.f)) return false;

    const Vec2 texSize = sprite->texture ? sprite->texture->Size() : Vec2(0.f);
    const Rect px = sprite->pixelRect;
    Vec2 outerLo(0.f), outerHi(0.f), innerLo(0.f), innerHi(0.f);
    if (texSize.x > 0.f && texSize.y > 0.f) {
        outerLo = px.Min() / texSize;
        outerHi = px.Max() / texSize;
        innerLo = (px.Min() + Vec2(sprite->border.x, sprite->border.y)) / texSize;
        innerHi = (px.Max() - Vec2(sprite->border.z, sprite->border.w)) / texSize;
    }
    const float ppu = image.PixelsPerUnit();
    Vec4 border = sprite->border / ppu;   // left, bottom, right, top
    const Vec4 padding = sprite->padding / ppu;

    const Rect r = image.GetNode().GetRect();
    const Vec2 size(r.width, r.height);
    // Borders that together outgrow the rectangle shrink in proportion, so they meet.
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis == 0 ? border.x : border.y;
        float& hi = axis == 0 ? border.z : border.w;
        const float sum = lo + hi;
        // Borders of 30 and 10 in a width of 20 become 15 and 5.
        if (sum != 0.f && sum > size[axis]) {
            lo *= size[axis] / sum;
            hi *= size[axis] / sum;
        }
    }

    // The outer lines stand at the padding and the inner ones at the borders, matching the outer
    // and inner texture lines below index by index.
    std::array<float, 4> xs{padding.x, border.x, size.x - border.z, size.x - padding.z};
    std::array<float, 4> ys{padding.y, border.y, size.y - border.w, size.y - padding.w};
    for (float& x : xs) x += r.x;
    for (float& y : ys) y += r.y;
    std::array<float, 4> us{outerLo.x, innerLo.x, innerHi.x, outerHi.x};
    std::array<float, 4> vs{outerLo.y, innerLo.y, innerHi.y, outerHi.y};

    // The axis that is not filled keeps all three slices.
    int columns = 3, rows = 3;
    if (image.fillMethod == FillMethod::Horizontal) columns = ClipAxis(xs, us, image.FillAmount());
    else rows = ClipAxis(ys, vs, image.FillAmount());

    mesh.Clear();
    const Color color = image.GetColor();
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            if (x == 1 && y == 1 && !image.fillCenter) continue;
            mesh.AddQuad(MakeVertex({xs[x], ys[y]}, {us[x], vs[y]}, color),
                         MakeVertex({xs[x], ys[y + 1]}, {us[x], vs[y + 1]}, color),
                         MakeVertex({xs[x + 1], ys[y + 1]}, {us[x + 1], vs[y + 1]}, color),
                         MakeVertex({xs[x + 1], ys[y]}, {us[x + 1], vs[y]}, color));
        }
    return true;
}

void ExtendImage::OnEnable() {
    auto* image = GetNode().GetComponent<Image>();
    if (!image) return;
    m_handle = image->AddVertexModifier([this, image](MeshBuffer& mesh) {
        if (m_SlicedClipMode) BuildBorderedFill(*image, mesh);
    });
    // Forces a rebuild, since a mesh built before the hook was added has not passed through it.
    image->SetDirty();
}

void ExtendImage::OnDisable() {
    if (auto* image = GetNode().GetComponent<Image>(); image && m_handle) {
        image->RemoveVertexModifier(m_handle);
        image->SetDirty();
    }
    // Zero stands for no modifier, so a second disable removes nothing.
    m_handle = 0;
}

} // namespace brindle
