// Render targets: cameras with layer masks draw into textures of the sizes the game uses, on
// demand and every frame; read-backs and PNG captures give what was drawn, the encode on a
// worker; image hooks step through pooled sizes; every target is freed on release; and with
// drawing off all of it is inert.
#include "EffectTestSupport.h"

#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ImageEffectBlur.h"
#include "engine/render/effects/PaintSurface.h"
#include "engine/render/effects/PostProcessingBlur.h"

#include <filesystem>

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr int kCaptureLayer = 20;

// A camera that sees only the capture layer, over a square on that layer.
struct CaptureRig {
    Node* root = nullptr;
    Camera* camera = nullptr;
    SpriteRenderer* square = nullptr;

    explicit CaptureRig(Color color) {
        root = &World::Instance().Launcher().CreateRoot("CaptureRig");
        Node& camNode = root->AddChild("CaptureCamera");
        camNode.SetLocalPosition({0.f, 0.f, 10.f});
        camera = &camNode.AddComponent<Camera>();
        camera->cullingMask = Layer::Mask(kCaptureLayer);
        camera->backgroundColor = Color::FromRgb(0x202040);
        camera->orthographicSize = 1.f;
        Node& squareNode = root->AddChild("Square");
        squareNode.SetLayer(kCaptureLayer);
        square = &squareNode.AddComponent<SpriteRenderer>();
        square->SetSprite(WholeSprite(SolidTexture(4), Vec4(0.f), 4.f));   // one unit: half the view's height
        square->SetColor(color);
    }
    ~CaptureRig() { root->DestroyImmediate(); }
};

uint32_t Rgb(const Picture& p, int x, int y) { return p.PixelAt(x, y) >> 8; }

void StepUntil(Application& app, const std::function<bool()>& done) {
    for (int i = 0; i < 20 && !done(); ++i) {
        WorkerPool::Instance().WaitForWorkers();
        app.StepFrame();
    }
}

} // namespace

TEST(RenderTarget, CamerasDrawIntoTargetsOfTheSizesTheGameUses) {
    struct Case { int width, height, depth; };
    const Case cases[] = {
        {1800, 2400, RenderTexture::kNoDepth}, {660, 934, RenderTexture::kNoDepth}, {375, 812, RenderTexture::kNoDepth},
        {1217, 1624, RenderTexture::kDepth32}, {1125, 2436, RenderTexture::kNoDepth},
    };
    auto app = OpenApp(true);
    app->StepFrame();
    CaptureRig rig(Color::FromRgb(0xF25C93));
    rig.camera->SetEnabled(false);   // drawn on demand only
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RenderTexturePtr target = RenderTexture::Create(c.width, c.height, c.depth);
        rig.camera->targetTexture = target.get();
        rig.camera->Render();
        const Picture picture = target->ReadBack();
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        // The square fills the middle half of the height; the background shows at the corners.
        EXPECT_EQ(Rgb(picture, c.width / 2, c.height / 2), 0xF25C93u);
        EXPECT_EQ(Rgb(picture, 2, 2), 0x202040u);
        EXPECT_EQ(Rgb(picture, c.width / 2, c.height / 2 - c.height / 4 - 4), 0x202040u) << "square taller than half the view";
    }
    rig.camera->targetTexture.Reset();
}

TEST(RenderTarget, TwoLargeCapturesOnSuccessiveFramesKeepTheirOwnPictures) {
    auto app = OpenApp(true);
    CaptureRig rig(Color::FromRgb(0x52B6F2));
    RenderTexturePtr first = RenderTexture::Create(1800, 2400);
    RenderTexturePtr second = RenderTexture::Create(1800, 2400);
    rig.camera->targetTexture = first.get();
    app->StepFrame();
    rig.square->SetColor(Color::FromRgb(0xFFC23C));
    rig.camera->targetTexture = second.get();
    app->StepFrame();
    EXPECT_EQ(Rgb(first->ReadBack(), 900, 1200), 0x52B6F2u);
    EXPECT_EQ(Rgb(second->ReadBack(), 900, 1200), 0xFFC23Cu);
    // The screen's own frame never saw the capture layer.
    std::vector<uint8_t> screen;
    int w = 0, h = 0;
    ASSERT_TRUE(app->CaptureFrame(screen, w, h));
    const Color middle = FrameTexel(screen, w, h, w / 2, h / 2);
    EXPECT_LT(middle.r + middle.g, 0.1f);
    rig.camera->targetTexture.Reset();
}

TEST(RenderTarget, ACaptureIsEncodedOnAWorkerAndDecodesToWhatWasDrawn) {
    auto app = OpenApp(true);
    WorkerPool::Attach();
    CaptureRig rig(Color::FromRgb(0x3CC9A0));
    RenderTexturePtr target = RenderTexture::Create(1800, 2400);
    rig.camera->targetTexture = target.get();
    app->StepFrame();
    const std::string path = (std::filesystem::temp_directory_path() / "brindle-capture-test.png").string();
    std::filesystem::remove(path);
    bool answered = false, ok = false;
    target->SavePngAsync(path, [&](bool success, const std::string&) {
        answered = true;
        ok = success;
    });
    EXPECT_FALSE(answered) << "the encode ran on the main thread";
    StepUntil(*app, [&] { return answered; });
    ASSERT_TRUE(answered);
    ASSERT_TRUE(ok);
    const TexturePtr written = Texture::Load(path);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->Width(), 1800);
    EXPECT_EQ(written->Height(), 2400);
    const Color c = written->TexelAt(900, 1200);
    EXPECT_NEAR(c.g, 0xC9 / 255.f, 0.01f);
    EXPECT_NEAR(written->TexelAt(5, 5).b, 0x40 / 255.f, 0.01f);
    std::filesystem::remove(path);
    rig.camera->targetTexture.Reset();
}

// The frame's passes: the camera's image, the blur's own, and the overlay canvases'. The plain
// blur spends none on copies (its first pass reads the camera's image, its last writes the
// destination); the dual one copies in and out.
TEST(RenderTarget, DualBlurHalvesOnTheWayDownAndDoublesBack) {
    struct Case { bool dual; int iterations; float downSample; std::vector<int> widths; int passes; };
    const Case cases[] = {
        {true, 2, 1.f, {512, 256, 128, 64, 128, 256, 512, 1024}, 12},
        {false, 2, 2.f, {512, 512, 512, 1024}, 6},
        {false, 1, 1.f, {1024, 1024}, 4},
    };
    auto app = OpenApp(false);
    CaptureRig rig(Color::White());
    RenderTexturePtr target = RenderTexture::Create(1024, 64);
    rig.camera->targetTexture = target.get();
    auto& blur = rig.camera->GetNode().AddComponent<ImageEffectBlur>();
    for (const Case& c : cases) {
        blur.dual = c.dual;
        blur.iterations = c.iterations;
        blur.downSample = c.downSample;
        app->StepFrame();
        EXPECT_EQ(blur.LastWidths(), c.widths);
        EXPECT_EQ(Renderer::Instance().Stats().passes, c.passes);
    }
    rig.camera->targetTexture.Reset();
}

TEST(RenderTarget, TargetsAreFreedOnRelease) {
    auto app = OpenApp(true);
    RenderTexturePool::Instance().Clear();
    const int before = RenderTexture::LiveCount();
    RenderBackend* gl = app->GlRenderer();
    ASSERT_NE(gl, nullptr);
    {
        CaptureRig rig(Color::White());
        RenderTexturePtr capture = RenderTexture::Create(660, 934);
        RenderTexturePtr decoration = RenderTexture::Create(1217, 1624, RenderTexture::kDepth32);
        rig.camera->targetTexture = capture.get();
        auto& blur = rig.camera->GetNode().AddComponent<ImageEffectBlur>();
        blur.dual = true;
        app->StepFrame();
        rig.camera->targetTexture = decoration.get();
        app->StepFrame();
        // Two owned targets and the blur's pooled ones are alive, here and on the GPU.
        EXPECT_GE(RenderTexture::LiveCount() - before, 4);
        EXPECT_GE(gl->LiveTargetCount(), 4);
        blur.SetEnabled(false);
    }
    for (int i = 0; i <= RenderTexturePool::kIdleFrames + 1; ++i) app->StepFrame();
    EXPECT_EQ(RenderTexture::LiveCount(), before);
    EXPECT_EQ(gl->LiveTargetCount(), 0);
}

TEST(RenderTarget, WithDrawingOffCapturesAreEmptyAndNothingBreaks) {
    auto app = OpenApp(false);
    WorkerPool::Attach();
    app->StepFrame();
    CaptureRig rig(Color::White());
    RenderTexturePtr target = RenderTexture::Create(375, 812);
    rig.camera->targetTexture = target.get();
    rig.camera->Render();
    app->StepFrame();
    EXPECT_TRUE(target->ReadBack().IsEmpty());
    bool answered = false, ok = true;
    target->SavePngAsync("/nonexistent/never-written.png", [&](bool success, const std::string&) {
        answered = true;
        ok = success;
    });
    StepUntil(*app, [&] { return answered; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ok);

    Node& mask = rig.root->AddChild("Mask");
    mask.AddComponent<SpriteRenderer>().SetSprite(WholeSprite(FrameTexture(50, 2)));
    auto& paint = mask.AddComponent<PaintSurface>();
    ASSERT_TRUE(paint.Setup(0.2f, kCaptureLayer + 1));
    paint.PaintTo({0.f, 0.f, 0.f});
    paint.PaintTo({0.2f, 0.f, 0.f});
    app->StepFrame();
    paint.Wipe();
    EXPECT_EQ(paint.Coverage(), 0.f);
    EXPECT_EQ(Log::UnexpectedErrorCount(), 0);
    rig.camera->targetTexture.Reset();
}

namespace {

// The light blur: pass 0 into one pooled target of the image's size, pass 1 into the
// destination, and the target back in the pool, so frame after frame the pool does not grow.
TEST(RenderTarget, PostProcessingBlurBlitsTwiceThroughOnePooledTarget) {
    auto app = OpenApp(false);
    RenderTexturePool::Instance().Clear();
    CaptureRig rig(Color::White());
    RenderTexturePtr target = RenderTexture::Create(300, 200);
    rig.camera->targetTexture = target.get();
    auto& blur = rig.camera->GetNode().AddComponent<PostProcessingBlur>();
    app->StepFrame();
    ASSERT_EQ(blur.LastBlits().size(), 2u);
    EXPECT_EQ(blur.LastBlits()[0].pass, 0);
    EXPECT_EQ(blur.LastBlits()[1].pass, 1);
    const int pooled = RenderTexturePool::Instance().Count();
    for (int i = 0; i < 3; ++i) app->StepFrame();
    EXPECT_EQ(RenderTexturePool::Instance().Count(), pooled) << "no extra target stays behind";
    EXPECT_EQ(blur.LastBlits().size(), 2u);
    // The pooled target is the image's size: the camera draws its whole target.
    RenderTexture& again = RenderTexturePool::Instance().Get(300, 200);
    EXPECT_EQ(RenderTexturePool::Instance().Count(), pooled) << "the blur's target was of the image's size and is free";
    RenderTexturePool::Instance().Release(again);
    EXPECT_EQ(blur.LastBlits()[0].width, 300);
    EXPECT_EQ(blur.LastBlits()[0].height, 200);
    blur.SetEnabled(false);
    rig.camera->targetTexture.Reset();
}

} // namespace
