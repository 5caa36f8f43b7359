// The glyph atlas renders what a text needs when it is missing, grows without moving cells, and
// tells the back end which rows changed.
#include "TextTestFont.h"

#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

using namespace brindle;

TEST(TextGlyphAtlas, MissingGlyphsAreRenderedOnDemandAndUploaded) {
    BRINDLE_REQUIRE_GAME_FONT();
    const Font& font = *text_testing::GameFont();
    GlyphAtlas atlas(256, 64, 1024);
    std::vector<AtlasChange> uploads;
    atlas.SetUploader([&](const GlyphAtlas&, const AtlasChange& change) { uploads.push_back(change); });
    atlas.Upload();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(uploads[0].resized) << "a new back end gets the whole picture";

    atlas.Prewarm(font, U"abc");
    const size_t baked = atlas.GlyphCount();
    EXPECT_EQ(baked, 3u);
    atlas.Upload();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_GT(uploads[1].rowCount, 0);

    atlas.Prewarm(font, U"abc");
    EXPECT_EQ(atlas.GlyphCount(), baked) << "a glyph is rendered once";
    atlas.Upload();
    EXPECT_EQ(uploads.size(), 2u) << "nothing new, nothing sent";

    const AtlasGlyph space = atlas.Glyph(font, font.Shape(U" ")[0].glyph);
    EXPECT_TRUE(space.empty);
}

TEST(TextGlyphAtlas, GrowingKeepsEveryCellsPixels) {
    BRINDLE_REQUIRE_GAME_FONT();
    const Font& font = *text_testing::GameFont();
    GlyphAtlas atlas(256, 64, 1024);
    const uint32_t firstGlyph = font.Shape(U"Q")[0].glyph;
    const AtlasGlyph before = atlas.Glyph(font, firstGlyph);
    ASSERT_FALSE(before.empty);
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
    const AtlasGlyph after = atlas.Glyph(font, firstGlyph);
    EXPECT_EQ(after.size, before.size);
    EXPECT_NE(after.uv.height, before.uv.height);
    EXPECT_EQ(pixelAt(after), centre);
}
