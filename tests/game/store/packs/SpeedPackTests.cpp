#include "PacksFixture.h"

#include "game/playerdata/CommonProxy.h"
#include "game/store/packs/BundlePackDialogs.h"
#include "game/store/packs/RecommendedPackDialogs.h"

namespace brindle::test {

// The day's speed pack opens at its first qualifying look and stays 300 s on the device clock: a
// later look the same day does not restart it, the next day's first look opens it again, and a
// purchase closes it for that day.
TEST_F(PacksTest, TheSpeedPackStaysOpenFiveMinutesFromTheDaysFirstLook) {
    auto& clock = Clock::Instance();
    EXPECT_EQ(SpeedPack::GetRemainTime(), SpeedPack::SHOW_TIME);
    clock.JumpCalendar(120);
    EXPECT_EQ(SpeedPack::GetRemainTime(), 180) << "a second look the same day";
    clock.JumpCalendar(179);
    EXPECT_EQ(SpeedPack::GetRemainTime(), 1);
    clock.JumpCalendar(1);
    EXPECT_EQ(SpeedPack::GetRemainTime(), 0);
    clock.JumpCalendar(3600);
    EXPECT_EQ(SpeedPack::GetRemainTime(), -3600) << "closed for the rest of the day";

    clock.JumpCalendar(86400);
    EXPECT_EQ(SpeedPack::GetRemainTime(), SpeedPack::SHOW_TIME);
    ProxyManager::common()->SetSpeedPackPurchased(true);
    EXPECT_EQ(SpeedPack::GetRemainTime(), 0);
    clock.JumpCalendar(60);
    EXPECT_EQ(SpeedPack::GetRemainTime(), 0) << "bought today";
}

// The ladder pack's rewards stand in two rows: none in the first below three, then one, two
// (five lie two over three) and at most three.
TEST(RecommendedPackRows, TheFirstRowTakesItsShareOfTheRewards) {
    const std::pair<int, int> kCases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {9, 3}};
    for (const auto& [total, first] : kCases) EXPECT_EQ(RecommendedPackDialog::GetFirstCount(total), first) << total << " rewards";
}

} // namespace brindle::test
