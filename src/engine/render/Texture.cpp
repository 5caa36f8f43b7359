#include "engine/render/Texture.h"
#include "engine/io/PackageFiles.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

namespace brindle {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};

uint8_t Premultiply(uint8_t channel, uint8_t alpha) {
    // Rounded to nearest so an opaque texel keeps its exact value.
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}
} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> premultipliedRgba, std::string name)
    : m_width(width), m_height(height), m_pixels(std::move(premultipliedRgba)), m_name(std::move(name)),
      m_id(g_nextTextureId++) {
    m_pixels.resize(static_cast<size_t>(width) * height * 4, 0);
}

TexturePtr Texture::FromStraightRgba(int width, int height, const uint8_t* topDownRgba, std::string name) {
    return FromTopDownRgba(width, height, topDownRgba, false, std::move(name));
}

TexturePtr Texture::FromTopDownRgba(int width, int height, const uint8_t* topDownRgba, bool premultiplied, std::string name) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = topDownRgba + static_cast<size_t>(height - 1 - y) * row;
        uint8_t* dst = pixels.data() + static_cast<size_t>(y) * row;
        for (int x = 0; x < width; ++x) {
            const uint8_t a = premultiplied ? 255 : src[x * 4 + 3];
            dst[x * 4 + 3] = src[x * 4 + 3];
            dst[x * 4 + 0] = Premultiply(src[x * 4 + 0], a);
            dst[x * 4 + 1] = Premultiply(src[x * 4 + 1], a);
            dst[x * 4 + 2] = Premultiply(src[x * 4 + 2], a);
        }
    }
    return std::make_shared<Texture>(width, height, std::move(pixels), std::move(name));
}

TexturePtr Texture::Load(const std::string& path, bool filePremultiplied) {
    const auto bytes = PackageFiles::Read(path);
    SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error("Cannot load picture '{}': {}", path, IMG_GetError());
        return nullptr;
    }
    // ABGR8888 is R, G, B, A in memory order on little-endian machines.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Cannot convert picture '{}': {}", path, SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> packed(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4, packed.data() + static_cast<size_t>(y) * rgba->w * 4);
    SDL_UnlockSurface(rgba);
    TexturePtr texture = FromTopDownRgba(rgba->w, rgba->h, packed.data(), filePremultiplied, path);
    SDL_FreeSurface(rgba);
    return texture;
}

const TexturePtr& Texture::White() {
    static const TexturePtr white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "White");
    return white;
}

Color Texture::TexelAt(int x, int y) const {
    if (m_width == 0 || m_height == 0) return Color::Clear();
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const uint8_t* p = m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixels(std::vector<uint8_t> premultipliedRgba) {
    premultipliedRgba.resize(static_cast<size_t>(m_width) * m_height * 4, 0);
    m_pixels = std::move(premultipliedRgba);
    ++m_version;
}

} // namespace brindle
