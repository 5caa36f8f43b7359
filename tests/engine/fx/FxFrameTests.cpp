// Particles in whole frames: the simulation is the same with drawing on and off, and a drawn
// burst stays within a tolerance of the committed golden image.
#include "FxTestKit.h"

#include "engine/app/Application.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace brindle;

namespace {

// A soft round spot, white, its alpha falling from the centre: the picture of the burst.
TexturePtr SoftSpot(int size) {
    // Four bytes a texel. The cast comes before the multiplication, so the product is worked out
    // in size_t and not in int.
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the spot's centre to the texel's centre, hence the half, as a share of
            // the radius: 0 in the middle and 1 at the rim.
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r)) / r;
            uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = p[1] = p[2] = 255;
            // Halfway out, d = 0.5 gives 0.75 x 255, stored as 191. In the corners d is about 1.37
            // and the value would be negative, so it is held at 0 before the cast, which is
            // undefined for a negative result.
            p[3] = static_cast<uint8_t>(std::max(0.f, 1.f - d * d) * 255.f);
        }
    return Texture::FromStraightRgba(size, size, px.data(), "soft-spot");
}

// A camera clearing to plum and an overlay canvas at half scale holding two bursts: warm spots
// thrown out of a circle in local space, and cool ones falling in world space.
struct BurstScene {
    // Plain pointers into the Launcher scene. The two roots are destroyed by the destructor; both
    // particle systems sit on children of the canvas.
    Node* camera = nullptr;
    Node* canvas = nullptr;
    ParticleSystem* warm = nullptr;
    ParticleSystem* cool = nullptr;

    BurstScene() {
        // Seeded for every scene before any particle exists, so two runs in one process draw the
        // same random numbers and can be compared.
        Random::SetSeed(21);
        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("FxCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0x6B3A64);
        canvas = &scene.CreateRoot("FxCanvas");
        canvas->SetRect(true);
        canvas->AddComponent<Canvas>().SetScaleFactor(0.5f);
        const TexturePtr spot = SoftSpot(32);

        // Add has already started the system when it returns. The settings that follow are still
        // in place before a test steps its first frame.
        warm = &Add("Warm", {0.f, 150.f}, spot);
        warm->shape = EmitShape::Circle;
        warm->radius = 30.f;
        warm->startSpeed = Vec2(150.f, 420.f);
        warm->startSize = Vec2(30.f, 70.f);
        warm->startColor = Color::FromRgb(0xFFC23C);
        warm->startColor2 = Color::FromRgb(0xF25C93);
        warm->bursts = {{0.f, 40, 1, 0.f}};
        // Keys pair a share of the particle's life with a value: speed drops to a fifth by the
        // end, while the colour below fades to clear.
        warm->speedOverLife = {{0.f, 1.f}, {1.f, 0.2f}};
        warm->colorOverLife = {{0.f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
        warm->sortingOrder = 1;

        cool = &Add("Cool", {0.f, -250.f}, spot);
        cool->simulationSpace = SimulationSpace::World;
        cool->shape = EmitShape::Cone;
        cool->angle = 35.f;
        cool->startSpeed = Vec2(300.f, 600.f);
        cool->startSize = Vec2(20.f, 40.f);
        cool->startColor = Color::FromRgb(0x52B6F2);
        cool->startColor2 = Color::FromRgb(0x3CC9A0);
        cool->gravity = 900.f;
        // Given a rate instead of a burst, so new particles keep coming while the warm ones age
        // together.
        cool->rateOverTime = 60.f;
    }
    ~BurstScene() {
        camera->Destroy();
        canvas->Destroy();
        // Steps one frame after the two Destroy calls, before another scene can be built in the
        // same place.
        test::RunFrames(1);
    }

    ParticleSystem& Add(const char* name, Vec2 at, const TexturePtr& texture) {
        Node& node = canvas->AddChild(name);
        node.SetAnchoredPosition(at);
        ParticleSystem& ps = node.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        // Stopped while lifetime and texture are set, then started by hand, so the start does not
        // hang on the play-on-awake setting.
        ps.Stop(true);
        ps.startLifetime = Vec2(0.6f, 1.f);
        ps.SetTexture(texture);
        ps.Play();
        return ps;
    }
};

AppSettings Headless(bool drawing) {
    AppSettings settings;
    settings.drawing = drawing;
    // A fixed step makes the result depend on the number of frames and not on the machine's speed.
    settings.fixedStep = true;
    settings.showWindow = false;
    return settings;
}

// Gives two records a frame, warm then cool, so 30 frames make 60 and record 7 is the cool system
// in the fourth frame. The records are copies, so later frames do not change them.
std::vector<std::vector<Particle>> RunBurst(bool drawing, int frames) {
    BurstScene scene;
    Application app(Headless(drawing));
    // An ASSERT would not compile here, as it returns without a value and this function has one to
    // return.
    EXPECT_TRUE(app.Open());
    std::vector<std::vector<Particle>> seen;
    for (int i = 0; i < frames; ++i) {
        app.StepFrame();
        seen.push_back(scene.warm->Particles());
        seen.push_back(scene.cool->Particles());
    }
    return seen;
}

// The source tree: from the environment, else three folders above build/<preset>/bin/.
std::string SourcePath(const std::string& relative) {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return std::string(root) + "/" + relative;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    // The first step up drops the program's name and the next three drop bin, the preset and
    // build: /src/build/dev/bin/tests leads to /src.
    return (exe.parent_path().parent_path().parent_path().parent_path() / relative).string();
}

} // namespace

TEST(FxFrame, ParticlesAdvanceTheSameWithDrawingOnAndOff) {
    const auto off = RunBurst(false, 30);
    const auto on = RunBurst(true, 30);
    ASSERT_EQ(off.size(), on.size());
    for (size_t f = 0; f < off.size(); ++f) {
        // Stops the test on a mismatch, since the loop below indexes both records by the size of
        // the first.
        ASSERT_EQ(off[f].size(), on[f].size()) << "record " << f;
        for (size_t i = 0; i < off[f].size(); ++i) {
            // Compared exactly, with no tolerance: drawing must not touch the simulation or use up
            // random numbers.
            EXPECT_EQ(off[f][i].position, on[f][i].position) << "record " << f << " particle " << i;
            EXPECT_EQ(off[f][i].color, on[f][i].color) << "record " << f << " particle " << i;
        }
    }
    // Two runs without particles would agree as well, so this makes sure there was something to
    // compare.
    EXPECT_FALSE(off.back().empty());
}

TEST(FxFrame, BurstMatchesTheGoldenImage) {
    BurstScene scene;
    Application app(Headless(false));   // the shot turns drawing on for itself
    ASSERT_TRUE(app.Open());
    for (int i = 0; i < 18; ++i) app.StepFrame();   // mid-life: 0.3 s
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(app.CaptureFrame(shot, w, h));

    const std::string golden = SourcePath("tests/engine/fx/golden/burst.png");
    // With this variable set, the golden image is written from the current frame and the test ends
    // as skipped, since comparing the frame with itself would prove nothing.
    if (std::getenv("BRINDLE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(app.SaveScreenshot(golden));
        GTEST_SKIP() << "golden image rewritten";
    }
    const TexturePtr expected = Texture::Load(golden);   // opaque, so premultiplying changes nothing
    ASSERT_NE(expected, nullptr) << golden;
    // Both sizes must match before the loop, which uses w and h to step through the two buffers.
    ASSERT_EQ(expected->Width(), w);
    ASSERT_EQ(expected->Height(), h);

    // Blending may round an edge texel differently: count texels off by more than a little.
    int wrong = 0;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // The two images hold their rows in opposite order, so row y of the shot is set against
        // row h - 1 - y of the golden: in an image 100 high, row 0 against row 99.
        const uint8_t* want = expected->Pixels().data() + static_cast<size_t>(h - 1 - y) * rowBytes;
        const uint8_t* got = shot.data() + static_cast<size_t>(y) * rowBytes;
        for (size_t x = 0; x < rowBytes; x += 4)
            for (size_t channel = 0; channel < 4; ++channel)
                if (std::abs(int(want[x + channel]) - int(got[x + channel])) > 24) {
                    // Counts the texel once, however many channels are off, and the break leaves
                    // the channel loop alone. A difference of 24 still passes; 25 counts.
                    ++wrong;
                    break;
                }
    }
    // Written for any differing texel, so the picture can be looked at even when the count stays
    // within the 60 allowed.
    if (wrong > 0) app.SaveScreenshot("fx-burst-actual.png");
    EXPECT_LE(wrong, 60) << "texels differ; the frame was written to fx-burst-actual.png";
}
