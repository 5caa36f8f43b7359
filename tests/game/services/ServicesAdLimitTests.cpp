// The daily limits of advert-priced goods, on the "ItemAd" fixture rows: two free claims and three
// by advert a day, ten minutes apart; goods never free; goods never claimable.
#include "game/services/ServicesFixture.h"

#include "game/services/AdProxy.h"

#include "game/playerdata/BaseProxy.h"

#include "engine/core/Log.h"

namespace brindle::test {

class ServicesAdLimits : public ServicesTest {
protected:
    static constexpr int kFreeEnergy = 1, kAdvertChest = 2, kClosedGoods = 3;
    static constexpr int kTenMinutes = 600;

    // Monday 2026-01-05 09:00 UTC, in UTC.
    static constexpr int64_t kMondayMorningMs = 1'767'603'600'000;

    void SetUp() override {
        ServicesTest::SetUp();
        Clock::Instance().SetUtcMilliseconds(kMondayMorningMs);
        LoadRows("ItemAd", ReadWhole(SourceFile("tests/game/services/ItemAd.txt")));
        Open();
    }
    void Open() {
        proxy = std::make_unique<AdProxy>();
        proxy->OnRegister();
    }
    // Claims the goods as a button would, every `step` seconds, `tries` times: free while free,
    // else by advert while allowed. Answers {free claims, advert claims}.
    std::pair<int, int> ClaimAll(int itemAdId, int tries, int step) {
        int free = 0, byAdvert = 0;
        for (int i = 0; i < tries; ++i) {
            if (proxy->IsFreeShow(itemAdId)) ++free, proxy->AddShowCount(itemAdId, 1);
            else if (proxy->CanShow(itemAdId)) ++byAdvert, proxy->AddShowCount(itemAdId, 1);
            Clock::Instance().JumpCalendar(step);
        }
        return {free, byAdvert};
    }

    std::unique_ptr<AdProxy> proxy;
};

TEST_F(ServicesAdLimits, EachRowGivesItsFreeAndAdvertClaimsADayTenMinutesApart) {
    struct Case {
        const char* name;
        int row;
        std::pair<int, int> claims;
    };
    const Case cases[] = {
        {"two free, three by advert", kFreeEnergy, {2, 3}},
        {"never free", kAdvertChest, {0, 3}},
        {"never claimable", kClosedGoods, {0, 0}},
        {"unknown row", 99, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClaimAll(c.row, 12, kTenMinutes), c.claims) << c.name;
    EXPECT_EQ(proxy->GetShowCount(kFreeEnergy), 5);
    EXPECT_EQ(proxy->GetShowCount(99), 0);
    EXPECT_EQ(proxy->GetLimitCD(99), "");
}

TEST_F(ServicesAdLimits, TheCoolDownRunsBetweenClaimsAndAcrossMidnightWhileTheCountStartsAgain) {
    // The calendar starts at 09:00 UTC; 23:59 is 14 h 59 min later.
    Clock::Instance().JumpCalendar(14 * 3600 + 59 * 60);
    proxy->AddShowCount(kFreeEnergy, 1);
    EXPECT_FALSE(proxy->IsFreeShow(kFreeEnergy));
    EXPECT_EQ(proxy->GetLimitCD(kFreeEnergy), "10:00");
    Clock::Instance().JumpCalendar(2 * 60);   // 00:01 the next day
    EXPECT_EQ(proxy->GetShowCount(kFreeEnergy), 0);
    const std::string reset = *BaseProxy::StoredText(AdProxy::kName);
    EXPECT_NE(reset.find("\"ItemAd_1\":0"), std::string::npos) << "the new day is saved before the answer: " << reset;
    EXPECT_FALSE(proxy->CanShow(kFreeEnergy)) << "the cool-down still runs from 23:59";
    EXPECT_EQ(proxy->GetLimitCD(kFreeEnergy), "08:00");
    Clock::Instance().JumpCalendar(8 * 60);
    EXPECT_TRUE(proxy->IsFreeShow(kFreeEnergy));
    EXPECT_EQ(proxy->GetLimitCD(kFreeEnergy), "");

    // The first claim of a new day on a key without a count counts what was claimed.
    proxy->AddShowCount(kAdvertChest, 3);
    EXPECT_EQ(proxy->GetShowCount(kAdvertChest), 3);
    EXPECT_TRUE(proxy->CanShowItem(1)) << "by item: the free energy row";
    EXPECT_FALSE(proxy->CanShowItem(777));
}

TEST_F(ServicesAdLimits, CountsSurviveARestartAndADamagedSaveStartsEmptyAndIsKeptAside) {
    proxy->AddShowCount(kFreeEnergy, 2);
    const std::string stored = *BaseProxy::StoredText(AdProxy::kName);
    EXPECT_NE(stored.find("\"showCntDic\":{\"ItemAd_1\":2}"), std::string::npos) << stored;
    Restart();
    Open();
    EXPECT_EQ(proxy->GetShowCount(kFreeEnergy), 2);

    KeyValueStore::Instance().SetText(AdProxy::kName, "{\"showCntDic\":[1,2]}");
    KeyValueStore::Instance().Flush();
    Log::ExpectErrors(1);
    Open();
    EXPECT_EQ(proxy->GetShowCount(kFreeEnergy), 0);
    EXPECT_TRUE(proxy->IsBuiltFromDamage());
    EXPECT_TRUE(BaseProxy::StoredText(std::string(AdProxy::kName) + std::string(BaseProxy::kDamagedSuffix)).has_value());
}

} // namespace brindle::test
