// A video picture drawn through the renderer: the shader turns the three planes into the colours
// the picture was filmed in (Toffee's orange fur and cream muzzle on a blush ground).
#include "engine/audio/AudioTestSupport.h"

#include "engine/app/Application.h"
#include "engine/asset/Assets.h"
#include "engine/asset/WorkerPool.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace brindle;
using namespace brindle::test;

namespace {

TEST(VideoDraw, TheShaderShowsThePictureInItsColours) {
    ASSERT_TRUE(ContentHas("Video/test.ogv"));
    Assets::Instance().SetPackageRoot(ContentFolder().string());
    AudioSystem::Instance().UseBackend(std::make_unique<SilentAudioBackend>());
    Node& root = World::Instance().Launcher().CreateRoot("VideoCanvas");
    root.AddComponent<Canvas>().SetScaleFactor(0.5f);
    Node& screen = root.AddChild("Screen");
    screen.SetSizeDelta({640.f, 600.f});   // the 160 x 150 picture, four times over
    screen.AddComponent<RawImage>();
    auto& player = screen.AddComponent<VideoPlayer>();
    player.video.path = "Video/test.ogv";

    AppSettings settings;
    settings.drawing = false;   // the capture draws for itself
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    player.Play();
    for (int i = 0; i < 10 && player.ShownFrame() < 0; ++i) {
        WorkerPool::Instance().WaitForWorkers();
        app.StepFrame();
    }
    ASSERT_EQ(player.ShownFrame(), 0);
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(app.CaptureFrame(shot, w, h));
    ASSERT_EQ(w, 375);

    // The picture is 320 pixels wide, centred in the 375 of the shot, so its x lands at 27.5 + 2x
    // on the shot's middle row: the ground at x 5, the fur at 44 and the muzzle at 56.
    auto pixel = [&](int x, int y) { return shot.data() + (size_t(y) * size_t(w) + size_t(x)) * 4; };
    struct Expected {
        int x;
        int rgb[3];
    };
    const Expected cases[] = {{38, {252, 223, 220}}, {116, {230, 152, 86}}, {140, {255, 246, 236}}};
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.x);
        const uint8_t* p = pixel(e.x, h / 2);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(int(p[c]), e.rgb[c], 8) << "channel " << c;
        EXPECT_EQ(p[3], 255);
    }
    root.Destroy();
}

} // namespace
