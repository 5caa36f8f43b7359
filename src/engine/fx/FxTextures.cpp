#include "engine/fx/FxTextures.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

namespace {

constexpr int kSheetSize = 512;
constexpr int kLargestPacked = 128;   // pixels either way; a larger picture keeps a texture of its own
// Each picture's edge texels are copied this far outwards, so filtering at its rim reads its own
// edge, as it would from a texture of its own clamped at the edge.
constexpr int kBorder = 2;

std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}

// Reads a loose picture; a missing one logs an error and answers null.
std::shared_ptr<Texture> Read(std::string_view path) {
    const std::string base = Assets::Instance().Resolve(path);   // empty for an unsafe path
    for (const char* ext : {".png", ".jpg", ""}) {
        if (base.empty() || !PackageFiles::Exists(base + ext)) continue;
        return Texture::Load(base + ext);   // logs when the file is not a picture
    }
    Log::Error("effect picture '{}' is not in the package", path);
    return nullptr;
}

// The shared sheet: pictures on shelves from the bottom up, in the order they were first asked for.
struct Sheet {
    std::shared_ptr<Texture> texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::map<std::string, FxPicture, std::less<>> pictures;   // misses too, so each is reported once

    // The lower left corner of a free place for a picture with its border, if one is left.
    std::optional<std::pair<int, int>> Place(int width, int height) {
        const int w = width + 2 * kBorder, h = height + 2 * kBorder;
        if (shelfX + w > kSheetSize) {
            shelfY += shelfHeight;
            shelfX = shelfHeight = 0;
        }
        if (shelfY + h > kSheetSize) return std::nullopt;
        const std::pair<int, int> at{shelfX + kBorder, shelfY + kBorder};
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        return at;
    }

    // Into `pixels` (premultiplied, rows from the bottom up, as a texture keeps them).
    static void Copy(const Texture& picture, int x, int y, std::vector<uint8_t>& pixels) {
        const int w = picture.Width(), h = picture.Height();
        const std::vector<uint8_t>& from = picture.Pixels();
        for (int ty = -kBorder; ty < h + kBorder; ++ty)
            for (int tx = -kBorder; tx < w + kBorder; ++tx) {
                const size_t source = (static_cast<size_t>(std::clamp(ty, 0, h - 1)) * w + std::clamp(tx, 0, w - 1)) * 4;
                const size_t target = (static_cast<size_t>(y + ty) * kSheetSize + (x + tx)) * 4;
                std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), 4, pixels.begin() + static_cast<std::ptrdiff_t>(target));
            }
    }

    FxPicture Add(std::string_view path) {
        FxPicture picture;
        const std::shared_ptr<Texture> loose = Read(path);
        if (!loose || loose->Width() <= 0 || loose->Height() <= 0) return picture;
        picture.size = loose->Size();
        const bool fits = loose->Width() <= kLargestPacked && loose->Height() <= kLargestPacked &&
                          loose->filter == TextureFilter::Linear && loose->wrap == TextureWrap::Clamp;
        const auto at = fits ? Place(loose->Width(), loose->Height()) : std::nullopt;
        if (!at) {
            picture.texture = loose;
            return picture;
        }
        if (!texture)
            texture = std::make_shared<Texture>(kSheetSize, kSheetSize,
                                                std::vector<uint8_t>(static_cast<size_t>(kSheetSize) * kSheetSize * 4, 0), "effect sheet");
        std::vector<uint8_t> pixels = texture->Pixels();
        Copy(*loose, at->first, at->second, pixels);
        texture->SetPixels(std::move(pixels));   // the same texture, so pictures handed out before stay valid
        picture.texture = texture;
        picture.uvLo = Vec2(float(at->first), float(at->second)) / float(kSheetSize);
        picture.uvHi = Vec2(float(at->first + loose->Width()), float(at->second + loose->Height())) / float(kSheetSize);
        return picture;
    }
};

Sheet& TheSheet() {
    static Sheet sheet;
    return sheet;
}

} // namespace

std::shared_ptr<Texture> FxTextures::Get(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // A missing picture is remembered as null, so it is reported once and not looked for each frame.
    return cache.emplace(std::string(path), Read(path)).first->second;
}

FxPicture FxTextures::Packed(std::string_view path) {
    if (path.empty()) return {};
    Sheet& sheet = TheSheet();
    if (auto it = sheet.pictures.find(path); it != sheet.pictures.end()) return it->second;
    return sheet.pictures.emplace(std::string(path), sheet.Add(path)).first->second;
}

void FxTextures::Clear() {
    Cache().clear();
    TheSheet() = Sheet{};
}

} // namespace brindle
