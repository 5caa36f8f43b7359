/*
 * Checks when the club entrance shows and when it is announced. Membership, the last claim and the
 * section decide the first; the second is counted through event 765.
 */
#include "PacksFixture.h"

#include "game/playerdata/UserProxy.h"

#include <algorithm>

namespace brindle::test {

using VipTest = PacksTest;

TEST_F(VipTest, TheEntranceShowsToNonMembersPastItsSectionAndToMembersWithAClaim) {
    EXPECT_FALSE(vip().IsEnabled());
    SetSection(5);
    EXPECT_TRUE(vip().Unlocked());
    EXPECT_TRUE(vip().IsEnabled());
    user().SetVip(true);
    EXPECT_TRUE(vip().CanClaim()) << "never claimed";
    user().UpdateVipRewardClaimTime();
    EXPECT_FALSE(vip().CanClaim());
    EXPECT_FALSE(vip().IsEnabled());
    // A claim just before midnight and another just after are both allowed.
    SetNow(LocalSeconds(2027, 3, 24, 23, 59, 30));
    EXPECT_FALSE(vip().CanClaim());
    // Only forty seconds have passed since the refusal, so the local date decides, not a full
    // day's wait.
    SetNow(LocalSeconds(2027, 3, 25, 0, 0, 10));
    EXPECT_TRUE(vip().CanClaim());
}

TEST_F(VipTest, PassingItsSectionAnnouncesTheEntranceOncePerRun) {
    ListenTo<765>(true);
    vip().CheckActivity();
    // Section 1 from the fixture is too early, so this check stays silent.
    EXPECT_TRUE(events.empty());
    SetSection(5);
    vip().CheckActivity();
    vip().CheckActivity();
    EXPECT_EQ(std::count(events.begin(), events.end(), 765), 1);
    ListenTo<765>(false);
}

} // namespace brindle::test
