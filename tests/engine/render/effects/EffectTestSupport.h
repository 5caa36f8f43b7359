// Shared pieces of the effect tests: a headless application that draws, pictures made in code,
// and a comparison with a committed golden image that tolerates edge texels rounding apart.
#pragma once

#include "../RenderScene.h"

#include "engine/app/Application.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brindle::test {

inline std::unique_ptr<Application> OpenApp(bool drawing, int width = 240, int height = 240) {
    AppSettings settings;
    settings.drawing = drawing;
    settings.fixedStep = true;
    settings.showWindow = false;
    settings.width = width;
    settings.height = height;
    auto app = std::make_unique<Application>(settings);
    EXPECT_TRUE(app->Open());
    return app;
}

// Upright stripes of two colours, `period` texels wide: sharp edges that a blur softens.
inline TexturePtr StripeTexture(int size, int period, Color a, Color b) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Color c = (x / period) % 2 ? a : b;
            uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = 255;
        }
    return Texture::FromStraightRgba(size, size, px.data(), "stripes");
}

// Opaque white, for pictures that show just their tint.
inline TexturePtr SolidTexture(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    return std::make_shared<Texture>(size, size, std::move(px), "solid");
}

inline std::string SourcePath(const std::string& relative) {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return std::string(root) + "/" + relative;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path().parent_path().parent_path() / relative).string();
}

// Texels of the frame (rows from the top) that differ from the golden image by more than a
// little in any channel; -1 when the golden image is missing or of another size.
inline int DifferingTexels(const std::vector<uint8_t>& topDown, int w, int h, const std::string& golden) {
    const TexturePtr expected = Texture::Load(golden);   // opaque, so premultiplying changes nothing
    if (!expected || expected->Width() != w || expected->Height() != h) return -1;
    int wrong = 0;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const uint8_t* want = expected->Pixels().data() + static_cast<size_t>(h - 1 - y) * rowBytes;
        const uint8_t* got = topDown.data() + static_cast<size_t>(y) * rowBytes;
        for (size_t x = 0; x < rowBytes; x += 4)
            for (size_t channel = 0; channel < 4; ++channel)
                if (std::abs(int(want[x + channel]) - int(got[x + channel])) > 24) {
                    ++wrong;
                    break;
                }
    }
    return wrong;
}

// RGBA of the frame (rows from the top) at (x, y) from the lower left.
inline Color FrameTexel(const std::vector<uint8_t>& topDown, int w, int h, int x, int y) {
    const uint8_t* p = topDown.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}

} // namespace brindle::test
