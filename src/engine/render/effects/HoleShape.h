// The shape of the clear places in a guide's veil: rectangles, circles and rounded rectangles
// in fractions of the graphic's rect (a circle's radius and a corner's in fractions of its
// height and in pixels). Under an inverted Mask it lets the veil show everywhere else; each
// shape's triangles use its own vertices, so shapes of any kind mix freely.
#pragma once

#include "engine/render/Graphic.h"

#include <vector>

namespace brindle {

struct HoleRoundRect {
    Rect rect;            // fractions of the graphic's rect
    float radius = 0.f;   // corner radius in the graphic's units
};

class HoleShape : public Graphic {
public:
    void Clear();
    void AddRect(Rect fraction);
    void AddCircle(Vec2 centerFraction, float radiusFraction);
    void AddRoundRect(Rect fraction, float radius);

    // The same meshes for a graphic that keeps its own lists.
    static void BuildRect(MeshBuffer& mesh, const Rect& area, const Rect& fraction, Color color);
    static void BuildCircle(MeshBuffer& mesh, const Rect& area, Vec3 circle, Color color);
    static void BuildRoundRect(MeshBuffer& mesh, const Rect& area, const HoleRoundRect& round, Color color);

protected:
    void PopulateMesh(MeshBuffer& mesh) override;

private:
    std::vector<Rect> m_rects;
    std::vector<Vec3> m_circles;   // centre x, centre y, radius
    std::vector<HoleRoundRect> m_rounds;
};

} // namespace brindle
