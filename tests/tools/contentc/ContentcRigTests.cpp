// The rig step on a small content tree: a sound rig is copied with its parts drawn at twice
// their size; a faulty rig, and a template naming a skin, animation or rig that is not there,
// are reported at their file and line, and nothing of a faulty rig is written.
#include "ContentCompiler.h"
#include "Raster.h"

#include "engine/io/FileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace brindle {

namespace {

namespace fs = std::filesystem;

class RigScratch {
public:
    RigScratch() {
        std::string pattern = (fs::temp_directory_path() / "contentc-rigs-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~RigScratch() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path kRigged = fs::path(CONTENTC_FIXTURES) / "rigged";

ContentCompiler::Result CompileRigged(const fs::path& out) {
    ContentCompiler::Options options;
    options.content = kRigged;
    options.out = out;
    options.packages = CONTENTC_PACKAGES;
    return ContentCompiler(options).Run();
}

} // namespace

TEST(ContentcRigs, PartsAreDrawnAndEveryNameARigLacksIsReportedAtItsLine) {
    RigScratch out;
    const auto result = CompileRigged(out.Path());
    std::string all;
    for (const std::string& e : result.errors) all += e + "\n";

    const struct {
        const char* where;
        const char* words;
    } expected[] = {
        {"rigged/rigs/broken/broken.rig:4: ", "north"},
        {"rigged/shop/templates/Stand.xml:6: ", "animation=\"wave\": rig 'blob' has no animation"},
        {"rigged/shop/templates/Stand.xml:9: ", "skin=\"gold\": rig 'blob' has no skin"},
        {"rigged/shop/templates/Stand.xml:12: ", "rig=\"rigs/nobody/nobody.rig\": no rig of that path"},
    };
    for (const auto& e : expected) {
        const bool found = std::any_of(result.errors.begin(), result.errors.end(), [&](const std::string& m) {
            const size_t at = m.find(e.where);
            return at != std::string::npos && m.find(e.words, at) != std::string::npos;
        });
        EXPECT_TRUE(found) << e.where << e.words << "\n" << all;
    }
    EXPECT_EQ(result.errors.size(), std::size(expected)) << all;

    // The sound rig: its file as written, its part at twice the 40 x 30 it declares, filled in the
    // middle with the part's colour (straight alpha) and clear in the corner.
    EXPECT_EQ(FileIo::Read((out.Path() / "rigs/blob/blob.rig").string()),
              FileIo::Read((kRigged / "rigs/blob/blob.rig").string()));
    const auto png = FileIo::Read((out.Path() / "rigs/blob/body.png").string());
    ASSERT_TRUE(png.has_value());
    Bitmap picture;
    std::string error;
    ASSERT_TRUE(Raster::Decode(*png, picture, error)) << error;
    EXPECT_EQ(picture.width, 80);
    EXPECT_EQ(picture.height, 60);
    const uint8_t* middle = picture.At(40, 30);
    EXPECT_EQ((std::vector<int>{middle[0], middle[1], middle[2], middle[3]}), (std::vector<int>{0xF2, 0x5C, 0x93, 0xFF}));
    EXPECT_EQ(picture.At(0, 0)[3], 0);
    // A rig with a fault is not written at all.
    EXPECT_FALSE(fs::exists(out.Path() / "rigs/broken"));
}

} // namespace brindle
