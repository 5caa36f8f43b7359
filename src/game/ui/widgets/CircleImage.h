// Pictures cut into circles. BaseImage draws its sprite (the override sprite when one is set)
// over its rect. CircleImage draws it inside a circle of the rect (fillRadius of half the
// shorter side), as a pie of fillPercent (from the top, clockwise) when `fill` is on, or a ring
// `thickness` wide; the picture is mapped over the circle's square, UVScale times larger, centred
// on fillCenter. Fewer than three segments, nothing to fill or no picture draws nothing.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"

namespace brindle {

class BaseImage : public Graphic {
public:
    BRINDLE_FIELDS(BaseImage);
    SpritePtr m_Sprite;
    SpritePtr m_OverrideSprite;

    const SpritePtr& ActiveSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
    TexturePtr MainTexture() const override;
    std::string_view TypeName() const override { return "BaseImage"; }

protected:
    void PopulateMesh(MeshBuffer& mesh) override;
    // The sprite's texture rectangle, lower-left and upper-right.
    void SpriteUv(Vec2& lo, Vec2& hi) const;
};

class CircleImage : public BaseImage {
public:
    BRINDLE_FIELDS(CircleImage);
    float fillRadius = 1.f;
    float UVScale = 1.f;
    Vec2 fillCenter{0.5f, 0.5f};
    float fillPercent = 100.f;
    bool fill = true;
    float thickness = 10.f;
    int segements = 48;
    std::string_view TypeName() const override { return "CircleImage"; }

protected:
    void PopulateMesh(MeshBuffer& mesh) override;
};

} // namespace brindle
