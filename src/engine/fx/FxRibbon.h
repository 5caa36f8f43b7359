// A ribbon of quads along a polyline, for trails and lines: each point gets a width and a colour
// by its place along the length (0 at the first point, 1 at the last), joints are mitred by the
// mean of the two neighbouring directions, and u runs along the length for a stretched picture.
#pragma once

#include "engine/fx/FxCurve.h"
#include "engine/render/Graphic.h"

#include <vector>

namespace brindle::FxRibbon {

// Points in the graphic's local space. With `closed`, the last point joins the first.
void Build(const std::vector<Vec2>& points, float width, const std::vector<FloatKey>& widthOverLength,
           const std::vector<ColorKey>& colorOverLength, Color tint, bool closed, MeshBuffer& mesh);

} // namespace brindle::FxRibbon
