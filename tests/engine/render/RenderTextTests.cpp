// Labels draw through the renderer: glyphs from the atlas texture with the text shader, an
// outline, and clipping by a rect mask (the text shader has no clip of its own).
#include "RenderScene.h"

#include "../text/TextTestFont.h"

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "engine/text/TextShaders.h"

#include <gtest/gtest.h>

using namespace brindle;

TEST(RenderText, LabelsDrawWithTheTextShaderAndClipToTheirRectMask) {
    BRINDLE_REQUIRE_GAME_FONT();
    Node& root = World::Instance().Launcher().CreateRoot("TextCanvas");
    root.AddComponent<Canvas>().SetScaleFactor(0.5f);
    Node& clip = root.AddChild("Clip");
    clip.SetSizeDelta({300.f, 200.f});
    clip.AddComponent<RectMask>();
    Node& node = clip.AddChild("Words");
    node.SetSizeDelta({700.f, 200.f});
    Label& label = node.AddComponent<Label>();
    label.SetFont(text_testing::GameFont());
    label.SetFontSize(96.f);
    label.SetText("MMMMMMMMMM");
    label.SetColor(Color::FromRgb(0xFFF6EC));
    label.SetOutline(Color::FromRgb(0x4A2545), 6.f);

    AppSettings settings;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    app.StepFrame();
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(app.CaptureFrame(shot, w, h));
    if (std::getenv("BRINDLE_RENDER_SHOTS")) app.SaveScreenshot("render-text.png");

    const DrawRecord& record = Renderer::Instance().Records().at(0);
    const DrawBatch& batch = Renderer::Instance().Frame().batches[record.batch];
    EXPECT_EQ(batch.material->GetShader()->Name(), TextShaders::kName);
    EXPECT_EQ(batch.texture, GlyphAtlas::Shared().Texture());
    root.DestroyImmediate();

    // Count light (face) and dark (outline) texels inside the clip and beside it, on the text's row.
    auto at = [&](int x, int y) { return shot.data() + (static_cast<size_t>(y) * w + x) * 4; };
    int face = 0, outline = 0, outside = 0;
    for (int y = h / 2 - 40; y < h / 2 + 40; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = at(x, y);
            const bool inClip = x >= 112 && x <= 262;   // the clip spans 112.5 .. 262.5
            const bool drawn = p[0] > 40 || p[1] > 40 || p[2] > 40;
            if (!inClip) outside += drawn;
            else if (p[0] > 200 && p[1] > 200) ++face;
            else if (drawn && p[0] < 120 && p[2] < 120) ++outline;
        }
    EXPECT_GT(face, 500);
    EXPECT_GT(outline, 100);
    EXPECT_EQ(outside, 0) << "glyphs beyond the rect mask were drawn";
}
