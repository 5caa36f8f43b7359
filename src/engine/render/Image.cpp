/*
 * Turns a sprite, its node's rect and the image settings into quads or a triangle fan. Mesh() asks
 * MeshOutdated, which compares fresh CurrentInputs with m_built, the record PopulateMesh stores at
 * the start of a build. A public setting that shapes the mesh must therefore be in that record, or
 * a direct change to it goes unnoticed. PopulateMesh fits the rect with DrawingRect and passes it
 * to the builder for the type. The simple and filled builders also leave out the trimmed margin
 * through InnerRect, while the nine-slice grid spans the whole rect.
 */
#include "engine/render/Image.h"
#include "engine/object/Fields.h"
#include "engine/render/SpriteField.h"

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brindle {

namespace {

constexpr int kMaxTiles = 4096;   // a tiny tile over a huge rect must not build a huge mesh

Vertex MakeVertex(Vec2 p, Vec2 uv, Color c) { return Vertex{Vec3(p, 0.f), uv, c, Vec4(0.f)}; }

void AddRectQuad(MeshBuffer& mesh, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c) {
    mesh.AddQuad(MakeVertex(lo, uvLo, c), MakeVertex({lo.x, hi.y}, {uvLo.x, uvHi.y}, c), MakeVertex(hi, uvHi, c),
                 MakeVertex({hi.x, lo.y}, {uvHi.x, uvLo.y}, c));
}

// Texture coordinates of the sprite's lower-left and upper-right corners, or the full 0 to 1 range
// without a texture. A 32 by 32 pixelRect at (64, 0) in a 128 by 128 texture gives (0.5, 0) to
// (0.75, 0.25).
void SpriteUv(const Sprite* sprite, Vec2& lo, Vec2& hi) {
    if (!sprite || !sprite->texture) {
        lo = Vec2(0.f);
        hi = Vec2(1.f);
        return;
    }
    const Vec2 size = sprite->texture->Size();
    lo = sprite->pixelRect.Min() / size;
    hi = sprite->pixelRect.Max() / size;
}

// The rect without the transparent margin the atlas trimmed away.
Rect InnerRect(const Sprite* sprite, Rect r) {
    if (!sprite) return r;
    const Vec4 pad = sprite->padding;
    // Padding is left, bottom, right, top, and the untrimmed size is the scale for it. A sprite 80
    // pixels wide with 10 trimmed on both sides counts as 100, so on a rect from 0 to 200 it is
    // drawn from 20 to 180.
    const Vec2 full(sprite->pixelRect.width + pad.x + pad.z, sprite->pixelRect.height + pad.y + pad.w);
    if (full.x <= 0.f || full.y <= 0.f) return r;
    const float x0 = r.x + r.width * pad.x / full.x, x1 = r.x + r.width * (1.f - pad.z / full.x);
    const float y0 = r.y + r.height * pad.y / full.y, y1 = r.y + r.height * (1.f - pad.w / full.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.f, 1.f);
    SetDirty();
}

float Image::PixelsPerUnit() const {
    // A zero or negative setting falls back to the reference or to 1, so the result stays positive
    // and callers can divide by it. A sprite at 200 pixels per unit gives 2, which makes 64 pixels
    // measure 32 canvas units.
    const float spritePpu = m_sprite && m_sprite->pixelsPerUnit > 0.f ? m_sprite->pixelsPerUnit : kReferencePixelsPerUnit;
    return spritePpu / kReferencePixelsPerUnit * (pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f);
}

Vec2 Image::NativeSize() const {
    if (!m_sprite) return Vec2(0.f);
    const Vec4 pad = m_sprite->padding;
    return Vec2(m_sprite->pixelRect.width + pad.x + pad.z, m_sprite->pixelRect.height + pad.y + pad.w) / PixelsPerUnit();
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    const Vec2 size = NativeSize();
    GetNode().SetSizeWithCurrentAnchors(0, size.x);
    GetNode().SetSizeWithCurrentAnchors(1, size.y);
    SetDirty();
}

TexturePtr Image::MainTexture() const { return m_sprite ? m_sprite->texture : nullptr; }

Rect Image::DrawingRect() const {
    Rect r = GetNode().GetRect();
    if (!preserveAspect || !m_sprite || (type != ImageType::Simple && type != ImageType::Filled)) return r;
    const Vec2 native = NativeSize();
    if (native.x <= 0.f || native.y <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    const float spriteAspect = native.x / native.y;
    // The rect is wider than the sprite, so the height stays and the spare width is shared out by
    // the pivot. A 2:1 sprite in a 300 by 100 rect becomes 200 wide, and a pivot of 0.5 moves it
    // right by 50. The other branch does the same for height.
    if (r.width / r.height > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * GetNode().Pivot().x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * GetNode().Pivot().y;
        r.height = h;
    }
    return r;
}

Image::BuiltFrom Image::CurrentInputs() const {
    BuiltFrom in;
    in.rect = GetNode().GetRect();
    in.pivot = GetNode().Pivot();
    in.color = m_color;
    in.sprite = m_sprite.get();
    // Texture coordinates are divided by this size, so a texture that changes size under the same
    // sprite also needs new quads.
    if (m_sprite && m_sprite->texture) in.textureSize = m_sprite->texture->Size();
    in.type = type;
    in.preserveAspect = preserveAspect;
    in.fillCenter = fillCenter;
    in.fillMethod = fillMethod;
    in.fillOrigin = fillOrigin;
    in.fillClockwise = fillClockwise;
    in.fillArcDegrees = fillArcDegrees;
    in.fillAmount = m_fillAmount;
    in.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    return in;
}

bool Image::MeshOutdated() const {
    // A modifier may read state of its own that no comparison here would see, unless it
    // announces every change of it.
    if (HasUnannouncedModifiers() && GetNode().IsRect()) return true;
    return !(CurrentInputs() == m_built);
}

void Image::PopulateMesh(MeshBuffer& mesh) {
    m_built = CurrentInputs();
    const Rect r = DrawingRect();
    const bool hasBorder = m_sprite && m_sprite->border != Vec4(0.f);
    switch (type) {
    case ImageType::Simple: BuildSimple(mesh, r); break;
    case ImageType::Sliced:
        // Without a border the whole sprite stretches as one quad, and fillCenter has no effect.
        if (hasBorder) BuildSliced(mesh, r, false);
        else BuildSimple(mesh, r);
        break;
    // Tiling works without a border too: the outer cells then have no area and the centre covers
    // the whole rect.
    case ImageType::Tiled: BuildSliced(mesh, r, true); break;
    case ImageType::Filled: BuildFilled(mesh, r); break;
    }
}

void Image::BuildSimple(MeshBuffer& mesh, Rect r) const {
    Vec2 uvLo, uvHi;
    SpriteUv(m_sprite.get(), uvLo, uvHi);
    const Rect inner = InnerRect(m_sprite.get(), r);
    AddRectQuad(mesh, inner.Min(), inner.Max(), uvLo, uvHi, m_color);
}

void Image::BuildSliced(MeshBuffer& mesh, Rect r, bool tileCentre) const {
    Vec2 uvLo, uvHi;
    SpriteUv(m_sprite.get(), uvLo, uvHi);
    const Vec4 border = m_sprite ? m_sprite->border : Vec4(0.f);   // left, bottom, right, top pixels
    const float ppu = PixelsPerUnit();
    // Border thickness in canvas units. The texture cuts below use the unscaled pixel border, so
    // shrinking these values squeezes the border's picture instead of cropping it.
    Vec4 b = border / ppu;
    // Borders wider than the rect shrink together, so the corners meet instead of crossing.
    if (b.x + b.z > r.width && b.x + b.z > 0.f) {
        // Borders of 30 and 10 on a rect 20 wide are halved to 15 and 5 and meet 15 from the left,
        // leaving the middle column empty.
        const float f = r.width / (b.x + b.z);
        b.x *= f;
        b.z *= f;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0.f) {
        const float f = r.height / (b.y + b.w);
        b.y *= f;
        b.w *= f;
    }
    // Four grid lines per axis bound three columns and three rows; cell i runs from line i to line
    // i + 1, and us and vs hold the matching texture cuts.
    const std::array<float, 4> xs{r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const std::array<float, 4> ys{r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    const Vec2 texSize = m_sprite && m_sprite->texture ? m_sprite->texture->Size() : Vec2(1.f);
    const Rect px = m_sprite ? m_sprite->pixelRect : Rect{0, 0, 1, 1};
    const std::array<float, 4> us{uvLo.x, (px.x + border.x) / texSize.x, (px.x + px.width - border.z) / texSize.x, uvHi.x};
    const std::array<float, 4> vs{uvLo.y, (px.y + border.y) / texSize.y, (px.y + px.height - border.w) / texSize.y, uvHi.y};

    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const bool centre = i == 1 && j == 1;
            if (centre && !fillCenter) continue;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            if (!(centre && tileCentre)) {
                AddRectQuad(mesh, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, m_color);
                continue;
            }
            // The centre repeats at the sprite's own size; the last tile in each row and column is cut.
            Vec2 tile((px.width - border.x - border.z) / ppu, (px.height - border.y - border.w) / ppu);
            // A border that uses up the sprite leaves no centre to repeat; a zero tile would also
            // divide by zero below and never advance the loops.
            if (tile.x <= 0.f || tile.y <= 0.f) continue;
            // Tiles double in both directions until the count fits the limit. A 1000 by 1000
            // centre with 10-unit tiles would need 10000 quads; at 20 units it needs 2500.
            const float width = xs[2] - xs[1], height = ys[2] - ys[1];
            while (std::ceil(width / tile.x) * std::ceil(height / tile.y) > kMaxTiles) tile *= 2.f;
            for (float y = ys[1]; y < ys[2]; y += tile.y)
                for (float x = xs[1]; x < xs[2]; x += tile.x) {
                    const float x1 = std::min(x + tile.x, xs[2]), y1 = std::min(y + tile.y, ys[2]);
                    // The share of the tile that fits also cuts its texture range, so the last
                    // tile is cropped, not squeezed. With tiles of 10 across 25, the third runs
                    // from 20 to 25 and shows its left half.
                    const float fu = (x1 - x) / tile.x, fv = (y1 - y) / tile.y;
                    AddRectQuad(mesh, {x, y}, {x1, y1}, {us[1], vs[1]},
                                {us[1] + (us[2] - us[1]) * fu, vs[1] + (vs[2] - vs[1]) * fv}, m_color);
                }
        }
}

void Image::BuildFilled(MeshBuffer& mesh, Rect r) const {
    if (m_fillAmount <= 0.f) return;
    Vec2 uvLo, uvHi;
    SpriteUv(m_sprite.get(), uvLo, uvHi);
    const Rect inner = InnerRect(m_sprite.get(), r);
    Vec2 lo = inner.Min(), hi = inner.Max();
    const float f = m_fillAmount;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        // Origin 1 keeps the far edge and moves the near one; other values fill from the near
        // edge. Texture coordinates move by the same fraction, so the picture is uncovered in
        // place. At 0.25 on a rect from 0 to 200, origin 1 draws 150 to 200.
        if (fillOrigin == 1) {
            lo.x = hi.x - inner.width * f;
            uvLo.x = uvHi.x - (uvHi.x - uvLo.x) * f;
        } else {
            hi.x = lo.x + inner.width * f;
            uvHi.x = uvLo.x + (uvHi.x - uvLo.x) * f;
        }
        AddRectQuad(mesh, lo, hi, uvLo, uvHi, m_color);
        break;
    case FillMethod::Vertical:
        if (fillOrigin == 1) {
            lo.y = hi.y - inner.height * f;
            uvLo.y = uvHi.y - (uvHi.y - uvLo.y) * f;
        } else {
            hi.y = lo.y + inner.height * f;
            uvHi.y = uvLo.y + (uvHi.y - uvLo.y) * f;
        }
        AddRectQuad(mesh, lo, hi, uvLo, uvHi, m_color);
        break;
    case FillMethod::Radial: BuildRadial(mesh, inner, uvLo, uvHi); break;
    }
}

// Draws the swept part as a fan of triangles around the rect's centre, with outer points on the
// rect's edge.
void Image::BuildRadial(MeshBuffer& mesh, Rect r, Vec2 uvLo, Vec2 uvHi) const {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float arc = std::clamp(fillArcDegrees, 0.f, 360.f) * kPi / 180.f;
    const float sweep = arc * m_fillAmount;
    // The size check also keeps vertexAt from dividing by zero.
    if (sweep <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    if (sweep >= 2.f * kPi) {
        AddRectQuad(mesh, r.Min(), r.Max(), uvLo, uvHi, m_color);
        return;
    }
    // Angles run counterclockwise from the right with y up, so a clockwise fill subtracts. The
    // clamp keeps a fillOrigin outside 0 to 3 from reading past the table.
    const float originAngles[4] = {-kPi / 2.f, 0.f, kPi / 2.f, kPi};
    const float start = originAngles[std::clamp(fillOrigin, 0, 3)];
    const float direction = fillClockwise ? -1.f : 1.f;
    const Vec2 centre = r.Center();
    const Vec2 half = r.Size() * 0.5f;

    // The boundary of the rect at an angle from its centre.
    auto edgePoint = [&](float angle) {
        const float c = std::cos(angle), s = std::sin(angle);
        // Distances along the ray to the vertical and the horizontal sides; the nearer one is
        // where it leaves the rect. A ray parallel to a pair of sides gets a huge distance, so the
        // other pair decides.
        const float tx = std::abs(c) > 1e-6f ? half.x / std::abs(c) : 1e30f;
        const float ty = std::abs(s) > 1e-6f ? half.y / std::abs(s) : 1e30f;
        return centre + Vec2(c, s) * std::min(tx, ty);
    };
    // Offsets along the sweep: its two ends and every corner strictly between them.
    std::vector<float> steps{0.f};
    const Vec2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    // Without a vertex at a corner the sweep passes, a triangle would cut straight across it.
    for (const Vec2& corner : corners) {
        // How far the fill travels to reach this corner, wrapped into one turn. On a square filled
        // clockwise from the bottom (-90 degrees), the lower-left corner at -135 gives 45, and the
        // lower-right at -45 gives -45, which wraps to 315.
        float delta = (std::atan2(corner.y, corner.x) - start) * direction;
        delta = std::fmod(delta, 2.f * kPi);
        if (delta < 0.f) delta += 2.f * kPi;
        if (delta > 0.f && delta < sweep) steps.push_back(delta);
    }
    // The order in which corners are met depends on origin and direction. The sweep can follow the
    // sort because every corner kept is smaller than it.
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);

    auto vertexAt = [&](Vec2 p) {
        const Vec2 t = (p - r.Min()) / r.Size();
        return MakeVertex(p, uvLo + (uvHi - uvLo) * t, m_color);
    };
    const uint32_t hub = mesh.AddVertex(vertexAt(centre));
    uint32_t previous = mesh.AddVertex(vertexAt(edgePoint(start)));
    for (size_t i = 1; i < steps.size(); ++i) {
        const uint32_t next = mesh.AddVertex(vertexAt(edgePoint(start + direction * steps[i])));
        mesh.AddTriangle(hub, previous, next);
        previous = next;
    }
}

namespace {
// These numbers are the enumerators' values, so reordering ImageType or FillMethod means changing
// the tables too.
constexpr EnumName kTypeNames[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
constexpr EnumName kFillNames[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial", 2}};
} // namespace

// Fields are bound to the members, not the setters. Those that shape the mesh are all in
// BuiltFrom, so a new value is noticed without SetDirty.
void Image::Describe(FieldList<Image>& f) {
    f.Add("sprite", &Image::m_sprite)
        .Add("color", &Image::m_color)
        .Add("raycastTarget", &Image::m_raycastTarget)
        .Add("type", &Image::type, kTypeNames)
        .Add("preserveAspect", &Image::preserveAspect)
        .Add("fillCenter", &Image::fillCenter)
        .Add("fillMethod", &Image::fillMethod, kFillNames)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("fillArcDegrees", &Image::fillArcDegrees)
        .Add("fillAmount", &Image::m_fillAmount)
        .Add("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}
BRINDLE_REGISTER_COMPONENT(Image, "Image");

} // namespace brindle
