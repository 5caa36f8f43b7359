// The demonstration scene drawn by the real renderer, its English and Spanish lines included:
// accents, an inline emoji, icons of the sheet, outlines, an ellipsis, a link and lines that
// break. The frame stays within a tolerance of the committed golden image.
#include "DemoTestKit.h"

#include "engine/render/Texture.h"

#include <cstdlib>
#include <vector>

using namespace brindle;
using namespace brindle::demotest;

namespace {
constexpr int kWidth = 750;
constexpr int kHeight = 1624;
constexpr int kTolerance = 24;        // per channel, for rasteriser differences at edges
constexpr int kWrongRowsAllowed = 40;
} // namespace

TEST(DemoGolden, TheDemoSceneMatchesItsGoldenImage) {
    BRINDLE_REQUIRE_DEMO_CONTENT();
    DemoRun run(kWidth, kHeight, false);
    ASSERT_TRUE(run.opened);
    // The counter has finished counting; the star's pulse stands where 90 frames put it.
    run.Step(90);
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(run.App().CaptureFrame(shot, w, h));
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    const std::string golden = SourcePath("tests/engine/demo/golden/demo.png");
    if (std::getenv("BRINDLE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(run.App().SaveScreenshot(golden));
        GTEST_SKIP() << "golden image rewritten";
    }
    const TexturePtr expected = Texture::Load(golden);   // opaque, so premultiplying changes nothing
    ASSERT_NE(expected, nullptr) << golden;
    ASSERT_EQ(expected->Width(), w);
    ASSERT_EQ(expected->Height(), h);

    int wrong = 0;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const uint8_t* want = expected->Pixels().data() + static_cast<size_t>(h - 1 - y) * rowBytes;
        const uint8_t* got = shot.data() + static_cast<size_t>(y) * rowBytes;
        for (size_t x = 0; x < rowBytes; ++x)
            if (std::abs(int(want[x]) - int(got[x])) > kTolerance) {
                ++wrong;
                break;
            }
    }
    if (wrong > 0) run.App().SaveScreenshot("demo-actual.png");
    EXPECT_LE(wrong, kWrongRowsAllowed) << "rows with a differing texel; the frame was written to demo-actual.png";
}
