// The glyph atlas renders what a text needs when it is missing, grows without moving cells, and
// keeps the texture the renderer samples up to date.
#include "TextTestFont.h"

#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

using namespace brindle;

TEST(TextGlyphAtlas, MissingGlyphsAreRenderedOnDemandIntoTheTexture) {
    BRINDLE_REQUIRE_GAME_FONT();
    const Font& font = *text_testing::GameFont();
    GlyphAtlas atlas(256, 64, 1024);
    const TexturePtr texture = atlas.Texture();
    ASSERT_NE(texture, nullptr);
    // The handle and its version are read before any glyph is rendered, so the checks below can
    // tell an update of this same texture from a replacement.
    const uint32_t version = texture->Version();

    atlas.Prewarm(font, U"abc");
    const size_t baked = atlas.GlyphCount();
    EXPECT_EQ(baked, 3u);
    EXPECT_EQ(atlas.Texture(), texture) << "same size, same texture";
    EXPECT_GT(texture->Version(), version) << "new glyphs reach the texture";

    // The field is in the texture where the glyph's cell says.
    const AtlasGlyph a = atlas.Glyph(font, font.Shape(U"a")[0].glyph);
    // Multiplying uv by the atlas size gives the cell's corner in texels, and half the cell's size
    // leads on to its middle.
    const int x = static_cast<int>(a.uv.x * atlas.Width() + a.size.x * 0.5f);
    const int row = static_cast<int>(a.uv.y * atlas.Height() + a.size.y * 0.5f);
    // The atlas keeps one byte a texel and the texture four, hence the factor 4, which reads the
    // first channel. The row stride 256 is the width given to the constructor.
    EXPECT_EQ(texture->Pixels()[(static_cast<size_t>(row) * 256 + static_cast<size_t>(x)) * 4],
              atlas.Pixels()[static_cast<size_t>(row) * 256 + static_cast<size_t>(x)]);

    const uint32_t settled = texture->Version();
    atlas.Prewarm(font, U"abc");
    EXPECT_EQ(atlas.GlyphCount(), baked) << "a glyph is rendered once";
    atlas.Texture();
    EXPECT_EQ(texture->Version(), settled) << "nothing new, nothing copied";

    EXPECT_TRUE(atlas.Glyph(font, font.Shape(U" ")[0].glyph).empty);
}

TEST(TextGlyphAtlas, GrowingKeepsEveryCellsPixels) {
    BRINDLE_REQUIRE_GAME_FONT();
    const Font& font = *text_testing::GameFont();
    GlyphAtlas atlas(256, 64, 1024);
    // Q is left out of the long string below, so its cell has to survive the growth without being
    // asked for again.
    const uint32_t firstGlyph = font.Shape(U"Q")[0].glyph;
    const AtlasGlyph before = atlas.Glyph(font, firstGlyph);
    ASSERT_FALSE(before.empty);
    // The atlas size is read on each call, so the same lambda finds the cell both before and after
    // growth.
    auto pixelAt = [&](const AtlasGlyph& g) {
        const int x = static_cast<int>(g.uv.x * atlas.Width() + g.size.x * 0.5f);
        const int y = static_cast<int>(g.uv.y * atlas.Height() + g.size.y * 0.5f);
        return atlas.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(atlas.Width()) + static_cast<size_t>(x)];
    };
    const uint8_t centre = pixelAt(before);
    const uint32_t generation = atlas.Generation();

    atlas.Prewarm(font, U"ABCDEFGHIJKLMNOPRSTUVWXYZáéíóúñ¿¡0123456789");
    ASSERT_GT(atlas.Height(), 64) << "the atlas had to grow";
    EXPECT_NE(atlas.Generation(), generation) << "labels must learn that coordinates changed";
    EXPECT_EQ(atlas.Texture()->Height(), atlas.Height());
    const AtlasGlyph after = atlas.Glyph(font, firstGlyph);
    EXPECT_EQ(after.size, before.size);
    // A cell keeps its texels but becomes a smaller share of a taller atlas: 32 texels are 0.5 of
    // a height of 64 and 0.25 of 128.
    EXPECT_NE(after.uv.height, before.uv.height);
    EXPECT_EQ(pixelAt(after), centre);
}
