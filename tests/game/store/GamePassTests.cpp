// The game pass over the shipped rows (passes 24 and 25, eight levels and a final bonus each):
// levels by finished orders, the two tracks' claims, the end that waits for the player, the day's
// rest before the next pass and the preview of the next one. The server is away, so the pass the
// server last named (the common save's) is the one that starts.
#include "OfferFixture.h"

#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle::test {

class GamePassTest : public OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        SetSection(4);
        Orders() = 7;   // orders finished before the pass
        ProxyManager::common()->SetGamePassId(GamePassActivity::kFirstPass);
        registry().Initial();
        RunFor(5);   // the offline request fails, after its retries, and falls back to the remembered id
    }
    static int& Orders() { return ProxyManager::Merge()->Model().finishOrderCount; }
    static GamePassActivity& pass() { return *ActivityManager::GamePass(); }
    static GamePassModel& model() { return *pass().PassModel(); }
};

TEST_F(GamePassTest, StartsPastItsSectionCountingOrdersFromActivation) {
    ASSERT_TRUE(pass().EnableAndReady());
    EXPECT_EQ(model().ActivityId, 24);
    EXPECT_EQ(model().ActiveFloor, 7);
    EXPECT_EQ(model().ClaimStates.size(), 9u);
    EXPECT_TRUE(ProxyManager::common()->HasNewFunction(PopUpDialogType::GamePassGuide));
    EXPECT_EQ(pass().RemainTime(), model().ActiveTime + 604800 - Now());

    // Progress 0, 1, 2, 3, 5, 6, 35 and 36 orders.
    const std::pair<int, int> kLevels[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {35, 7}, {36, 8}};
    for (const auto& [progress, level] : kLevels) {
        Orders() = 7 + progress;
        EXPECT_EQ(pass().GetCurrentLv(), level) << progress << " orders";
    }
    Orders() = 6;
    EXPECT_EQ(pass().GetCurrentLv(), -1) << "below the floor even level 0 is missed";
    EXPECT_FALSE(pass().CanClaimed(0, false));
}

TEST_F(GamePassTest, ThePaidTrackOpensWithThePurchaseAndTheBadgeNeverCountsTheFinalFree) {
    EXPECT_TRUE(pass().CanClaimed(0, false)) << "level 0 at activation";
    EXPECT_FALSE(pass().CanClaimed(0, true)) << "not bought yet";
    EXPECT_EQ(pass().GetRedPointNum(), 1);
    Orders() = 7 + 36;   // every level reached
    EXPECT_EQ(pass().GetRedPointNum(), 8) << "eight free rewards; the final bonus has none";
    pass().OnNotifyPurchase("brindle.pass.spring");
    EXPECT_EQ(pass().GetRedPointNum(), 17);
    EXPECT_TRUE(pass().CanClaimed(8, true));
    ASSERT_TRUE(pass().GetNewestReward());
    EXPECT_EQ(pass().GetNewestReward()->id, 2) << "the final bonus's gems first";

    pass().DoClaimed(8, true);
    pass().DoClaimed(0, false);
    EXPECT_TRUE(pass().HasClaimed(8, true));
    EXPECT_FALSE(pass().HasClaimed(8, false));
    EXPECT_FALSE(pass().CanClaimed(0, false));
    EXPECT_EQ(model().ClaimStates[0], GamePassModel::kFreeClaimed);
    EXPECT_EQ(pass().GetRedPointNum(), 15);

    // The last chance sells the whole paid track, merged.
    int gems = 0;
    for (const ItemData& item : pass().GetPurchaseTotalRewards())
        if (item.id == 2) gems += item.num;
    EXPECT_EQ(gems, 20 + 30 + 40 + 50 + 60 + 80 + 100 + 120 + 300);
}

TEST_F(GamePassTest, ARunOutPassWaitsForTheEndDialogAndTheNextOneStartsOnALaterDay) {
    CommonProxy& common = *ProxyManager::common();
    common.FinishNewFunction(PopUpDialogType::GamePassGuide);
    SetNow(Now() + 604800 + 10);
    EXPECT_TRUE(pass().IsEnabled());
    EXPECT_TRUE(pass().IsLaseChance());
    pass().Update();
    EXPECT_TRUE(common.HasNewFunction(PopUpDialogType::GamePass));
    common.FinishNewFunction(PopUpDialogType::GamePass);
    pass().Update();
    EXPECT_FALSE(common.HasNewFunction(PopUpDialogType::GamePass)) << "queued once a run";

    pass().LostIt();
    EXPECT_FALSE(pass().IsEnabled());
    EXPECT_EQ(model().EndTime, Now());
    ASSERT_TRUE(pass().PreviewEnable());
    EXPECT_EQ(pass().PreviewActivity->Id(), 25);
    EXPECT_FALSE(common.HasNewFunction(PopUpDialogType::GamePass)) << "the run-out pass's own time is negative";
    // The next pass may start only after midnight.
    const int64_t midnight = TimeUtils::ConvertDateTimeLong(TimeUtils::GetNextDayDateTime(Now(), 1));
    EXPECT_EQ(pass().GetForeshowRemainTime(), midnight - Now());

    pass().OnRequestedId(25);
    pass().CheckActivity();
    EXPECT_FALSE(pass().IsEnabled()) << "no new pass on the day one ended";
    SetNow(static_cast<int>(midnight) + 60);
    pass().OnRequestedId(24);
    pass().CheckActivity();
    EXPECT_FALSE(pass().IsEnabled()) << "a pass never runs twice";
    pass().OnRequestedId(25);
    pass().CheckActivity();
    ASSERT_TRUE(pass().IsEnabled());
    EXPECT_EQ(model().ActivityId, 25);
    EXPECT_FALSE(pass().PreviewEnable());
}

TEST_F(GamePassTest, AReloadThatAddsLevelsExtendsTheClaimsOfTheRunningPass) {
    pass().DoClaimed(0, false);
    model().ClaimStates.resize(5);
    registry().Initial();
    ASSERT_TRUE(pass().EnableAndReady());
    ASSERT_EQ(model().ClaimStates.size(), 9u);
    EXPECT_EQ(model().ClaimStates[0], GamePassModel::kFreeClaimed);
    EXPECT_EQ(model().ClaimStates[8], 0);
    EXPECT_FALSE(pass().CanClaimed(9, false)) << "past the levels";
}

TEST(GamePassDates, ReadDayAndTimeOrNothing) {
    EXPECT_TRUE(GamePassActivity::ParseDate("2026-01-05"));
    EXPECT_EQ(*GamePassActivity::ParseDate("2026-01-05 10:30") - *GamePassActivity::ParseDate("2026-01-05"), 37800);
    for (const char* bad : {"", "-1", "2026-13-01", "soon", "2026-01"}) EXPECT_FALSE(GamePassActivity::ParseDate(bad)) << bad;
}

} // namespace brindle::test
