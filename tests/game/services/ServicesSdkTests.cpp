/*
 * Checks the parts of the service layer that other code rests on: the log filter, the settings
 * file, the root object, the file log and the queue to the main thread. A log callback collects
 * the layer's lines and the probe lines, so tests can also state what must not be written. Several
 * of these parts keep global state, such as the log level, the settings path and the writer
 * thread, so the fixture or the test puts it back at the end. Work done on another thread is
 * waited for before its result is read.
 */
#include "game/services/ServicesFixture.h"

#include "game/services/LumoBehaviour.h"
#include "game/services/LumoLog.h"
#include "game/services/LumoSettings.h"

#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/scene/Scene.h"

#include <cstdlib>

namespace brindle::test {

class ServicesSdk : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The callback keeps only lines with one of the two marks, so other engine output cannot
        // disturb a test. It captures the fixture, which is why TearDown removes it through the
        // handle before anything else.
        handle = Log::AddCallback([this](LogLevel level, std::string_view message, std::string_view) {
            if (message.find("[Lumo]") != std::string_view::npos || message.find("probe") != std::string_view::npos)
                lines.emplace_back(level, std::string(message));
        });
    }
    void TearDown() override {
        Log::RemoveCallback(handle);
        // The level is shared by the whole process, and the first test leaves it at Error. This
        // puts back a known one.
        LumoLog::Initialize(true, LumoLogLevel::Warning);
        unsetenv(std::string(LumoSettings::kPathVariable).c_str());
        ServicesTest::TearDown();
    }
    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& [l, m] : lines) n += l == level;
        return n;
    }
    int handle = 0;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

// Runs the same four lines through each setting and counts what reaches the file. The enable flag
// and the level act on information and warnings, but the error comes through in all four cases.
TEST_F(ServicesSdk, OutsideDebugOnlyErrorsAreWrittenAndTheyAlwaysAre) {
    struct Case {
        bool enable;
        LumoLogLevel level;
        // With Debug both the layer's line and the probe line are written, which makes 2. With
        // Warning or Error the layer's line drops out and the probe line remains, which makes 1.
        int infos, warnings;   // of LumoLog.Log, LogW and the game's own Info line
    };
    const Case cases[] = {{false, LumoLogLevel::Warning, 0, 0},
                          {true, LumoLogLevel::Warning, 1, 1},
                          {true, LumoLogLevel::Debug, 2, 1},
                          {true, LumoLogLevel::Error, 1, 0}};
    // What the player's log file keeps; listeners (a scripted run) hear every line regardless.
    TempFolder folder;
    // Counts the lines that hold both the level and one of the marks. A missing file counts as
    // empty and gives 0.
    auto written = [&folder](std::string_view level) {
        const std::string text = FileIo::Read(folder.Path() + "/current.log").value_or("");
        int n = 0;
        for (size_t start = 0; start < text.size();) {
            // A last line without a line ending gives npos, which is cut back to the size of the
            // text. The start then moves past the end and the loop stops.
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line(text.data() + start, end - start);
            n += line.find(level) != std::string_view::npos && (line.find("[Lumo]") != std::string_view::npos || line.find("probe") != std::string_view::npos);
            start = end + 1;
        }
        return n;
    };
    // One LogE in each of the four cases. A case added to the table raises this number too.
    Log::ExpectErrors(4);
    for (const Case& c : cases) {
        // The file is opened anew for each case and starts empty, since the error count is 1 every
        // time and does not grow.
        Log::OpenFile(folder.Path());
        LumoLog::Initialize(c.enable, c.level);
        LumoLog::Log("Test", "sdk line");
        LumoLog::LogW("Test", "sdk warning");
        Log::Info("probe: a game line");
        LumoLog::LogE("Test", "sdk error");
        // The file is closed before it is read, so that no line is still waiting to be written.
        Log::CloseFile();
        EXPECT_EQ(written("][Log] "), c.infos) << c.enable << static_cast<int>(c.level);
        EXPECT_EQ(written("][Warning] "), c.warnings) << c.enable << static_cast<int>(c.level);
        EXPECT_EQ(written("][Error] "), 1) << "errors reach the log at every level";
    }
    EXPECT_NE(LumoLog::Format("Tag", "text").find(" - [Lumo]/Tag: text"), std::string::npos);
}

// Goes through four sources: the committed example, a path with no file, a good file and a broken
// one. An absent file is a normal start, while a broken file is an error.
TEST_F(ServicesSdk, TheCommittedExampleLoadsEmptyAndAnOutsideFileFillsTheSettings) {
    LumoSettings example;
    std::string error;
    ASSERT_TRUE(example.LoadFrom(ReadWhole(SourceFile("content/services/LumoSettings.example.json")), error)) << error;
    EXPECT_TRUE(example.usageAppId.empty());
    EXPECT_TRUE(example.adsItems.empty());

    // No outside file: the example's values, no error.
    setenv(std::string(LumoSettings::kPathVariable).c_str(), m_folder.File("absent.json").c_str(), 1);
    LumoSettings none;
    EXPECT_TRUE(none.Load());
    EXPECT_TRUE(none.attributionAppToken.empty());

    const std::string file = m_folder.File("settings.json");
    ASSERT_TRUE(FileIo::WriteAtomic(file, R"({"usageAppId":"app-7","adsItems":[{"adKey":"rv","androidAdUnitId":"u1","adsType":2}]})"));
    setenv(std::string(LumoSettings::kPathVariable).c_str(), file.c_str(), 1);
    LumoSettings read;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.usageAppId, "app-7");
    // The number 2 in the file's adsType is read as AdsType::Reward, so the order of that enum is
    // part of the file format.
    EXPECT_EQ(read.GetAdsItem(AdsType::Reward).adKey, "rv");
    // The result says whether an item with that unit id was found. The placement is kept in the
    // loaded settings and read back by the same id.
    EXPECT_TRUE(read.SetPlacementID("u1", "rv_store"));
    EXPECT_EQ(read.GetPlacementID("u1"), "rv_store");
    EXPECT_FALSE(read.SetStatus("", AdsStatus::Ok));   // an empty unit id matches nothing
    // An unknown key gives an item with empty fields, so the caller must look at the fields to
    // know whether it found anything.
    EXPECT_EQ(read.GetAdsItemByKey("none").adKey, "");
    // Loading must not write the values into the log. The fixture's callback has collected the
    // layer's lines since the test began.
    for (const auto& [level, message] : lines) EXPECT_EQ(message.find("app-7"), std::string::npos) << message;

    ASSERT_TRUE(FileIo::WriteAtomic(file, "not json"));
    Log::ExpectErrors(1);
    LumoSettings broken;
    // Load returns false here, unlike for the absent file above, and writes the one error
    // announced.
    EXPECT_FALSE(broken.Load());
}

// The first LumoBehaviour becomes the shared instance. A later one marks its own node for
// destruction and leaves the instance as it was.
TEST_F(ServicesSdk, OneRootObjectAtTheSceneRootAndASecondDestroysItself) {
    Scene& scene = World::Instance().Launcher();
    Node& first = scene.CreateRoot("Lumo");
    LumoBehaviour& a = first.AddComponent<LumoBehaviour>();
    EXPECT_EQ(LumoBehaviour::instance, &a);
    EXPECT_EQ(LumoSDK::GetRoot(), &first);
    Node& second = scene.CreateRoot("Lumo2");
    second.AddComponent<LumoBehaviour>();
    EXPECT_TRUE(second.IsDestroying());
    EXPECT_EQ(LumoBehaviour::instance, &a);

    a.OnRevATTStatus("YES");
    EXPECT_TRUE(a.isATTAuthorized);
    first.Destroy();
    // Destruction is finished during a frame, so the instance and the canvas are checked after it
    // and not straight after Destroy.
    Frame();
    EXPECT_EQ(LumoBehaviour::instance, nullptr);
    EXPECT_EQ(LumoSDK::GetSystemCanvas(), nullptr);
}

} // namespace brindle::test

#include "game/services/LogUtil.h"
#include "game/services/MainThreadDispatcher.h"

#include <filesystem>

namespace brindle::test {

// Fills the log past its limit once. The full file must be kept under a numbered name, and the
// writing must go on in a small new file.
TEST_F(ServicesSdk, TheFileLogIsCopiedAsideOnceItPassesItsLimitAndStartsAgainEmpty) {
    LogUtil::EnableDebug(false);
    LogUtil::EnableLogWriter(true);
    const std::string line(1000, 'x');
    // Just over 5120 KiB, then one line more into the emptied file.
    for (int i = 0; i < 5300; ++i) LogUtil::LogInfo("Test", line);
    // Another thread writes the lines. Without this wait the file could still be growing, or not
    // yet copied, when it is checked.
    LogUtil::WaitIdle();
    const std::string file = LogUtil::TodayFile();
    EXPECT_TRUE(std::filesystem::exists(file + ".1.BAK"));
    EXPECT_FALSE(std::filesystem::exists(file + ".2.BAK"));
    EXPECT_GT(std::filesystem::file_size(file + ".1.BAK"), 5120u * 1024u);
    EXPECT_LT(std::filesystem::file_size(file), 5120u * 1024u);
    EXPECT_TRUE(lines.empty());   // with debug off, information lines stay out of the engine log
    // Puts back the switches changed at the top and then ends the writer thread, so that the tests
    // after this one do not inherit them.
    LogUtil::EnableLogWriter(false);
    LogUtil::EnableDebug(true);
    LogUtil::ExitThread();
}

// Two pieces of work are queued away from the main thread. They must wait for a frame and then run
// in the order they were queued.
TEST_F(ServicesSdk, WorkQueuedFromAnotherThreadRunsOnTheNextFrameInOrder) {
    LumoSDK::Usage();   // making the layer makes the dispatcher
    ASSERT_TRUE(MainThreadDispatcher::Exists());
    std::vector<int> order;
    std::thread other([&] {
        MainThreadDispatcher::Instance().Enqueue([&] { order.push_back(1); });
        MainThreadDispatcher::Instance().Enqueue([&] { order.push_back(2); });
    });
    // After the join both pieces are in the queue and no frame has run. The empty list then proves
    // that Enqueue does not run the work on the calling thread.
    other.join();
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

} // namespace brindle::test
