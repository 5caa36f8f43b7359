// Lays a rig out as a grid of live copies, one a cell: the first row shows every skin in the
// setup pose, each further row six evenly spaced frames of one animation.
#pragma once

#include "engine/rig/RigData.h"

#include <string>
#include <vector>

namespace brindle {
class RigRenderer;
}

namespace brindle::rigview {

struct SheetLayout {
    int columns = 6;
    int cellWidth = 260;
    int cellHeight = 300;
    float rigScale = 1.f;
    std::vector<std::string> animations;   // rows to draw; empty draws every animation
    bool skins = true;                     // the first row: every skin in the setup pose
    // Looks to draw in place of every skin, each one skin or several merged ("Body+Hair+Dress");
    // the animation rows wear the first of them. Empty: every skin, and "default" for the rows.
    std::vector<std::string> looks;
    // The rig point drawn where the root would be (bottom centre of a cell): zooms in on a face.
    float focusX = 0.f, focusY = 0.f;
    int Width() const { return columns * cellWidth; }
};

// Builds the scene for the sheet under a new root of the launcher scene and answers the
// picture's height in pixels (its width is layout.Width()).
int BuildContactSheet(const RigDataPtr& rig, const SheetLayout& layout);

// Builds one cell (layout.cellWidth x layout.cellHeight) of the rig in its default skin (or the
// first look), playing
// `animation` in a loop from its start and held there: the caller moves it on between pictures
// with RigRenderer::State()->Update. Null (with an error logged) when the rig lacks it.
RigRenderer* BuildFilmStage(const RigDataPtr& rig, const SheetLayout& layout, const std::string& animation);

} // namespace brindle::rigview
