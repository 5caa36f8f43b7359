#include "game/services/ServicesFixture.h"

#include "game/match3/controller/MatchProxy.h"

#include "game/services/Utility.h"

#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/UserProxy.h"

#include <nlohmann/json.hpp>

namespace brindle::test {

class ServicesValueEvents : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ProxyManager::Instance().InitProxy();
    }
    static void SetMember(ActivityProxy* proxy, const char* name, nlohmann::json value) {
        auto j = nlohmann::json::parse(proxy->Text());
        j[name] = std::move(value);
        proxy->SetText(j.dump());
    }
    static nlohmann::json Activity() { return nlohmann::json::parse(ProxyManager::activity()->Text()); }
    static void Definitions(const std::string& list) { UACManager::Instance().ApplyDefinitions(list); }
    static int Sent(const std::string& name) { return static_cast<int>(Received(Service::Usage, name).size()); }
    static void SpendGems(int count) {
        UserProxy& user = *ProxyManager::userProxy();
        user.AddItem(static_cast<int>(ItemType::diamond), count);
        ASSERT_TRUE(user.CostItem(static_cast<int>(ItemType::diamond), count, false, "test"));
    }
};

TEST_F(ServicesValueEvents, StepRulesFireOnWholeMultiplesOfTheirStep) {
    struct Case {
        int value, n, m;
        bool due;
    };
    const Case cases[] = {{5, 10, 5, true},  {10, 10, 5, true}, {12, 10, 5, false}, {0, 10, 5, true},
                          {10, 10, 0, true}, {15, 10, 0, false}, {3, 10, -1, true}, {7, 0, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(UACManager::StepDue(c.value, c.n, c.m), c.due) << c.value << " n " << c.n << " m " << c.m;
}

TEST_F(ServicesValueEvents, TheOneOffSetIsSentOnceEverWhenAllItsConditionsHold) {
    Definitions(R"([null, {"id":"a","version":"2.5","events":[{"n":10,"name":"Stage"},{"n":3,"name":"Retention"}],"value":150}])");
    ProxyManager::matchProxy()->Model().CurrentLevel = 12;
    SetMember(ProxyManager::activity(), "TotalLogin", 2);
    UACManager::Instance().CheckUAC25Event();
    EXPECT_EQ(Sent("app_key_value_event"), 0);

    SetMember(ProxyManager::activity(), "TotalLogin", 3);
    UACManager::Instance().CheckUAC25Event();
    UACManager::Instance().CheckUAC25Event();
    ASSERT_EQ(Sent("app_key_value_event"), 1);
    const auto usage = Received(Service::Usage, "app_key_value_event")[0];
    EXPECT_FLOAT_EQ(std::get<float>(*usage.params.Find("value")), 1.5f);
    const auto attribution = Received(Service::Attribution, "kv7q2a");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_DOUBLE_EQ(*attribution[0].revenue, 1.5);
    EXPECT_EQ(Received(Service::Mobile, "app_key_value_event").size(), 1u);
    EXPECT_EQ(Activity()["UACRecordEvents"], nlohmann::json::array({"a"}));

    RunFor(0.5);
    Restart();
    ProxyManager::Instance().InitProxy();
    AnalyticsSink::Instance().Clear();
    UACManager::Instance().CheckUAC25Event();
    EXPECT_EQ(Sent("app_key_value_event"), 0);
}

TEST_F(ServicesValueEvents, AOneOffSetWorthNothingSendsTheAdvertRevenueSoFar) {
    Definitions(R"([{"id":"b","version":"2.5","events":[{"n":0,"name":"RewardedAds"}],"value":0}])");
    SetMember(ProxyManager::activity(), "TotalRevenue", 0.25);
    UACManager::Instance().CheckUAC25Event();
    const auto usage = Received(Service::Usage, "app_key_value_event");
    ASSERT_EQ(usage.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<float>(*usage[0].params.Find("value")), 0.25f);
}

TEST_F(ServicesValueEvents, AGemsRuleFiresOnceForEveryHundredGemsSpent) {
    // Two "3.0" entries: the later one is used.
    Definitions(R"([{"id":"x","version":"3.0","events":[{"m":1,"n":0,"name":"Gems"}]},
                    {"id":"y","version":"3.0","events":[{"m":100,"n":0,"name":"Gems"},{"m":1,"n":0,"name":"Unknown"}],"value":0}])");
    SetMember(ProxyManager::activity(), "TotalRevenue", 0.05);
    SpendGems(60);
    EXPECT_EQ(Sent("combine_multiple_ads_event"), 0);
    SpendGems(40);
    ASSERT_EQ(Sent("combine_multiple_ads_event"), 1);
    EXPECT_EQ(Received(Service::Mobile, "Total_Ads_Revenue_001").size(), 1u);
    const auto usage = Received(Service::Usage, "combine_multiple_ads_event")[0];
    EXPECT_FLOAT_EQ(std::get<float>(*usage.params.Find("value")), 0.05f);   // revenue since the last event
    EXPECT_EQ(ProxyManager::common()->Model().lastTotalCostGems, 100);
    EXPECT_EQ(Activity()["UACRecordGems"], 100);
    EXPECT_FLOAT_EQ(Activity()["LastTotalRevenue"].get<float>(), 0.05f);

    SpendGems(99);
    UACManager::Instance().CheckUAC30Event();
    EXPECT_EQ(Sent("combine_multiple_ads_event"), 1);
    SpendGems(1);
    EXPECT_EQ(Sent("combine_multiple_ads_event"), 2);
}

TEST_F(ServicesValueEvents, AStageRuleFiresOncePerLevel) {
    Definitions(R"([{"id":"s","version":"3.0","events":[{"m":5,"n":10,"name":"Stage"}],"value":20}])");
    std::vector<int> fired;
    for (int level = 1; level <= 21; ++level) {
        ProxyManager::matchProxy()->Model().CurrentLevel = level;
        const int before = Sent("combine_multiple_ads_event");
        UACManager::Instance().CheckUAC30Event();
        UACManager::Instance().CheckUAC30Event();
        if (Sent("combine_multiple_ads_event") > before) fired.push_back(level);
    }
    EXPECT_EQ(fired, (std::vector<int>{5, 10, 15, 20}));
}

TEST_F(ServicesValueEvents, AnAdvertWithRevenueRaisesTheCountersAndTheTenthIsAMilestone) {
    Definitions(R"([{"id":"r","version":"3.0","events":[{"m":10,"n":0,"name":"RewardedAds"}],"value":0}])");
    for (int i = 0; i < 9; ++i) Utility::AddRewardAdCount();
    Utility::AddIntersAdCount();
    EXPECT_EQ(Utility::GetRewardAdCount(), 9);
    EXPECT_EQ(Utility::GetIntersAdCount(), 1);
    EXPECT_EQ(Utility::GetTotalAdCount(), 10);
    EXPECT_EQ(Sent("gm_ua_ads_10"), 1);
    EXPECT_EQ(Sent("combine_multiple_ads_event"), 1);   // the RewardedAds step at 10
    EXPECT_EQ(Activity()["UACRecordRewardedAds"], 10);
}

} // namespace brindle::test
