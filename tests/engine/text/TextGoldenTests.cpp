// Text drawn by the real renderer, in English and Spanish: accents, an inline emoji, an icon of
// the sheet, an outline and a shadow, an ellipsis, a link, a line that breaks and an arc. The
// frame stays within a tolerance of the committed golden image.
#include "TextTestFont.h"

#include "engine/app/Application.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace brindle;

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1000;
// A difference of exactly 24 still passes.
constexpr int kTolerance = 24;     // per channel, for rasteriser differences at edges
// Counts rows, not texels: a row with one bad channel weighs as much as a row that is wrong
// throughout. Up to 40 of the 1000 rows may differ.
constexpr int kWrongRowsAllowed = 40;

// The environment variable wins. Otherwise the first parent_path drops the program's file name and
// the other three climb three directories, so /r/a/b/c/tests gives /r. This fallback needs /proc,
// and read_symlink throws where the link can't be read.
std::string SourcePath(const std::string& relative) {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return std::string(root) + "/" + relative;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path().parent_path().parent_path() / relative).string();
}

// A round picture with a lighter middle, standing in for an emoji or an icon of the sheet.
SpritePtr RoundSprite(const char* name, Color rim, Color middle) {
    constexpr int kSize = 64;
    std::vector<uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance is taken from the texel's centre and scaled so that 1 is the circle
            // touching the picture's edges. The corner texel has dx = dy = -31.5, so d is about
            // 1.39 and it ends up transparent.
            const float dx = x + 0.5f - kSize / 2.f, dy = y + 0.5f - kSize / 2.f;
            const float d = std::sqrt(dx * dx + dy * dy) / (kSize / 2.f);
            const Color c = d < 0.55f ? middle : rim;
            uint8_t* p = px.data() + (y * kSize + x) * 4;
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            // Colour is written outside the circle too and only alpha cuts the shape, so the bytes
            // are straight, not premultiplied, as the call below expects.
            p[3] = d <= 1.f ? 255 : 0;
        }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = Texture::FromStraightRgba(kSize, kSize, px.data(), name);
    sprite->pixelRect = {0, 0, float(kSize), float(kSize)};
    return sprite;
}

// The returned reference belongs to the new child node and lives only as long as the canvas keeps
// it; callers use it to chain further settings.
Label& AddLabel(Node& canvas, const char* name, Vec2 position, Vec2 size, std::string text, float fontSize) {
    Node& node = canvas.AddChild(name);
    node.SetAnchoredPosition(position);
    node.SetSizeDelta(size);
    Label& label = node.AddComponent<Label>();
    label.SetFont(text_testing::GameFont());
    label.SetFontSize(fontSize);
    label.SetText(std::move(text));
    return label;
}

} // namespace

TEST(TextGolden, EnglishAndSpanishMatchTheGoldenImage) {
    BRINDLE_REQUIRE_GAME_FONT();
    const SpritePtr heart = RoundSprite("heart", Color::FromRgb(0xF25C93), Color::FromRgb(0xFFD9E4));
    const SpritePtr coin = RoundSprite("coin", Color::FromRgb(0xE0A020), Color::FromRgb(0xFFC23C));
    // This lookup is shared by labels that have none of their own, and it captures the two local
    // sprites by reference, so it must not outlive this test. In the texts below, name=heart picks
    // the first sprite and sprite=0 the second.
    Label::SetDefaultSpriteLookup([&](const InlineSpriteRef& ref) -> SpritePtr {
        if (ref.name == "heart") return heart;
        if (ref.index == 0) return coin;
        return nullptr;
    });

    Node& canvas = World::Instance().Launcher().CreateRoot("TextCanvas");
    canvas.AddComponent<Canvas>().SetScaleFactor(1.f);
    Node& ground = canvas.AddChild("Ground");
    // The ground covers the whole frame with an opaque colour.
    ground.SetSizeDelta({float(kWidth), float(kHeight)});
    ground.AddComponent<Image>().SetColor(Color::FromRgb(0xFFF6EC));

    Label& title = AddLabel(canvas, "Title", {0, 400}, {700, 100}, "Welcome to the <color=#F25C93>Boutique</color>!", 52);
    title.SetAlignment(TextAlign::MiddleCenter);
    title.SetOutline(Color::White(), 4.f);
    title.SetShadow(Color(0.29f, 0.15f, 0.27f, 0.5f), {3.f, -3.f}, 0.2f);

    AddLabel(canvas, "Spanish", {0, 250}, {640, 160},
             "¡Bienvenida a la tienda! Una canción, un café añejo y el niño pequeño.", 40)
        .SetAlignment(TextAlign::UpperCenter);
    AddLabel(canvas, "Emoji", {0, 110}, {640, 60}, "Tap <sprite name=heart> to like <b>this</b> look", 40)
        .SetAlignment(TextAlign::MiddleCenter);
    AddLabel(canvas, "Icon", {0, 30}, {640, 60}, "Monedas: <size=48>250</size> <sprite=0>", 40)
        .SetAlignment(TextAlign::MiddleCenter);

    Label& cut = AddLabel(canvas, "Ellipsis", {0, -60}, {380, 60}, "This sentence is far too long for its box", 40);
    // With wrapping off the sentence stays on one line, so it overflows sideways and the ellipsis
    // has to cut it.
    cut.SetWrap(false);
    cut.SetOverflow(TextOverflow::Ellipsis);
    cut.SetAlignment(TextAlign::MiddleCenter);

    AddLabel(canvas, "Link", {0, -150}, {640, 60},
             "Read the <link=terms><u><color=#52B6F2>terms</color></u></link> of the <color=#3CC9A088>sale</color>", 40)
        .SetAlignment(TextAlign::MiddleCenter);

    Label& arc = AddLabel(canvas, "Arc", {0, -300}, {640, 100}, "Gran inauguración", 48);
    arc.SetAlignment(TextAlign::MiddleCenter);
    arc.SetBend(420.f);
    arc.SetColor(Color::FromRgb(0x7B4BB7));
    arc.SetOutline(Color::FromRgb(0xFFC23C), 3.f);

    AppSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.drawing = false;   // the shot turns drawing on for itself
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    app.StepFrame();
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    const bool captured = app.CaptureFrame(shot, w, h);
    // Reset ahead of the assertions, because a failing ASSERT leaves the test at once and the
    // lookup refers to locals.
    Label::SetDefaultSpriteLookup(nullptr);
    ASSERT_TRUE(captured);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    const std::string golden = SourcePath("tests/engine/text/golden/text.png");
    // Any value turns this on, even an empty one, since only the variable's presence is tested.
    // The canvas is destroyed first because the skip returns from the test.
    if (std::getenv("BRINDLE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(app.SaveScreenshot(golden));
        canvas.DestroyImmediate();
        GTEST_SKIP() << "golden image rewritten";
    }
    const TexturePtr expected = Texture::Load(golden);   // opaque, so premultiplying changes nothing
    ASSERT_NE(expected, nullptr) << golden;
    // The loop below indexes both images with w and h, so a golden image of another size has to
    // stop the test here.
    ASSERT_EQ(expected->Width(), w);
    ASSERT_EQ(expected->Height(), h);

    int wrong = 0;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // The two buffers hold their rows in opposite order: with a height of 1000, row 0 of the
        // shot is compared with row 999 of the golden image.
        const uint8_t* want = expected->Pixels().data() + static_cast<size_t>(h - 1 - y) * rowBytes;
        const uint8_t* got = shot.data() + static_cast<size_t>(y) * rowBytes;
        // x steps over bytes, so all four channels are compared, and the break counts a row once
        // however many of its bytes differ.
        for (size_t x = 0; x < rowBytes; ++x)
            if (std::abs(int(want[x]) - int(got[x])) > kTolerance) {
                ++wrong;
                break;
            }
    }
    // Saved while the canvas still exists, so the picture shows the labels. It is written for a
    // single wrong row as well, even when the test then passes.
    if (wrong > 0) app.SaveScreenshot("text-actual.png");
    canvas.DestroyImmediate();
    EXPECT_LE(wrong, kWrongRowsAllowed) << "rows with a differing texel; the frame was written to text-actual.png";
}
