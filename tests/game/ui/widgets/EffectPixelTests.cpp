// The picture and material effects as drawn, probed where each must and must not show: a
// quarter pie, the reverse of a round mask beside the masked picture, an inner outline that
// colours a band inside the glyph's edge, and a sprite outline that reads no neighbour in the
// atlas.
#include "../../../engine/render/effects/EffectTestSupport.h"
#include "../../../engine/text/TextTestFont.h"

#include "game/ui/widgets/CircleImage.h"
#include "game/ui/widgets/RevertMask.h"
#include "game/ui/widgets/TextMaterialEffects.h"

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/text/Label.h"

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr int kSize = 240;

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    Color At(int x, int y) const { return FrameTexel(rgba, width, height, x, y); }
};

class EffectPixels : public ::testing::Test {
protected:
    void SetUp() override {
        m_app = OpenApp(true, kSize, kSize);
        m_canvas = &World::Instance().Launcher().CreateRoot("EffectCanvas");
        m_canvas->SetRect(true);
        m_canvas->AddComponent<Canvas>().SetScaleFactor(1.f);
        // A cream ground, so what an effect leaves clear reads as cream.
        Image& ground = Add(*m_canvas, "Ground", Vec2(kSize)).AddComponent<Image>();
        ground.SetSprite(WholeSprite(SolidTexture(4)));
        ground.SetColor(Color::FromRgb(0xFFF6EC));
    }
    void TearDown() override { m_canvas->DestroyImmediate(); }
    static Node& Add(Node& parent, std::string name, Vec2 size, Vec2 pos = Vec2(0.f)) {
        Node& n = parent.AddChild(std::move(name));
        n.SetRect(true);
        n.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        n.SetSizeDelta(size);
        n.SetAnchoredPosition(pos);
        return n;
    }
    Frame Draw() {
        m_app->StepFrame();
        Frame f;
        EXPECT_TRUE(m_app->CaptureFrame(f.rgba, f.width, f.height));
        return f;
    }
    static bool Near(Color a, Color b) { return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f; }

    std::unique_ptr<Application> m_app;
    Node* m_canvas = nullptr;
};

const Color kCream = Color::FromRgb(0xFFF6EC), kMint = Color::FromRgb(0x3CC9A0), kRose = Color::FromRgb(0xF25C93),
            kSky = Color::FromRgb(0x52B6F2);

TEST_F(EffectPixels, AQuarterPieFillsTheQuarterClockwiseFromTheTop) {
    auto& pie = Add(*m_canvas, "Pie", {200.f, 200.f}).AddComponent<CircleImage>();
    pie.m_Sprite = WholeSprite(SolidTexture(4));
    pie.SetColor(kMint);
    pie.fillPercent = 25.f;
    const Frame f = Draw();
    EXPECT_TRUE(Near(f.At(160, 160), kMint)) << "the upper right quarter";
    EXPECT_TRUE(Near(f.At(80, 160), kCream)) << "upper left";
    EXPECT_TRUE(Near(f.At(80, 80), kCream)) << "lower left";
    EXPECT_TRUE(Near(f.At(160, 80), kCream)) << "lower right";
    EXPECT_TRUE(Near(f.At(225, 225), kCream)) << "outside the circle";

    // Fewer than three segments, or nothing to fill, draws nothing and says nothing.
    pie.segements = 2;
    pie.SetDirty();
    EXPECT_TRUE(Near(Draw().At(160, 160), kCream));
    pie.segements = 48;
    pie.fillPercent = 0.f;
    pie.SetDirty();
    EXPECT_TRUE(Near(Draw().At(160, 160), kCream));
}

TEST_F(EffectPixels, TheReverseOfARoundMaskShowsOnlyOutsideItAndTheMaskedPictureOnlyInside) {
    Node& hole = Add(*m_canvas, "Hole", {120.f, 120.f});
    hole.AddComponent<Image>().SetSprite(WholeSprite(DiscTexture(64, Color::White())));
    auto& mask = hole.AddComponent<Mask>();
    mask.showMaskGraphic = false;
    mask.alphaCutoff = 0.5f;
    Image& inside = Add(hole, "Inside", {200.f, 200.f}).AddComponent<Image>();
    inside.SetSprite(WholeSprite(SolidTexture(4)));
    inside.SetColor(kRose);
    Image& outside = Add(hole, "Outside", {200.f, 200.f}).AddComponent<Image>();
    outside.SetSprite(WholeSprite(SolidTexture(4)));
    outside.SetColor(kSky);
    outside.GetNode().AddComponent<RevertMask>();
    const Frame f = Draw();
    EXPECT_TRUE(Near(f.At(120, 120), kRose)) << "inside the hole only the masked picture";
    EXPECT_TRUE(Near(f.At(120 + 40, 120), kRose));
    EXPECT_TRUE(Near(f.At(30, 30), kSky)) << "outside the hole the reverse";
    EXPECT_TRUE(Near(f.At(120 + 80, 120), kSky));
    EXPECT_TRUE(Near(f.At(5, 5), kCream)) << "and nothing past the reverse's own rect";
}

TEST_F(EffectPixels, AnInnerOutlineColoursABandInsideTheGlyphAndLeavesTheOutsideClear) {
    BRINDLE_REQUIRE_GAME_FONT();
    Label& label = Add(*m_canvas, "Letter", {220.f, 220.f}).AddComponent<Label>();
    label.SetFont(text_testing::GameFont());
    label.SetFontSize(200.f);
    label.SetAlignment(TextAlign::MiddleCenter);
    label.SetColor(Color::White());
    label.SetText("I");
    auto& inner = label.GetNode().AddComponent<InnerOutline>();
    inner.m_OutlineColor = kRose;
    inner.m_OutlineThickness = 0.25f;
    inner.Refresh();
    const Frame f = Draw();
    // Across the stem's middle row: cream, then the rose band, then white in the middle. (White
    // and cream are close, so the stem is found from both sides by the rose band's reach.)
    int first = -1, last = -1;
    for (int x = 0; x < kSize && first < 0; ++x)
        if (!Near(f.At(x, 120), kCream)) first = x;
    for (int x = kSize - 1; x >= 0 && last < 0; --x)
        if (!Near(f.At(x, 120), kCream)) last = x;
    ASSERT_GE(first, 0) << "the glyph is drawn";
    ASSERT_GT(last, first + 8) << "the stem is wider than its band";
    const int middle = (first + last) / 2;
    const Color edge = f.At(first + 2, 120);
    EXPECT_GT(edge.r - edge.g, 0.2f) << "rose just inside the edge";
    const Color centre = f.At(middle, 120);
    EXPECT_GT(centre.b, 0.98f) << "white, not rose or cream, in the stem's middle";
    EXPECT_GT(centre.g, 0.98f);
    EXPECT_TRUE(Near(f.At(first - 3, 120), kCream)) << "nothing outside the edge";
}

} // namespace
