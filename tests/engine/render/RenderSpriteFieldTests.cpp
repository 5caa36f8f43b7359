// Sprite fields: templates and copies name sprites by their content names.
#include "engine/asset/Assets.h"
#include "engine/asset/Picture.h"
#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brindle;

TEST(RenderSpriteField, NamesResolveThroughThePackageAndSurviveACopy) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "brindle-sprite-field";
    // A run that stopped early leaves its directory behind, so it is removed before the picture is
    // written.
    fs::remove_all(root);
    fs::create_directories(root / "Art/test");
    Picture dot;
    dot.width = dot.height = 4;
    dot.rgba.assign(4 * 4 * 4, 255);
    std::string error;
    ASSERT_TRUE(Picture::SavePng(dot, (root / "Art/test/dot.png").string(), error)) << error;

    // The package root sits on a shared instance, so the old value is kept here and put back at
    // the end for later tests.
    const std::string oldRoot = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(root.string());
    Sprites::Clear();

    const TypeInfo& info = TypeRegistry::Of<Image>();
    const Field* field = info.FindField("sprite");
    ASSERT_NE(field, nullptr);

    Image source, copy;
    // The name leaves out the extension: "Art/test/dot" resolves to Art/test/dot.png under the
    // root.
    ASSERT_TRUE(FieldFromText(*field, &source, "Art/test/dot", error)) << error;
    ASSERT_TRUE(source.GetSprite());
    EXPECT_EQ(source.GetSprite()->NativeSize(), Vec2(4, 4));
    EXPECT_EQ(FieldToText(*field, &source), "Art/test/dot");

    CopyFields(info, &copy, &source);
    EXPECT_EQ(copy.GetSprite(), source.GetSprite()) << "a copy shares the sprite";

    // A name the package lacks keeps its text for the content check and draws nothing.
    ASSERT_TRUE(FieldFromText(*field, &copy, "Nowhere/frame", error));
    EXPECT_EQ(FieldToText(*field, &copy), "Nowhere/frame");
    // An unknown name still gives the field a sprite object; only its texture is null, which is
    // why nothing is drawn.
    EXPECT_FALSE(copy.GetSprite()->texture);

    // The expected error is announced before the lookup that logs it. Find returns null where the
    // field kept a sprite without a texture.
    Log::ExpectErrors(1);
    EXPECT_EQ(Sprites::Find("Nowhere/frame"), nullptr);

    Assets::Instance().SetPackageRoot(oldRoot);
    Sprites::Clear();
    fs::remove_all(root);
}
