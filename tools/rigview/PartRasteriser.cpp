/*
 * Renders a folder of SVG drawings to PNG files, one picture a drawing, through librsvg and a
 * cairo surface in memory. RasteriseParts walks the folder and passes the SVGs on to RasteriseOne.
 * A part that fails prints its reason to standard error and turns the result false, while the walk
 * goes on to the parts after it.
 */
#include "PartRasteriser.h"

#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

namespace brindle::rigview {

namespace {

bool RasteriseOne(const std::filesystem::path& svg, const std::filesystem::path& png, double scale) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
    if (!handle) {
        fmt::print(stderr, "{}: {}\n", svg.string(), error ? error->message : "cannot read");
        if (error) g_error_free(error);
        return false;
    }
    gdouble width = 0, height = 0;
    // A drawing sized in percentages has no pixel size of its own to scale, so it is refused like
    // a zero one.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0 || height <= 0) {
        fmt::print(stderr, "{}: the part needs a width and height\n", svg.string());
        g_object_unref(handle);
        return false;
    }
    // Rounded to whole pixels: 50.3 units at scale 2 is 100.6, so 101.
    const int w = static_cast<int>(std::lround(width * scale)), h = static_cast<int>(std::lround(height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(w), double(h)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    bool ok = drawn && cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok) fmt::print(stderr, "{}: {}\n", svg.string(), error ? error->message : "cannot write the picture");
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

} // namespace

bool RasteriseParts(const std::string& svgFolder, const std::string& pngFolder, double scale) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(pngFolder, ec);
    bool ok = true;
    for (const auto& entry : fs::directory_iterator(svgFolder, ec)) {
        if (entry.path().extension() != ".svg") continue;
        const fs::path png = fs::path(pngFolder) / (entry.path().stem().string() + ".png");
        // The call stands before the && so that it runs even after an earlier failure; the other
        // way round, one bad part would skip the rest.
        ok = RasteriseOne(entry.path(), png, scale) && ok;
    }
    if (ec) {
        fmt::print(stderr, "{}: {}\n", svgFolder, ec.message());
        return false;
    }
    return ok;
}

} // namespace brindle::rigview
