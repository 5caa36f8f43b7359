// The content compiler on small content trees: errors name file and line, a second run does no
// work, and the pictures and atlases it writes are the sizes and pixels the game expects.
#include "AtlasPacker.h"
#include "ContentCompiler.h"
#include "EmojiSource.h"
#include "Raster.h"

#include "engine/io/FileIo.h"
#include "engine/object/Fields.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace brindle {

// A component with the field kinds the template check looks at.
class ContentcProbe : public Component {
public:
    Ref<Node> target;
    AssetRef sprite;
    std::string label;
};
BRINDLE_REGISTER_COMPONENT(ContentcProbe, "ContentcProbe", [](FieldList<ContentcProbe>& f) {
    f.Add("target", &ContentcProbe::target).Add("sprite", &ContentcProbe::sprite).Add("label", &ContentcProbe::label);
});

namespace {

namespace fs = std::filesystem;

// The font and emoji packages that ./check installs.
const fs::path kPackages = CONTENTC_PACKAGES;

class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "contentc-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

ContentCompiler::Result Compile(const fs::path& content, const fs::path& out, bool check = false) {
    ContentCompiler::Options options;
    options.content = content;
    options.out = out;
    options.packages = kPackages;
    options.check = check;
    return ContentCompiler(options).Run();
}

bool HasError(const ContentCompiler::Result& result, std::string_view fileSuffixAndLine, std::string_view words) {
    return std::any_of(result.errors.begin(), result.errors.end(), [&](const std::string& e) {
        const size_t at = e.find(fileSuffixAndLine);
        return at != std::string::npos && e.find(words, at) != std::string::npos;
    });
}

std::string Errors(const ContentCompiler::Result& result) {
    std::string all;
    for (const std::string& e : result.errors) all += e + "\n";
    return all;
}

const fs::path kFixtures = CONTENTC_FIXTURES;

} // namespace

TEST(ContentcTemplates, EveryErrorNamesFileAndLine) {
    Scratch out;
    const auto result = Compile(kFixtures / "dangling", out.Path(), true);
    EXPECT_FALSE(result.Ok());
    const struct {
        const char* where;
        const char* words;
    } expected[] = {
        {"dangling/kit/templates/Card.xml:4: ", "target=\"Back\": no such node"},
        {"dangling/kit/templates/Card.xml:5: ", "sprite=\"Icons/missing\": no atlas frame or picture"},
        {"dangling/kit/templates/Card.xml:5: ", "no text 99 in the English dictionary"},
        {"dangling/kit/templates/Card.xml:6: ", "no template 'kit/Nowhere'"},
        // Sprites named through parameters, also through a nested template's parameter.
        {"dangling/kit/templates/Badge.xml:2: ", "value=\"Icons/gone\": no atlas frame or picture"},
        {"dangling/kit/templates/Shelf.xml:4: ", "icon=\"Icons/lost\": no atlas frame or picture"},
    };
    for (const auto& e : expected) EXPECT_TRUE(HasError(result, e.where, e.words)) << e.where << e.words << "\n" << Errors(result);
    EXPECT_EQ(result.errors.size(), std::size(expected)) << Errors(result);
    // A check writes nothing where a build would.
    EXPECT_FALSE(fs::exists(out.Path() / "templates"));
}

// A guide names variables, texts, pictures and forms the game must have: each one it lacks is an
// error at the tree's line, and a path marked as made at run time is left to the game.
TEST(ContentcGuides, EveryFaultOfATreeNamesItsLine) {
    Scratch out;
    const auto result = Compile(kFixtures / "guides-broken", out.Path());
    EXPECT_FALSE(result.Ok());
    const std::string tree = "guides-broken/home/guides/MainGuide#20001.tree:";
    const struct {
        int line;
        const char* words;
    } expected[] = {
        {5, "the variable 'CommonStep' shadows the global blackboard's"},
        {10, "'Nowhere' is neither a global blackboard variable nor the tree's own"},
        {12, "localizationKey=Hello: a text key is a number"},
        {13, "no text 2 in the Spanish dictionary"},
        {15, "ActorId 13999 names no picture"},
        {17, "form 10003 has no path 'Panel/Gone'"},
        {19, "no form template has the id 10999"},
        {20, "OpenUIForm value 'maybe' is not a bool"},
        {22, "form 10003 has no path 'Panel/Lost'"},
    };
    for (const auto& e : expected) {
        const std::string where = tree + std::to_string(e.line) + ": ";
        EXPECT_TRUE(HasError(result, where, e.words)) << where << e.words << "\n" << Errors(result);
    }
    // The merge board's guide is missing: the game starts both.
    EXPECT_TRUE(HasError(result, "guides-broken", "no guide tree has the asset id 20002")) << Errors(result);
    EXPECT_EQ(result.errors.size(), std::size(expected) + 1) << Errors(result);
    // A guide with faults is not written for the game to read.
    EXPECT_FALSE(fs::exists(out.Path() / "Guides"));
}

TEST(ContentcTexts, RepeatedKeyNamesBothFilesAndLinesAndGlyphsMustBeInTheFont) {
    Scratch out;
    const auto result = Compile(kFixtures / "repeated", out.Path());
    EXPECT_TRUE(HasError(result, "repeated/shop/texts/English.txt:3: ", "text key 5 is repeated"));
    EXPECT_TRUE(HasError(result, "repeated/shop/texts/English.txt:3: ", "repeated/kit/texts/English.txt:2")) << Errors(result);
    EXPECT_TRUE(HasError(result, "repeated/shop/texts/English.txt:4: ", "no '|'")) << Errors(result);
    // "é" is in the game's font, the CJK character after it is not.
    EXPECT_TRUE(HasError(result, "repeated/shop/texts/English.txt:5: ", "no glyph for U+4E2D")) << Errors(result);
    EXPECT_EQ(result.errors.size(), 3u) << Errors(result);
    // The broken dictionary is not written, so the game never reads half of it.
    EXPECT_FALSE(fs::exists(out.Path() / "Localization/uiText_English.csv"));
    // Nothing changed, yet a second build must not pass: a failed step is never taken as done.
    const auto again = Compile(kFixtures / "repeated", out.Path());
    EXPECT_FALSE(again.nothingToDo);
    EXPECT_EQ(again.errors, result.errors);
}

TEST(ContentcBuild, SecondRunDoesNoWorkAndAChangeRedoesOnlyItsSteps) {
    Scratch work;
    const fs::path content = work.Path() / "content", out = work.Path() / "out";
    fs::copy(kFixtures / "good", content, fs::copy_options::recursive);

    const auto first = Compile(content, out);
    ASSERT_TRUE(first.Ok()) << Errors(first);
    EXPECT_FALSE(first.nothingToDo);
    const auto english = FileIo::Read((out / "Localization/uiText_English.csv").string());
    EXPECT_EQ(english.value_or(""), "Key|Text\n1|Play\n2|Thanks <sprite name=red-heart>\n10|Welcome home\n");
    for (const char* file : {"templates/home/Home.xml", "templates/kit/Button.xml", "Art/home/backdrop.png",
                             "Atlases/Icons.png", "Atlases/Icons.json", "Atlases/Emoji.json", "Fonts/Nunito_800ExtraBold.ttf",
                             ".contentc-manifest.json"})
        EXPECT_TRUE(fs::exists(out / file)) << file;
    EXPECT_EQ(FileIo::Read((out / "Atlases/Emoji.names.txt").string()).value_or(""), "red-heart\nstar\n");

    const auto second = Compile(content, out);
    EXPECT_TRUE(second.Ok()) << Errors(second);
    EXPECT_TRUE(second.nothingToDo);
    EXPECT_TRUE(second.stepsRun.empty());

    // A changed text redoes the steps that read texts, and not the pictures.
    FileIo::WriteAtomic((content / "home/texts/Spanish.txt").string(), "10|Hola\n", 0644);
    const auto third = Compile(content, out);
    EXPECT_TRUE(third.Ok()) << Errors(third);
    EXPECT_EQ(third.stepsRun, (std::vector<std::string>{"Texts", "Emoji", "Templates"}));
    EXPECT_EQ(FileIo::Read((out / "Localization/uiText_Spanish.csv").string()).value_or(""),
              "Key|Text\n1|Jugar\n2|Gracias <sprite name=red-heart>\n10|Hola\n");

    // A lost output is made again.
    fs::remove(out / "Atlases/Icons.png");
    const auto fourth = Compile(content, out);
    EXPECT_EQ(fourth.stepsRun, (std::vector<std::string>{"Atlases"}));
    EXPECT_TRUE(fs::exists(out / "Atlases/Icons.png"));
}

TEST(ContentcBuild, EmptyContentHasNothingToDo) {
    Scratch work;
    fs::create_directories(work.Path() / "content");
    const auto result = Compile(work.Path() / "content", work.Path() / "out");
    EXPECT_TRUE(result.Ok()) << Errors(result);
    EXPECT_TRUE(result.nothingToDo);
}

TEST(ContentcPictures, SvgIsDrawnAtItsSizeInPremultipliedAlpha) {
    const auto svg = FileIo::Read((kFixtures / "good/home/art/backdrop.svg").string());
    ASSERT_TRUE(svg);
    Bitmap picture;
    std::string error;
    ASSERT_TRUE(Raster::RasteriseSvg(*svg, picture, error)) << error;
    EXPECT_EQ(picture.width, 10);
    EXPECT_EQ(picture.height, 6);
    EXPECT_TRUE(picture.premultiplied);
    const uint8_t* blue = picture.At(2, 3);
    EXPECT_EQ((std::vector<int>{blue[0], blue[1], blue[2], blue[3]}), (std::vector<int>{0, 0, 255, 255}));
    // Red at half opacity: colour already multiplied by its alpha.
    const uint8_t* red = picture.At(7, 3);
    EXPECT_NEAR(red[0], 128, 1);
    EXPECT_EQ(red[1], 0);
    EXPECT_NEAR(red[3], 128, 1);
    EXPECT_EQ(red[0], red[3]);

    // The halving filter rounds half to even, so a 2 x 2 block of 1, 1, 0, 0 gives 0 and of 3, 3, 0, 0 gives 2.
    Bitmap block(2, 2, true);
    const int values[][4] = {{1, 1, 0, 0}, {3, 3, 0, 0}, {255, 255, 255, 254}};
    const int means[] = {0, 2, 255};
    for (size_t i = 0; i < std::size(means); ++i) {
        for (int p = 0; p < 4; ++p) std::fill_n(block.At(p % 2, p / 2), 4, static_cast<uint8_t>(values[i][p]));
        EXPECT_EQ(Raster::Halve(block).At(0, 0)[0], means[i]) << i;
    }
}

TEST(ContentcAtlas, EngineLoadersReadFramesBordersAndAlphaAsWritten) {
    Scratch work;
    const auto result = Compile(kFixtures / "good", work.Path());
    ASSERT_TRUE(result.Ok()) << Errors(result);
    const SpriteAtlasPtr atlas = SpriteAtlas::Load((work.Path() / "Atlases/Icons.json").string());
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->Sprites().size(), 3u);
    const Texture& texture = *atlas->GetTexture();
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f &&
               std::abs(a.a - b.a) < 0.01f;
    };
    auto centre = [&](const Sprite& s) {
        return texture.TexelAt(int(s.pixelRect.x + s.pixelRect.width / 2), int(s.pixelRect.y + s.pixelRect.height / 2));
    };

    // Sliced: the border from its sidecar, the frame whole (not trimmed).
    const SpritePtr button = atlas->Find("button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->border, Vec4(6, 4, 6, 4));
    EXPECT_EQ(button->NativeSize(), Vec2(40, 20));
    EXPECT_TRUE(near(centre(*button), Color::FromRgb(0x7ED957)));
    // Its edge rows are repeated outwards, so filtering at the edge reads the frame's own colour.
    const int midX = int(button->pixelRect.x + 20), bottom = int(button->pixelRect.y), top = bottom + 19;
    for (int k = 1; k <= AtlasPacker::kExtrude; ++k) {
        EXPECT_TRUE(near(texture.TexelAt(midX, bottom - k), texture.TexelAt(midX, bottom))) << k;
        EXPECT_TRUE(near(texture.TexelAt(midX, top + k), texture.TexelAt(midX, top))) << k;
    }

    // Trimmed: the circle of radius 5 in 16 x 16 keeps 10 x 10 and measures as 16 x 16.
    const SpritePtr dot = atlas->Find("dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->NativeSize(), Vec2(10, 10));
    EXPECT_EQ(dot->padding, Vec4(3, 3, 3, 3));
    EXPECT_TRUE(near(centre(*dot), Color(1, 0, 0, 1)));

    // Half-clear white reads as premultiplied half grey: the file says it is premultiplied, and is.
    const SpritePtr glass = atlas->Find("glass");
    ASSERT_TRUE(glass);
    EXPECT_TRUE(near(centre(*glass), Color(0.5f, 0.5f, 0.5f, 0.5f)));

    // A loose picture is stored with straight alpha, as the renderer reads loose files; the
    // half-clear red half reads back as premultiplied half red (rows of a texture count from the bottom).
    const TexturePtr loose = Texture::Load((work.Path() / "Art/home/backdrop.png").string());
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->Width(), 10);
    EXPECT_TRUE(near(loose->TexelAt(7, 2), Color(0.5f, 0, 0, 0.5f)));
    EXPECT_TRUE(near(loose->TexelAt(2, 2), Color(0, 0, 1, 1)));

    // No two extruded frames overlap.
    const auto& sprites = atlas->Sprites();
    const float m = AtlasPacker::kExtrude;
    for (size_t i = 0; i < sprites.size(); ++i)
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            const Rect& a = sprites[i]->pixelRect;
            const Rect& b = sprites[j]->pixelRect;
            const bool apart = a.x + a.width + m <= b.x - m || b.x + b.width + m <= a.x - m ||
                               a.y + a.height + m <= b.y - m || b.y + b.height + m <= a.y - m;
            EXPECT_TRUE(apart) << sprites[i]->name << " and " << sprites[j]->name;
        }
}

TEST(ContentcEmoji, SetIsReadByNameWithAliasesAndOnlyKeptDrawings) {
    // A brace and escaped quotes inside a drawing must not end the icon early.
    const std::string json = R"({"prefix":"t","icons":{"apple":{"body":"<path d=\"M0 0h9\"/>"},)"
                             R"("brace":{"body":"<text>\"}\\</text>","width":16}},)"
                             R"("aliases":{"apple-left":{"parent":"apple","hFlip":true},"apple-again":{"parent":"apple-left"}},)"
                             R"("width":32,"height":32})";
    std::string error;
    const auto set = EmojiSource::FromJson(json, {"apple-again"}, error);
    ASSERT_TRUE(set) << error;
    for (const char* name : {"apple", "brace", "apple-left", "apple-again"}) EXPECT_TRUE(set->Has(name)) << name;
    EXPECT_FALSE(set->Has("pear"));
    const auto svg = set->Svg("apple-again", 64);
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("M0 0h9"), std::string::npos);
    EXPECT_NE(svg->find("scale(-1 1)"), std::string::npos);   // mirrored through the alias chain
    EXPECT_NE(svg->find("width=\"64\" height=\"64\""), std::string::npos);
    EXPECT_FALSE(set->Svg("brace", 64));   // known, but its drawing was not kept
    EXPECT_FALSE(EmojiSource::FromJson(R"({"icons":{"apple":{"body":"<g/>"})", {}, error));   // cut short
}

} // namespace brindle
