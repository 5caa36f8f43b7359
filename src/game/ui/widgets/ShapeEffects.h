// Effects that move a graphic's vertices: SkewEffect moves each corner of the text's area (or of
// the graphic's rect) by its own offset and everything between them in proportion; CurveEffect
// lifts each vertex by the curve's value at its place across the area, times m_Strength.
#pragma once

#include "game/ui/widgets/MeshEffect.h"

#include "engine/fx/FxCurve.h"

#include <vector>

namespace brindle {

enum class EffectArea { TextArea, FullRect };

class SkewEffect : public MeshEffect {
public:
    EffectArea m_SkewMode = EffectArea::TextArea;
    Vec2 m_UpperLeftOffset{0.f}, m_UpperRightOffset{0.f}, m_LowerLeftOffset{0.f}, m_LowerRightOffset{0.f};
    std::string_view TypeName() const override { return "SkewEffect"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class CurveEffect : public MeshEffect {
public:
    EffectArea m_CurveMode = EffectArea::TextArea;
    std::vector<FloatKey> m_Curve;   // t 0 at the left, 1 at the right; the value in units
    float m_Strength = 1.f;
    std::string_view TypeName() const override { return "CurveEffect"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

} // namespace brindle
