/*
 * Checks how merge energy refills over time, is spent, and is suspended by unlimited periods, and
 * what energy costs in gems. The timed tests write a stored amount through the user proxy, jump
 * the clock, and call CheckEnergyRefill before reading the result from the manager. The amount and
 * the refill window live in the user's model, while the manager is a singleton that has to be
 * rebuilt for each test. The price test needs none of this and calls a static function.
 */
#include "../playerdata/PlayerDataFixture.h"

#include "game/merge/EnergyManager.h"
#include "game/merge/energy/MergeEnergyDialog.h"
#include "game/playerdata/UserProxy.h"

#include <limits>

namespace brindle::test {

class MergeEnergy : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        // Pins the clock to a fixed moment, so remaining times can be compared exactly. The 64-bit
        // factor matters, since the product does not fit in an int.
        Clock::Instance().SetUtcMilliseconds(int64_t{1'800'000'000} * 1000);
        ProxyManager::Instance().InitProxy();
        // Drops a manager left from earlier, so counters such as totalUseEnergy do not carry over
        // between tests.
        EnergyManager::DestroyInstance();
    }
    void TearDown() override {
        EnergyManager::DestroyInstance();
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    // Moves the calendar without waiting.
    static void Pass(int seconds) { Clock::Instance().JumpCalendar(seconds); }
    static UserProxy& user() { return *ProxyManager::userProxy(); }
    static EnergyManager& energy() { return EnergyManager::Instance(); }
};

TEST_F(MergeEnergy, OneUnitRefillsEveryTwoMinutesUpToTheMaximumAlsoWhileAway) {
    const int max = EnergyManager::GetMaxEnergy();
    user().SetEnergy(max - 1);
    energy().CheckEnergyRefill();
    EXPECT_TRUE(energy().IsEnergyRefilling());
    EXPECT_EQ(energy().GetEnergyRefillRemainTime(), 120);
    Pass(120);
    energy().CheckEnergyRefill();
    EXPECT_EQ(energy().GetEnergyCount(), max);
    energy().CheckEnergyRefill();
    EXPECT_FALSE(energy().IsEnergyRefilling());

    // Away for 250 s from empty: two units at once, the next one 110 s later.
    user().SetEnergy(0);
    // This check opens the refill window at the current time, so the 250 seconds count from here.
    // They hold two full 120-second units and 10 seconds of the third, leaving 110.
    energy().CheckEnergyRefill();
    Pass(250);
    energy().CheckEnergyRefill();
    EXPECT_EQ(energy().GetEnergyCount(), 2);
    EXPECT_EQ(energy().GetEnergyTime(), "01:50");
}

TEST_F(MergeEnergy, SpendingDuringARefillLengthensItsWindowAndKeepsItsStart) {
    const int max = EnergyManager::GetMaxEnergy();
    user().SetEnergy(max - 5);
    energy().CheckEnergyRefill();
    const int start = user().Model().EnergyRefillStartTS;
    // 5 units were missing and 10 more are spent, so the window grows to 15 units from the same
    // start.
    ASSERT_TRUE(energy().UseEnergy(10));
    energy().CheckEnergyRefill();
    EXPECT_EQ(user().Model().EnergyRefillStartTS, start);
    EXPECT_EQ(user().Model().EnergyRefillEndTS, start + 15 * EnergyManager::REFILL_TIME);
    // Only max - 15 units are left, so the spend is refused whole and the count below is
    // unchanged.
    EXPECT_FALSE(energy().UseEnergy(max));
    EXPECT_EQ(energy().GetEnergyCount(), max - 15);
    EXPECT_EQ(energy().totalUseEnergy, 2);
}

TEST_F(MergeEnergy, AnUnlimitedPeriodSpendsNothingAndExtendsFromItsEnd) {
    user().SetEnergy(0);
    energy().AddEnergyUnlimitedTime(100);
    // The stored energy is 0, so the unlimited period alone makes this true.
    EXPECT_TRUE(energy().HasEnergy());
    EXPECT_TRUE(energy().UseEnergy(5));
    EXPECT_EQ(energy().totalUseEnergy, 0);
    // Added to the 100 seconds still running: 700 in all, shown as 11:40.
    energy().AddEnergyUnlimitedTime(600);
    EXPECT_EQ(energy().GetEnergyUnlimitedRemainTime(), 700);
    EXPECT_EQ(energy().GetEnergyShow(), "11:40");
    Pass(701);
    EXPECT_FALSE(energy().HasEnergy());
    // The old period ended a second ago, so the new one runs from now and gives the full 600.
    energy().AddEnergyUnlimitedTime(600);
    EXPECT_EQ(energy().GetEnergyUnlimitedRemainTime(), 600);

    // Above the maximum nothing refills, and the paid refill sets exactly the maximum.
    user().SetEnergy(150);
    energy().CheckEnergyRefill();
    EXPECT_FALSE(energy().IsEnergyRefilling());
    EXPECT_EQ(energy().GetEnergyTime(), "");
    // Here this lowers the count, from 150 down to the maximum.
    energy().SetMaxEnergy();
    EXPECT_EQ(energy().GetEnergyCount(), EnergyManager::GetMaxEnergy());
}

// Energy for gems: the base price doubles with each buy of the day up to the cap, and a count of
// buys no double could hold still stops at the cap.
TEST(MergeEnergyShop, TheGemPriceDoublesUpToTheCap) {
    // With base 10, two buys give 40 and a third would give 80, so the cap of 50 holds. A base of
    // 0 stays free, and a negative count is priced like no buys.
    const struct {
        int base, bought, cap, price;
    } kCases[] = {{10, 0, 50, 10}, {10, 1, 50, 20}, {10, 2, 50, 40}, {10, 3, 50, 50}, {10, 9, 50, 50},
                  {10, 5000, 50, 50}, {10, std::numeric_limits<int>::max(), 50, 50}, {0, 3, 50, 0}, {10, -2, 50, 10}};
    for (const auto& c : kCases)
        EXPECT_EQ(MergeEnergyCell::PriceOf(c.base, c.bought, c.cap), c.price) << c.base << " x2^" << c.bought << " cap " << c.cap;
}

} // namespace brindle::test
