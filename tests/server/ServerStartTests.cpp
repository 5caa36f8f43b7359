// How the server starts: where it may listen, how its file is kept, and what it logs.
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace brindle::server::testing {
namespace {

TEST(ServerStart, RefusesPlainHttpOffLoopback) {
    const std::filesystem::path folder = ServerProcess::MakeTempFolder();
    const std::string data = (folder / "data").string();
    EXPECT_EQ(ServerProcess::RunToExit({"--host", "0.0.0.0", "--port", "0", "--data-dir", data}), 2);
    EXPECT_EQ(ServerProcess::RunToExit({"--host", "192.0.2.1", "--port", "0", "--data-dir", data}), 2);
    EXPECT_EQ(ServerProcess::RunToExit({"--host", "127.0.0.1", "--port", "0", "--data-dir", data}), -1) << "loopback starts";
    std::filesystem::remove_all(folder);
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 0777;
}

TEST(ServerStart, KeepsItsFileReadableByItsOwnerOnlyAndLogsNoSecret) {
    ServerProcess server(/*quiet=*/false);
    const Device device = server.NewDevice("phone-1");
    const std::string secretSave = R"({"marker":"save-text-7f3a"})";
    ASSERT_EQ(server.Post("/client-custom-data", {{"key", "UserProxy"}, {"value", secretSave}}, device.token).status, 200);
    const std::string platformToken = server.PlatformToken("FACEBOOK", "fb-sandbox-ada");
    ASSERT_EQ(server.Post("/login", {{"platform", "FACEBOOK"}, {"token", platformToken}}, device.token).status, 200);
    server.Stop();

    EXPECT_EQ(ModeOf(server.DataFolder()), 0700u);
    EXPECT_EQ(ModeOf(server.DataFolder() / "server.sqlite"), 0600u);

    std::ifstream log(server.LogPath());
    std::stringstream text;
    text << log.rdbuf();
    ASSERT_NE(text.str().find("POST /client-custom-data 200"), std::string::npos) << "the log has its request lines";
    EXPECT_EQ(text.str().find(device.token), std::string::npos);
    EXPECT_EQ(text.str().find(platformToken), std::string::npos);
    EXPECT_EQ(text.str().find("save-text-7f3a"), std::string::npos);
}

} // namespace
} // namespace brindle::server::testing
