// The log: the previous run's file kept beside the current one, errors with a stack trace, and
// listeners that come and go.
#include "engine/core/Log.h"
#include "engine/core/Errors.h"
#include "engine/io/FileIo.h"
#include "engine/time/Clock.h"

#include "engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brindle;

namespace {
// An empty result becomes an empty string, so a log file that is absent fails the checks that
// expect a line in it, rather than throwing.
std::string Read(const std::string& path) {
    return FileIo::Read(path).value_or("");
}
} // namespace

TEST(CoreLog, EachRunWritesCurrentLogAndKeepsThePreviousOne) {
    test::TempFolder folder;
    Log::OpenFile(folder.Path());
    Log::Info("first run line");
    // The first file is still open here. Opening the same folder again has to finish that file and
    // move it to previous.log before the second run writes a line.
    Log::OpenFile(folder.Path());
    Log::Warning("second run line");
    Log::CloseFile();

    const std::string previous = Read(folder.File("previous.log"));
    const std::string current = Read(folder.File("current.log"));
    EXPECT_NE(previous.find("first run line"), std::string::npos);
    EXPECT_EQ(previous.find("second run line"), std::string::npos);
    EXPECT_NE(current.find("second run line"), std::string::npos);
    EXPECT_EQ(current.find("first run line"), std::string::npos);
}

TEST(CoreLog, ErrorsCarryATraceToListenersAndARemovedListenerHearsNothing) {
    std::vector<std::string> heard;
    std::string trace;
    // The callback keeps references to heard and trace, so it must be removed by its handle before
    // these locals go out of scope.
    const int handle = Log::AddCallback([&](LogLevel level, std::string_view message, std::string_view stack) {
        if (level == LogLevel::Error) trace = std::string(stack);
        heard.emplace_back(message);
    });
    // The error count runs on through the whole process, so the test compares with the value
    // before its own error. ExpectErrors announces that error but does not keep it out of the
    // count, which still rises by one.
    const int before = Log::ErrorCount();
    Log::ExpectErrors(1);
    Log::Error("broken {}", 7);
    Log::Info("fine");
    Log::RemoveCallback(handle);
    Log::Info("after removal");
    EXPECT_EQ(heard, (std::vector<std::string>{"broken 7", "fine"}));
    EXPECT_FALSE(trace.empty()) << "an error carries a stack trace";
    EXPECT_EQ(Log::ErrorCount(), before + 1);
    EXPECT_EQ(Log::LastError(), "broken 7");
}

TEST(CoreLog, LinesBelowTheMinimumStayOutOfTheFileButListenersHearThem) {
    test::TempFolder folder;
    Log::OpenFile(folder.Path());
    std::vector<std::string> heard;
    const int handle = Log::AddCallback([&](LogLevel, std::string_view message, std::string_view) { heard.emplace_back(message); });
    // The minimum changes while the file is open, so it has to be applied to each line as it is
    // written. Putting it back to Info also matters for later tests, since the level is shared.
    Log::SetMinimumLevel(LogLevel::Error);
    Log::Info("quiet info");
    Log::Warning("quiet warning");
    Log::SetMinimumLevel(LogLevel::Info);
    Log::Info("loud info");
    Log::RemoveCallback(handle);
    Log::CloseFile();
    const std::string file = Read((std::filesystem::path(folder.Path()) / "current.log").string());
    // Both suppressed messages contain "quiet", so one search covers the info and the warning.
    EXPECT_EQ(file.find("quiet"), std::string::npos);
    EXPECT_NE(file.find("loud info"), std::string::npos);
    EXPECT_EQ(heard, (std::vector<std::string>{"quiet info", "quiet warning", "loud info"}));
}

// Each file entry is "[local time][type] message", a line break, the trace or its stand-in and a
// line break, on the device calendar.
TEST(CoreLog, FileEntriesCarryTheLocalTimeTheTypeAndTheTraceOrItsStandIn) {
    test::TempFolder folder;
    Clock& clock = Clock::Instance();
    clock.ResetForTests();
    ASSERT_TRUE(clock.SetTimeZone("Europe/Madrid"));
    clock.SetUtcMilliseconds(1767600000000);   // 2026-01-05 08:00:00 UTC, 09:00 in Madrid
    Log::OpenFile(folder.Path());
    Log::Info("hello");
    Log::Warning("");
    // Two errors are brought about on purpose: the Error line and the escaped exception, whose
    // null pointer is reported as "unknown exception".
    Log::ExpectErrors(2);
    Log::Error("broken");
    ReportEscapedException("an update", nullptr);
    Log::CloseFile();
    // The shared clock is reset before the checks, so a failed ASSERT below cannot leave the fixed
    // time or the Madrid zone to later tests.
    clock.ResetForTests();

    const std::string file = Read(folder.File("current.log"));
    const std::string hello = "[2026-01-05 09:00:00.000][Log] hello\n<Empty StackTrace>\n";
    const std::string empty = "[2026-01-05 09:00:00.000][Warning] <Empty Message>\n<Empty StackTrace>\n";
    // Only the first two entries are compared as whole text. What follows holds stack traces,
    // which differ from build to build.
    ASSERT_EQ(file.substr(0, hello.size() + empty.size()), hello + empty);
    const size_t error = file.find("[2026-01-05 09:00:00.000][Error] broken\n  at ");
    ASSERT_NE(error, std::string::npos) << file;
    EXPECT_EQ(file.find("<Empty StackTrace>", error), std::string::npos) << "an error writes its own trace";
    EXPECT_NE(file.find("][Exception] exception in an update: unknown exception\n"), std::string::npos) << file;
    EXPECT_EQ(file.back(), '\n');
}
