// Sprites by path through their folder's atlas, level files by mode, and JSON files that are
// missing or broken answering none.
#include "game/core/AssetUtility.h"
#include "game/core/ShowFPS.h"
#include "game/core/SpriteAtlasManager.h"

#include "engine/asset/Assets.h"
#include "engine/asset/Picture.h"
#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"

#include "CoreFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace brindle;
namespace fs = std::filesystem;

namespace {

// Reads sprites, level files and tables through the asset helpers from a small package written to
// a temporary folder, and checks the frame-rate display. The fixture writes the files first and
// then points the shared Assets instance at that folder, so paths in the tests are relative to it.
// TearDown puts the former root back.
struct LevelFile {
    int moves = 0;
    static void Describe(FieldList<LevelFile>& f) { f.Add("moves", &LevelFile::moves); }
};
// Registers the record under a name of its own through Describe, which ties the JSON key "moves"
// to the field.
BRINDLE_REGISTER_RECORD(LevelFile, "CoreTestLevelFile", LevelFile::Describe);

class CoreAssetUtility : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        m_root = fs::temp_directory_path() / ("brindle-core-assets-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "Atlases");
        // Four by four pixels of four bytes make the 64 values, all at full: opaque white.
        Picture picture{4, 4, std::vector<uint8_t>(64, 255)};
        std::string error;
        ASSERT_TRUE(Picture::SavePng(picture, (m_root / "Atlases" / "Store.png").string(), error)) << error;
        Write("Atlases/Store.json", R"({"texture": "Store.png", "frames": [{"name": "btn", "rect": [0, 0, 4, 4], "pivot": [0.5, 0]}]})");
        Write("PuzzleLevels/PVP/120.json", R"({"moves": 25})");
        // Cut off after the colon so that parsing fails; the next file is empty, which is a
        // separate case.
        Write("PuzzleLevels/Normal/1.json", R"({"moves": )");
        Write("PuzzleLevels/Normal/2.json", "");
        // Has to be read before the root is replaced, since TearDown restores it from here.
        m_previousRoot = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(m_root.string());
    }
    void TearDown() override {
        Assets::Instance().SetPackageRoot(m_previousRoot);
        fs::remove_all(m_root);
    }
    // Creates the parent folders first. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk when Write returns.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((m_root / path).parent_path());
        std::ofstream(m_root / path) << text;
    }
    fs::path m_root;
    std::string m_previousRoot;
};

TEST_F(CoreAssetUtility, ASpritePathFindsItsFrameInItsFoldersAtlas) {
    const SpritePtr btn = SpriteAtlasManager::Instance().GetSprite(SpriteAtlasId::Store, "btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->name, "btn");
    EXPECT_EQ(btn->pivot, Vec2(0.5f, 0.f));   // a sprite keeps its own pivot
    // An unknown frame in a known atlas and an atlas with no files in this package both answer
    // null.
    EXPECT_EQ(SpriteAtlasManager::Instance().GetSprite(SpriteAtlasId::Store, "none"), nullptr);
    EXPECT_EQ(SpriteAtlasManager::Instance().GetSprite(SpriteAtlasId::General, "btn"), nullptr);
    EXPECT_EQ(SpriteAtlasManager::Instance().GetAvatarSprite("x"), nullptr);
    // The constant's name and its text differ here; the text is what the atlas is known by.
    EXPECT_EQ(SpriteAtlasId::GameTask, "DailyTask");
}

TEST_F(CoreAssetUtility, LevelFilesAreReadByModeAndBadJsonAnswersNone) {
    EXPECT_EQ(AssetUtility::PuzzleLevelPath(120, "PVP"), "PuzzleLevels/PVP/120.json");
    const auto level = AssetUtility::LoadPuzzleLevelConfig<LevelFile>(120, "PVP");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->moves, 25);
    EXPECT_EQ(AssetUtility::LoadPuzzleLevelConfig<LevelFile>(3, "Normal"), nullptr);   // missing
    EXPECT_EQ(AssetUtility::LoadPuzzleLevelConfig<LevelFile>(2, "Normal"), nullptr);   // empty
    // Set only now because the missing and the empty file above are not expected to log; the
    // broken one is.
    Log::ExpectErrors(1);
    EXPECT_EQ(AssetUtility::LoadPuzzleLevelConfig<LevelFile>(1, "Normal"), nullptr);   // broken: logged with its path
    EXPECT_NE(Log::LastError().find("PuzzleLevels/Normal/1.json"), std::string::npos);
    EXPECT_EQ(AssetUtility::LoadTaskData<LevelFile>(""), nullptr);
    // The flag picks the form of the table: true gives ".bytes", false gives ".csv".
    EXPECT_EQ(AssetUtility::GetDataTableAsset("Item", true), "DataTables/Item.bytes");
    EXPECT_EQ(AssetUtility::GetConfigAsset("GlobalConfig", false), "DataTables/GlobalConfig.csv");
}

TEST(CoreShowFps, ShowsTheRateTwiceASecondOnUnscaledTime) {
    Node& host = World::Instance().Launcher().CreateRoot("FpsHost");
    ShowFPS& fps = host.AddComponent<ShowFPS>();
    // The overlay has to exist as soon as the component is added, as no frame has run yet. The
    // lookup allows for a missing node so that the assertion can report it.
    Label* label = host.Find("FpsOverlay/Fps") ? host.Find("FpsOverlay/Fps")->GetComponent<Label>() : nullptr;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetColor().r, 1.f);
    EXPECT_EQ(label->GetColor().g, 0.f);
    // Scaled time stands still from here on, so the counter can only advance on unscaled time.
    Clock::Instance().SetTimeScale(0.f);
    std::vector<std::string> shown;
    // Sixty frames of 1/60 make one second, enough for two half-second updates after the first.
    for (int i = 0; i < 60; ++i) {
        CoreFrame(1.f / 60.f);
        if (shown.empty() || shown.back() != label->Text()) shown.push_back(label->Text());
    }
    Clock::Instance().SetTimeScale(1.f);
    EXPECT_EQ(label->Text(), "FPS: 60.00");
    EXPECT_EQ(fps.Counter().Measurements(), 3);   // the first frame, then every half second
    host.Destroy();
    CoreFrame();
}

} // namespace
