// The emoji table's parsing, vertex gradients, looping tween components and group depth.
#include "WidgetTestKit.h"

#include "engine/core/Utf8.h"
#include "engine/render/Image.h"
#include "game/ui/widgets/EmojiManager.h"
#include "engine/render/Texture.h"
#include "game/ui/widgets/GlowEffect.h"
#include "game/ui/widgets/Gradient.h"
#include "game/ui/widgets/GuiGroupHelper.h"
#include "game/ui/widgets/TweenComponents.h"

using namespace brindle;
using namespace brindle::widgettest;

namespace {

TEST(EmojiInfo, ParsesCodesAndRectanglesUntilAShortLine) {
    const auto rects = EmojiManager::ParseEmojiInfo(
        "a b c d 1f600 0 64 64 64\r\n"
        "a b c d 1f44b-1f3fd 64.5 0 64 64\n"
        "a b c d 1f600 128 0 32 32\n"
        "x\n"
        "a b c d 2764 0 0 1 1\n");
    ASSERT_EQ(rects.size(), 2u);
    const std::string wave = EmojiManager::GetConvertedString("1f44b-1f3fd");
    EXPECT_EQ(Utf8::CodePointCount(wave), 2u) << "two parts, two code points";
    EXPECT_FLOAT_EQ(rects.at(wave).x, 64.5f);
    EXPECT_FLOAT_EQ(rects.at(EmojiManager::GetConvertedString("1f600")).x, 128.f) << "a later line replaces";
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
    for (const Vertex& v : mesh.vertices) EXPECT_FLOAT_EQ(v.color.r, v.position.y > 0.f ? 1.f : 0.f);
    g.SetEnabled(false);
    for (const Vertex& v : image.Mesh().vertices) EXPECT_FLOAT_EQ(v.color.r, 1.f) << "disabled: the image's own colour";
}

TEST_F(SmallWidgetFixture, TweenScaleRestartsFromItsStartEachTimeItIsShown) {
    Node& node = Root().AddChild("Pulse");
    auto& pulse = node.AddComponent<TweenScale>();
    pulse.startValue = 1.f;
    pulse.endValue = 1.2f;
    pulse.duration = 0.5f;
    node.SetActive(false);
    node.SetActive(true);
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_GT(node.LocalScale().x, 1.05f);
    node.SetActive(false);
    const float stopped = node.LocalScale().x;
    Frame();
    EXPECT_FLOAT_EQ(node.LocalScale().x, stopped) << "hidden: the tween stops";
    node.SetActive(true);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.f) << "shown: the start value at once";
}

TEST_F(SmallWidgetFixture, GuiGroupHelperSortsAtDepthTimesTenThousand) {
    Node& node = Root().AddChild("Group");
    node.SetRect(true);
    auto& helper = node.AddComponent<GuiGroupHelper>();
    helper.SetDepth(3);
    Frame();
    EXPECT_EQ(node.GetComponent<Canvas>()->sortingOrder, 30000);
    EXPECT_TRUE(node.GetComponent<Canvas>()->overrideSorting);
    EXPECT_EQ(node.AnchorMax(), Vec2(1.f)) << "stretched over its parent";
}

TEST_F(SmallWidgetFixture, GlowEffectPadsTheSpriteBehindItsImage) {
    std::vector<uint8_t> red(10 * 10 * 4);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "dot";
    sprite->texture = Texture::FromStraightRgba(10, 10, red.data(), "dot");
    sprite->pixelRect = {0.f, 0.f, 10.f, 10.f};
    Node& holder = Root().AddChild("Holder");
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
    EXPECT_EQ(halo->SizeDelta(), Vec2(100.f, 100.f));
    const Image* haloImage = halo->GetComponent<Image>();
    ASSERT_NE(haloImage->GetSprite(), nullptr);
    const TexturePtr& padded = haloImage->GetSprite()->texture;
    ASSERT_EQ(padded->Width(), 20);
    EXPECT_EQ(padded->TexelAt(0, 0), Color(0.f, 0.f, 0.f, 1.f)) << "the margin is opaque black";
    EXPECT_FLOAT_EQ(padded->TexelAt(10, 10).r, 1.f) << "the picture in the middle";
    EXPECT_EQ(glow.GetMaterial()->GetShader()->Name(), "UI/SpriteGlow");
    glow.ForceGenerate();
    Frame();
    EXPECT_EQ(holder.ChildCount(), 3u) << "the old halo went";
}

} // namespace
