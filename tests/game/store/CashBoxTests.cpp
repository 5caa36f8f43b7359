// The cash box's fill rule, its full signal and its five box steps, and the chest dialog's looks
// by chest.
#include "packs/PacksFixture.h"

#include "game/store/cash/CashBoxManager.h"
#include "game/store/cash/StoreCellCash.h"
#include "game/store/chests/ClaimChestDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace brindle::test {

TEST(CashBox, FillsACoinEveryThreeMinutesUpToFortyAndCountsAClockBehindTheStampBelowZero) {
    struct Case { int64_t seconds; int coins; };
    const Case kCases[] = {
        {0, 0}, {179, 0}, {180, 1}, {7019, 38}, {7020, 39}, {7199, 39}, {7200, 40}, {1'000'000, 40},
        {-1, 0}, {-180, -1}, {-359, -1},
        // Far behind the stamp: no 32-bit overflow of d x 40, the count stays a negative number.
        {-3'000'000'000LL, -16'666'666},
        // A new save (stamp 0) against today's clock is a full box.
        {1'767'600'000LL, 40},
    };
    for (const Case& c : kCases) EXPECT_EQ(CashBoxManager::CashFor(c.seconds), c.coins) << c.seconds;
}

// Over the live-ops saves, whose fixture sets the makeover section.
class CashBoxSignal : public PacksTest {
protected:
    int Signals() const { return static_cast<int>(std::count(events.begin(), events.end(), 430)); }
    // One tick of the game manager's second, `seconds` after the box was emptied.
    void TickAt(int64_t seconds) {
        SetNow(m_stamp + seconds);
        CashBoxManager::Instance().UpdatePerSecond();
    }
    int64_t m_stamp = LocalSeconds(2027, 3, 24, 10);
};

TEST_F(CashBoxSignal, TellsHomeWhenTheBoxTurnsFullOrNotOnlyFromTheFifthSection) {
    activity().SetCashBoxClaimTS(static_cast<int>(m_stamp));
    events.clear();
    // Before the fifth section a full box is never full for home.
    SetSection(4);
    TickAt(7200);
    TickAt(9000);
    EXPECT_EQ(Signals(), 0);
    EXPECT_EQ(CashBoxManager::Instance().GetCurCashNum(), 40);

    SetSection(5);
    TickAt(7199);
    EXPECT_EQ(Signals(), 0) << "39 coins is not full, and the box starts as not full";
    TickAt(7200);
    TickAt(7201);
    EXPECT_EQ(Signals(), 1) << "once when it turns full";
    // Emptied: one signal as it stops being full.
    activity().SetCashBoxClaimTS(static_cast<int>(m_stamp + 7201));
    TickAt(7202);
    TickAt(7203);
    EXPECT_EQ(Signals(), 2);
}

TEST(CashBox, TheBoxShowsAStepEveryEightCoins) {
    struct Case { int coins; int step; };
    const Case kCases[] = {{0, 0}, {1, 0}, {7, 0}, {8, 1}, {15, 1}, {16, 2}, {32, 4}, {39, 4}, {40, 5}};
    for (const Case& c : kCases)
        EXPECT_EQ(StoreCellCash::StepOf(static_cast<float>(c.coins) / CashBoxManager::FULL_CASH), c.step) << c.coins;
}

TEST(ChestDialog, EachChestWearsItsSkinAndBurstsInItsEffect) {
    EXPECT_EQ(ClaimChestDialog::SkinOf(401), "Bag/jinse");
    EXPECT_EQ(ClaimChestDialog::SkinOf(402), "Bag/zise");
    EXPECT_EQ(ClaimChestDialog::SkinOf(403), "Bag/lanse");
    EXPECT_EQ(ClaimChestDialog::EffectOf(401), "EffectEpic");
    EXPECT_EQ(ClaimChestDialog::EffectOf(402), "EffectClassic");
    EXPECT_EQ(ClaimChestDialog::EffectOf(403), "EffectNormal");
}

} // namespace brindle::test
