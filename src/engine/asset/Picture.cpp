/*
 * Turns encoded image bytes into a Picture and writes a Picture out as PNG, with SDL surfaces as
 * the step between. Failures come back as false with a reason in error, and a unique_ptr frees
 * each surface on every way out.
 */
#include "engine/asset/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace brindle {

namespace {
// Decoders refuse pictures beyond this side; no art of ours comes near it.
constexpr int kMaxSide = 16384;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
} // namespace

// Shifts build the value, so it does not depend on the machine's byte order: bytes 1, 2, 3, 4 give
// 0x01020304. Outside the picture the answer is 0, the same as a fully transparent black pixel.
uint32_t Picture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool Picture::Decode(std::string_view bytes, Picture& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has IMG_Load_RW close rw, also when loading fails. rw only borrows the bytes.
    Surface loaded(rw ? IMG_Load_RW(rw, 1) : nullptr, &SDL_FreeSurface);
    if (!loaded) {
        error = std::string("cannot decode picture: ") + IMG_GetError();
        return false;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        error = "picture size out of range";
        return false;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) {
        error = std::string("cannot convert picture: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // A surface's pitch may exceed its pixel bytes, so rows are copied singly: at width 3 a row is
    // 12 bytes, whatever the pitch.
    const size_t row = static_cast<size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * row], static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
    return true;
}

bool Picture::SavePng(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.IsEmpty() || picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
        error = "empty or malformed picture";
        return false;
    }
    // The surface borrows the picture's pixels and neither copies nor frees them.
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
                                                       picture.width * 4, SDL_PIXELFORMAT_RGBA32),
                    &SDL_FreeSurface);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const std::string temp = path + ".tmp";
    // Renaming last keeps a failed write from touching the file at path.
    if (IMG_SavePNG(surface.get(), temp.c_str()) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace brindle
