/*
 * Loads pictures and keeps them as premultiplied RGBA with the bottom row first. Load takes texels
 * prepared ahead when Assets has them and otherwise decodes the file; either way it installs a
 * source that can decode the file again. ReleasePixels may then empty the buffer, and Pixels
 * refills it on the next read. SetPixels ends that arrangement by dropping the source.
 */
#include "engine/render/Texture.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

namespace brindle {

namespace {
// Atomic, so textures made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextTextureId{1};

// The product is worked out in int, so 255 * 255 does not overflow. Channel 200 at alpha 128 gives
// 25727 / 255, which is 100.
uint8_t Premultiply(uint8_t channel, uint8_t alpha) {
    // Rounded to nearest so an opaque texel keeps its exact value.
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}
} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> premultipliedRgba, std::string name)
    : m_width(width), m_height(height), m_pixels(std::move(premultipliedRgba)), m_name(std::move(name)),
      m_id(g_nextTextureId++) {
    // A short buffer is filled up with transparent texels and a long one cut, so the size matches
    // what TexelAt indexes.
    m_pixels.resize(static_cast<size_t>(width) * height * 4, 0);
}

TexturePtr Texture::FromStraightRgba(int width, int height, const uint8_t* topDownRgba, std::string name) {
    return FromTopDownRgba(width, height, topDownRgba, false, std::move(name));
}

// The input must hold width * height * 4 bytes with no gap between rows; it is only read, and the
// texture gets its own copy.
TexturePtr Texture::FromTopDownRgba(int width, int height, const uint8_t* topDownRgba, bool premultiplied, std::string name) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = topDownRgba + static_cast<size_t>(height - 1 - y) * row;
        uint8_t* dst = pixels.data() + static_cast<size_t>(y) * row;
        for (int x = 0; x < width; ++x) {
            // Multiplying by 255 leaves a channel unchanged, so premultiplied input passes through
            // the same code; the real alpha is copied apart from this.
            const uint8_t a = premultiplied ? 255 : src[x * 4 + 3];
            dst[x * 4 + 3] = src[x * 4 + 3];
            dst[x * 4 + 0] = Premultiply(src[x * 4 + 0], a);
            dst[x * 4 + 1] = Premultiply(src[x * 4 + 1], a);
            dst[x * 4 + 2] = Premultiply(src[x * 4 + 2], a);
        }
    }
    return std::make_shared<Texture>(width, height, std::move(pixels), std::move(name));
}

namespace {

// The file's pixels as a texture holds them: premultiplied, rows from the bottom up. Null when
// the file cannot be read or decoded, which is logged.
bool DecodeFile(const std::string& path, bool filePremultiplied, int& width, int& height, std::vector<uint8_t>& out) {
    const auto bytes = PackageFiles::Read(path);
    // SDL reads straight from this memory without copying it, so the bytes must stay alive until
    // decoding ends.
    SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    // The 1 makes SDL_image close the stream itself, on failure too.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error("Cannot load picture '{}': {}", path, IMG_GetError());
        return false;
    }
    // ABGR8888 is R, G, B, A in memory order on little-endian machines.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the loaded one is freed before the check, on both
    // paths.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Cannot convert picture '{}': {}", path, SDL_GetError());
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    out.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // A surface row may be padded, so the source steps by pitch while the output stays tightly
        // packed.
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(height - 1 - y) * rgba->pitch;
        uint8_t* dst = out.data() + static_cast<size_t>(y) * row;
        for (size_t x = 0; x < row; x += 4) {
            const uint8_t a = filePremultiplied ? 255 : src[x + 3];
            dst[x + 3] = src[x + 3];
            dst[x + 0] = Premultiply(src[x + 0], a);
            dst[x + 1] = Premultiply(src[x + 1], a);
            dst[x + 2] = Premultiply(src[x + 2], a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

TexturePtr Texture::Load(const std::string& path, bool filePremultiplied) {
    TexturePtr texture;
    // Decoded and laid out ahead on a worker (a scene change's pictures, behind its cover).
    if (auto prepared = Assets::Instance().TakePrepared(path, filePremultiplied)) {
        texture = std::make_shared<Texture>(prepared->width, prepared->height, std::move(prepared->texels), path);
    } else {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
        if (!DecodeFile(path, filePremultiplied, width, height, pixels)) return nullptr;
        texture = std::make_shared<Texture>(width, height, std::move(pixels), path);
    }
    // The source captures the path and size by value. Capturing the texture's shared pointer
    // instead would make the texture own itself and never be freed.
    texture->SetPixelSource([path, filePremultiplied, width = texture->m_width, height = texture->m_height](std::vector<uint8_t>& pixels) {
        int w = 0, h = 0;
        return DecodeFile(path, filePremultiplied, w, h, pixels) && w == width && h == height;
    });
    return texture;
}

// Const, yet it may refill the mutable buffer and decode a file. The reference shows the current
// buffer, so its data pointer must not be kept across ReleasePixels or SetPixels.
const std::vector<uint8_t>& Texture::Pixels() const {
    if (!m_pixels.empty() || !m_source || m_width <= 0 || m_height <= 0) return m_pixels;
    std::vector<uint8_t> pixels;
    // A file that changed size under us, or went, leaves the texture transparent, not misread.
    const bool made = m_source(pixels) && pixels.size() == static_cast<size_t>(m_width) * m_height * 4;
    if (!made) Log::Error("Texture '{}' cannot make its {}x{} pixels again", m_name, m_width, m_height);
    m_pixels = made ? std::move(pixels) : std::vector<uint8_t>(static_cast<size_t>(m_width) * m_height * 4, 0);
    return m_pixels;
}

void Texture::ReleasePixels() {
    if (!m_source) return;
    m_pixels.clear();
    // Clearing alone keeps the capacity; this asks for the memory back.
    m_pixels.shrink_to_fit();
}

// One texture shared by all callers, so changing its filter, wrap or pixels would show everywhere
// it is used.
const TexturePtr& Texture::White() {
    static const TexturePtr white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "White");
    return white;
}

Color Texture::TexelAt(int x, int y) const {
    // Tested first because clamping needs an upper bound no lower than 0.
    if (m_width == 0 || m_height == 0) return Color::Clear();
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    // Four bytes per texel: at width 10, texel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = Pixels().data() + (static_cast<size_t>(y) * m_width + x) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixels(std::vector<uint8_t> premultipliedRgba) {
    premultipliedRgba.resize(static_cast<size_t>(m_width) * m_height * 4, 0);
    m_pixels = std::move(premultipliedRgba);
    m_source = nullptr;
    // The id stays the same, so the version is what shows that the content changed.
    ++m_version;
}

} // namespace brindle
