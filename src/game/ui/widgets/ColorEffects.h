// Effects that colour a graphic's vertices or add coloured copies of them:
//   Bevel              a highlight copy up the light's way and a shadow copy down it, under the
//                      original: m_BevelDirectionAndDepth is the light's direction, its length
//                      the depth;
//   DepthEffect        a stack of copies in m_EffectColor stepping back along the direction to
//                      its depth, each a little smaller towards a vanishing point with
//                      m_DepthPerspectiveStrength; optionally for each word's first letter only;
//   GradientColor      two colours across the whole graphic or each quad, top to bottom, left to
//                      right or diagonally, put in place of, added to or multiplied with the
//                      vertex colours;
//   TextGradientColor  a gradient of any number of keys across the text, each quad cut at the
//                      keys inside it so every key shows, optionally times the text's colour;
//   BoldTextEffect     four copies of each bold glyph (every glyph without RichText) Strength
//                      apart, in the glyph's own colour at Alpha;
//   LimitVisibleCharacters  characters from the count on stay in place, clear.
#pragma once

#include "game/ui/widgets/MeshEffect.h"

#include "engine/fx/FxCurve.h"

#include <vector>

namespace brindle {

enum class EffectColorMode { Override, Additive, Multiply };
Color ApplyColorMode(EffectColorMode mode, Color vertex, Color effect);

class Bevel : public MeshEffect {
public:
    Color m_HighlightColor = Color(1.f, 1.f, 1.f, 0.8f);
    Color m_ShadowColor = Color(0.f, 0.f, 0.f, 0.5f);
    Vec2 m_BevelDirectionAndDepth{1.f, 1.f};
    bool m_UseGraphicAlpha = true;
    std::string_view TypeName() const override { return "Bevel"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class DepthEffect : public MeshEffect {
public:
    static constexpr float kUnitsPerStep = 1.5f;
    static constexpr int kMaxSteps = 16;
    Color m_EffectColor = Color(0.f, 0.f, 0.f, 1.f);
    Vec2 m_EffectDirectionAndDepth{-1.f, 1.f};
    float m_DepthPerspectiveStrength = 0.f;   // 0..1: how much smaller the farthest copy is
    bool m_OnlyInitialCharactersGenerateDepth = false;
    bool m_UseGraphicAlpha = true;
    std::string_view TypeName() const override { return "DepthEffect"; }
    int StepCount() const;

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

enum class GradientMode { Global, Local };
enum class GradientDirection { Vertical, Horizontal, DiagonalLeftToRightUp, DiagonalLeftToRightDown };

class GradientColor : public MeshEffect {
public:
    GradientMode m_GradientMode = GradientMode::Global;
    GradientDirection m_GradientDirection = GradientDirection::Vertical;
    EffectColorMode m_ColorMode = EffectColorMode::Override;
    Color m_FirstColor = Color::White();    // top, left
    Color m_SecondColor = Color::Black();   // bottom, right
    bool m_UseGraphicAlpha = true;
    std::string_view TypeName() const override { return "GradientColor"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class TextGradientColor : public MeshEffect {
public:
    std::vector<ColorKey> gradientColor;   // t 0 at the top (or left), 1 at the bottom (or right)
    bool isVertical = true;
    bool isMultiplyTextColor = false;
    std::string_view TypeName() const override { return "TextGradientColor"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class BoldTextEffect : public MeshEffect {
public:
    float Alpha = 1.f;
    float Strength = 1.f;
    bool RichText = true;
    std::string_view TypeName() const override { return "BoldTextEffect"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class LimitVisibleCharacters : public MeshEffect {
public:
    int m_VisibleCharacterCount = 0;
    std::string_view TypeName() const override { return "LimitVisibleCharacters"; }
    void SetVisibleCharacterCount(int count) { m_VisibleCharacterCount = count; Refresh(); }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

} // namespace brindle
