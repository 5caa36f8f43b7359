// The pictures a scene's template names, decoded ahead of the scene: loose pictures, the atlases
// of sprite names and the pieces beside a rig, each once and only when the package has it.
#include "game/core/ScenePictures.h"

#include "engine/asset/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace brindle;
namespace fs = std::filesystem;

namespace {

// Checks which pictures a template's text makes the loader fetch, against a small package built on
// disk. The fixture writes placeholder files under a folder named by the process id, so parallel
// runs do not share it, and points the shared Assets instance at that folder. NamedBy then has to
// map names to files by what exists there, since the files hold only "x" and no real image.
class CoreScenePictures : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("brindle-scene-pictures-" + std::to_string(::getpid()));
        for (const char* file : {"Atlases/Board.json", "Atlases/Board.png", "Art/merge/floor.png", "rigs/cook/cook.rig",
                                 "rigs/cook/face.png", "rigs/cook/arm.png", "rigs/cook/notes.txt"})
            Write(file, "x");
        // The old root must be read before it is replaced, because Assets is shared by the whole
        // process and TearDown puts this value back.
        m_previousRoot = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(m_root.string());
    }
    void TearDown() override {
        // Assets stops pointing at the folder before the folder is deleted.
        Assets::Instance().SetPackageRoot(m_previousRoot);
        fs::remove_all(m_root);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((m_root / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed when the statement ends.
        std::ofstream(m_root / path) << text;
    }
    fs::path m_root;
    std::string m_previousRoot;
};

// The rig case expects arm.png before face.png although SetUp writes face.png first, so the order
// in which the files were created does not count.
TEST_F(CoreScenePictures, ATemplateNamesItsAtlasesLoosePicturesAndRigPieces) {
    const struct {
        const char* what;
        const char* text;
        std::vector<std::string> pictures;
    } kCases[] = {
        {"a sprite of an atlas, twice", R"(<Image sprite="Board/hand"/><Image sprite="Board/select"/>)", {"Atlases/Board.png"}},
        {"a loose picture", R"(<Image sprite="Art/merge/floor"/>)", {"Art/merge/floor"}},
        {"a rig's pieces, not its other files", R"(<Rig rig="rigs/cook/cook.rig"/>)", {"rigs/cook/arm.png", "rigs/cook/face.png"}},
        {"names the package lacks, and texts", R"(<Image sprite="Art/none"/><Node name="Shelf/Row"/><Label text="Hello, you/me"/>)", {}},
        {"in the order first named", R"(<A sprite="Art/merge/floor"/><B sprite="Board/x"/><C sprite="Art/merge/floor"/>)",
         {"Art/merge/floor", "Atlases/Board.png"}},
    };
    for (const auto& c : kCases) EXPECT_EQ(ScenePictures::NamedBy(c.text), c.pictures) << c.what;
}

} // namespace
