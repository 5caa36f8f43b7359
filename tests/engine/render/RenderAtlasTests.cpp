// Atlas files: frames become sprites with rows counted from the bottom, and a malformed,
// outlying or repeated frame is reported and left out while the rest load.
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

using namespace brindle;

TEST(RenderAtlas, FramesBecomeSpritesAndBadFramesAreReported) {
    const char* json = R"({
      "texture": "ui.png", "premultiplied": true, "pixelsPerUnit": 100,
      "frames": [
        {"name": "button", "rect": [0, 0, 48, 32], "pivot": [0.5, 0], "border": [8, 6, 8, 10], "padding": [1, 2, 3, 4]},
        {"name": "icon", "rect": [48, 40, 16, 24], "pixelsPerUnit": 50},
        {"name": "icon", "rect": [0, 0, 4, 4]},
        {"name": "far", "rect": [60, 0, 16, 16]},
        {"name": "bent", "rect": [0, 0, 16]},
        {"rect": [0, 0, 4, 4]}
      ]})";
    // No pixels are given: the checks need only the 64 x 64 size, to flip rows and find frames
    // that reach outside.
    auto texture = std::make_shared<Texture>(64, 64, std::vector<uint8_t>{}, "ui.png");
    // Set before parsing, as that is when the errors are logged. The four are the second icon, far
    // (60 + 16 = 76, past the width of 64), bent with its three numbers, and the frame with no
    // name.
    Log::ExpectErrors(4);
    const SpriteAtlasPtr atlas = SpriteAtlas::FromJson(json, texture, "ui.json");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->Sprites().size(), 2u);

    const SpritePtr button = atlas->Find("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->pixelRect, (Rect{0.f, 32.f, 48.f, 32.f})) << "the top rows of the file are the top of the texture";
    EXPECT_EQ(button->pivot, Vec2(0.5f, 0.f));
    EXPECT_EQ(button->border, Vec4(8.f, 6.f, 8.f, 10.f));
    EXPECT_EQ(button->padding, Vec4(1.f, 2.f, 3.f, 4.f));
    EXPECT_EQ(button->texture, texture);

    // The first frame of a repeated name wins. Its bottom row is 64 - 40 - 24 = 0, and its own
    // pixelsPerUnit beats the file's 100.
    const SpritePtr icon = atlas->Find("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixelRect, (Rect{48.f, 0.f, 16.f, 24.f}));
    EXPECT_EQ(icon->pixelsPerUnit, 50.f);
    EXPECT_EQ(icon->pivot, Vec2(0.5f));
    EXPECT_EQ(atlas->Find("far"), nullptr);

    // A list at the top level costs the whole atlas: one error and a null result.
    Log::ExpectErrors(1);
    EXPECT_EQ(SpriteAtlas::FromJson("[1, 2]", texture, "list.json"), nullptr);
}
