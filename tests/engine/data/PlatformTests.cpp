// Device facts: the device id outlives a data reset and yields to an override; web links open
// only web addresses and, in test mode, open nothing.
#include "TempFolder.h"

#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/WebLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace brindle::test {
namespace {

TEST(DataDevice, TheIdOutlivesADataResetAndYieldsToAnOverride) {
    TempFolder folder;
    DataFolder::SetPath(folder.File("home/brindle"));
    // Another run made the id first.
    const pid_t pid = ::fork();
    // The child makes the id, so this process has to take it from the file and not from its own
    // memory. Its exit status is 0 only for 36 characters, the length of a UUID with its hyphens,
    // and _exit skips the test runner's exit handlers and buffers copied by the fork.
    if (pid == 0) ::_exit(Device::Id().size() == 36 ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The id file lies beside the data folder, not in it, which is why removing the whole folder
    // below leaves it alone.
    EXPECT_EQ(Device::IdFile(), folder.File("home/brindle-device-id"));
    const auto stored = FileIo::Read(Device::IdFile());
    ASSERT_TRUE(stored);

    std::filesystem::remove_all(folder.File("home/brindle"));   // a data reset
    // The file ends the id with a line break that Id() does not return, so it is added for the
    // comparison.
    EXPECT_EQ(Device::Id() + "\n", *stored);
    Device::SetIdOverride("driver-device");
    EXPECT_EQ(Device::Id(), "driver-device");
    Device::SetIdOverride("");

    EXPECT_GT(Device::MemoryMegabytes(), 0);
    EXPECT_TRUE(Device::OsText().starts_with("Linux"));
    EXPECT_EQ(Device::BuildNumber(), BRINDLE_BUILD_NUMBER);
    Device::SetScreenSize({750, 1624});
    // Before a safe area is set, the whole screen is expected to count as safe.
    EXPECT_EQ(Device::SafeArea(), (Rect{0, 0, 750, 1624}));
    Device::SetSafeArea({0, 34, 750, 1546});
    EXPECT_EQ(Device::SafeArea().y, 34.f);

    Clipboard::SetText(Device::Id());
    EXPECT_EQ(Clipboard::Text(), Device::Id());
}

TEST(DataWebLink, OpensOnlyWebAddressesAndNothingInTestMode) {
    WebLink::SetTestMode(true);
    struct Case { const char* url; bool opened; };
    // The second case shows that the scheme is matched without regard to case. The last two have
    // an accepted scheme and are refused for the space or line break alone.
    const Case kCases[] = {
        {"https://example.com/privacy?a=1&b=2", true},
        {"HTTP://example.com/", true},
        {"mailto:help@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
    };
    // Refused addresses must not be recorded either: three of the eight are accepted, so the list
    // has to grow by exactly three.
    size_t expected = WebLink::Opened().size();
    for (const Case& c : kCases) {
        EXPECT_EQ(WebLink::Open(c.url), c.opened) << c.url;
        if (c.opened) ++expected;
    }
    const auto opened = WebLink::Opened();
    ASSERT_EQ(opened.size(), expected);
    EXPECT_EQ(opened.front(), "https://example.com/privacy?a=1&b=2");
}

} // namespace
} // namespace brindle::test
