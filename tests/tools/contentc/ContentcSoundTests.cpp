// The sound step renders ABC into the package's clips: a soft effect lands in Sounds/ and is not
// rendered again while its source stays; a loop over the loudness limit fails the content check
// at its file and line.
#include "ContentCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace brindle {

namespace {

namespace fs = std::filesystem;

// One scratch root holds both a copy of the sound sources and the output, so the test can add
// sources without touching the shared fixtures.
class SoundScratch {
public:
    SoundScratch() {
        std::string pattern = (fs::temp_directory_path() / "contentc-sounds-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~SoundScratch() {
        // Removal errors are swallowed here, since a throwing destructor would end the test
        // program.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// With check false the sounds are just compiled; true adds the content check that measures them
// against the limits.
ContentCompiler::Result CompileSounds(const fs::path& content, const fs::path& out, bool check) {
    ContentCompiler::Options options;
    options.content = content;
    options.out = out;
    options.packages = CONTENTC_PACKAGES;
    options.check = check;
    return ContentCompiler(options).Run();
}

} // namespace

TEST(ContentcSounds, EffectsAreRenderedOnceAndALoudLoopFailsTheCheck) {
    SoundScratch work;
    const fs::path content = work.Path() / "content", out = work.Path() / "out";
    // The recursive copy creates content/sounds itself but not the folder above it, so content has
    // to exist first.
    fs::create_directories(content);
    fs::copy(fs::path(CONTENTC_FIXTURES) / "sounds", content / "sounds", fs::copy_options::recursive);

    const auto first = CompileSounds(content, out, false);
    ASSERT_TRUE(first.Ok()) << (first.errors.empty() ? "" : first.errors.front());
    EXPECT_NE(std::find(first.stepsRun.begin(), first.stepsRun.end(), "Sounds"), first.stepsRun.end());
    ASSERT_TRUE(fs::exists(out / "Sounds/tap.ogg"));
    // The bound is loose on purpose of the encoder's varying sizes: it only rules out an empty or
    // nearly empty clip.
    EXPECT_GT(fs::file_size(out / "Sounds/tap.ogg"), 1000u);
    // Same content and same output folder as the first run, so there must be no work left.
    EXPECT_TRUE(CompileSounds(content, out, false).nothingToDo);

    // This merges into the existing sounds folder. No overwrite option is given, so a file name
    // present in both fixture folders would make the copy throw.
    fs::copy(fs::path(CONTENTC_FIXTURES) / "sounds-loud", content / "sounds", fs::copy_options::recursive);
    const auto check = CompileSounds(content, out, true);
    EXPECT_FALSE(check.Ok());
    EXPECT_TRUE(std::any_of(check.errors.begin(), check.errors.end(), [](const std::string& e) {
        return e.find("loud.abc:2: loud: integrated loudness") != std::string::npos &&
               e.find("is louder than the limit") != std::string::npos;
    })) << (check.errors.empty() ? "no errors" : check.errors.front());
}

} // namespace brindle
