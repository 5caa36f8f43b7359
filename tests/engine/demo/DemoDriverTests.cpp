// The playtest driver over the demonstration scene, as a separate process: a tap on a covered
// button fails naming the cover, a missing text fails naming the script line, and a shot after
// a second writes a picture. The driver and the game are the programs built beside this test.
#include "DemoTestKit.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace brindle;
using namespace brindle::demotest;

namespace {

namespace fs = std::filesystem;

struct DriveResult {
    int exitCode = -1;
    std::string output;
};

fs::path ProgramsFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Runs the driver from the source tree (where the game finds build/content) on a script.
DriveResult Drive(const fs::path& script, const std::string& options = {}) {
    const fs::path out = fs::temp_directory_path() / ("demo-drive-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = "cd '" + SourcePath("") + "' && '" + (ProgramsFolder() / "playtest").string() +
                                "' --out '" + out.string() + "' --game-arg=--engine-demo " + options + " '" + script.string() + "' 2>&1";
    DriveResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

fs::path Script(const char* name) { return SourcePath(std::string("tests/engine/demo/scripts/") + name); }

class DemoDriver : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ContentBuilt()) GTEST_SKIP() << "build/content lacks the demo scene";
        if (!fs::exists(ProgramsFolder() / "playtest") || !fs::exists(ProgramsFolder() / "brindle"))
            GTEST_SKIP() << "playtest and brindle are not built beside the tests";
    }
    void TearDown() override { fs::remove_all(fs::temp_directory_path() / ("demo-drive-" + std::to_string(::getpid()))); }
};

} // namespace

TEST_F(DemoDriver, ATapOnACoveredButtonFailsNamingTheCover) {
    const DriveResult r = Drive(Script("covered.play"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("covered.play:3:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("EngineDemo/Footer/Go is covered by EngineDemo/Footer/Cover"), std::string::npos) << r.output;
}

TEST_F(DemoDriver, AMissingTextFailsNamingTheLine) {
    const DriveResult r = Drive(Script("missing-text.play"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("missing-text.play:3:"), std::string::npos) << "line 2 finds the title: " << r.output;
    EXPECT_NE(r.output.find("no such words anywhere"), std::string::npos) << r.output;
}

TEST_F(DemoDriver, TheFirstShotAndTheAspectsWriteTheirPictures) {
    for (const std::string options : {"", "--aspect 9:16", "--aspect 9:21"}) {
        const DriveResult r = Drive(SourcePath("tests/play/demo-aspect.play"), options);
        EXPECT_EQ(r.exitCode, 0) << options << ": " << r.output;
        const fs::path shot = fs::temp_directory_path() / ("demo-drive-" + std::to_string(::getpid())) / "demo-aspect.png";
        EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 10000) << options;
    }
    const DriveResult first = Drive(SourcePath("tests/play/first-shot.play"));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(fs::exists(fs::temp_directory_path() / ("demo-drive-" + std::to_string(::getpid())) / "first.png"));
}
