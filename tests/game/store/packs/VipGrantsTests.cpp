#include "PacksFixture.h"
#include "../BagFixture.h"

#include "game/merge/EnergyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/vip/VipDialogs.h"

namespace brindle::test {

class VipGrantsTest : public PacksTest {
protected:
    void SetUp() override {
        PacksTest::SetUp();
        m_config["Game.Vip.Reward.Once"] = "2,100;3,1000";
        SetSection(5);
    }
};

// The purchase's commit holds the flag, the five bag places and the owed gift: a kill before the
// flight lands pays the gift once at the next settle and never again, and the places come once.
TEST_F(VipGrantsTest, AKillAfterSubscribingPaysTheGiftOnce) {
    BoardTemplate board(m_folder.File("content"));
    LoadRows("BagPlace", BoardTemplate::Places());
    ProxyManager::Instance().ClearForTests();
    ProxyManager::Instance().InitProxy();
    registry().Initial();
    auto bag = &BoardTemplate::Bag;
    const size_t before = bag();
    const int gems = user().ItemCount(ItemType::diamond);
    KillAfter([] { VipGrants::Subscribe(); });
    EXPECT_TRUE(user().Model().isVip);
    EXPECT_EQ(bag(), before + 5);
    EXPECT_EQ(Grants::SettleAll(), 1);
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().ItemCount(ItemType::diamond), gems + 100);
}

// The daily claim stamps and owes in one commit: once a day, the week product's first two rewards.
TEST_F(VipGrantsTest, TheDailyRewardIsTheWeekProductsFirstTwoOncePerDay) {
    EXPECT_EQ(VipGrants::ClaimDaily(), Grants::kNone) << "not a member";
    user().SetVip(true);
    const auto items = VipGrants::DailyRewards();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 2);
    EXPECT_EQ(items[1].id, 1);
    const int gems = user().ItemCount(ItemType::diamond);
    KillAfter([] { VipGrants::ClaimDaily(); });
    EXPECT_FALSE(vip().CanClaim());
    EXPECT_EQ(VipGrants::ClaimDaily(), Grants::kNone) << "claimed today";
    EXPECT_EQ(Grants::SettleAll(), 1);
    EXPECT_EQ(user().ItemCount(ItemType::diamond), gems + 20);
    SetNow(LocalSeconds(2027, 3, 25, 9));
    EXPECT_NE(VipGrants::ClaimDaily(), Grants::kNone);
}

// On the club screen a member claims the whole week product (gems, energy and coins) as an owe
// that fills no piggy bank, stamped with the day's claim, so the daily dialog has nothing left.
TEST_F(VipGrantsTest, TheClubsClaimOwesTheWholeWeekProductWithoutThePiggyBank) {
    EXPECT_EQ(VipGrants::ClaimFromClub(), Grants::kNone) << "not a member";
    user().SetVip(true);
    const GrantId grant = VipGrants::ClaimFromClub();
    const auto record = Grants::Find(grant);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->items.size(), 3u);
    EXPECT_EQ(record->items[2].id, 3);
    EXPECT_TRUE(record->purchase) << "no piggy bank";
    EXPECT_FALSE(vip().CanClaim());
    EXPECT_EQ(VipGrants::ClaimDaily(), Grants::kNone);
}

// A member's energy fills to the VIP maximum, not the plain one.
TEST_F(VipGrantsTest, AMembersEnergyMaximumIsTheVipOne) {
    m_config["Game.Max.Energy.Vip"] = "120";
    const int plain = EnergyManager::GetMaxEnergy();
    VipGrants::Subscribe();
    EXPECT_EQ(EnergyManager::GetMaxEnergy(), 120);
    EXPECT_LT(plain, 120);
}

} // namespace brindle::test
