// The application's settings and back ends: sizes and aspects parse, drawing off makes no GL
// context until a screenshot needs one, and a shader that cannot build says so and draws plain.
#include "RenderScene.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <optional>

using namespace brindle;

// Each text is parsed into fresh AppSettings, so no case inherits a size from the one before. An
// aspect keeps the width of 375 and works out the height: 9:16 gives 375 * 16 / 9 = 666.7, rounded
// to 667, and 9:21 gives exactly 875.
TEST(RenderApp, SizeAndAspectSettingsParse) {
    struct Case { const char* text; bool aspect; std::optional<std::pair<int, int>> size; };
    const Case cases[] = {
        {"375x812", false, std::pair{375, 812}},
        {"750x1624", false, std::pair{750, 1624}},
        {"375x", false, std::nullopt},
        {"0x812", false, std::nullopt},
        {"375x812x2", false, std::nullopt},
        {"9:16", true, std::pair{375, 667}},
        {"9:21", true, std::pair{375, 875}},
        {"4:3", true, std::nullopt},
    };
    for (const Case& c : cases) {
        AppSettings s;
        const bool ok = c.aspect ? s.ParseAspect(c.text) : s.ParseSize(c.text);
        EXPECT_EQ(ok, c.size.has_value()) << c.text;
        // A refused text must leave both defaults as they were, with no zero width kept from
        // 0x812.
        const auto want = c.size.value_or(std::pair{AppSettings::kDefaultWidth, AppSettings::kDefaultHeight});
        EXPECT_EQ(s.width, want.first) << c.text;
        EXPECT_EQ(s.height, want.second) << c.text;
    }
}

TEST(RenderApp, WindowPointsBecomePixelsFromTheLowerLeft) {
    struct Case { Vec2 point, window, pixels, want; };
    const Case cases[] = {
        {{0.f, 0.f}, {375.f, 812.f}, {375.f, 812.f}, {0.f, 812.f}},
        {{100.f, 700.f}, {375.f, 812.f}, {375.f, 812.f}, {100.f, 112.f}},
        {{375.f, 812.f}, {375.f, 812.f}, {750.f, 1624.f}, {750.f, 0.f}},
        {{10.f, 12.f}, {375.f, 812.f}, {750.f, 1624.f}, {20.f, 1600.f}},
    };
    // Window points count down from the top and screen pixels up from the bottom, so y is flipped
    // as well as scaled. In the last case the scale is 2: y = (812 - 12) * 2 = 1600 and x = 10 * 2
    // = 20.
    for (const Case& c : cases) EXPECT_EQ(Application::WindowToScreenPixels(c.point, c.window, c.pixels), c.want);
}

TEST(RenderApp, DrawingOffMakesNoContextUntilAShotAndStepsTheClockEvenly) {
    test::DemoScene scene;
    scene.Build(0.5f);
    AppSettings settings;
    settings.drawing = false;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    // The clock is one instance shared by the whole program and may have run in earlier tests, so
    // the checks measure the change from here, not from zero.
    const uint64_t frame = Clock::Instance().FrameCount();
    const double start = Clock::Instance().RealTime();
    for (int i = 0; i < 6; ++i) app.StepFrame();
    EXPECT_EQ(Clock::Instance().FrameCount(), frame + 6);
    EXPECT_NEAR(Clock::Instance().RealTime() - start, 6.0 / 60.0, 1e-6);
    // This has to come before CaptureFrame, which makes the context.
    EXPECT_FALSE(app.HasGlContext());
    EXPECT_GT(app.LastStats().drawCalls, 0) << "the draw list is built with drawing off too";

    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(app.CaptureFrame(shot, w, h));
    EXPECT_TRUE(app.HasGlContext());
    EXPECT_FALSE(app.Drawing()) << "a shot draws once; the run stays undrawn";
    app.RequestQuit();
    // After a quit request StepFrame returns false, so a loop run on its result ends.
    EXPECT_FALSE(app.StepFrame());
    scene.Destroy();
}

// The benchmarks' bare frame is a frame's own draw list handed to the back end again: it draws
// exactly what the scene drew, after the scene itself has gone.
TEST(RenderApp, AFramesOwnDrawListHandedBackDrawsTheSamePixels) {
    test::DemoScene scene;
    scene.Build(0.5f);
    AppSettings settings;
    settings.drawing = true;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    app.StepFrame();
    RenderBackend* gl = app.GlRenderer();
    ASSERT_TRUE(gl);
    // Taken as a copy, since the renderer's own frame is built anew by the next StepFrame.
    FrameData captured = Renderer::Instance().Frame();
    ASSERT_GT(captured.batches.size(), 1u);
    std::vector<uint8_t> drawn, between, replayed;
    ASSERT_TRUE(gl->ReadPixels(captured.width, captured.height, drawn));

    scene.Destroy();
    app.StepFrame();
    ASSERT_TRUE(gl->ReadPixels(captured.width, captured.height, between));
    // Without this check a replay that drew nothing could pass, because the first picture might
    // still be in the buffer.
    EXPECT_NE(between, drawn) << "the frame after the scene went is another picture";

    EXPECT_GT(RenderStats::ReplayCpuSeconds(*gl, captured), 0.0);
    ASSERT_TRUE(gl->ReadPixels(captured.width, captured.height, replayed));
    EXPECT_TRUE(replayed == drawn) << "the replayed draw list draws the scene's frame again";
    captured = FrameData{};
    app.StepFrame();
}

TEST(RenderApp, AShaderThatCannotBuildIsUnsupportedAndDrawsPlain) {
    // The body uses an undeclared name, so registering works and the failure shows only when GL
    // compiles it.
    const ShaderPtr broken = Shader::Register("Test/Broken", "vec4 Shade() { return no_such_thing; }\n");
    ASSERT_EQ(Shader::Find("Test/Broken"), broken);
    EXPECT_TRUE(broken->IsSupported()) << "nothing is known before a GL frame";

    Node& root = World::Instance().Launcher().CreateRoot("BrokenShader");
    root.AddComponent<Canvas>();
    Image& image = test::AddImage(root, "image", {0.f, 0.f}, {800.f, 1700.f}, nullptr, Color(1.f, 0.f, 0.f));
    image.SetMaterial(std::make_shared<Material>(broken));
    AppSettings settings;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    app.StepFrame();
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(app.CaptureFrame(shot, w, h));
    root.DestroyImmediate();

    EXPECT_FALSE(broken->IsSupported());
    EXPECT_TRUE(Shader::Find("Custom/UI/Gray")->IsSupported());
    // Four bytes a texel and w texels a row: at 375 x 812 the centre is row 406, column 187, so
    // byte (406 * 375 + 187) * 4 = 609748.
    const size_t centre = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_EQ(shot[centre], 255) << "drawn red by the plain shader instead";
    EXPECT_EQ(shot[centre + 1], 0);
}
