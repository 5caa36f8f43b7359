#include "PacksFixture.h"

#include "game/playerdata/UserProxy.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

#include <nlohmann/json.hpp>

namespace brindle::test {

class RecommendPackTest : public PacksTest {
protected:
    // A player whose newbie gift closed unbought long ago.
    void NewbieOver() {
        auto record = std::make_shared<NewbieModel>();
        record->ActiveTime = 1;
        activity().SetNewbieModel(record);
    }
};

TEST_F(RecommendPackTest, TheTierPicksTheListAndThePackWalksItInOtherLooks) {
    struct Case {
        int tier;
        int first;
    };
    // Below 1 reads as tier 0; 5 as the richest list.
    for (const Case& c : {Case{-2, 133}, Case{0, 133}, Case{1, 134}, Case{2, 136}, Case{5, 139}}) {
        SCOPED_TRACE(c.tier);
        activity().SetIAPPack(nullptr);
        UserProxy::SetUserRLevel(c.tier);
        pack().Activate();
        EXPECT_EQ(pack().PackModel()->iapId, c.first);
    }
    UserProxy::SetUserRLevel(0);
    activity().SetIAPPack(nullptr);
    pack().Activate();
    int look = pack().PackModel()->skinId;
    // The next product each time, wrapping at the end; never the same look twice running.
    for (int expected : {134, 135, 133, 134}) {
        pack().ActivateWithRLv(0);
        EXPECT_EQ(pack().PackModel()->iapId, expected);
        EXPECT_NE(pack().PackModel()->skinId, look);
        look = pack().PackModel()->skinId;
    }
    // A previous product missing from the new tier's list starts that list over.
    pack().ActivateWithRLv(3);
    EXPECT_EQ(pack().PackModel()->iapId, 139);
}

// Bought, it ends at once; the next comes more than 600 s later, or at once at the next start.
TEST_F(RecommendPackTest, ThePackEndsOnAPurchaseAndTheNextFollowsAfterTheGap) {
    NewbieOver();
    registry().Initial();
    ASSERT_TRUE(pack().IsEnabled());
    EXPECT_EQ(pack().RemainTime(), kDay);
    pack().OnNotifyPurchase("anything");
    EXPECT_FALSE(pack().IsEnabled());
    const int ended = pack().PackModel()->EndTime;
    EXPECT_EQ(ended, Now());
    SetNow(ended + 600);
    pack().Update();
    EXPECT_FALSE(pack().IsEnabled());
    SetNow(ended + 601);
    pack().Update();
    ASSERT_TRUE(pack().IsEnabled());
    EXPECT_EQ(pack().PackModel()->iapId, 134);
    // Running out while the game is closed: the next start replaces it at once.
    SetNow(Now() + kDay + 1);
    registry().Initial();
    ASSERT_TRUE(pack().IsEnabled());
    EXPECT_EQ(pack().PackModel()->iapId, 135);
    EXPECT_EQ(pack().PackModel()->ActiveTime, Now());
}

TEST_F(RecommendPackTest, ABrokenTierListLeavesTheOfferOff) {
    m_config["R0IAPPack"] = "133,x";
    Log::ExpectErrors(1);
    NewbieOver();
    registry().Initial();
    EXPECT_FALSE(pack().IsEnabled());
}

TEST_F(RecommendPackTest, TheSavedRecordKeepsItsFieldNames) {
    NewbieOver();
    registry().Initial();
    RunFor(0.5);
    const auto saved = nlohmann::json::parse(KeyValueStore::Instance().GetText("ActivityProxy", "{}"));
    const auto& record = saved["IapPack"];
    EXPECT_EQ(record["Enabled"], true);
    EXPECT_EQ(record["iapId"], 133);
    for (const char* key : {"ActiveTime", "EndTime", "skinId"}) EXPECT_TRUE(record.contains(key)) << key;
}

} // namespace brindle::test
