// Shadows and outlines drawn as copies of a graphic's own quads, before it:
//   GlyphShadow    one copy at the effect distance;
//   GlyphOutline   four copies at the diagonals (±x, ±y);
//   SoftShadow     a copy at the distance and two rings of fainter ones around it, m_BlurSpread
//                  wide; with m_OnlyInitialCharactersDropShadow only each word's first letter;
//   BetterOutline  sixteen copies around an ellipse of the distance's radii, a rounder outline;
//   ModifiedShadow its copies from ModifyVertices over the graphic's triangle list (none of its
//                  own); Outline8 (eight at the box's corners and edges), CircleOutline (rings of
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
    // The graphic's triangle list (three vertices a triangle) in, the list to draw out.
    virtual void ModifyVertices(std::vector<Vertex>& vertices) {}
    // Appends a copy of the first `count` vertices shifted by `offset`, in the effect colour.
    void AppendCopy(std::vector<Vertex>& vertices, size_t count, Vec2 offset) const;
    // Copies at every offset, then the original on top.
    void CopiesThenOriginal(std::vector<Vertex>& vertices, const std::vector<Vec2>& offsets) const;

private:
    void ModifyMesh(MeshBuffer& mesh) final;
    std::vector<Vertex> m_list;
};

class Outline8 : public ModifiedShadow {
public:
    std::string_view TypeName() const override { return "Outline8"; }

protected:
    void ModifyVertices(std::vector<Vertex>& vertices) override;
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
    void ModifyVertices(std::vector<Vertex>& vertices) override;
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
    void ModifyVertices(std::vector<Vertex>& vertices) override;
};

} // namespace brindle
