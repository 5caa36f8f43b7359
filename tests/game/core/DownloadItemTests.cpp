// A single-file download saves only a whole, successful answer under the address's own name, and
// an address naming no safe file writes nothing.
#include "engine/data/LoopbackServer.h"
#include "engine/data/TempFolder.h"

#include "game/core/boot/DownloadItem.h"

#include "engine/io/FileIo.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace brindle::test {
namespace {

// Runs downloads against a local server and looks at what ends up in a temporary folder. Fetch
// starts an item and alternates between waiting for transfers and running a frame through this
// function until the callback has come. The callback's text is the result: the saved path on
// success, empty on failure.
void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// Gives up after 100 rounds. An answer that did not come stays nullopt, which differs from the
// empty text of a failure, so a lost callback fails the comparison in the test.
std::optional<std::string> Fetch(WebRequestDownloadItem& item) {
    std::optional<std::string> answer;
    item.StartDownload([&](const std::string& path) { answer = path; });
    for (int i = 0; i < 100 && !answer; ++i) {
        Http::WaitForTransfers(5.0);
        Frame();
    }
    return answer;
}

TEST(DownloadItem, SavesOnlyAWholeSuccessfulAnswerUnderTheAddressName) {
    Http::Attach();
    TempFolder folder;
    LoopbackServer server([](const LoopbackServer::Request& r) {
        // Other paths get a 404 that still carries a body, so an item that ignored the status
        // would have something to save.
        if (r.path == "/files/story.dat") return LoopbackServer::Reply{200, "", "chapter bytes"};
        return LoopbackServer::Reply{404, "", "<html>not here</html>"};
    });
    WebRequestDownloadItem good(server.Url("/files/story.dat"), folder.Path());
    EXPECT_EQ(Fetch(good), folder.File("story.dat"));
    EXPECT_EQ(FileIo::Read(folder.File("story.dat")), "chapter bytes");

    WebRequestDownloadItem missing(server.Url("/files/other.dat"), folder.Path());
    EXPECT_EQ(Fetch(missing), "") << "a failure calls back with empty text";
    EXPECT_FALSE(FileIo::Exists(folder.File("other.dat"))) << "an error answer's body is not saved";
    // No partial file may stay behind under the ".part" name either.
    EXPECT_FALSE(FileIo::Exists(folder.File("other.dat.part")));
}

TEST(DownloadItem, AnAddressNamingNoSafeFileWritesNothing) {
    TempFolder folder;
    // The last part of each address is "..", ".", empty or absent, so none of them yields a file
    // name.
    const char* addresses[] = {"http://127.0.0.1:1/x/..", "http://127.0.0.1:1/x/.", "http://127.0.0.1:1/x/", "http://127.0.0.1:1", ""};
    for (const char* address : addresses) {
        WebRequestDownloadItem item(address, folder.Path());
        EXPECT_EQ(item.SaveFilePath(), "") << address;
        std::optional<std::string> answer;
        item.StartDownload([&](const std::string& path) { answer = path; });
        // No frame runs in between: a refused address calls back inside StartDownload itself.
        EXPECT_EQ(answer, "") << address;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
} // namespace brindle::test
