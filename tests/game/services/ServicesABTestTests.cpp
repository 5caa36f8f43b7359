/*
 * Checks how a player is put into an experiment group and what is remembered and reported. A table
 * row is registered with AddABTest, and GetValue then draws a group, stores it under the row's
 * diversion key and sends a usage event. The registration lives in memory and the draw in the
 * preferences, so resetting the former while keeping the latter plays the part of a new run.
 */
#include "game/services/ServicesFixture.h"

#include "game/services/ABTest.h"

#include "game/playerdata/PrefsUtils.h"

#include "engine/core/Log.h"

#include <set>

namespace brindle::test {

class ServicesABTest : public ServicesTest {
protected:
    // Registers one experiment row (group id 9) and answers its value.
    int Read(int expCount, int flowPercent, int forceApplyId = -1, std::string diversion = "ab_test_key") {
        // Forgets the registered experiments but not the stored draw, so a second Read acts like a
        // later run of the same player.
        ABTestManager::ResetForTests();
        // The old table has to go first, as the same row is loaded again with other values.
        DataTables::Main().DestroyDataTable("ABTest");
        LoadRows("ABTest", "row|5|1|9|" + std::to_string(expCount) + "|" + diversion + "|" + std::to_string(flowPercent) + "|" +
                               std::to_string(forceApplyId) + "|test\n");
        // Registers by the row id 5, while the value is asked for by the group id 9.
        ABTestManager::AddABTest(5);
        return ABTestManager::GetValue(9);
    }
    static std::vector<std::string> Reports() {
        std::vector<std::string> ids;
        for (const auto& e : Received(Service::Usage, "game_exp")) ids.push_back(Text(e, "exp_id"));
        return ids;
    }
};

TEST_F(ServicesABTest, TheAuthoredAndroidRowIsRegisteredUnderItsGroupId) {
    ProxyManager::Instance().InitProxy();
    ABTestManager::InitAB();
    ASSERT_EQ(ABTestManager::Experiments().count(ABTestManager::ABTEST_ANDROID_ADD_STEP_GEMS), 1u);
    const auto& data = ABTestManager::Experiments().at(1);
    EXPECT_EQ(data.div_bit, 2u);   // the first registered experiment takes bit 1
    EXPECT_EQ(data.expGroupCount, 2);
    const int group = ABTestManager::GetValue(1);
    // 0 means left out of the experiment; the groups themselves count from 1.
    EXPECT_TRUE(group >= 0 && group <= 2);
    EXPECT_EQ(ABTestManager::AndroidAddStepGems(), group == 2);
    // No event from the attribution or mobile services: diversion reports to usage only.
    EXPECT_EQ(Received(Service::Usage, "game_exp").size(), 1u);
    EXPECT_TRUE(Received(Service::Mobile).empty());
}

TEST_F(ServicesABTest, AGroupIsDrawnOncePerRunAndKeptAcrossRuns) {
    const int group = Read(3, 100);
    EXPECT_TRUE(group >= 1 && group <= 3);
    EXPECT_EQ(ABTestManager::GetValue(9), group);   // the second read diverts nothing
    // Two reads but a single report, so the second was answered from the first draw.
    EXPECT_EQ(Reports(), (std::vector<std::string>{std::to_string(group)}));

    // A later run finds the player in the experiment: no new draw and no report.
    AnalyticsSink::Instance().Clear();
    EXPECT_EQ(Read(3, 100), group);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ServicesABTest, ALeftOutPlayerIsDivertedAgainInEveryRun) {
    // A flow of 0 percent lets nobody in. Unlike a drawn group, this answer does not settle the
    // matter: the next run diverts and reports 0 again.
    EXPECT_EQ(Read(2, 0), 0);
    EXPECT_EQ(Read(2, 0), 0);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"0", "0"}));
}

TEST_F(ServicesABTest, AForcedGroupAnswersWithoutStoringOrReporting) {
    // The forced group 2 wins over the draw even at full flow, and leaves no trace that a later
    // run could pick up.
    EXPECT_EQ(Read(3, 100, 2), 2);
    EXPECT_FALSE(PrefsUtils::IsExist("ab_test_key"));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ServicesABTest, BadExperimentDataIsRefusedAndReadsAsGroupOne) {
    // One error for each Read below: a single group is too few, and 101 percent is out of range.
    // Both answer 1, not the 0 of a left-out player.
    Log::ExpectErrors(2);
    EXPECT_EQ(Read(1, 50), 1);
    EXPECT_NE(Log::LastError().find("abtest invalid exp num : 1"), std::string::npos);
    EXPECT_EQ(Read(2, 101, -1, "other_key"), 1);
    EXPECT_NE(Log::LastError().find("abtest invalid flow percent : 101"), std::string::npos);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(PrefsUtils::IsExist("ab_test_key"));
}

TEST_F(ServicesABTest, DrawsFollowTheGameSeedAndSpreadOverEveryGroup) {
    std::vector<int> first, second;
    for (int pass = 0; pass < 2; ++pass) {
        // Both passes start from the same seed and must draw the same groups in the same order.
        Random::SetSeed(42);
        for (int i = 0; i < 60; ++i) {
            const std::string key = "key_" + std::to_string(i);
            LumoSDK::ABTest().triggerDiversion(key, 3, 100);
            (pass == 0 ? first : second).push_back(LumoSDK::ABTest().GetParamValue(key, -1));
            // Without this the second pass would find the stored groups, and the comparison would
            // hold whatever the seed did.
            PrefsUtils::DeleteKey(key);
        }
    }
    EXPECT_EQ(first, second);
    // At full flow nobody is left out, so neither 0 nor the default -1 may turn up among the 60
    // answers.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{1, 2, 3}));
}

} // namespace brindle::test
