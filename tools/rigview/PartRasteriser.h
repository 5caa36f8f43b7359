// Turns a rig's SVG parts into the PNG pictures the engine loads: each part at twice its size
// (the rig's sizes are in canvas units), as the content build does for the game.
#pragma once

#include <string>

namespace brindle::rigview {

// Rasterises every "*.svg" in `svgFolder` into "<pngFolder>/<name>.png" at `scale` pixels per
// SVG unit. False (with the failing file on standard error) when any part fails.
bool RasteriseParts(const std::string& svgFolder, const std::string& pngFolder, double scale);

} // namespace brindle::rigview
