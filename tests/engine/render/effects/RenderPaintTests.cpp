// Paint and erase: a wide brush rubbed over one mask reaches the coverage a task needs,
// measured from the read-back of its stroke texture, and erases that mask on screen while a
// second mask, with its own stroke texture and material, keeps its picture.
#include "EffectTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/effects/PaintSurface.h"

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr int kBrushLayer = 21;

struct PaintScene {
    Node* root = nullptr;
    PaintSurface* left = nullptr;
    PaintSurface* right = nullptr;

    PaintScene() {
        root = &World::Instance().Launcher().CreateRoot("PaintScene");
        Node& camNode = root->AddChild("Camera");
        camNode.SetLocalPosition({0.f, 0.f, 10.f});
        Camera& camera = camNode.AddComponent<Camera>();
        camera.orthographicSize = 1.2f;
        camera.backgroundColor = Color::Black();
        camera.cullingMask &= ~Layer::Mask(kBrushLayer);
        left = &AddMask("Left", -0.6f, Color::FromRgb(0xF25C93));
        right = &AddMask("Right", 0.6f, Color::FromRgb(0x52B6F2));
    }
    ~PaintScene() { root->DestroyImmediate(); }

    PaintSurface& AddMask(const char* name, float x, Color color) {
        Node& node = root->AddChild(name);
        node.SetLocalPosition({x, 0.f, 0.f});
        auto& picture = node.AddComponent<SpriteRenderer>();
        picture.SetSprite(WholeSprite(DiscTexture(100, color), Vec4(0.f), 100.f));   // one unit across
        auto& paint = node.AddComponent<PaintSurface>();
        EXPECT_TRUE(paint.Setup(0.2f, kBrushLayer));
        return paint;
    }
};

// Rubs back and forth over a one-unit square around `centre`, a frame every few points.
void Rub(Application& app, PaintSurface& surface, Vec2 centre, float rowGap) {
    int points = 0;
    bool forward = true;
    for (float y = -0.5f; y <= 0.5f + 1e-4f; y += rowGap, forward = !forward)
        for (int i = 0; i <= 10; ++i) {
            const float x = (forward ? i : 10 - i) * 0.1f - 0.5f;
            surface.PaintTo({centre.x + x, centre.y + y, 0.f});
            if (++points % 4 == 0) app.StepFrame();
        }
    surface.EndStroke();
    app.StepFrame();
}

} // namespace

TEST(RenderPaint, StrokesCoverTheirOwnMaskAndNoOther) {
    auto app = OpenApp(true);
    PaintScene scene;
    app->StepFrame();
    EXPECT_NE(scene.left->EraseMaterial().get(), scene.right->EraseMaterial().get()) << "the masks share one material";
    EXPECT_EQ(scene.left->Coverage(), 0.f);

    Rub(*app, *scene.left, {-0.6f, 0.f}, 0.15f);
    EXPECT_GE(scene.left->Coverage(), 0.9f);
    EXPECT_EQ(scene.right->Coverage(), 0.f) << "the left mask's strokes reached the right one";

    // One line across the middle of the right mask covers a band of it, and nothing of the left.
    const float leftCoverage = scene.left->Coverage();
    scene.right->PaintTo({0.1f, 0.f, 0.f});
    scene.right->PaintTo({1.1f, 0.f, 0.f});
    scene.right->EndStroke();
    app->StepFrame();
    const float band = scene.right->Coverage();
    EXPECT_GT(band, 0.1f);
    EXPECT_LT(band, 0.4f);
    EXPECT_EQ(scene.left->Coverage(), leftCoverage);

    // On screen the left picture is rubbed away; the right keeps all but its band.
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(app->CaptureFrame(shot, w, h));
    const float pixelsPerUnit = h / 2.4f;
    auto at = [&](float x, float y) {
        return FrameTexel(shot, w, h, int(w / 2 + x * pixelsPerUnit), int(h / 2 + y * pixelsPerUnit));
    };
    EXPECT_LT(at(-0.6f, 0.2f).r, 0.2f) << "left picture still shows";
    EXPECT_GT(at(0.6f, 0.3f).b, 0.8f) << "right picture lost outside its stroke";
    EXPECT_LT(at(0.6f, 0.f).b, 0.2f) << "right stroke does not erase";

    scene.left->Wipe();
    EXPECT_EQ(scene.left->Coverage(), 0.f);
}
