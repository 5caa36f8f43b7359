#include "PacksFixture.h"

namespace brindle::test {

using NewbieGiftTest = PacksTest;

TEST_F(NewbieGiftTest, ItStartsOncePastItsSectionAndSellsForADay) {
    SetSection(3);   // row 36's section itself is not past it
    newbie().CheckActivity();
    EXPECT_FALSE(newbie().IsEnabled());
    SetSection(4);
    newbie().CheckActivity();
    ASSERT_TRUE(newbie().IsEnabled());
    const int start = gift().ActiveTime;
    EXPECT_EQ(start, Now());
    EXPECT_EQ(newbie().RemainTime(), kDay);
    EXPECT_FALSE(newbie().IsLaseChance());
    EXPECT_TRUE(newbie().HasReward()) << "unbought, day 1 still counts as unclaimed";
    EXPECT_EQ(newbie().ClaimReward(0), Grants::kNone) << "nothing to claim before the purchase";
    SetNow(start + kDay);
    newbie().Update();
    EXPECT_TRUE(newbie().IsLaseChance()) << "unbought, it waits in the last chance";
    EXPECT_TRUE(newbie().IsEnabled());
    // Given up, it closes for good and the ladder and the recommended pack take over.
    newbie().LostIt();
    EXPECT_FALSE(newbie().IsEnabled());
    EXPECT_TRUE(pack().IsEnabled());
    newbie().CheckActivity();
    EXPECT_FALSE(newbie().IsEnabled()) << "never again";
}

// Days open one a day from the activation; a bought gift closes when its period ends.
TEST_F(NewbieGiftTest, BoughtDaysOpenOneADayAndEachIsPaidOnce) {
    SetSection(4);
    newbie().CheckActivity();
    const int start = gift().ActiveTime;
    SetNow(start + 3600);
    newbie().OnNotifyPurchase("brindle.newbie.gift");
    EXPECT_TRUE(newbie().HasPurchase());
    EXPECT_EQ(newbie().RemainTime(), 3 * kDay - 3600);
    ASSERT_TRUE(pack().IsEnabled()) << "the purchase starts a tier-1 pack";
    EXPECT_EQ(pack().PackModel()->iapId, 134);
    EXPECT_TRUE(newbie().CanClaimDay(0));
    EXPECT_FALSE(newbie().CanClaimDay(1));
    const int gems = user().ItemCount(ItemType::diamond);
    const GrantId day1 = newbie().ClaimReward(0);
    ASSERT_NE(day1, Grants::kNone);
    ASSERT_TRUE(Grants::Find(day1));
    EXPECT_TRUE(Grants::Find(day1)->purchase) << "a bought day's gems are a purchase: they fill no piggy bank";
    EXPECT_TRUE(gift().Claimed[0]);
    EXPECT_EQ(newbie().ClaimReward(0), Grants::kNone) << "a claimed day is refused";
    EXPECT_TRUE(Grants::Settle(day1));
    EXPECT_EQ(user().ItemCount(ItemType::diamond), gems + 60);
    SetNow(start + kDay);
    EXPECT_TRUE(newbie().CanClaimDay(1));
    EXPECT_FALSE(newbie().CanClaimDay(2));
    SetNow(start + 3 * kDay);
    newbie().Update();
    EXPECT_FALSE(newbie().IsEnabled()) << "the period is over, unclaimed days or not";
}

// A kill right after the tap: the mark and the owe were one commit, so the next start pays the
// day once and offers it no more.
TEST_F(NewbieGiftTest, AKillAfterADaysTapPaysItOnce) {
    SetSection(4);
    newbie().CheckActivity();
    newbie().OnNotifyPurchase("brindle.newbie.gift");
    const int gems = user().ItemCount(ItemType::diamond);
    KillAfter([] { newbie().ClaimReward(0); });
    EXPECT_TRUE(gift().Claimed[0]);
    EXPECT_EQ(Grants::SettleAll(), 1);
    EXPECT_EQ(user().ItemCount(ItemType::diamond), gems + 60);
    EXPECT_FALSE(newbie().CanClaimDay(0));
}

TEST_F(NewbieGiftTest, BoughtInTheLastChanceAllDaysOpenAndItEndsADayLater) {
    SetSection(4);
    newbie().CheckActivity();
    SetNow(gift().ActiveTime + 2 * kDay);
    ASSERT_TRUE(newbie().IsLaseChance());
    const int bought = Now();
    newbie().OnNotifyPurchase("brindle.newbie.gift");
    EXPECT_EQ(gift().ActiveTime, bought + kDay - 3 * kDay);
    EXPECT_EQ(newbie().Days(), 2);
    for (int day = 0; day < 3; ++day) EXPECT_TRUE(newbie().CanClaimDay(day)) << day;
    EXPECT_EQ(newbie().RemainTime(), kDay);
    // Claiming the three days ends it at once.
    for (int day = 0; day < 3; ++day) Grants::Settle(newbie().ClaimReward(day));
    EXPECT_FALSE(newbie().IsEnabled());
}

} // namespace brindle::test
