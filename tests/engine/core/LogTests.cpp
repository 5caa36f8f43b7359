// The log: the previous run's file kept beside the current one, errors with a stack trace, and
// listeners that come and go.
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"

#include "engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brindle;

namespace {
std::string Read(const std::string& path) {
    return FileIo::Read(path).value_or("");
}
} // namespace

TEST(CoreLog, EachRunWritesCurrentLogAndKeepsThePreviousOne) {
    test::TempFolder folder;
    Log::OpenFile(folder.Path());
    Log::Info("first run line");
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
    const int handle = Log::AddCallback([&](LogLevel level, std::string_view message, std::string_view stack) {
        if (level == LogLevel::Error) trace = std::string(stack);
        heard.emplace_back(message);
    });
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
    Log::SetMinimumLevel(LogLevel::Error);
    Log::Info("quiet info");
    Log::Warning("quiet warning");
    Log::SetMinimumLevel(LogLevel::Info);
    Log::Info("loud info");
    Log::RemoveCallback(handle);
    Log::CloseFile();
    const std::string file = Read((std::filesystem::path(folder.Path()) / "current.log").string());
    EXPECT_EQ(file.find("quiet"), std::string::npos);
    EXPECT_NE(file.find("loud info"), std::string::npos);
    EXPECT_EQ(heard, (std::vector<std::string>{"quiet info", "quiet warning", "loud info"}));
}
