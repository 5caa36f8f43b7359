// The SDK layer against the real game server: activation and its analytics record, the value-event
// definitions, the advert count, and the driver's event condition.
#include "game/services/ServicesFixture.h"

#include "game/services/GLog.h"
#include "game/services/LumoLog.h"
#include "game/services/ServicesDrive.h"
#include "game/services/Utility.h"

#include "game/playerdata/BaseURL.h"
#include "game/playerdata/GameServer.h"
#include "game/playerdata/UserProxy.h"

#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveServer.h"
#include "engine/drive/HeadlessFrameHost.h"

namespace brindle::test {

class ServicesServer : public ServicesTest {
protected:
    static inline int s_heard = 0;
    static void Heard(const EventArgs&) { ++s_heard; }
    void SetUp() override {
        ServicesTest::SetUp();
        Http::SetOffline(false);
        BaseURL::SetAddresses(server.Url(), server.Url());
        RegisterServicesDriveForms(DriveRegistry::Instance());
        LumoSDK::InitAnalytics(nullptr);
    }
    // Activates and answers (success, status).
    std::pair<bool, int64_t> Activate() {
        std::optional<std::pair<bool, int64_t>> result;
        LumoSDK::PreInitSDK(false, LumoLogLevel::Warning, "English", "", "", "", "",
                            [&](bool ok, const std::optional<ReqActive>&, int64_t status) { result.emplace(ok, status); });
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair<bool, int64_t>{false, -1});
    }
    std::string Expect(const std::string& condition) { return driver.Run("expect " + condition); }

    GameServer server;
    HeadlessFrameHost host;
    DriveServer driver{host, "."};
};

TEST_F(ServicesServer, ActivationRecordsItsResultAndWhetherATokenWasKept) {
    EXPECT_EQ(Activate(), (std::pair<bool, int64_t>{true, 200}));
    EXPECT_EQ(Expect("event token_update action_value=response_yes have_token=no"), "");
    EXPECT_NE(Expect("event token_update have_token=yes"), "");

    EXPECT_EQ(Activate().first, true);   // the token from the first activation is presented
    EXPECT_EQ(Expect("event token_update action_value=response_yes have_token=yes"), "");

    server.Switch({{"403", true}});
    EXPECT_EQ(Activate(), (std::pair<bool, int64_t>{false, 403}));
    EXPECT_EQ(Expect("event token_update action_value=response_no"), "");
    EXPECT_NE(Expect("event no_such_event"), "");
    EXPECT_NE(Expect("event token_update not-a-pair"), "");
}

TEST_F(ServicesServer, TheServersGemsRuleFiresOnceAfterAHundredGemsAreSpent) {
    ASSERT_TRUE(Activate().first);
    ProxyManager::Instance().InitProxy();
    bool fetched = false;
    UACManager::Instance().UpdateUACEvent([&] { fetched = true; });
    ASSERT_TRUE(RunUntil([&] { return fetched; }));
    ASSERT_TRUE(UACManager::Instance().uac30Data().has_value());
    ASSERT_TRUE(UACManager::Instance().uac25Data().has_value());

    UserProxy& user = *ProxyManager::userProxy();
    user.AddItem(static_cast<int>(ItemType::diamond), 200);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(user.CostItem(static_cast<int>(ItemType::diamond), 25, false, "test"));
    ASSERT_TRUE(user.CostItem(static_cast<int>(ItemType::diamond), 50, false, "test"));
    EXPECT_EQ(Received(Service::Usage, "combine_multiple_ads_event").size(), 1u);
    EXPECT_EQ(Received(Service::Mobile, "Total_Ads_Revenue_001").size(), 1u);
}

TEST_F(ServicesServer, AnAdvertCountUploadKeepsTheHighestCountAndRaisesTheAfterAdEvent) {
    ASSERT_TRUE(Activate().first);
    s_heard = 0;
    const auto listener = EventDelegate::Bind(&Heard);
    EventManager::Instance().AddEventListener(Utility::kAfterShowAdEvent, listener);
    Utility::AddRewardAdCount();
    EXPECT_TRUE(Settle());
    EventManager::Instance().RemoveEventListener(Utility::kAfterShowAdEvent, listener);
    EXPECT_EQ(s_heard, 1);
    EXPECT_EQ(server.CountRequests("POST /user/ads/count"), 1);
}

} // namespace brindle::test
