// Pictures as the compiler handles them: RGBA bitmaps, rows from the top, in premultiplied alpha
// while they are resampled and packed (so that averaging never bleeds the colour of transparent
// pixels). SVG is drawn at twice its size and halved with a box filter; PNG and JPEG are read
// through the image library that comes with the SVG renderer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;     // width * height * 4
    bool premultiplied = false;

    Bitmap() = default;
    Bitmap(int w, int h, bool premultipliedAlpha)
        : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0), premultiplied(premultipliedAlpha) {}

    uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

namespace Raster {

// The SVG's own size in pixels (width and height, else its view box), rounded up.
bool SvgSize(std::string_view svg, int& width, int& height, std::string& error);
// Draws the SVG at twice `width` x `height` and halves it: premultiplied, `width` x `height`.
// Zero sizes take the SVG's own size.
bool RasteriseSvg(std::string_view svg, Bitmap& out, std::string& error, int width = 0, int height = 0);
// PNG or JPEG bytes, premultiplied.
bool Decode(std::string_view bytes, Bitmap& out, std::string& error);
// A PNG of the bitmap's bytes as they are (premultiplied stays premultiplied).
bool EncodePng(const Bitmap& bitmap, std::string& png, std::string& error);

void Premultiply(Bitmap& bitmap);
void Unpremultiply(Bitmap& bitmap);
// Each output pixel the mean of a 2 x 2 block, rounded half to even; odd edges repeat.
Bitmap Halve(const Bitmap& bitmap);

} // namespace Raster

} // namespace brindle
