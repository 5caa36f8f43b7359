// The effect shaders as drawn: a blurred camera, a glow, a wipe at half and guide veils with
// holes, each checked where its effect shows and kept by a golden image with a tolerance
// (BRINDLE_UPDATE_GOLDEN=1 rewrites them), plus the small shaders' parameters at one texel each.
#include "EffectTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/EffectShaders.h"
#include "engine/render/effects/HoleShape.h"
#include "engine/render/effects/ImageEffectBlur.h"

#include <algorithm>
#include <functional>

using namespace brindle;
using namespace brindle::test;

namespace {

// Side of the square frame in pixels. The probe positions, the 240-unit veils and the golden
// images all rely on it; the centre is pixel (120, 120).
constexpr int kSize = 240;

struct Shot {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Rows count upwards from the bottom of the frame: the wipe check reads its upper half at y =
    // 160 and its lower half at y = 80.
    Color At(int x, int y) const { return FrameTexel(rgba, width, height, x, y); }
};

// A canvas root the size of the screen, one canvas unit a pixel.
Node& CanvasRoot(std::vector<Node*>& roots) {
    // The root goes into the caller's list, and the test destroys it from there once the frame has
    // been captured.
    Node& canvas = World::Instance().Launcher().CreateRoot("EffectCanvas");
    canvas.AddComponent<Canvas>().SetScaleFactor(1.f);
    roots.push_back(&canvas);
    return canvas;
}

MaterialPtr Effect(const char* shader) {
    MaterialPtr m = Material::Create(shader);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_NE(m, nullptr) << shader;
    return m;
}

void BuildBlur(std::vector<Node*>& roots) {
    Node& world = World::Instance().Launcher().CreateRoot("BlurWorld");
    roots.push_back(&world);
    Node& camNode = world.AddChild("Camera");
    camNode.SetLocalPosition({0.f, 0.f, 10.f});
    Camera& camera = camNode.AddComponent<Camera>();
    // Half the view's height in world units: 2.4 units over 240 pixels make 100 pixels a unit.
    camera.orthographicSize = 1.2f;
    auto& blur = camNode.AddComponent<ImageEffectBlur>();
    blur.blurType = BlurType::Gaussian;
    blur.iterations = 2;
    blur.downSample = 2.f;
    blur.blurRadius = 1.5f;
    Node& stripes = world.AddChild("Stripes");
    stripes.AddComponent<SpriteRenderer>().SetSprite(
        WholeSprite(StripeTexture(64, 8, Color::FromRgb(0xF25C93), Color::FromRgb(0xFFF6EC)), Vec4(0.f), 25.f));
    // Neither sprite sets a sorting order, so tree order decides and the disc, added second, is
    // drawn over the stripes.
    Node& disc = world.AddChild("Disc");
    disc.AddComponent<SpriteRenderer>().SetSprite(WholeSprite(DiscTexture(64, Color::FromRgb(0x52B6F2)), Vec4(0.f), 64.f));
}

void BuildGlow(std::vector<Node*>& roots) {
    Node& canvas = CanvasRoot(roots);
    // The padded picture a glow draws from: the disc in the middle, opaque black around it.
    TexturePtr disc = DiscTexture(48, Color::FromRgb(0xFFC23C));
    std::vector<uint8_t> px(96 * 96 * 4);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            // The 48-texel disc takes texels 24 to 71 of the 96, leaving a margin of 24 on each
            // side for the glow to spread into.
            const Color c = x >= 24 && x < 72 && y >= 24 && y < 72 ? disc->TexelAt(x - 24, y - 24) : Color(0.f, 0.f, 0.f, 0.f);
            uint8_t* p = px.data() + (y * 96 + x) * 4;
            const bool there = c.a > 0.f;
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            // Alpha is raised to 255 where the disc has none, inside its square as well as in the
            // margin, so no texel of the padded picture is fully clear.
            p[3] = there ? static_cast<uint8_t>(c.a * 255) : 255;
        }
    auto padded = std::make_shared<Texture>(96, 96, std::move(px), "padded");
    // 96 texels over 192 units is two pixels a texel, so the disc inside the padded picture comes
    // out 96 pixels wide, the same as the plain disc laid over it below.
    Image& glow = AddImage(canvas, "Disc_GlowEffect", {0.f, 0.f}, {192.f, 192.f}, WholeSprite(padded), Color::White());
    MaterialPtr material = Effect(EffectShaders::kGlow);
    material->SetColor("_GlowColor", Color::FromRgb(0xFFE08A));
    material->SetFloat("_GlowSize", 2.f);
    material->SetFloat("_GlowStrength", 0.8f);
    glow.SetMaterial(material);
    AddImage(canvas, "Disc", {0.f, 0.f}, {96.f, 96.f}, WholeSprite(disc), Color::White());
}

void BuildWipe(std::vector<Node*>& roots) {
    Node& canvas = CanvasRoot(roots);
    const SpritePtr frame = WholeSprite(FrameTexture(32, 4));
    // Both pictures share one rect and one sprite, and each is cut at half its height, this one
    // keeping the lower part. Together they fill the rect without overlapping, so the tint at a
    // pixel tells which of them drew it.
    Image& before = AddImage(canvas, "Before", {0.f, 0.f}, {180.f, 180.f}, frame, Color::FromRgb(0x52B6F2));
    MaterialPtr below = Effect(EffectShaders::kUVClip);
    below->SetFloat("_UVClip", 0.5f);
    below->SetFloat("_UVClipBelow", 1.f);
    before.SetMaterial(below);
    Image& after = AddImage(canvas, "After", {0.f, 0.f}, {180.f, 180.f}, frame, Color::FromRgb(0xF25C93));
    MaterialPtr above = Effect(EffectShaders::kUVClip);
    above->SetFloat("_UVClip", 0.5f);
    after.SetMaterial(above);
}

void AddStripes(Node& canvas) {
    AddImage(canvas, "Content", {0.f, 0.f}, {240.f, 240.f},
             WholeSprite(StripeTexture(64, 8, Color::FromRgb(0x3CC9A0), Color::FromRgb(0xFFF6EC))), Color::White());
}

void BuildHoles(std::vector<Node*>& roots) {
    Node& canvas = CanvasRoot(roots);
    AddStripes(canvas);
    // The veil shows everywhere the hole shape is not.
    Node& holes = canvas.AddChild("Holes");
    holes.SetSizeDelta({240.f, 240.f});
    auto& shape = holes.AddComponent<HoleShape>();
    // Shapes are given as fractions of the 240-unit rect, measured from its lower left, while the
    // corner radius is in units. This one covers x 24 to 216 and y 132 to 204.
    shape.AddRoundRect({0.1f, 0.55f, 0.8f, 0.3f}, 24.f);
    shape.AddCircle({0.3f, 0.25f}, 0.12f);
    shape.AddRect({0.6f, 0.15f, 0.25f, 0.2f});
    Mask& mask = holes.AddComponent<Mask>();
    // Inverted, the mask lets its children draw outside the shape, so the veil added below is
    // missing exactly in the holes. The shape itself is not drawn.
    mask.inverted = true;
    mask.showMaskGraphic = false;
    AddImage(holes, "Veil", {0.f, 0.f}, {240.f, 240.f}, nullptr, Color(0.f, 0.f, 0.f, 0.7f));
}

void BuildGuideShader(std::vector<Node*>& roots) {
    Node& canvas = CanvasRoot(roots);
    AddStripes(canvas);
    Image& veil = AddImage(canvas, "Veil", {0.f, 0.f}, {240.f, 240.f}, nullptr, Color(0.f, 0.f, 0.f, 0.7f));
    MaterialPtr m = Effect(EffectShaders::kGuideRoundRect);
    // The centre is an offset from the middle of the canvas, so (20, 30) lands on pixel (140,
    // 150), which the check probes.
    m->SetVector("_Center", Vec4(20.f, 30.f, 0.f, 0.f));
    m->SetFloat("_SliderX", 70.f);
    m->SetFloat("_SliderY", 40.f);
    m->SetFloat("_Radius", 20.f);
    // No frame has been built for this canvas yet, so its placement is worked out by hand before
    // the material is bound to the canvas's space.
    canvas.GetComponent<Canvas>()->UpdatePlacement();
    EffectShaders::BindCanvasSpace(*m, canvas);
    veil.SetMaterial(m);
}

// Plain mean of the three channels. The cream stripe gives 0.96 and the green one 0.55; under the
// 0.7 black veil they fall to 0.29 and 0.17, so the 0.35 limit tells veiled from clear on either
// stripe.
float Brightness(Color c) { return (c.r + c.g + c.b) / 3.f; }

// One scene with its probes. The name is also the golden image's file name, so renaming a case
// means renaming its image.
struct GoldenCase {
    const char* name;
    std::function<void(std::vector<Node*>&)> build;
    std::function<void(const Shot&)> check;
};

} // namespace

TEST(RenderEffectGolden, EffectsDrawWhereTheyShouldAndMatchTheirGoldenImages) {
    const GoldenCase cases[] = {
        {"blur", BuildBlur,
         [](const Shot& s) {
             // Pink and cream stripes (green 0.36 against 0.96) still alternate, but no
             // neighbouring texels jump from one to the other.
             float lo = 1.f, hi = 0.f, steepest = 0.f;
             // Row 200 lies 80 pixels above the centre, where the disc sits. An unblurred edge
             // would step by 0.6 in green, and a blur that flattened the stripes would leave no
             // spread between lowest and highest.
             for (int x = 10; x < 110; ++x) {
                 lo = std::min(lo, s.At(x, 200).g);
                 hi = std::max(hi, s.At(x, 200).g);
                 steepest = std::max(steepest, std::abs(s.At(x + 1, 200).g - s.At(x, 200).g));
             }
             EXPECT_LT(steepest, 0.1f) << "stripe edges still sharp";
             EXPECT_GT(hi - lo, 0.2f) << "stripes wiped out";
         }},
        {"glow", BuildGlow,
         [](const Shot& s) {
             // The plain disc is 96 pixels wide and ends at x = 168 at the latest, so this probe
             // is at least 8 pixels outside it.
             EXPECT_GT(s.At(120 + 56, 120).r, 0.3f) << "no glow just outside the disc";
             EXPECT_LT(Brightness(s.At(5, 5)), 0.05f) << "glow reaches the corner";
         }},
        {"uv-wipe-half", BuildWipe,
         [](const Shot& s) {
             // The tints tell the halves apart: the new one has red 0.95 and blue 0.58, the old
             // one red 0.32 and blue 0.95.
             EXPECT_GT(s.At(120, 160).r, 0.8f) << "the upper half shows the new look";
             EXPECT_GT(s.At(120, 80).b, 0.8f) << "the lower half keeps the old look";
             EXPECT_LT(s.At(120, 80).r, 0.5f);
         }},
        {"rounded-hole", BuildHoles,
         [](const Shot& s) {
             EXPECT_GT(Brightness(s.At(120, 168)), 0.6f) << "rounded hole is clear";
             EXPECT_GT(Brightness(s.At(72, 60)), 0.6f) << "circle hole is clear";
             // The limit is lower than for the other holes because 0.45 passes on either stripe,
             // while 0.6 passes only on a cream one.
             EXPECT_GT(Brightness(s.At(174, 60)), 0.45f) << "rect hole is clear";
             // Two pixels inside the box on both axes, yet about 31 from the corner's centre at
             // (48, 156). That is more than the radius of 24, so the point is outside the
             // rounding.
             EXPECT_LT(Brightness(s.At(26, 134)), 0.35f) << "rounded corner is veiled";
             EXPECT_LT(Brightness(s.At(120, 20)), 0.35f) << "the rest is veiled";
         }},
        {"guide-round-shader", BuildGuideShader,
         [](const Shot& s) {
             EXPECT_GT(Brightness(s.At(140, 150)), 0.6f) << "hole around the centre is clear";
             EXPECT_LT(Brightness(s.At(72, 82)), 0.35f) << "rounded corner is veiled";
             EXPECT_LT(Brightness(s.At(20, 220)), 0.35f) << "the rest is veiled";
         }},
    };
    // One application serves all the cases, so each must destroy its roots before the next one
    // builds, or the old scene would be drawn too.
    auto app = OpenApp(true, kSize, kSize);
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Node*> roots;
        c.build(roots);
        app->StepFrame();
        Shot shot;
        ASSERT_TRUE(app->CaptureFrame(shot.rgba, shot.width, shot.height));
        // The probes run before the golden comparison and also when images are being rewritten.
        // Their failures are not fatal, so a frame that fails them is still written as golden.
        c.check(shot);
        const std::string golden = SourcePath(std::string("tests/engine/render/effects/golden/") + c.name + ".png");
        // Only the variable's presence counts: setting it to 0 rewrites the images as well.
        if (std::getenv("BRINDLE_UPDATE_GOLDEN")) {
            EXPECT_TRUE(app->SaveScreenshot(golden));
        } else {
            const int wrong = DifferingTexels(shot.rgba, shot.width, shot.height, golden);
            // Written for any difference, even one within the tolerance, and for a golden image
            // that could not be compared.
            if (wrong != 0) app->SaveScreenshot(std::string("effect-") + c.name + "-actual.png");
            // A negative count means there was nothing to compare with. It would pass the upper
            // limit below, so it needs its own check.
            EXPECT_GE(wrong, 0) << golden << " is missing or of another size";
            // 40 texels out of 57600, under a tenth of a percent.
            EXPECT_LE(wrong, 40) << "texels differ; the frame was written to effect-" << c.name << "-actual.png";
        }
        for (Node* root : roots) root->DestroyImmediate();
    }
}

TEST(RenderEffectGolden, SmallShadersFollowTheirParameters) {
    struct Case {
        const char* shader;
        const char* parameter;
        float value;
        Vec2 probe;            // screen pixel
        float want;            // the probed channel
        int channel;           // 0 r, 1 g, 2 b
    };
    // Distances run from the centre at (120, 120). The circle's probe is 10 pixels out, within its
    // 40, so the white shows; the rect's is 40 out, past its half width of 30, so the veil's black
    // does.
    const Case cases[] = {
        {EffectShaders::kAllAlpha, "_AllAlpha", 0.5f, {120.f, 120.f}, 0.5f, 0},
        {EffectShaders::kAllAlpha, "_AllAlpha", 0.f, {120.f, 120.f}, 0.f, 0},
        {EffectShaders::kEmission, "_Emission2", 0.6f, {120.f, 120.f}, 0.6f, 1},
        {EffectShaders::kFillRing, "_FillAmount", 0.25f, {150.f, 150.f}, 1.f, 0},   // first quarter: upper right
        {EffectShaders::kFillRing, "_FillAmount", 0.25f, {90.f, 150.f}, 0.f, 0},    // upper left not yet
        {EffectShaders::kFillRing, "_FillAmount", 0.75f, {90.f, 90.f}, 1.f, 0},
        {EffectShaders::kGuideCircle, "_Slider", 40.f, {130.f, 120.f}, 1.f, 0},     // inside the hole
        {EffectShaders::kGuideRect, "_SliderX", 30.f, {160.f, 120.f}, 0.f, 0},      // beyond the half width: veiled
    };
    auto app = OpenApp(true, kSize, kSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + " " + c.parameter);
        std::vector<Node*> roots;
        Node& canvas = CanvasRoot(roots);
        AddImage(canvas, "White", {0.f, 0.f}, {240.f, 240.f}, nullptr, Color::White());
        // A veil shader draws black over white; the others draw white over black.
        const bool veil = std::string(c.shader).rfind("UI/Guide", 0) == 0;
        // Siblings draw in tree order, so this sheet hides the white one and the probe image lies
        // on top of both.
        if (!veil) AddImage(canvas, "Black", {0.f, 0.f}, {240.f, 240.f}, nullptr, Color::Black());
        Image& image = AddImage(canvas, "Probe", {0.f, 0.f}, {200.f, 200.f}, nullptr, veil ? Color::Black() : Color::White());
        MaterialPtr m = Effect(c.shader);
        if (std::string(c.parameter) == "_Emission2") {
            // The picture is made black so that the green read back comes from the emission colour
            // alone. This parameter is a colour, so it cannot go through SetFloat like the rest.
            image.SetColor(Color(0.f, 0.f, 0.f, 1.f));
            m->SetColor(c.parameter, Color(0.f, c.value, 0.f, 1.f));
        } else {
            m->SetFloat(c.parameter, c.value);
        }
        if (veil) {
            // Gives the rect hole a height. Its probe is on the centre row, so only the width
            // decides the result.
            m->SetFloat("_SliderY", 30.f);
            canvas.GetComponent<Canvas>()->UpdatePlacement();
            EffectShaders::BindCanvasSpace(*m, canvas);
        }
        image.SetMaterial(m);
        app->StepFrame();
        Shot shot;
        ASSERT_TRUE(app->CaptureFrame(shot.rgba, shot.width, shot.height));
        const Color got = shot.At(int(c.probe.x), int(c.probe.y));
        const float channel = c.channel == 0 ? got.r : c.channel == 1 ? got.g : got.b;
        // 0.03 is about 7 steps of 255, which absorbs the rounding of a value such as 0.5 to eight
        // bits.
        EXPECT_NEAR(channel, c.want, 0.03f);
        EXPECT_TRUE(m->GetShader()->IsSupported());
        for (Node* root : roots) root->DestroyImmediate();
    }
}
