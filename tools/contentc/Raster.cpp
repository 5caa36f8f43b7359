/*
 * Draws SVGs and decodes pictures into RGBA bitmaps, and encodes bitmaps as PNG. RasteriseSvg and
 * Decode both hand back premultiplied colour, whereas EncodePng expects straight alpha, so a
 * caller goes through Unpremultiply in between. The bitmap's premultiplied flag records which form
 * it holds and makes a repeated conversion harmless. Functions that can fail return false and put
 * the reason in error.
 */
#include "Raster.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace brindle {

namespace {

// Takes void* so that one deleter serves the SVG handle, the picture loader and the pixbuf, which
// are all GObjects.
struct GObjectFree {
    void operator()(void* object) const { if (object) g_object_unref(object); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Takes over the error: the message is copied before the GError is freed, so the caller must not
// use it again. A null error gives the fallback.
std::string TakeMessage(GError* error, std::string_view fallback) {
    std::string text = error && error->message ? error->message : std::string(fallback);
    if (error) g_error_free(error);
    return text;
}

// A null result means failure, with error already filled.
std::unique_ptr<RsvgHandle, GObjectFree> OpenSvg(std::string_view svg, std::string& error) {
    GError* failure = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
    if (!handle) error = TakeMessage(failure, "not an SVG file");
    return std::unique_ptr<RsvgHandle, GObjectFree>(handle);
}

// Tries the size in pixels first and falls back to the viewBox when the SVG's width and height do
// not give one, as with percentages.
bool OwnSize(RsvgHandle* handle, int& width, int& height, std::string& error) {
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength lw, lh;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &viewBox);
        if (!hasViewBox) {
            error = "the SVG gives no size: set width and height in pixels, or a viewBox";
            return false;
        }
        w = viewBox.width;
        h = viewBox.height;
    }
    // A partial pixel gets a whole one, so 100.2 becomes 101. The small subtraction keeps
    // floating-point noise from adding a pixel: 100.0000001 stays 100.
    width = static_cast<int>(std::ceil(w - 1e-6));
    height = static_cast<int>(std::ceil(h - 1e-6));
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        error = fmt::format("the SVG's size {} x {} is outside 1 to 4096 pixels", w, h);
        return false;
    }
    return true;
}

// Divides the sum of four bytes by 4, rounding halves to the even neighbour so that they do not
// all go up. Sum 6 (1.5) has q = 1 and r = 2 and gives 2; sum 10 (2.5) has q = 2 and r = 2 and
// stays 2. The largest sum, 4 * 255 = 1020, gives 255, so the result fits a byte.
uint8_t MeanHalfToEven(unsigned sum) {
    unsigned q = sum >> 2;
    const unsigned r = sum & 3u;
    if (r > 2 || (r == 2 && (q & 1u))) ++q;
    return static_cast<uint8_t>(q);
}

} // namespace

namespace Raster {

bool SvgSize(std::string_view svg, int& width, int& height, std::string& error) {
    auto handle = OpenSvg(svg, error);
    return handle && OwnSize(handle.get(), width, height, error);
}

// Draws at twice the size and averages down for smoother edges. Unless both width and height are
// positive, both are replaced by the SVG's own size; a size given by the caller does not pass
// through the 1 to 4096 check.
bool RasteriseSvg(std::string_view svg, Bitmap& out, std::string& error, int width, int height) {
    auto handle = OpenSvg(svg, error);
    if (!handle) return false;
    if (width <= 0 || height <= 0)
        if (!OwnSize(handle.get(), width, height, error)) return false;
    const int w2 = width * 2, h2 = height * 2;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w2, h2));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a drawing surface of that size";
        return false;
    }
    {
        // The inner block destroys the drawing context before the surface is flushed and its
        // pixels are read.
        std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
        // The viewport has the doubled size, so the vector shapes themselves are drawn larger, not
        // enlarged afterwards.
        const RsvgRectangle viewport{0, 0, static_cast<double>(w2), static_cast<double>(h2)};
        GError* failure = nullptr;
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &failure)) {
            error = TakeMessage(failure, "the SVG cannot be drawn");
            return false;
        }
    }
    cairo_surface_flush(surface.get());
    // Cairo keeps premultiplied ARGB in native-endian words.
    Bitmap doubled(w2, h2, true);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < h2; ++y) {
        // Rows are reached through the stride, which may be larger than the width times 4.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w2; ++x) {
            const uint32_t p = row[x];
            uint8_t* o = doubled.At(x, y);
            // Shifting the whole word gives the right channel on either byte order: 0x80402010 has
            // alpha 0x80, red 0x40, green 0x20 and blue 0x10, stored as R, G, B, A.
            o[0] = static_cast<uint8_t>(p >> 16);
            o[1] = static_cast<uint8_t>(p >> 8);
            o[2] = static_cast<uint8_t>(p);
            o[3] = static_cast<uint8_t>(p >> 24);
        }
    }
    out = Halve(doubled);
    return true;
}

// Gives a premultiplied bitmap whatever the format; a picture without alpha counts as opaque.
bool Decode(std::string_view bytes, Bitmap& out, std::string& error) {
    std::unique_ptr<GdkPixbufLoader, GObjectFree> loader(gdk_pixbuf_loader_new());
    GError* failure = nullptr;
    if (!gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &failure) ||
        !gdk_pixbuf_loader_close(loader.get(), &failure)) {
        error = TakeMessage(failure, "not a picture the image library reads");
        return false;
    }
    // The loader owns this pixbuf, so it is not freed here, and its pixels are copied while the
    // loader is alive.
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
        error = "not an 8-bit picture";
        return false;
    }
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    out = Bitmap(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The step is the pixbuf's own channel count, 3 or 4, while the output has 4 bytes a
            // pixel.
            const guchar* p = pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * channels;
            uint8_t* o = out.At(x, y);
            o[0] = p[0];
            o[1] = p[1];
            o[2] = p[2];
            o[3] = alpha ? p[3] : 255;
        }
    Premultiply(out);
    return true;
}

// Ignores the premultiplied flag and stores the channels as they are.
bool EncodePng(const Bitmap& bitmap, std::string& png, std::string& error) {
    // The pixbuf borrows the bitmap's memory without copying, hence the null destroy function; it
    // is gone before the function returns. Rows are taken as tightly packed, 4 bytes a pixel.
    std::unique_ptr<GdkPixbuf, GObjectFree> pixbuf(gdk_pixbuf_new_from_data(
        bitmap.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, bitmap.width, bitmap.height, bitmap.width * 4, nullptr, nullptr));
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* failure = nullptr;
    if (!pixbuf || !gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, "png", &failure, nullptr)) {
        error = TakeMessage(failure, "cannot encode the PNG");
        return false;
    }
    // The buffer is allocated by the library, so it is copied and then released with g_free.
    png.assign(buffer, size);
    g_free(buffer);
    return true;
}

void Premultiply(Bitmap& bitmap) {
    if (bitmap.premultiplied) return;
    for (size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        const unsigned a = bitmap.rgba[i + 3];
        // Adding 127 before dividing rounds to the nearest: 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100.
        for (int c = 0; c < 3; ++c) bitmap.rgba[i + c] = static_cast<uint8_t>((bitmap.rgba[i + c] * a + 127) / 255);
    }
    bitmap.premultiplied = true;
}

// Undoes Premultiply only approximately, since the rounding there is lost: 100 at alpha 128 gives
// (25500 + 64) / 128 = 199, where 200 went in. Alpha 0 gives black instead of a division by zero,
// and the cap at 255 catches a colour larger than its alpha.
void Unpremultiply(Bitmap& bitmap) {
    if (!bitmap.premultiplied) return;
    for (size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        const unsigned a = bitmap.rgba[i + 3];
        for (int c = 0; c < 3; ++c)
            bitmap.rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (bitmap.rgba[i + c] * 255 + a / 2) / a));
    }
    bitmap.premultiplied = false;
}

// Averages 2 x 2 blocks and keeps the alpha form of the input. Premultiplied input is wanted, as
// then the colour of transparent pixels does not bleed into edges.
Bitmap Halve(const Bitmap& bitmap) {
    Bitmap out((bitmap.width + 1) / 2, (bitmap.height + 1) / 2, bitmap.premultiplied);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * 2, y0 = y * 2;
            // At an odd size the last column or row is counted twice: width 5 gives 3 columns, and
            // the third reads column 4 for both x0 and x1.
            const int x1 = std::min(x0 + 1, bitmap.width - 1), y1 = std::min(y0 + 1, bitmap.height - 1);
            const uint8_t* a = bitmap.At(x0, y0);
            const uint8_t* b = bitmap.At(x1, y0);
            const uint8_t* c = bitmap.At(x0, y1);
            const uint8_t* d = bitmap.At(x1, y1);
            uint8_t* o = out.At(x, y);
            for (int k = 0; k < 4; ++k) o[k] = MeanHalfToEven(unsigned(a[k]) + b[k] + c[k] + d[k]);
        }
    return out;
}

} // namespace Raster

} // namespace brindle
