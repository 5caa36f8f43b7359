// The shared effect sheet: particle systems naming different loose pictures draw from one
// texture, so bursts that follow each other under a canvas stay one draw, and the frame is the
// same as when each system draws from a texture of its own.
#include "FxTestKit.h"

#include "../render/effects/EffectTestSupport.h"

#include "engine/asset/Assets.h"
#include "engine/asset/Picture.h"
#include "engine/core/Log.h"
#include "engine/fx/FxTextures.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

using namespace brindle;

namespace {

namespace fs = std::filesystem;

// A picture whose every texel differs from its neighbours, so a wrong texture coordinate shows.
Picture Pattern(int width, int height, uint8_t seed) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* t = p.rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
            t[0] = static_cast<uint8_t>(seed + x * 9);
            t[1] = static_cast<uint8_t>(seed * 3 + y * 7);
            t[2] = static_cast<uint8_t>((x ^ y) * 16);
            // Opaque in the middle, fading to clear at the rim: the rim is where a neighbour would bleed in.
            const float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            t[3] = static_cast<uint8_t>(std::clamp(1.2f - 2.2f * std::sqrt(dx * dx + dy * dy), 0.f, 1.f) * 255.f);
        }
    return p;
}

// A package root holding the test's pictures (one a process, as tests run side by side), put
// back and removed at the end.
struct PicturePackage {
    fs::path root = fs::temp_directory_path() / ("brindle-fx-sheet-" + std::to_string(getpid()));
    std::string oldRoot = Assets::Instance().PackageRoot();
    PicturePackage() {
        fs::remove_all(root);
        fs::create_directories(root / "Art/sheet");
        std::string error;
        EXPECT_TRUE(Picture::SavePng(Pattern(32, 32, 40), (root / "Art/sheet/spot.png").string(), error)) << error;
        EXPECT_TRUE(Picture::SavePng(Pattern(24, 40, 90), (root / "Art/sheet/strip.png").string(), error)) << error;
        EXPECT_TRUE(Picture::SavePng(Pattern(200, 40, 7), (root / "Art/sheet/wide.png").string(), error)) << error;
        Assets::Instance().SetPackageRoot(root.string());
        FxTextures::Clear();
    }
    ~PicturePackage() {
        Assets::Instance().SetPackageRoot(oldRoot);
        FxTextures::Clear();
        fs::remove_all(root);
    }
};

constexpr int kSize = 200;
constexpr const char* kPictures[] = {"Art/sheet/spot", "Art/sheet/strip"};

// Three overlapping bursts under one canvas, each a system of each picture in turn, turned and
// sized so the pictures are sampled between texels and right up to their rims. `ownTextures`
// gives each system its picture as a texture of its own instead of the sprite's name.
Node& Bursts(bool ownTextures) {
    Node& canvas = World::Instance().Launcher().CreateRoot("Bursts");
    canvas.AddComponent<Canvas>().SetScaleFactor(1.f);
    for (int burst = 0; burst < 3; ++burst)
        for (int k = 0; k < 2; ++k) {
            ParticleSystem& ps = test::AddSystem(canvas, kPictures[k]);
            ps.GetNode().SetAnchoredPosition({-30.f + 30.f * burst, 10.f * k});
            if (ownTextures) ps.SetTexture(FxTextures::Get(kPictures[k]));
            else ps.sprite.path = kPictures[k];
            ps.seed = 11 + burst * 2 + k;
            ps.shape = EmitShape::Circle;
            ps.radius = 40.f;
            ps.startSize = Vec2(37.f, 71.f);
            ps.startRotation = Vec2(0.f, 90.f);
            ps.bursts = {{0.f, 4, 1, 0.f}};
            ps.Play();
        }
    return canvas;
}

} // namespace

TEST(FxSheet, BurstsOfDifferentPicturesDrawAsOneBatchAndLookAsFromTheirOwnTextures) {
    PicturePackage package;
    auto app = test::OpenApp(true, kSize, kSize);
    auto shoot = [&](bool ownTextures, int& draws, std::vector<uint8_t>& rgba) {
        Node& canvas = Bursts(ownTextures);
        app->StepFrame();
        draws = Renderer::Instance().Stats().drawCalls;
        int w = 0, h = 0;
        ASSERT_TRUE(app->CaptureFrame(rgba, w, h));
        canvas.DestroyImmediate();
    };
    int sheetDraws = 0, ownDraws = 0;
    std::vector<uint8_t> sheet, own;
    shoot(false, sheetDraws, sheet);
    shoot(true, ownDraws, own);
    EXPECT_EQ(sheetDraws, 1) << "the six systems share the sheet";
    EXPECT_EQ(ownDraws, 6) << "each picture alone breaks the run";

    ASSERT_EQ(sheet.size(), own.size());
    int differing = 0, drawn = 0;
    for (size_t i = 0; i < sheet.size(); i += 4) {
        bool off = false;
        for (size_t c = 0; c < 4; ++c) off = off || std::abs(int(sheet[i + c]) - int(own[i + c])) > 1;
        differing += off;
        drawn += own[i + 3] > 0 && (own[i] | own[i + 1] | own[i + 2]) != 0;
    }
    EXPECT_GT(drawn, kSize * kSize / 10) << "the bursts cover part of the frame";
    EXPECT_EQ(differing, 0) << "texels that changed when drawn from the sheet";
}

TEST(FxSheet, LargePicturesAndMissingOnesStayOutOfTheSheet) {
    PicturePackage package;
    const FxPicture spot = FxTextures::Packed("Art/sheet/spot");
    const FxPicture strip = FxTextures::Packed("Art/sheet/strip");
    ASSERT_TRUE(spot.texture);
    EXPECT_EQ(strip.texture, spot.texture);
    EXPECT_EQ(strip.size, Vec2(24.f, 40.f)) << "a picture keeps its own size and so its aspect";
    const Vec2 texels = (strip.uvHi - strip.uvLo) * spot.texture->Size();
    EXPECT_NEAR(texels.x, 24.f, 1e-3f);
    EXPECT_NEAR(texels.y, 40.f, 1e-3f);
    EXPECT_TRUE(spot.uvHi.x <= strip.uvLo.x || spot.uvHi.y <= strip.uvLo.y) << "the two places do not overlap";
    EXPECT_EQ(FxTextures::Packed("Art/sheet/spot").uvLo, spot.uvLo) << "asked again, the same place";

    const FxPicture wide = FxTextures::Packed("Art/sheet/wide");
    ASSERT_TRUE(wide.texture);
    EXPECT_NE(wide.texture, spot.texture) << "too large for the sheet: a texture of its own";
    EXPECT_EQ(wide.texture->Width(), 200);
    EXPECT_EQ(wide.uvLo, Vec2(0.f));
    EXPECT_EQ(wide.uvHi, Vec2(1.f));

    Log::ExpectErrors(1);
    EXPECT_FALSE(FxTextures::Packed("Art/sheet/none").texture);
    EXPECT_FALSE(FxTextures::Packed("Art/sheet/none").texture) << "reported once";
}
