// When the rating prompt may open, and the counters behind it.
#include "game/services/rate/ScoreGuideDialog.h"

#include "game/core/boot/GameEntry.h"

#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace brindle {
namespace {

// Fills the Android entry and leaves the iOS one at "do not show", so a case that shows can only
// have got its answer from the Android entry.
std::optional<ScoreConfigData> Switch(int version, bool shouldShow) {
    ScoreConfigData config;
    config.android = {version, shouldShow};
    config.ios = {0, false};
    return config;
}

TEST(ScoreGuide, MayShowOverVersionSwitchAndCounters) {
    struct Case {
        const char* name;
        const char* version;
        std::optional<ScoreConfigData> config;
        int submits, declines;
        bool shows;
    };
    // The dots are dropped before comparing: "1.2.10" becomes 1210 and "0.1.0" becomes 10, which
    // is below 43. The prompt needs a version strictly below the switch's, no submit yet and fewer
    // than two declines.
    const Case kCases[] = {
        {"1.2.10 reads 1210, below 1300", "1.2.10", Switch(1300, true), 0, 0, true},
        {"1.2.10 is not below 1210", "1.2.10", Switch(1210, true), 0, 0, false},
        {"the shipped version against the local server", "0.1.0", Switch(43, true), 0, 0, true},
        {"no switch fetched yet", "0.1.0", std::nullopt, 0, 0, false},
        {"the switch says no", "0.1.0", Switch(43, false), 0, 0, false},
        {"a version that is no number", "0.1.0-beta", Switch(43, true), 0, 0, false},
        {"an empty version", "", Switch(43, true), 0, 0, false},
        {"one submit is enough for ever", "0.1.0", Switch(43, true), 1, 0, false},
        {"one decline asks again", "0.1.0", Switch(43, true), 0, 1, true},
        {"two declines end it", "0.1.0", Switch(43, true), 0, 2, false},
    };
    for (const Case& c : kCases) EXPECT_EQ(ScoreGuideDialog::MayShow(c.version, c.config, c.submits, c.declines), c.shows) << c.name;
}

// Gives each test an empty store of its own in a temporary file.
class ScoreGuideStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's file.
        m_file = std::filesystem::temp_directory_path() / ("brindle-score-guide-" + std::to_string(::getpid()) + ".db");
        // A process id can come round again, so a file left by an earlier run is removed before
        // opening.
        std::filesystem::remove(m_file);
        ASSERT_TRUE(KeyValueStore::Instance().Open(m_file.string()));
    }
    void TearDown() override {
        // Closed before the file is deleted, so the store does not hold on to a removed file.
        KeyValueStore::Instance().Close();
        std::filesystem::remove(m_file);
    }
    std::filesystem::path m_file;
};

TEST_F(ScoreGuideStore, TheCountersAgreeAndAShowWithoutASwitchRunsTheCloseAction) {
    auto& settings = GameEntry::Setting();
    struct Step {
        int submits, declines;
        int later, shown;
        bool first;
    };
    // The show count is the sum of both counters, so 1 submit and 2 declines give 3, while the
    // later count is the declines alone. The first opening means that both are 0.
    for (const Step& s : {Step{0, 0, 0, 0, true}, Step{0, 1, 1, 1, false}, Step{1, 0, 0, 1, false}, Step{1, 2, 2, 3, false}}) {
        settings.SetInt(ScoreGuideDialog::PREFSKEY_SUBMIT_COUNT, s.submits);
        settings.SetInt(ScoreGuideDialog::PREFSKEY_LATER_COUNT, s.declines);
        EXPECT_EQ(ScoreGuideDialog::LaterCnt(), s.later);
        EXPECT_EQ(ScoreGuideDialog::ShowCount(), s.shown);
        EXPECT_EQ(ScoreGuideDialog::IsFirstOpenScoreGuide(), s.first) << s.submits << " " << s.declines;
    }

    // No common save, so no switch: the caller's chain goes on at once.
    int closed = 0;
    // The result says whether the prompt opened. On false the close action must already have run,
    // exactly once, or a caller waiting for it would stall.
    EXPECT_FALSE(ScoreGuideDialog::Show([&closed] { ++closed; }));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ScoreGuideDialog::Show(nullptr)) << "no close action is fine too";
}

} // namespace
} // namespace brindle
