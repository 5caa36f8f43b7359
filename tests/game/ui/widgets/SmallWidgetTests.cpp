// The emoji table's parsing, vertex gradients, looping tween components and group depth.
#include "../../../engine/text/TextTestFont.h"
#include "WidgetTestKit.h"

#include "engine/core/Utf8.h"
#include "engine/render/Image.h"
#include "game/ui/widgets/EmojiManager.h"
#include "game/ui/widgets/ExtendImage.h"
#include "engine/render/Texture.h"
#include "game/ui/widgets/GlowEffect.h"
#include "game/ui/widgets/Gradient.h"
#include "game/ui/widgets/GuiGradient.h"
#include "game/ui/widgets/GuiGroupHelper.h"
#include "engine/text/Label.h"
#include "game/ui/widgets/TweenComponents.h"

#include <algorithm>

using namespace brindle;
using namespace brindle::widgettest;

namespace {

// Builds small node trees in code, adds one widget to each and reads the outcome from the finished
// mesh, transform, canvas or texture; the emoji parser is called directly, without a scene. Mesh
// tests write the widget's plain fields first and read Mesh() afterwards. Where a mesh has already
// been built, a setter or SetDirty comes between the two so that the new values take effect. Tests
// that depend on time or on frame work step it with Frame().
TEST(EmojiInfo, ParsesCodesAndRectanglesUntilAShortLine) {
    const auto rects = EmojiManager::ParseEmojiInfo(
        "a b c d 1f600 0 64 64 64\r\n"
        "a b c d 1f44b-1f3fd 64.5 0 64 64\n"
        "a b c d 1f600 128 0 32 32\n"
        "x\n"
        "a b c d 2764 0 0 1 1\n");
    // Four well-formed lines give two entries: 1f600 appears twice under one key, and 2764 comes
    // after the one-field line, which ends the parse instead of being skipped.
    ASSERT_EQ(rects.size(), 2u);
    const std::string wave = EmojiManager::GetConvertedString("1f44b-1f3fd");
    EXPECT_EQ(Utf8::CodePointCount(wave), 2u) << "two parts, two code points";
    EXPECT_FLOAT_EQ(rects.at(wave).x, 64.5f);
    EXPECT_FLOAT_EQ(rects.at(EmojiManager::GetConvertedString("1f600")).x, 128.f) << "a later line replaces";
    // Codes are hexadecimal: 41 is code point 65, the letter A.
    EXPECT_EQ(EmojiManager::GetConvertedString("41"), "A");
}

using SmallWidgetFixture = WidgetFixture;

TEST_F(SmallWidgetFixture, GradientColoursTopToBottom) {
    Node& node = Root().AddChild("Bar");
    node.SetRect(true);
    node.SetSizeDelta({100.f, 40.f});
    Image& image = node.AddComponent<Image>();
    Gradient& g = node.AddComponent<Gradient>();
    g.topColor = Color::White();
    g.bottomColor = Color(0.f, 0.f, 0.f, 1.f);
    const MeshBuffer& mesh = image.Mesh();
    ASSERT_FALSE(mesh.vertices.empty());
    // The rect is 40 high around the node's origin, so the corners sit at y 20 and -20 and the
    // sign of y tells top from bottom.
    for (const Vertex& v : mesh.vertices) EXPECT_FLOAT_EQ(v.color.r, v.position.y > 0.f ? 1.f : 0.f);
    g.SetEnabled(false);
    for (const Vertex& v : image.Mesh().vertices) EXPECT_FLOAT_EQ(v.color.r, 1.f) << "disabled: the image's own colour";
}

TEST_F(SmallWidgetFixture, GradientBlendsAlongItsAxisAndMayKeepTheTextsAlpha) {
    const Color top(1.f, 0.8f, 0.2f, 1.f), bottom(0.2f, 0.4f, 1.f, 0.6f);
    for (bool leftToRight : {false, true}) {
        Node& node = Root().AddChild("Bar");
        node.SetRect(true);
        node.SetSizeDelta({100.f, 40.f});
        Image& image = node.AddComponent<Image>();
        // Mid grey tells replacing from multiplying: a product would leave red at 0.5 x 1 = 0.5 at
        // the top, while the loop below expects the gradient's own 1, and likewise its own alpha.
        image.SetColor(Color(0.5f, 0.5f, 0.5f, 1.f));
        Gradient& g = node.AddComponent<Gradient>();
        g.topColor = top;
        g.bottomColor = bottom;
        g.IsLeftToRight = leftToRight;
        image.SetDirty();
        const int axis = leftToRight ? 0 : 1;
        const MeshBuffer& mesh = image.Mesh();
        ASSERT_FALSE(mesh.vertices.empty());
        for (const Vertex& v : mesh.vertices) {
            // With the horizontal axis, topColor belongs to positive x, the right edge, and
            // bottomColor to the left.
            const Color& want = v.position[axis] > 0.f ? top : bottom;
            EXPECT_FLOAT_EQ(v.color.r, want.r) << leftToRight;
            EXPECT_FLOAT_EQ(v.color.b, want.b) << leftToRight;
            EXPECT_FLOAT_EQ(v.color.a, want.a) << leftToRight;
        }
        node.Destroy();
        Frame();
    }

    BRINDLE_REQUIRE_GAME_FONT();
    Node& node = Root().AddChild("Title");
    node.SetRect(true);
    node.SetSizeDelta({300.f, 60.f});
    Label& label = node.AddComponent<Label>();
    label.SetFont(text_testing::GameFont());
    label.SetText("Boutique");
    // An alpha of 0.25 lies outside the gradient's range of 0.6 to 1, so no point of the blend
    // could produce it.
    label.SetColor(Color(1.f, 1.f, 1.f, 0.25f));
    Gradient& g = node.AddComponent<Gradient>();
    g.topColor = top;
    g.bottomColor = bottom;
    g.IsFollowTextAlpha = true;
    label.SetDirty();
    ASSERT_FALSE(label.Mesh().vertices.empty());
    for (const Vertex& v : label.Mesh().vertices) EXPECT_FLOAT_EQ(v.color.a, 0.25f) << "the text's alpha, not the blend's";
}

TEST_F(SmallWidgetFixture, GuiGradientColoursEachQuadsStreamAndKeepsItsShape) {
    Node& node = Root().AddChild("Ribbon");
    node.SetRect(true);
    node.SetSizeDelta({100.f, 40.f});
    Image& image = node.AddComponent<Image>();
    // Held by value: Mesh() returns the image's own buffer, and the rebuild further down would
    // overwrite a reference.
    const MeshBuffer plain = image.Mesh();
    ASSERT_EQ(plain.indices.size() % 6, 0u);
    ASSERT_FALSE(plain.indices.empty());
    GuiGradient& g = node.AddComponent<GuiGradient>();
    g.topColor = Color(1.f, 0.f, 0.f, 1.f);
    g.bottomColor = Color(0.f, 0.f, 1.f, 1.f);
    image.SetDirty();
    const MeshBuffer& mesh = image.Mesh();
    // The effect unrolls the indexed mesh into a plain triangle stream, so a quad of 4 vertices
    // and 6 indices comes out with 6 vertices, and corners that two triangles shared become
    // separate.
    ASSERT_EQ(mesh.vertices.size(), plain.indices.size()) << "one corner per stream entry";
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        const Vertex& v = mesh.vertices[mesh.indices[i]];
        EXPECT_EQ(v.position, plain.vertices[plain.indices[i]].position) << i << ": same triangles";
        // Colour follows the place in each group of six, not the height: entries 0, 1 and 5 take
        // topColor, and 2, 3 and 4 take bottomColor. For a quad indexed 0 1 2, 2 3 0 that sets
        // corners 0 and 1 against corners 2 and 3.
        const bool top = i % 6 <= 1 || i % 6 == 5;
        EXPECT_FLOAT_EQ(v.color.r, top ? 1.f : 0.f) << i;
        EXPECT_FLOAT_EQ(v.color.b, top ? 0.f : 1.f) << i;
    }
}

TEST_F(SmallWidgetFixture, ABorderedFillCutsTheEndsInsteadOfSqueezingThem) {
    // A 100 x 20 bar whose left and right tenths are its rounded ends.
    std::vector<uint8_t> pixels(100 * 20 * 4, 255);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromStraightRgba(100, 20, pixels.data(), "bar");
    sprite->pixelRect = {0.f, 0.f, 100.f, 20.f};
    sprite->border = {10.f, 0.f, 10.f, 0.f};
    Node& node = Root().AddChild("Bar");
    node.SetRect(true);
    node.SetSizeDelta({100.f, 20.f});
    Image& image = node.AddComponent<Image>();
    image.SetSprite(sprite);
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    ExtendImage& extend = node.AddComponent<ExtendImage>();

    struct Case {
        float fill;
        size_t slices;     // columns drawn
        float rightEdge;   // of the drawn part, the bar spanning -50 to 50
        float rightU;
    };
    // A fill of 0.05 draws 5 of the 100 units, half of the 10-unit left end, so the edge is at -50
    // + 5 = -45. At 0.5 the left end keeps its 10 units and the whole middle, u 0.1 to 0.9, is
    // squeezed into the other 40. At 0.95 the ends and middle have their natural widths, and the
    // last 5 units of the right end are cut off.
    const Case cases[] = {
        {0.05f, 1, -45.f, 0.05f},   // half the left end
        {0.5f, 2, 0.f, 0.9f},       // the left end and the middle squeezed into half the bar
        {0.95f, 3, 45.f, 0.95f},    // everything, the right end cut in half
        {1.f, 3, 50.f, 1.f},
    };
    for (const Case& c : cases) {
        image.SetFillAmount(c.fill);
        const MeshBuffer& mesh = image.Mesh();
        // Each cell is a quad of four vertices, so one, two or three columns give 12, 24 or 36.
        // The rows count even though the sprite has no top or bottom border.
        ASSERT_EQ(mesh.vertices.size(), c.slices * 3 * 4) << c.fill << ": three rows per drawn column";
        float right = -1e9f, rightU = -1e9f, left = 1e9f;
        for (const Vertex& v : mesh.vertices) {
            right = std::max(right, v.position.x);
            rightU = std::max(rightU, v.uv.x);
            left = std::min(left, v.position.x);
        }
        EXPECT_NEAR(left, -50.f, 1e-4f) << c.fill << ": grows from the left";
        EXPECT_NEAR(right, c.rightEdge, 1e-4f) << c.fill;
        EXPECT_NEAR(rightU, c.rightU, 1e-4f) << c.fill;
    }

    extend.m_SlicedClipMode = false;
    // The fill was left at 1 by the last case, so 0.5 is a real change and the mesh is built again
    // with the mode off.
    image.SetFillAmount(0.5f);
    EXPECT_EQ(image.Mesh().vertices.size(), 4u) << "without the clip mode the image fills as it would alone";
}

TEST_F(SmallWidgetFixture, TweenScaleRestartsFromItsStartEachTimeItIsShown) {
    Node& node = Root().AddChild("Pulse");
    auto& pulse = node.AddComponent<TweenScale>();
    pulse.startValue = 1.f;
    pulse.endValue = 1.2f;
    pulse.duration = 0.5f;
    // The component was added to an active node before its values were set; hiding and showing the
    // node starts the tween again with them.
    node.SetActive(false);
    node.SetActive(true);
    // Fifteen frames of 1/60 s make 0.25 s, half the duration. A straight blend would stand at
    // 1.1, so 1.05 leaves room for easing.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_GT(node.LocalScale().x, 1.05f);
    node.SetActive(false);
    const float stopped = node.LocalScale().x;
    Frame();
    EXPECT_FLOAT_EQ(node.LocalScale().x, stopped) << "hidden: the tween stops";
    node.SetActive(true);
    // No Frame() runs between showing the node and this line, so the start value must be applied
    // during activation itself.
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.f) << "shown: the start value at once";
}

TEST_F(SmallWidgetFixture, GuiGroupHelperSortsAtDepthTimesTenThousand) {
    Node& node = Root().AddChild("Group");
    node.SetRect(true);
    auto& helper = node.AddComponent<GuiGroupHelper>();
    helper.SetDepth(3);
    Frame();
    // The test adds no Canvas, so the helper has to supply the one read here.
    EXPECT_EQ(node.GetComponent<Canvas>()->sortingOrder, 30000);
    EXPECT_TRUE(node.GetComponent<Canvas>()->overrideSorting);
    EXPECT_EQ(node.AnchorMax(), Vec2(1.f)) << "stretched over its parent";
}

TEST_F(SmallWidgetFixture, GlowEffectPadsTheSpriteBehindItsImage) {
    std::vector<uint8_t> red(10 * 10 * 4);
    // Bytes 0 and 3 of each texel are red and alpha, which makes the picture opaque red.
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "dot";
    sprite->texture = Texture::FromStraightRgba(10, 10, red.data(), "dot");
    sprite->pixelRect = {0.f, 0.f, 10.f, 10.f};
    Node& holder = Root().AddChild("Holder");
    // With this sibling first, index 0 for the halo means the front of the whole child list, not
    // merely the place before the icon.
    holder.AddChild("Before");
    Node& icon = holder.AddChild("Icon");
    icon.SetRect(true);
    icon.SetSizeDelta({50.f, 50.f});
    icon.AddComponent<Image>().SetSprite(sprite);
    auto& glow = icon.AddComponent<GlowEffect>();
    glow.glowRange = 1.f;
    Frame();
    Node* halo = glow.GlowObject();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->Name(), "Icon_GlowEffect");
    EXPECT_EQ(halo->SiblingIndex(), 0) << "drawn behind";
    // The halo grows with its texture: 10 texels become 20, so 50 units become 100 and the picture
    // inside keeps the icon's size.
    EXPECT_EQ(halo->SizeDelta(), Vec2(100.f, 100.f));
    const Image* haloImage = halo->GetComponent<Image>();
    ASSERT_NE(haloImage->GetSprite(), nullptr);
    const TexturePtr& padded = haloImage->GetSprite()->texture;
    ASSERT_EQ(padded->Width(), 20);
    EXPECT_EQ(padded->TexelAt(0, 0), Color(0.f, 0.f, 0.f, 1.f)) << "the margin is opaque black";
    // The margin is 5 texels on each side, so the picture covers 5 to 14 and this texel is inside
    // it.
    EXPECT_FLOAT_EQ(padded->TexelAt(10, 10).r, 1.f) << "the picture in the middle";
    EXPECT_EQ(glow.GetMaterial()->GetShader()->Name(), "UI/SpriteGlow");
    glow.ForceGenerate();
    Frame();
    // Before, Icon and one halo make three; a halo left over would make four.
    EXPECT_EQ(holder.ChildCount(), 3u) << "the old halo went";
}

} // namespace
