// Loads through the framework components: answered on a later update with the requester's user
// data, a missing asset reported as a failure event (not a logged error), and the stores' reads.
#include "framework/ConfigComponent.h"
#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"
#include "framework/LocalizationComponent.h"
#include "framework/ResourceComponent.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace brindle;

namespace {

// "key=value" lines; enough to see the component hand the text to its slot.
struct EqualsHelper : ConfigHelper {
    // Adds one entry per line and stops at the first line it can't take; entries added before that
    // stay. For "Scene.Home=5\nMaxChapter=6" the first line ends at 12, the second starts at 13
    // and runs to the end at 25, and start becomes 26, which ends the loop.
    bool ParseData(ConfigComponent& config, std::string_view text) override {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // The last line may lack a newline, so it ends where the text ends.
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            const size_t eq = line.find('=');
            // An empty line between two entries also lands here and fails the parse, while a
            // single newline at the very end does not.
            if (eq == std::string_view::npos) return false;
            // The split is at the first equals sign, so a value may contain more of them. A key
            // that is already present makes the whole parse fail.
            if (!config.AddConfig(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)))) return false;
            start = end + 1;
        }
        return true;
    }
    bool ParseData(ConfigComponent&, std::span<const std::uint8_t>) override { return false; }
};

struct Requester : Component {
    std::vector<std::string> heard;
    void OnConfig(const LoadConfigSuccessEventArgs& e) {
        // Compares the pointer and not any content: both requesters ask for the same asset, so the
        // user data is what tells their answers apart.
        heard.push_back("config " + e.assetName + (UserDataAs<Requester>(e.userData) == this ? " mine" : " other"));
    }
    void OnConfigFailed(const LoadConfigFailureEventArgs& e) {
        heard.push_back("config failed " + e.assetName + (UserDataAs<Requester>(e.userData) == this ? " mine" : " other"));
    }
};

class FrameworkLoad : public ::testing::Test {
protected:
    void SetUp() override {
        m_errors = Log::UnexpectedErrorCount();
        // The package root is shared by the process, so it is saved here and put back in TearDown.
        m_previousRoot = Assets::Instance().PackageRoot();
        // The process id keeps test runs that go on side by side out of each other's directory.
        m_root = std::filesystem::temp_directory_path() / ("brindle-framework-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root);
        Assets::Instance().SetPackageRoot(m_root.string());
        m_node = &World::Instance().Launcher().CreateRoot("requesters");
        m_requester = &m_node->AddComponent<Requester>();
        m_other = &m_node->AddComponent<Requester>();
        m_config.SetHelper(std::make_unique<EqualsHelper>());
        // Just m_requester listens, so it hears the answers to both requesters; m_other serves as
        // a second, different pointer.
        m_events.Subscribe(*m_requester, &Requester::OnConfig);
        m_events.Subscribe(*m_requester, &Requester::OnConfigFailed);
    }
    void TearDown() override {
        m_node->Destroy();
        World::Instance().EndFrame();
        Assets::Instance().SetPackageRoot(m_previousRoot);
        std::filesystem::remove_all(m_root);
        // Checked last, so that an error logged while tearing down counts too.
        EXPECT_EQ(Log::UnexpectedErrorCount(), m_errors) << Log::LastError();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_root / name) << text; }
    void FrameworkUpdate() {
        // Resources go first because a finished load posts its event from here. In the other order
        // that event would wait for the next call.
        m_resources.Update();
        m_events.Update();
    }

    int m_errors = 0;
    std::string m_previousRoot;
    std::filesystem::path m_root;
    EventComponent m_events;
    ResourceComponent m_resources;
    // Holds on to the two components above, so it has to be declared after them: members are built
    // in this order and destroyed in reverse.
    ConfigComponent m_config{m_events, m_resources};
    Node* m_node = nullptr;
    Requester* m_requester = nullptr;
    Requester* m_other = nullptr;
};

TEST_F(FrameworkLoad, ConfigurationLoadsOnALaterUpdateAndTellsRequestersApart) {
    Write("GlobalConfig.csv", "Scene.Home=5\nMaxChapter=6");
    m_config.ReadData("GlobalConfig.csv", m_requester);
    m_config.ReadData("GlobalConfig.csv", m_other);   // parsed again: the keys repeat, so it fails
    EXPECT_TRUE(m_requester->heard.empty());
    // The request alone parses nothing, so the store is still empty.
    EXPECT_EQ(m_config.Count(), 0u);

    FrameworkUpdate();

    // Answers come in the order of the requests. The first parse adds both keys; the second is
    // refused at Scene.Home, and its failure carries m_other.
    EXPECT_EQ(m_requester->heard, (std::vector<std::string>{"config GlobalConfig.csv mine", "config failed GlobalConfig.csv other"}));
    // The failed second parse leaves the values of the first in place.
    EXPECT_EQ(m_config.GetInt("Scene.Home"), 5);
    EXPECT_EQ(m_config.GetString("MaxChapter"), "6");
}

TEST_F(FrameworkLoad, AMissingAssetIsAFailureEventAndNotALoggedError) {
    m_config.ReadData("NoSuchConfig.csv", m_requester);
    // The other half of this test is in TearDown, which compares the count of logged errors.
    FrameworkUpdate();
    EXPECT_EQ(m_requester->heard, (std::vector<std::string>{"config failed NoSuchConfig.csv mine"}));
}

TEST_F(FrameworkLoad, ConfigurationReadsEachValueAsTextNumberAndFlag) {
    struct Case {
        const char* text;
        bool asBool;
        int asInt;
        float asFloat;
    };
    // Text that does not fit the asked type reads as false or 0 and does not throw. An integer
    // needs the whole text, blanks around it aside: " -3 " gives -3, but "2.5" and "1,2,3" give 0.
    // 99999999999 is beyond the range of int and gives 0, while the float read still works. "12"
    // is not a true flag.
    const Case cases[] = {
        {"12", false, 12, 12.f},  {" -3 ", false, -3, -3.f}, {"2.5", false, 0, 2.5f},
        {"True", true, 0, 0.f},   {"false", false, 0, 0.f},  {"1,2,3", false, 0, 0.f},
        {"99999999999", false, 0, 99999999999.f},
    };
    for (const Case& c : cases) {
        // The same key is used on each turn, and adding it again without this would be refused.
        m_config.RemoveAllConfigs();
        ASSERT_TRUE(m_config.AddConfig("k", c.text));
        EXPECT_EQ(m_config.GetBool("k"), c.asBool) << c.text;
        EXPECT_EQ(m_config.GetInt("k"), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(m_config.GetFloat("k"), c.asFloat) << c.text;
        EXPECT_EQ(m_config.GetString("k"), c.text);
    }
    EXPECT_FALSE(m_config.AddConfig("k", "again")) << "a present key is refused";
    // With a default, a missing key is an ordinary case and the default comes back.
    EXPECT_EQ(m_config.GetInt("absent", 4), 4);
    EXPECT_THROW(m_config.GetInt("absent"), ConfigError) << "a key read without a default must be there";
    EXPECT_FALSE(m_config.HasConfig("K")) << "keys are exact";
}

TEST(FrameworkDictionary, AMissingKeyReadsAsNoKeyAndAnEmptyTextStaysEmpty) {
    EventComponent events;
    ResourceComponent resources;
    LocalizationComponent dictionary(events, resources);
    EXPECT_TRUE(dictionary.AddRawString("7", "OK"));
    // An empty text is a real entry, so it must read back as empty and not as a missing key.
    EXPECT_TRUE(dictionary.AddRawString("8", ""));
    EXPECT_FALSE(dictionary.AddRawString("7", "again"));
    EXPECT_EQ(dictionary.GetString("7"), "OK");
    EXPECT_EQ(dictionary.GetString("8"), "");
    // A missing key does not throw here, unlike in the configuration store; the marker and the key
    // are returned so the gap shows in the text.
    EXPECT_EQ(dictionary.GetString("NetworkError.Retry"), "<NoKey>NetworkError.Retry");
    dictionary.RemoveAllRawStrings();
    // The same key that gave "OK" before now counts as missing.
    EXPECT_EQ(dictionary.GetString("7"), "<NoKey>7");
}

} // namespace
