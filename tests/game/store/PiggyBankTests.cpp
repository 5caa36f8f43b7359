// The piggy bank over the shipped row 22, its products and its three gears (300, 600, 1200 gems):
// only earned gems fill it, up to the gear's full value; breaking moves it along the ladder; a full
// bank runs into its last chance, and losing it goes back to the first gear.
#include "OfferFixture.h"

#include "game/playerdata/CommonProxy.h"
#include "game/store/piggy/PiggyBankActivity.h"

#include "engine/core/Log.h"

namespace brindle::test {

// The tests never put gems into the bank directly: they credit the user with gems and read what
// the bank took from it. Level, round and the time of filling live in the model, while the content
// is an item count of the user. A test may write the model to begin at a chosen gear, then moves
// the clock or reports a purchase and checks both places.
class PiggyBankTest : public OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        SetSection(3);
        registry().Initial();
    }
    static PiggyBankActivity& bank() { return *ActivityManager::PiggyBank(); }
    static PiggyBankModel& model() { return *bank().PiggyModel(); }
    // The bank's content is kept as an ordinary item of the user, so it is read from the user and
    // not from the model.
    static int Content() { return user().ItemCount(PiggyBankActivity::kBankItem); }
    static void Earn(int gems, bool purchase = false) { user().AddItem(2, gems, true, "test", 0, purchase); }
};

TEST_F(PiggyBankTest, StartsPastItsSectionWithAnEmptyBankAndBuildsItsGears) {
    ASSERT_TRUE(bank().IsEnabled());
    EXPECT_EQ(Content(), 0);
    const auto& gears = *bank().Gears();
    ASSERT_EQ(gears.size(), 3u);
    EXPECT_EQ(gears[2].fullValue, 1200);
    ASSERT_EQ(gears[0].iaps.size(), 2u);
    EXPECT_EQ(gears[0].iaps[0]->Id(), 1148);
    // Six products in pairs over three gears: the last gear's second product is the sixth, and
    // 1148 + 5 = 1153.
    EXPECT_EQ(gears[2].iaps[1]->Id(), 1153) << "two products a gear, in gear order";
    // 259200 seconds are three days.
    EXPECT_EQ(bank().FullStateDuration(), 259200);

    // A bank not yet started waits for the section after its row's.
    activity().SetPiggyModel(nullptr);
    // The model was cleared just above, so Initial() has to decide about the start again, this
    // time with a section that is too low.
    SetSection(2);
    registry().Initial();
    EXPECT_FALSE(bank().IsEnabled());
    bank().CheckActivityOnClaimReward();
    EXPECT_TRUE(bank().IsEnabled()) << "the unlock item needs no section";
}

TEST_F(PiggyBankTest, OnlyEarnedGemsFillItUpToTheGearAndTheFullTimeIsStampedOnce) {
    const int gemsBefore = user().ItemCount(2);
    Earn(260);
    EXPECT_EQ(Content(), 260);
    EXPECT_FALSE(bank().Full());
    Earn(100, true);
    EXPECT_EQ(Content(), 260) << "bought gems add nothing";
    Earn(50);
    // 260 of 300 are in, so of the 50 earned gems 40 go in and 10 are left out of the bank.
    EXPECT_EQ(Content(), 300) << "only the 40 missing go in";
    EXPECT_TRUE(bank().Full());
    const int stamped = Now();
    EXPECT_EQ(model().FullActiveTime, stamped);
    // Moving the clock makes a second stamp visible: it would differ from the first by 100.
    SetNow(Now() + 100);
    Earn(30);
    EXPECT_EQ(Content(), 300);
    EXPECT_EQ(model().FullActiveTime, stamped) << "a full bank is not stamped again";
    EXPECT_EQ(bank().RemainTime(), 259200 - 100);
    EXPECT_EQ(user().ItemCount(2), gemsBefore + 260 + 100 + 50 + 30) << "the gems themselves are credited as always";
}

TEST_F(PiggyBankTest, BreakingClimbsTheLadderAndTheLastGearStartsAnotherRound) {
    const struct {
        int lv;
        int lvAfter;
        int roundAfter;
        bool fullTimeKept;
    } kCases[] = {{0, 1, 0, true}, {1, 2, 0, true}, {2, 0, 1, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lv);
        model().Lv = c.lv;
        model().Round = 0;
        // Fills the gear exactly, with 300, 600 and then 1200 gems. This relies on the case before
        // having left the bank empty.
        Earn(bank().CurrentGear()->fullValue);
        ASSERT_TRUE(bank().Full());
        const int fullAt = model().FullActiveTime;
        bank().OnNotifyPurchase("any");
        EXPECT_EQ(model().Lv, c.lvAfter);
        EXPECT_EQ(model().Round, c.roundAfter);
        EXPECT_EQ(Content(), 0);
        EXPECT_EQ(model().FullActiveTime, c.fullTimeKept ? fullAt : 0);
        // Climbing keeps the old time, so it is cleared by hand to start the next case without
        // one.
        model().FullActiveTime = 0;
    }
}

TEST_F(PiggyBankTest, AFullBankRunsIntoItsLastChanceAndLosingItGoesBackToTheFirstGear) {
    model().Lv = 2;
    // A round other than 0 shows that losing the bank resets the gear but leaves the round alone.
    model().Round = 1;
    Earn(1200);
    EXPECT_FALSE(bank().IsLaseChance());
    // Exactly at the limit, with 0 seconds remaining, the last chance has already begun.
    SetNow(Now() + 259200);
    EXPECT_TRUE(bank().IsLaseChance());
    CommonProxy& common = *ProxyManager::common();
    bank().Update();
    EXPECT_TRUE(common.HasNewFunction(PopUpDialogType::PiggyBank)) << "the return home will offer the last chance";

    bank().LostIt();
    EXPECT_EQ(model().Lv, 0);
    EXPECT_EQ(model().Round, 1);
    EXPECT_EQ(Content(), 0);
    EXPECT_FALSE(bank().Full());
}

TEST_F(PiggyBankTest, GearValuesThatDoNotMatchTheProductsLeaveTheBankWithoutGears) {
    m_config[PiggyBankActivity::kFullGemsKey] = "300,600";
    // The error has to be announced before Initial() runs, since that call logs it.
    Log::ExpectErrors(1);
    // SetUp built valid gears. This second run reads the changed setting, two values for three
    // gears' products, and must drop them all instead of keeping a partial ladder.
    registry().Initial();
    EXPECT_FALSE(bank().Gears().has_value());
    EXPECT_EQ(bank().CurrentGear(), nullptr);
    // Earning now meets a null current gear and has to pass over the bank.
    Earn(500);
    EXPECT_EQ(Content(), 0) << "without gears nothing fills";
    EXPECT_FALSE(bank().Full());
}

} // namespace brindle::test
