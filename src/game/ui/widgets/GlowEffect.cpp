/*
 * Copies the sprite's pixels, centres them in a larger black texture and shows that on a new
 * sibling node behind the image. UpdateEffect hands size, strength and colour to the glow
 * material, so call it after changing those fields. glowRange is built into the texture and needs
 * ForceGenerate to take effect. m_glowObject tells whether a halo exists: it stops a second one
 * being built and makes UpdateEffect do nothing without one.
 */
#include "game/ui/widgets/GlowEffect.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/EffectShaders.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <vector>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GlowEffect, "GlowEffect", [](FieldList<GlowEffect>& f) {
    f.Add("glowRange", &GlowEffect::glowRange)
        .Add("glowSize", &GlowEffect::glowSize)
        .Add("glowStrength", &GlowEffect::glowStrength)
        .Add("autoGeneral", &GlowEffect::autoGeneral)
        .Add("glowColor", &GlowEffect::glowColor);
});

namespace {
// Writes one RGBA pixel, rounding each channel: 0.5 becomes 128. Channels must lie in 0 to 1, as
// the cast does not clamp, and x and yTopDown must lie inside the buffer.
void Put(std::vector<uint8_t>& px, int w, int x, int yTopDown, Color c) {
    uint8_t* p = px.data() + (static_cast<size_t>(yTopDown) * w + x) * 4;
    p[0] = static_cast<uint8_t>(std::lround(c.r * 255.f));
    p[1] = static_cast<uint8_t>(std::lround(c.g * 255.f));
    p[2] = static_cast<uint8_t>(std::lround(c.b * 255.f));
    p[3] = static_cast<uint8_t>(std::lround(c.a * 255.f));
}
} // namespace

TexturePtr GlowEffect::GetTextureFromSprite(const Sprite& sprite) {
    if (!sprite.texture) return nullptr;
    const int w = static_cast<int>(sprite.pixelRect.width), h = static_cast<int>(sprite.pixelRect.height);
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    const int x0 = static_cast<int>(sprite.pixelRect.x), y0 = static_cast<int>(sprite.pixelRect.y);
    // Texels are read with y up but the buffer runs top down, so rows are flipped: in a height of
    // 4, row 0 goes to buffer row 3.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(px, w, x, h - 1 - y, sprite.texture->TexelAt(x0 + x, y0 + y));
    return Texture::FromTopDownRgba(w, h, px.data(), true, sprite.name + "#base");
}

void GlowEffect::GenerateGlowObject() {
    if (m_glowObject) return;
    Node& self = GetNode();
    auto* image = self.GetComponent<Image>();
    // A parent is required because the halo is added as a sibling.
    if (!image || !image->GetSprite() || !self.Parent()) return;
    m_baseImg = GetTextureFromSprite(*image->GetSprite());
    if (!m_baseImg) return;
    const int bw = m_baseImg->Width(), bh = m_baseImg->Height();
    // The margin is the total per axis, not per side: a glowRange of 5 adds 50 pixels, so a sprite
    // 100 wide becomes 150 with the picture starting at 25.
    const int pad = static_cast<int>(glowRange * 10.f);
    const int pw = bw + pad, ph = bh + pad;
    const int ox = pw / 2 - bw / 2, oy = ph / 2 - bh / 2;
    // Outside the copied picture, and wherever it is clear, the padding is opaque black: the
    // glow shader spreads the halo from what is not black.
    std::vector<uint8_t> px(static_cast<size_t>(pw) * ph * 4);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            Color c(0.f, 0.f, 0.f, 1.f);
            const int bx = x - ox, by = y - oy;   // y up in both
            if (bx >= 0 && bx < bw && by >= 0 && by < bh) {
                const Color t = m_baseImg->TexelAt(bx, by);
                if (t.a > 0.f) c = t;
            }
            Put(px, pw, x, ph - 1 - y, c);
        }
    m_glowImg = Texture::FromTopDownRgba(pw, ph, px.data(), true, self.Name() + "_GlowEffect");

    Node& glow = self.Parent()->AddChild(self.Name() + "_GlowEffect");
    glow.SetRect(true);
    // Siblings draw in order, so the first one lies beneath the image.
    glow.SetAsFirstSibling();
    glow.SetAnchors(self.AnchorMin(), self.AnchorMax());
    glow.SetPivot(self.Pivot());
    glow.SetAnchoredPosition(self.AnchoredPosition());
    const Vec2 size = self.Size();
    // Growing the node by the same ratio as the texture keeps the copied picture at the image's
    // own scale: 200 units for a 100-pixel sprite padded to 150 becomes 300.
    glow.SetSizeDelta({std::trunc(size.x * static_cast<float>(pw) / static_cast<float>(bw)),
                       std::trunc(size.y * static_cast<float>(ph) / static_cast<float>(bh))});
    glow.SetLayer(self.GetLayer());
    auto sprite = std::make_shared<Sprite>();
    sprite->name = glow.Name();
    sprite->texture = m_glowImg;
    sprite->pixelRect = {0.f, 0.f, static_cast<float>(pw), static_cast<float>(ph)};
    Image& glowImage = glow.AddComponent<Image>();
    glowImage.SetSprite(std::move(sprite));
    // The halo node is larger than the image, so taking hits would widen the area that answers the
    // pointer.
    glowImage.SetRaycastTarget(false);
    m_material = Material::Create(EffectShaders::kGlow);
    glowImage.SetMaterial(m_material);
    // Must be set before UpdateEffect, which returns early without it.
    m_glowObject = glow;
    UpdateEffect();
}

void GlowEffect::UpdateEffect() {
    Node* glow = m_glowObject.TryGet();
    if (!glow || !m_material) return;
    m_material->SetFloat("_GlowSize", glowSize);
    m_material->SetFloat("_GlowStrength", glowStrength);
    m_material->SetColor("_GlowColor", glowColor);
    glow->SetLocalScale(Vec3(1.f));
}

void GlowEffect::ForceGenerate() {
    // GenerateGlowObject returns at once while a halo exists, so the old one has to go first.
    ClearEffect();
    GenerateGlowObject();
}

void GlowEffect::ClearEffect() {
    if (Node* glow = m_glowObject.TryGet()) glow->Destroy();
    // Emptied here so that a following generate does not depend on when the node is really
    // removed.
    m_glowObject.Reset();
}

} // namespace brindle
