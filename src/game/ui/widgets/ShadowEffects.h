// Shadows and outlines drawn as copies of a graphic's own quads, before it:
//   GlyphShadow    one copy at the effect distance;
//   GlyphOutline   four copies at the diagonals (±x, ±y);
//   SoftShadow     a copy at the distance and two rings of fainter ones around it, m_BlurSpread
//                  wide; with m_OnlyInitialCharactersDropShadow only each word's first letter;
//   BetterOutline  sixteen copies around an ellipse of the distance's radii, a rounder outline;
//   ModifiedShadow whole-mesh copies at the offsets a derived effect gives (none of its own);
//                  Outline8 (eight at the box's corners and edges), CircleOutline (rings of
//                  samples) and BoxOutline (a grid) derive from it.
#pragma once

#include "game/ui/widgets/MeshEffect.h"

#include <vector>

namespace brindle {

class ShadowBase : public MeshEffect {
public:
    Color effectColor = Color(0.f, 0.f, 0.f, 0.5f);
    Vec2 effectDistance{1.f, -1.f};
    bool useGraphicAlpha = true;
};

class GlyphShadow : public MeshEffect {
public:
    Color m_EffectColor = Color(0.f, 0.f, 0.f, 0.5f);
    Vec2 m_EffectDistance{1.f, -1.f};
    bool m_UseGraphicAlpha = true;
    std::string_view TypeName() const override { return "GlyphShadow"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class GlyphOutline : public ShadowBase {
public:
    std::string_view TypeName() const override { return "GlyphOutline"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class SoftShadow : public ShadowBase {
public:
    float m_BlurSpread = 2.f;
    bool m_OnlyInitialCharactersDropShadow = false;
    std::string_view TypeName() const override { return "SoftShadow"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class BetterOutline : public ShadowBase {
public:
    static constexpr int kSamples = 16;
    std::string_view TypeName() const override { return "BetterOutline"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

class ModifiedShadow : public ShadowBase {
public:
    std::string_view TypeName() const override { return "ModifiedShadow"; }

protected:
    // Where the copies go, in drawing order; the original is drawn on top of them all.
    virtual std::vector<Vec2> Offsets() const { return {}; }

private:
    // Each copy is the whole mesh, triangles and all, so an effect after this one still finds
    // the graphic's quads (four corners each) in every copy.
    void ModifyMesh(MeshBuffer& mesh) final;
};

class Outline8 : public ModifiedShadow {
public:
    std::string_view TypeName() const override { return "Outline8"; }

protected:
    std::vector<Vec2> Offsets() const override;
};

// m_circleCount rings out to the effect distance, the first with m_firstSample copies and each
// further ring m_sampleIncrement more, evenly around.
class CircleOutline : public ModifiedShadow {
public:
    int m_circleCount = 2;
    int m_firstSample = 4;
    int m_sampleIncrement = 2;
    std::string_view TypeName() const override { return "CircleOutline"; }
    int CopyCount() const;

protected:
    std::vector<Vec2> Offsets() const override;
};

// A grid of (2 x m_halfSampleCountX + 1) by (2 x m_halfSampleCountY + 1) offsets out to the
// effect distance, the centre left out.
class BoxOutline : public ModifiedShadow {
public:
    int m_halfSampleCountX = 1;
    int m_halfSampleCountY = 1;
    std::string_view TypeName() const override { return "BoxOutline"; }
    int CopyCount() const;

protected:
    std::vector<Vec2> Offsets() const override;
};

} // namespace brindle
