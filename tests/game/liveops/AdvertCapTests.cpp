#include "LiveopsFixture.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/DepthADUserActivity.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/tables/Constant.h"

namespace brindle::test {

class LiveopsAdverts : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        registry().Initial();
    }
    static ADStrategyActivity& caps() { return *ActivityManager::ADStrategy(); }
    static DepthADUserActivity& pack() { return *ActivityManager::DepthADUser(); }
    static void SetTotalAdverts(int count) { PrefsUtils::SetInt("LM_TOTAL_AD_NUM", count); }
};

TEST_F(LiveopsAdverts, EachKindHasItsTiersCapWithinTheDailyTotal) {
    // Row 1: daily totals 20/30/40/50; per kind (energy, merge, other) 5,5,10 / 6,6,15 / 7,7,20 / 8,8,30.
    const struct {
        int rLevel, today, energy, merge;
        ADStrategyType kind;
        bool allowed;
    } cases[] = {
        {2, 12, 5, 4, ADStrategyType::ADOther, true},    // 3 others of 20
        {2, 12, 7, 4, ADStrategyType::ADEnergy, false},  // energy at its cap of 7
        {2, 40, 0, 0, ADStrategyType::ADOther, false},   // the daily total of 40 reached
        {0, 9, 0, 0, ADStrategyType::ADOther, true},     // 9 others of 10
        {0, 10, 0, 0, ADStrategyType::ADOther, false},
        {7, 29, 0, 0, ADStrategyType::ADOther, true},    // 7 is tier 3: 29 of 30
        {7, 49, 8, 0, ADStrategyType::ADMerge, true},
    };
    CommonProxy& common = *ProxyManager::common();
    for (const auto& c : cases) {
        UserProxy::SetUserRLevel(c.rLevel);
        common.Model().AdsOneDay = c.today;
        common.Model().ADStrategyCount.Clear();
        common.OnAdCount("ADEnergy", c.energy);
        common.OnAdCount("ADMerge", c.merge);
        EXPECT_EQ(caps().HasADStrategy(c.kind), c.allowed) << "tier " << c.rLevel << " today " << c.today;
    }
    UserProxy::SetUserRLevel(7);
    EXPECT_EQ(caps().GetADLimit(), 50);
    EXPECT_EQ(caps().GetADLimitCount(ADStrategyType::ADOther), 30);
}

// Non-payers past the row's story part watch without caps; payers keep theirs.
TEST_F(LiveopsAdverts, NonPayersPastTheRowsStoryPartHaveNoCaps) {
    DataTables::Main().DestroyDataTable("AdLimitConfig");
    LoadRows("AdLimitConfig", "r|1|0|0|20|30|40|50|5,5,10|6,6,15|7,7,20|8,8,30|0|0\n");   // caps up to part 0
    caps().Activate();
    CommonProxy& common = *ProxyManager::common();
    common.Model().AdsOneDay = 100;
    common.OnAdCount("ADEnergy", 50);
    for (const auto& [rLevel, allowed] : {std::pair{0, true}, std::pair{1, false}}) {
        UserProxy::SetUserRLevel(rLevel);
        EXPECT_EQ(caps().HasADStrategy(ADStrategyType::ADEnergy), allowed) << rLevel;
        EXPECT_FALSE(caps().HasADStock()) << rLevel;   // the daily total itself still reads spent
    }
}

// A never-paying player's 500th advert opens the offer at the first check of the next day.
TEST_F(LiveopsAdverts, TheHeavyWatcherOfferOpensOnTheDayAfterTheThreshold) {
    SetNow(LocalSeconds(2027, 3, 24, 23, 59));
    SetTotalAdverts(500);
    EventManager::Instance().NotifyEvent(Constant::Event::AfterShowAd, {});
    ASSERT_NE(pack().UserModel(), nullptr);
    EXPECT_EQ(pack().UserModel()->type, 1);
    EXPECT_FALSE(pack().IsEnabled());   // reached and checked the same day

    SetNow(LocalSeconds(2027, 3, 25, 0, 1));
    pack().CheckActivity();
    ASSERT_TRUE(pack().IsEnabled());
    EXPECT_EQ(pack().RemainTime(), 3 * 86400);
    pack().OnNotifyPurchase("pack");
    EXPECT_EQ(pack().RemainTime(), 86400);   // a day from its start once bought
    SetNow(LocalSeconds(2027, 3, 26, 0, 2));
    registry().Update();
    EXPECT_FALSE(pack().IsEnabled());
    EXPECT_EQ(pack().UserModel()->TiggerTime, 0);

    // Past 2000 at once: the top level directly, whose offer opens the next day and, once
    // closed, never again.
    SetTotalAdverts(2400);
    pack().CheckActivity();
    EXPECT_EQ(pack().UserModel()->type, 3);
    EXPECT_FALSE(pack().IsEnabled());
    SetNow(LocalSeconds(2027, 3, 27, 9));
    pack().CheckActivity();
    ASSERT_TRUE(pack().IsEnabled());
    pack().Close();
    SetNow(LocalSeconds(2027, 3, 28, 9));
    SetTotalAdverts(5000);
    pack().CheckActivity();
    EXPECT_FALSE(pack().IsEnabled());
    EXPECT_EQ(DepthADUserActivity::GetStoreGroup(0), 1);
    EXPECT_EQ(DepthADUserActivity::GetStoreGroup(5), 1);
    EXPECT_EQ(DepthADUserActivity::GetStoreGroup(3), 3);
}

TEST_F(LiveopsAdverts, APayerNeverGetsTheOffer) {
    user().Model().totalPayNum = 1;
    SetTotalAdverts(1200);
    pack().CheckActivity();
    EXPECT_EQ(pack().UserModel(), nullptr);
}

} // namespace brindle::test
