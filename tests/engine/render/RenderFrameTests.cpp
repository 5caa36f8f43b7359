// Whole frames: the draw list is the same with drawing on and off, the drawn picture of a small
// scene stays within a tolerance of the committed golden image, and a file's picture is not held
// twice once drawn.
#include "RenderScene.h"

#include "engine/app/Application.h"
#include "engine/asset/Picture.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/rig/RigAtlas.h"
#include "engine/rig/RigData.h"
#include "engine/rig/RigSkin.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace brindle;

namespace {

struct FrameCopy {
    std::vector<Vec3> positions;
    std::vector<uint64_t> nodes;
    std::vector<uint32_t> batchCounts;
};

FrameCopy RunFrames(bool drawing, int frames) {
    AppSettings settings;
    settings.drawing = drawing;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    EXPECT_TRUE(app.Open());
    for (int i = 0; i < frames; ++i) app.StepFrame();
    FrameCopy copy;
    for (const Vertex& v : Renderer::Instance().Frame().vertices) copy.positions.push_back(v.position);
    for (const DrawRecord& r : Renderer::Instance().Records()) copy.nodes.push_back(r.nodeId);
    for (const DrawBatch& b : Renderer::Instance().Frame().batches) copy.batchCounts.push_back(b.indexCount);
    return copy;
}

// The source tree: from the environment, else three folders above build/<preset>/bin/.
std::string SourcePath(const std::string& relative) {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return std::string(root) + "/" + relative;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path().parent_path().parent_path() / relative).string();
}

} // namespace

TEST(RenderFrame, DrawListIsTheSameWithDrawingOnAndOff) {
    test::DemoScene scene;
    scene.Build(0.5f);
    const FrameCopy off = RunFrames(false, 3);
    const FrameCopy on = RunFrames(true, 3);
    scene.Destroy();

    ASSERT_FALSE(off.positions.empty());
    EXPECT_EQ(off.nodes, on.nodes);
    EXPECT_EQ(off.batchCounts, on.batchCounts);
    ASSERT_EQ(off.positions.size(), on.positions.size());
    for (size_t i = 0; i < off.positions.size(); ++i) EXPECT_EQ(off.positions[i], on.positions[i]) << "vertex " << i;
}

TEST(RenderFrame, SmallSceneMatchesTheGoldenImage) {
    test::DemoScene scene;
    scene.Build(0.5f);
    AppSettings settings;
    settings.drawing = false;   // the shot turns drawing on for itself
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    app.StepFrame();
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(app.CaptureFrame(shot, w, h));
    scene.Destroy();
    ASSERT_EQ(w, 375);
    ASSERT_EQ(h, 812);

    const std::string golden = SourcePath("tests/engine/render/golden/scene.png");
    if (std::getenv("BRINDLE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(app.SaveScreenshot(golden));
        GTEST_SKIP() << "golden image rewritten";
    }
    const TexturePtr expected = Texture::Load(golden);   // opaque, so premultiplying changes nothing
    ASSERT_NE(expected, nullptr) << golden;
    ASSERT_EQ(expected->Width(), w);
    ASSERT_EQ(expected->Height(), h);

    // The rasteriser is pinned, yet edge texels may round differently: count texels off by more
    // than a little, and allow a few of them (a ten-degree change of the radial fill is ~150).
    int wrong = 0;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const uint8_t* want = expected->Pixels().data() + static_cast<size_t>(h - 1 - y) * rowBytes;
        const uint8_t* got = shot.data() + static_cast<size_t>(y) * rowBytes;
        for (size_t x = 0; x < rowBytes; x += 4)
            for (size_t channel = 0; channel < 4; ++channel)
                if (std::abs(int(want[x + channel]) - int(got[x + channel])) > 24) {
                    ++wrong;
                    break;
                }
    }
    if (wrong > 0) app.SaveScreenshot("render-scene-actual.png");
    EXPECT_LE(wrong, 40) << "texels differ; the frame was written to render-scene-actual.png";
}

// A texture read from a picture file, or a rig's atlas packed from files, lets go of its pixels
// once the back end has uploaded them and makes the same pixels again when asked; a texture made
// in memory, or one whose pixels were replaced, keeps them. The drawn frame is the same before and after the release.
TEST(RenderFrame, AFilePictureLetsGoOfItsPixelsOnceUploadedAndReadsThemBack) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("brindle-release-" + std::to_string(::getpid()) + ".png");
    Picture picture{4, 2, {}};
    for (int i = 0; i < 8; ++i) picture.rgba.insert(picture.rgba.end(), {uint8_t(30 * i), 200, uint8_t(255 - 20 * i), uint8_t(i % 2 ? 128 : 255)});
    std::string error;
    ASSERT_TRUE(Picture::SavePng(picture, file.string(), error)) << error;

    const TexturePtr loaded = Texture::Load(file.string());
    ASSERT_TRUE(loaded);
    const std::vector<uint8_t> pixels = loaded->Pixels();
    loaded->ReleasePixels();
    EXPECT_FALSE(loaded->HoldsPixels());
    EXPECT_EQ(loaded->Pixels(), pixels);
    EXPECT_TRUE(loaded->HoldsPixels());

    const TexturePtr made = Texture::FromStraightRgba(4, 2, picture.rgba.data(), "made");
    made->ReleasePixels();
    EXPECT_TRUE(made->HoldsPixels());
    const TexturePtr replaced = Texture::Load(file.string());
    std::vector<uint8_t> red(4 * 2 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    replaced->SetPixels(red);
    replaced->ReleasePixels();
    EXPECT_EQ(replaced->Pixels(), red);

    // A rig's atlas is packed from its pieces' files, and packed again the same.
    const std::filesystem::path pieces = file.parent_path() / ("brindle-release-rig-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pieces);
    Picture tall{2, 5, std::vector<uint8_t>(2 * 5 * 4, 90)};
    ASSERT_TRUE(Picture::SavePng(picture, (pieces / "arm.png").string(), error)) << error;
    ASSERT_TRUE(Picture::SavePng(tall, (pieces / "leg.png").string(), error)) << error;
    RigData rig;
    auto skin = std::make_shared<RigSkin>("default");
    for (const char* piece : {"arm", "leg"}) {
        auto attachment = std::make_shared<RigAttachment>();
        attachment->picture = piece;
        skin->Set(0, piece, attachment);
    }
    rig.skins.push_back(skin);
    ASSERT_TRUE(RigAtlas::Load(rig, pieces.string()));
    const std::vector<uint8_t> packed = rig.atlas->Pixels();
    rig.atlas->ReleasePixels();
    EXPECT_FALSE(rig.atlas->HoldsPixels());
    EXPECT_EQ(rig.atlas->Pixels(), packed);
    std::filesystem::remove_all(pieces);

    // Drawn: the upload lets the file's pixels go, and a second frame draws the same.
    AppSettings settings;
    settings.drawing = true;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    Node& root = World::Instance().Launcher().CreateRoot("ReleaseTests");
    root.AddComponent<Canvas>();
    test::AddImage(root, "picture", {0.f, 0.f}, {200.f, 100.f}, test::WholeSprite(loaded), Color::White());
    app.StepFrame();
    EXPECT_FALSE(loaded->HoldsPixels());
    std::vector<uint8_t> first, second;
    int w = 0, h = 0;
    ASSERT_TRUE(app.CaptureFrame(first, w, h));
    app.StepFrame();
    ASSERT_TRUE(app.CaptureFrame(second, w, h));
    EXPECT_EQ(first, second);
    root.DestroyImmediate();
    std::filesystem::remove(file);
}
