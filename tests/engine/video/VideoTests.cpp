// The test video and GIF the content compiler films of Toffee play to their end by the game's clock: pictures
// are decoded on the worker pool, shown at their time, with the video's sound beside them.
#include "engine/audio/AudioTestSupport.h"

#include "engine/asset/Assets.h"
#include "engine/asset/WorkerPool.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"
#include "engine/video/GifPlayer.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoShader.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brindle;
using namespace brindle::test;

namespace {

// What the content compiler filmed of Toffee's "happy" animation: 36 pictures of 160 x 150 at 24
// a second; a GIF of every fourth one at half size (80 x 75), 8 frames a tenth of a second each.
constexpr int kVideoFrames = 36;
constexpr double kVideoSeconds = 1.5;
constexpr int kGifFrames = 8;

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ContentHas("Video/test.ogv"));
        ASSERT_TRUE(ContentHas("Video/test.gif"));
        Assets::Instance().SetPackageRoot(ContentFolder().string());
        AudioSystem::Instance().UseBackend(std::make_unique<SilentAudioBackend>());
    }
    // A frame of the game with every decode that was asked for already done.
    static void Step(float seconds = 1.f / 60.f) {
        WorkerPool::Instance().WaitForWorkers();
        AudioFrame(seconds);
    }
};

TEST_F(VideoTest, AVideoPlaysToItsEndWithItsSound) {
    Node& node = World::Instance().Launcher().CreateRoot("video");
    auto& image = node.AddComponent<RawImage>();
    auto& player = node.AddComponent<VideoPlayer>();
    int finished = 0;
    player.video.path = "Video/test.ogv";
    player.onFinished = [&finished] { ++finished; };
    player.Play();
    EXPECT_EQ(player.State(), VideoState::Loading);

    bool checkedMiddle = false, checkedFirst = false;
    for (int i = 0; i < 200 && !player.IsFinished(); ++i) {
        Step();
        if (!checkedFirst && player.ShownFrame() == 0) {
            checkedFirst = true;
            // The first picture: the blush ground in the corner, Toffee's orange fur and cream
            // muzzle across the middle row (luma in studio range; rows count from the bottom).
            const TexturePtr& luma = player.LumaTexture();
            ASSERT_TRUE(luma);
            EXPECT_EQ(luma->Width(), 160);
            EXPECT_EQ(luma->Height(), 150);
            EXPECT_NEAR(luma->TexelAt(5, 144).r, 215.f / 255.f, 0.04f);
            EXPECT_NEAR(luma->TexelAt(44, 75).r, 159.f / 255.f, 0.04f);
            EXPECT_NEAR(luma->TexelAt(56, 75).r, 229.f / 255.f, 0.04f);
            EXPECT_EQ(image.texture, luma);
            ASSERT_TRUE(image.GetMaterial());
            EXPECT_EQ(image.GetMaterial()->GetShader()->Name(), VideoShader::kName);
            EXPECT_EQ(image.GetMaterial()->GetTexture(VideoShader::kCbTexture)->Width(), 80);
            EXPECT_TRUE(AudioSystem::Instance().IsPlaying(player.SoundSerial()));
            EXPECT_NEAR(AudioSystem::Instance().ClipLength(player.SoundSerial()), kVideoSeconds, 0.05);
        }
        if (!checkedMiddle && player.Time() >= 0.75) {
            checkedMiddle = true;
            EXPECT_EQ(player.ShownFrame(), int(std::floor(player.Time() * 24.0 + 1e-6)));
        }
    }
    EXPECT_TRUE(checkedFirst);
    EXPECT_TRUE(checkedMiddle);
    EXPECT_EQ(player.State(), VideoState::Finished);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(player.Duration(), kVideoSeconds, 1e-9);
    EXPECT_GE(player.Time(), kVideoSeconds);
    EXPECT_LT(player.Time(), kVideoSeconds + 0.1);
    EXPECT_EQ(player.ShownFrame(), kVideoFrames - 1);
}

TEST_F(VideoTest, AMissingVideoFailsAndStillFinishes) {
    Node& node = World::Instance().Launcher().CreateRoot("video");
    auto& player = node.AddComponent<VideoPlayer>();
    bool finished = false;
    player.video.path = "Video/none.ogv";
    player.onFinished = [&finished] { finished = true; };
    Log::ExpectErrors(1);
    player.Play();
    for (int i = 0; i < 5 && !player.IsFinished(); ++i) Step();
    EXPECT_EQ(player.State(), VideoState::Failed);
    EXPECT_TRUE(finished);   // whoever waits on it goes on
}

TEST_F(VideoTest, AGifShowsEachFrameForItsDelayToTheEnd) {
    Node& node = World::Instance().Launcher().CreateRoot("gif");
    auto& image = node.AddComponent<RawImage>();
    auto& player = node.AddComponent<GifPlayer>();
    player.gif.path = "Video/test.gif";
    player.loop = false;
    int finished = 0;
    player.onFinished = [&finished] { ++finished; };
    player.Play();

    for (int i = 0; i < 4; ++i) Step(0.02f);   // opens, decodes, shows frame 0
    ASSERT_EQ(player.ShownFrame(), 0);
    const TexturePtr texture = image.texture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 80);
    EXPECT_EQ(texture->Height(), 75);
    // Toffee's cream muzzle at (28, 37) of the first frame is opaque white on the palette; her
    // blush ground is clear. Rows count from the bottom.
    const Color muzzle = texture->TexelAt(28, 74 - 37);
    EXPECT_EQ(muzzle.a, 1.f);
    EXPECT_NEAR(muzzle.r, 1.f, 0.01f);
    EXPECT_NEAR(muzzle.b, 1.f, 0.01f);
    EXPECT_EQ(texture->TexelAt(2, 72).a, 0.f);
    // Her orange fur at (22, 37) keeps more red than blue.
    const Color fur = texture->TexelAt(22, 74 - 37);
    EXPECT_GT(fur.r - fur.b, 0.3f);

    int steps = 0;
    while (!player.IsFinished() && steps++ < 100) Step(0.02f);
    EXPECT_EQ(player.State(), GifState::Finished);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player.ShownCount(), kGifFrames);
    EXPECT_EQ(player.ShownFrame(), kGifFrames - 1);
    // Eight frames of 0.1 s from the third step on: done 0.8 s after the first showed.
    EXPECT_NEAR(0.02 * (steps + 1), 0.8, 0.03);
}

TEST_F(VideoTest, ALoopingGifStartsOverAfterItsLastFrame) {
    Node& node = World::Instance().Launcher().CreateRoot("gif");
    node.AddComponent<RawImage>();
    auto& player = node.AddComponent<GifPlayer>();
    player.gif.path = "Video/test.gif";
    player.Play();
    for (int i = 0; i < 60; ++i) Step(0.02f);   // 1.2 s
    EXPECT_EQ(player.State(), GifState::Playing);
    EXPECT_GT(player.ShownCount(), kGifFrames);
    EXPECT_EQ(player.ShownFrame(), (player.ShownCount() - 1) % kGifFrames);
}

} // namespace
