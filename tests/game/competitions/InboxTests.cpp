// The inbox: the welcome card always comes last, a poll's bars share their width by the two
// percentages, and an award kept as claimed on this device is never claimable again.
#include "game/competitions/inbox/CorePlayerCenter.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(Inbox, TheWelcomeCardComesLastAndAloneAfterJoining) {
    CorePlayerMsgData plain;
    plain.id = "m1";
    plain.type = CorePlayerMsg::TYPE_PLAIN;
    const auto list = CorePlayerCenter::ListFor("", {plain});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "m1");
    EXPECT_EQ(list[1].type, CorePlayerMsg::TYPE_WELCOME);
    EXPECT_TRUE(list[1].id.empty()) << "the welcome card has no message id";
    const auto joined = CorePlayerCenter::ListFor(CorePlayerCenter::kFromJoin, {plain});
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].type, CorePlayerMsg::TYPE_WELCOME);
}

TEST(Inbox, PollBarsShareTheirWidthByThePercentages) {
    const struct {
        int a, b;
        float wa, wb;
    } kCases[] = {{30, 70, 196.8f, 459.2f}, {50, 50, 328.f, 328.f}, {0, 0, 0.f, 0.f}, {0, 40, 0.f, 656.f}};
    for (const auto& c : kCases) {
        const auto [wa, wb] = CorePlayerMsg::PollBarWidths(c.a, c.b, CorePlayerPoll::kBarWidth);
        EXPECT_FLOAT_EQ(wa, c.wa) << c.a << "/" << c.b;
        EXPECT_FLOAT_EQ(wb, c.wb) << c.a << "/" << c.b;
    }
}

TEST(Inbox, AnAwardIsClaimableOnlyWithRewardsAndNoClaimOnRecord) {
    CorePlayerMsgData award;
    award.type = CorePlayerMsg::TYPE_AWARD;
    award.award = "2,50";
    EXPECT_TRUE(CorePlayerAward::Claimable(award, false));
    EXPECT_FALSE(CorePlayerAward::Claimable(award, true)) << "kept as claimed here, whatever the server still says";
    award.claimed = true;
    EXPECT_FALSE(CorePlayerAward::Claimable(award, false));
    award.claimed = false;
    award.award.clear();
    EXPECT_FALSE(CorePlayerAward::Claimable(award, false));
}

} // namespace
} // namespace brindle
