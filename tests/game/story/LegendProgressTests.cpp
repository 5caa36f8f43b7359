/*
 * Follows a player through the story: parts are chained into a line from the LegendTaskInfo rows,
 * and the current part, step and history live in the user save. The tests load rows first and then
 * call Start, which sets up the proxies before the manager that uses their save. They cover normal
 * steps and a restart, broken chains, and a table without rows.
 */
#include "../playerdata/PlayerDataFixture.h"

#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace brindle::test {

namespace {
// Id, step count (task paths), next part on each branch.
std::string Part(int id, int steps, int next1, int next2 = -1) {
    std::string paths;
    // Writes four pairs of paths whatever the step count, leaving the unused ones blank, so the
    // columns after them stay in place.
    for (int step = 1; step <= 4; ++step)
        paths += step <= steps ? fmt::format("story/{}_{}|task/{}_{}|", id, step, id, step) : "||";
    return fmt::format("|{}|{}t|0|img|{}|{}|0|{}|0\n", id, paths, id, next1, next2);
}
} // namespace

class StoryProgress : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        // The manager is a singleton, so one left by an earlier test would bring its state along.
        LegendManager::DestroyInstance();
    }
    void TearDown() override {
        LegendManager::DestroyInstance();
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    void Start() {
        ProxyManager::Instance().InitProxy();
        LegendManager::Instance().Init();
    }
    static LegendManager& legend() { return LegendManager::Instance(); }
    // Reads through the user proxy, so it is valid only after Start.
    static LegendModel& saved() { return *ProxyManager::userProxy()->Model().LegendData; }
};

TEST_F(StoryProgress, ANewPlayerStartsOnTheFirstPartAndStepsThroughTheLineInTheUserSave) {
    // The line starts from row 0, which is not listed itself, and takes the first branch: 1, 2, 3.
    // Part 5 is reached only by the second branch of part 2.
    LoadRows("LegendTaskInfo", Part(0, 0, 1) + Part(1, 3, 2) + Part(2, 1, 3, 5) + Part(3, 1, -1) + Part(5, 1, -1));
    Start();
    EXPECT_EQ(&legend().Model(), &saved());
    EXPECT_EQ(saved().LegendConfig, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(saved().PartID, 1);
    EXPECT_EQ(saved().LegendHistroy, std::vector<int>{1});

    legend().SetLegendStatus(2);
    legend().CheckAndSwitchLegendStatus();
    EXPECT_EQ(saved().LegendStatus, 3);
    EXPECT_EQ(legend().GetCurTaskPath(), "task/1_3");
    // Step 3 was the last of part 1, so this moves on to step 1 of part 2.
    legend().CheckAndSwitchLegendStatus();
    EXPECT_EQ(saved().PartID, 2);
    EXPECT_EQ(saved().LegendStatus, 1);
    EXPECT_EQ(saved().LegendHistroy, (std::vector<int>{1, 2}));
    EXPECT_EQ(legend().GetCurPartAssetPath(), "story/2_1");

    // The second branch changes only what is appended after the change.
    legend().SetLegendVersion(2);
    legend().CreateLineConfig();
    EXPECT_EQ(saved().LegendConfig, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(legend().FindNextId(3), -1);
    // Part 9 is not in the line, so the search answers with the first part.
    EXPECT_EQ(legend().FindNextId(9), 1);
    EXPECT_EQ(legend().FindPreId(1), -1);
    EXPECT_EQ(LegendManager::GetPartListInConfigBefore(2), (std::vector<int>{1, 2}));

    // On the last part the step only goes back to 1.
    legend().UpdateLegendLine(3);
    legend().CheckAndSwitchLegendStatus();
    EXPECT_EQ(saved().PartID, 3);
    EXPECT_EQ(saved().LegendStatus, 1);

    RunFor(1.0);
    Restart();
    // The manager is dropped as well, so what Start finds comes from the save.
    LegendManager::DestroyInstance();
    Start();
    EXPECT_EQ(saved().PartID, 3);
    EXPECT_EQ(saved().LegendHistroy, (std::vector<int>{1, 2, 3}));
}

TEST_F(StoryProgress, ALineStopsAtAMissingOrRepeatedPartAndPrunesPartsTheTableLost) {
    LoadRows("LegendTaskInfo", Part(1, 1, 2) + Part(2, 1, 3) + Part(3, 1, 1));
    const int errors = Log::UnexpectedErrorCount();
    Start();
    // No part 0 to start from (row 1 instead), then part 3 leads back to part 1.
    EXPECT_EQ(Log::UnexpectedErrorCount(), errors + 2);
    EXPECT_EQ(saved().LegendConfig, (std::vector<int>{2, 3}));
    DataTables::Main().DestroyAllDataTables();
    LoadRows("LegendTaskInfo", Part(2, 1, 7));
    legend().AddLineConfig(2);
    EXPECT_EQ(Log::UnexpectedErrorCount(), errors + 3);   // part 2 names the missing part 7
    Log::ExpectErrors(3);
    // Only part 2 still has a row, so 3 and 8 are pruned from both lists.
    saved().LegendConfig = {3, 8, 2};
    saved().LegendHistroy = {8, 2};
    saved().CheckLineConfig();
    EXPECT_EQ(saved().LegendConfig, std::vector<int>{2});
    EXPECT_EQ(saved().LegendHistroy, std::vector<int>{2});
}

TEST_F(StoryProgress, WithoutStoryRowsTheLineStaysEmpty) {
    const int errors = Log::UnexpectedErrorCount();
    Start();
    // An empty table is no error, unlike rows without a part 0.
    EXPECT_EQ(Log::UnexpectedErrorCount(), errors);
    EXPECT_TRUE(saved().LegendConfig.empty());
    EXPECT_EQ(saved().PartID, 0);
    EXPECT_TRUE(legend().IsLastPart(nullptr));
    EXPECT_EQ(legend().GetRatingsData(4).ratedUser, 1000);
}

} // namespace brindle::test
