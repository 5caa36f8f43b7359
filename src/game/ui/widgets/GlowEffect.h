// Builds, behind an image, a second image whose picture is the sprite padded by a margin and
// drawn with the glow shader, so the halo can spread past the sprite's own edges.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Graphic.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace brindle {

class GlowEffect : public Component {
public:
    float glowRange = 5.f;
    float glowSize = 1.5f;
    float glowStrength = 0.5f;
    bool autoGeneral = true;
    Color glowColor = Color::White();

    void GenerateGlowObject();
    void UpdateEffect();
    void ForceGenerate();
    void ClearEffect();
    Node* GlowObject() const { return m_glowObject.TryGet(); }
    const MaterialPtr& GetMaterial() const { return m_material; }
    // The sprite's own pixels as a texture of their own (premultiplied).
    static TexturePtr GetTextureFromSprite(const Sprite& sprite);
    std::string_view TypeName() const override { return "GlowEffect"; }

protected:
    void OnStart() override {
        if (autoGeneral) GenerateGlowObject();
    }

private:
    TexturePtr m_baseImg, m_glowImg;
    Ref<Node> m_glowObject;
    MaterialPtr m_material;
};

} // namespace brindle
