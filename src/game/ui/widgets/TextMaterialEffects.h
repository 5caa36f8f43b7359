// Effects a label draws through a material of its own kind, on the glyphs' distance field:
//   InnerBevel      a highlight on the glyph edges that face the light and a shadow on those
//                   away from it, inside the glyph, m_BevelDirectionAndDepth atlas pixels deep;
//   InnerOutline    a band m_OutlineThickness (of the field's reach, 0..1) inside the glyph
//                   edge in m_OutlineColor, the outside left clear;
//   OverlayTexture  a picture over the glyphs, stretched over the whole text (Global) or each
//                   glyph (Local); the overlay coordinates ride in the vertices' shadow slot, so
//                   the label's own shader shadow does not show under an overlay.
// Colour modes put the effect colour in place of, added to or multiplied with the glyph's.
// Labels with equal settings share one material, so they still draw in one batch.
#pragma once

#include "game/ui/widgets/ColorEffects.h"
#include "game/ui/widgets/MeshEffect.h"

#include "engine/render/Material.h"

namespace brindle {

class TextMaterialEffect : public MeshEffect {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void ModifyMesh(MeshBuffer& mesh) override {}
    // The shared material for the current settings.
    virtual MaterialPtr MakeMaterial() const = 0;
    // Puts the material on the label again after a setting changed.
    void Apply();

public:
    void Refresh() { if (IsActiveAndEnabled()) Apply(); }

private:
    MaterialPtr m_previous;
    bool m_applied = false;
};

class InnerBevel : public TextMaterialEffect {
public:
    EffectColorMode m_HighlightColorMode = EffectColorMode::Additive;
    Color m_HighlightColor = Color(1.f, 1.f, 1.f, 0.6f);
    EffectColorMode m_ShadowColorMode = EffectColorMode::Multiply;
    Color m_ShadowColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    Vec2 m_BevelDirectionAndDepth{1.f, 1.f};
    std::string_view TypeName() const override { return "InnerBevel"; }

protected:
    MaterialPtr MakeMaterial() const override;
};

class InnerOutline : public TextMaterialEffect {
public:
    EffectColorMode m_ColorMode = EffectColorMode::Override;
    Color m_OutlineColor = Color::Black();
    float m_OutlineThickness = 0.3f;
    std::string_view TypeName() const override { return "InnerOutline"; }

protected:
    MaterialPtr MakeMaterial() const override;
};

enum class OverlayTextureMode { Global, Local };

class OverlayTexture : public TextMaterialEffect {
public:
    OverlayTextureMode m_TextureMode = OverlayTextureMode::Global;
    EffectColorMode m_ColorMode = EffectColorMode::Multiply;
    SpritePtr m_OverlayTexture;
    std::string_view TypeName() const override { return "OverlayTexture"; }

protected:
    MaterialPtr MakeMaterial() const override;
    void ModifyMesh(MeshBuffer& mesh) override;
};

namespace TextMaterialEffects {
inline constexpr const char* kInnerBevel = "UI/Text InnerBevel";
inline constexpr const char* kInnerOutline = "UI/Text InnerOutline";
inline constexpr const char* kOverlay = "UI/Text Overlay";
// The shared material of a shader for a settings key, made once.
MaterialPtr Shared(const char* shader, const std::string& key, const std::function<void(Material&)>& fill);
} // namespace TextMaterialEffects

} // namespace brindle
